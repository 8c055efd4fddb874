/*
 * Paints a filled box with one optional line of text; the setters store colours and caption, and
 * the next paint reads them.
 */
#include "controls/ui/ProgressBox.h"

#include <QPainter>

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void ProgressBox::setColours(const QColor& back, const QColor& fore) {
    QPalette p = palette();
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::WindowText, fore);
    setPalette(p);
}

void ProgressBox::setCaption(const QString& caption, int top) {
    m_caption = caption;
    m_top = top;
    update();
}

void ProgressBox::paintEvent(QPaintEvent*) {
    if (m_caption.isEmpty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // The rectangle is 1048576 pixels wide, so a long caption is cut by the widget's edge instead.
    p.drawText(QRect(3, m_top, 1 << 20, fontMetrics().height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, m_caption);
}
