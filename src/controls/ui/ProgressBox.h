#pragma once
// A box of a progress strip (the build's in the main window, the upload's in the upload window): its
// background and one line of caption drawn at x 3 and a given top, in the colours given.
#include <QString>
#include <QWidget>

class ProgressBox : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBox(QWidget* parent = nullptr);

    // The background and the caption's colour.
    void setColours(const QColor& back, const QColor& fore);
    void setCaption(const QString& caption, int top);
    void clearCaption() { setCaption(QString(), 0); }
    QString caption() const { return m_caption; }
    int captionTop() const { return m_top; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_caption;
    int m_top = 0;
};
