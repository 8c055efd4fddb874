/*
 * Paints a white title band whose icon and picture stack take their sizes from the band's height,
 * so both follow it when it changes.
 */
#include "core/ui/HeaderBand.h"

#include <QPainter>

HeaderBand::HeaderBand(QWidget* parent, const QIcon& icon) : QWidget(parent), m_icon(icon) {
    setObjectName(QStringLiteral("picHeader"));
}

void HeaderBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A band 40 high gives an icon of 28 with 6 pixels above and below; a very low band still gets
    // 8.
    const int side = std::max(8, height() - 12);
    const QRect iconBox(width() - side - 8, (height() - side) / 2, side, side);
    m_icon.paint(&p, iconBox);
    // The picture: a small stack of photographs left of the icon, as on the splash.
    const int w = side * 3 / 2;
    const int h = side - 6;
    // Counting down paints the rearmost frame first: i = 2 lies 8 pixels right of and 6 above the
    // front one, and is the darkest.
    for (int i = 2; i >= 0; --i) {
        const QRect frame(iconBox.left() - w - 16 + i * 4, iconBox.top() + 3 - i * 3 + 3, w, h);
        p.fillRect(frame, QColor(0xd8, 0xd8, 0xd8));
        p.fillRect(frame.adjusted(1, 1, -1, -1), Qt::white);
        p.fillRect(frame.adjusted(3, 3, -3, -3), QColor(0x8f, 0xb8, 0xde).darker(100 + i * 20));
    }
    QFont title = font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.4);
    p.setFont(title);
    p.setPen(QColor(0x1c, 0x3a, 0x5e));
    p.drawText(rect().adjusted(12, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Mirovant"));
    p.setPen(QColor(0xc0, 0xc0, 0xc0));
    p.drawLine(0, height() - 1, width(), height() - 1);
}
