#pragma once
// The up-down arrows beside a number box (its buddy). Each step reads the box's number, moves it by
// one within the range and writes it back; Change follows every step that changed the box. The
// arrows take no focus, so a step does not count as leaving the box.
#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, QLineEdit* buddy, int minimum, int maximum);

    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }
    // One step up (+1) or down (-1).
    void step(int delta);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_buddy;
    int m_minimum;
    int m_maximum;
    QToolButton* m_up;
    QToolButton* m_down;
};
