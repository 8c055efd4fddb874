/*
 * Paints a mock page with a scroll bar from seven colour numbers kept in the widget. setColors
 * stores them and asks for a repaint; paintEvent then draws everything afresh from the widget's
 * current size. It works from back to front: white page, sample text, track, the two arrow buttons
 * and last the thumb.
 */
#include "look/ui/ScrollbarPreview.h"

#include "controls/ColorValues.h"

#include <QPainter>
#include <QPolygon>

namespace {

// These values index m_colors, so their order must stay that of the array passed to setColors.
enum Part { Arrow, Light3D, Highlight, Face, Shadow, DarkShadow, Track };

constexpr int kBarWidth = 17;

} // namespace

ScrollbarPreview::ScrollbarPreview(QWidget* parent) : QWidget(parent) {
    // This tells Qt that paintEvent covers the whole widget, so Qt does not clear it first. The
    // white fill of the full rectangle keeps that promise and has to stay.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScrollbarPreview::setColors(const std::array<qint64, 7>& colors) {
    m_colors = colors;
    update();
}

void ScrollbarPreview::paintEvent(QPaintEvent*) {
    QPainter p(this);
    auto color = [this](Part part) { return controls::colorOfNumber(m_colors[part]); };
    p.fillRect(rect(), Qt::white);

    // The page's paragraphs, left of the bar.
    const int barLeft = qMax(0, width() - kBarWidth);
    p.setPen(Qt::black);
    const int lineHeight = fontMetrics().height() * 2;
    // The lines stand two font heights apart, and y is where the text's baseline falls. With a
    // font height of 15 and a widget 100 high, y takes 30, 60 and 90, so three lines are drawn.
    for (int i = 0, y = lineHeight; i < 12 && y < height(); ++i, y += lineHeight)
        p.drawText(QRect(4, y - fontMetrics().ascent(), barLeft - 4, lineHeight), QStringLiteral("Test"));

    // A raised box: light edges at the top left, shadows at the bottom right, the face inside.
    auto raised = [&](const QRect& r) {
        // The face fills the whole box and so must come before the edges. The dark edges come
        // after the light ones, so the corners they share, top right and bottom left, end up dark.
        p.fillRect(r, color(Face));
        p.setPen(color(Light3D));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(color(Highlight));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
        p.setPen(color(DarkShadow));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(color(Shadow));
        p.drawLine(r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1));
        p.drawLine(r.topRight() + QPoint(-1, 1), r.bottomRight() + QPoint(-1, -1));
    };
    auto arrow = [&](const QRect& r, bool up) {
        const QPoint c = r.center();
        QPolygon triangle;
        if (up)
            triangle << QPoint(c.x() - 4, c.y() + 2) << QPoint(c.x() + 4, c.y() + 2)
                     << QPoint(c.x(), c.y() - 2);
        else
            triangle << QPoint(c.x() - 4, c.y() - 2) << QPoint(c.x() + 4, c.y() - 2)
                     << QPoint(c.x(), c.y() + 2);
        // The triangle is filled without an outline. The painter is left with no pen, which does
        // not matter to raised, as it sets a pen before its lines.
        p.setPen(Qt::NoPen);
        p.setBrush(color(Arrow));
        p.drawPolygon(triangle);
        p.setBrush(Qt::NoBrush);
    };

    const QRect bar(barLeft, 0, kBarWidth, height());
    const QRect up(bar.left(), bar.top(), kBarWidth, kBarWidth);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a height of 100 it
    // is 99, and the button covers rows 83 to 99.
    const QRect down(bar.left(), bar.bottom() - kBarWidth + 1, kBarWidth, kBarWidth);
    p.fillRect(bar, color(Track));
    raised(up);
    arrow(up, true);
    raised(down);
    arrow(down, false);
    // The thumb covers the top third of the track.
    const int trackHeight = qMax(0, down.top() - up.bottom() - 1);
    // In a height of 100 the free track is rows 17 to 82, 66 in all, so the thumb is 22 high. On a
    // short bar it keeps at least the height of a button.
    raised(QRect(bar.left(), up.bottom() + 1, kBarWidth, qMax(kBarWidth, trackHeight / 3)));
}
