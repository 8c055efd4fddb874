#include "controls/ui/modDrawEdge.h"

#include "controls/ui/kivA3DButton.h"

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <cmath>

namespace modDrawEdge {
namespace {

struct LineColours {
    QPalette::ColorRole topLeft;
    QPalette::ColorRole bottomRight;
};

// Colours of one line of an edge. 0 means no line on that layer.
bool outerColours(int outer, LineColours& out) {
    switch (outer) {
    case BDR_RAISEDOUTER:
        out = {QPalette::Midlight, QPalette::Shadow};
        return true;
    case BDR_SUNKENOUTER:
        out = {QPalette::Dark, QPalette::Light};
        return true;
    default:
        return false;
    }
}

bool innerColours(int inner, LineColours& out) {
    switch (inner) {
    case BDR_RAISEDINNER:
        out = {QPalette::Light, QPalette::Dark};
        return true;
    case BDR_SUNKENINNER:
        out = {QPalette::Shadow, QPalette::Midlight};
        return true;
    default:
        return false;
    }
}

// One line around r (right and bottom exclusive). The bottom-right line owns the corners it shares
// with the top-left one, as on the classic buttons.
void drawLine(QPainter& p, const QRect& r, int borders, const LineColours& c, const QPalette& pal) {
    const int l = r.left();
    const int t = r.top();
    const int w = r.width();
    const int h = r.height();
    if (w <= 0 || h <= 0)
        return;
    const QColor tl = pal.color(c.topLeft);
    const QColor br = pal.color(c.bottomRight);
    if (borders & BF_LEFT)
        p.fillRect(QRect(l, t, 1, h - 1), tl);
    if (borders & BF_TOP)
        p.fillRect(QRect(l, t, w - 1, 1), tl);
    if (borders & BF_RIGHT)
        p.fillRect(QRect(l + w - 1, t, 1, h), br);
    if (borders & BF_BOTTOM)
        p.fillRect(QRect(l, t + h - 1, w, 1), br);
}

QRect insetBySides(const QRect& r, int borders) {
    return r.adjusted((borders & BF_LEFT) ? 1 : 0, (borders & BF_TOP) ? 1 : 0, (borders & BF_RIGHT) ? -1 : 0,
                      (borders & BF_BOTTOM) ? -1 : 0);
}

} // namespace

void DrawEdge(QPainter& painter, const QRect& rect, int edge, int borders, const QPalette& palette) {
    LineColours outer{};
    LineColours inner{};
    const bool hasOuter = outerColours(edge & (BDR_RAISEDOUTER | BDR_SUNKENOUTER), outer);
    const bool hasInner = innerColours(edge & (BDR_RAISEDINNER | BDR_SUNKENINNER), inner);
    if (hasOuter) {
        drawLine(painter, rect, borders, outer, palette);
        if (hasInner)
            drawLine(painter, insetBySides(rect, borders), borders, inner, palette);
    } else if (hasInner) {
        drawLine(painter, rect, borders, inner, palette);
    }
}

void DrawButtonEdge(QPainter& painter, const QRect& face, int edge, int borders, const QString& caption,
                    const QFont& font, const QColor& foreColor, const QPalette& palette) {
    // Only the thin sunken edge moves the caption; the deep sunken one keeps it in place.
    const int offset = edge == BDR_SUNKENOUTER ? 2 : 0;
    if (!caption.isEmpty()) {
        const QFontMetrics metrics(font);
        // Halving a difference with an odd offset added would round half of the cases the other way;
        // flooring keeps the shift at exactly one pixel.
        const int x =
            face.left() +
            static_cast<int>(std::floor((face.width() - metrics.horizontalAdvance(caption) + offset) / 2.0));
        const int y =
            face.top() + static_cast<int>(std::floor((face.height() - metrics.height() + offset) / 2.0));
        painter.save();
        painter.setFont(font);
        painter.setPen(foreColor);
        painter.drawText(QPoint(x, y + metrics.ascent()), caption);
        painter.restore();
    }
    DrawEdge(painter, face, edge, borders, palette);
}

bool IsPointOver(const QWidget* control, int x, int y) {
    if (!control)
        return false;
    return x >= 0 && x <= control->width() && y >= 0 && y <= control->height();
}

bool IsMouseOver(const QWidget* control) {
    if (!control)
        return false;
    const QPoint p = control->mapFromGlobal(QCursor::pos());
    return IsPointOver(control, p.x(), p.y());
}

void ResetButtons(QWidget* window) {
    if (!window)
        return;
    const QWidget* top = window->window();
    for (kivA3DButton* button : window->findChildren<kivA3DButton*>()) {
        if (button->window() == top)
            button->ResetButton();
    }
}

} // namespace modDrawEdge
