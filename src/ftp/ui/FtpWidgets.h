#pragma once
// Small builders shared by the upload window and the folder chooser: controls named as the windows
// name them (the language routine finds captions by the name) and placed in twips, and the
// progress strip's boxes.
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class kivA3DButton;

namespace ftp {

void place(QWidget* control, int left, int top, int width, int height);
int pixelsX(int twips);
// A window of fixed size, given in twips for its outer size as designed.
void fixClientSize(QWidget* window, int width, int height);
void setBackground(QWidget* control, QPalette::ColorRole role);

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height);
QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height);
kivA3DButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height);

// A box of the progress strip: a background and one line of caption at x 3 and a given top.
class ProgressBox : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setColours(const QColor& back, const QColor& fore);
    void setCaption(const QString& caption, int top);
    void clearCaption() { setCaption(QString(), 0); }
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_back;
    QColor m_fore;
    QString m_caption;
    int m_top = 0;
};

} // namespace ftp
