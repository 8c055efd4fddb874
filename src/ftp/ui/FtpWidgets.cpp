/*
 * Controls are created under the given parent, named, and placed through one conversion from twips
 * to pixels; captions are left to the caller. The progress box keeps its colours and caption and
 * draws them itself when Qt asks for a paint.
 */
#include "ftp/ui/FtpWidgets.h"

#include "controls/ui/kivA3DButton.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace ftp {

void place(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left, top, width, height));
}

int pixelsX(int twips) {
    return platform::twipsToPixelsX(twips);
}

void fixClientSize(QWidget* window, int width, int height) {
    window->setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(height));
}

// Starts from the control's own palette so its other roles stay. Base and Window are both set
// because text boxes fill with the first and plain widgets with the second.
void setBackground(QWidget* control, QPalette::ColorRole role) {
    QPalette palette = control->palette();
    const QColor colour = QApplication::palette().color(role);
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
}

QLabel* makeLabel(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    place(label, left, top, width, height);
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    place(box, left, top, width, height);
    return box;
}

kivA3DButton* makeButton(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* button = new kivA3DButton(parent);
    button->setObjectName(QLatin1String(name));
    place(button, left, top, width, height);
    // The button is also given its size in twips, unconverted, besides the pixel geometry set by
    // place.
    button->setWidth(width);
    button->setHeight(height);
    return button;
}

void ProgressBox::setColours(const QColor& back, const QColor& fore) {
    m_back = back;
    m_fore = fore;
    // Only schedules a repaint, so several changes in a row can end in one paint.
    update();
}

void ProgressBox::setCaption(const QString& caption, int top) {
    m_caption = caption;
    m_top = top;
    update();
}

void ProgressBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    // drawText takes the baseline, so the ascent is added to make m_top the upper edge: top 2 with
    // ascent 11 draws at 13.
    painter.drawText(3, m_top + fontMetrics().ascent(), m_caption);
}

} // namespace ftp
