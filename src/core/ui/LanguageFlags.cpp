/*
 * Draws small flag pictures from code instead of image files. A table pairs each language code
 * with a painter, a function that fills a given rectangle; flagPicture looks the code up, runs the
 * painter inside a clipped field and then draws a grey frame around it. Simple flags are built
 * from the shared stripe, cross and shield routines, the others have a routine of their own.
 * Painters may leave pen, brush, font and render hints changed, because flagPicture restores them.
 */
#include "core/ui/LanguageFlags.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace core {
namespace {

// One band of a flag. The colour is written as 0xRRGGBB without an alpha byte; QColor's
// constructor from a QRgb ignores alpha, so such colours still paint opaque.
struct Stripe {
    QRgb colour;
    int weight;
};

// Stripes across (horizontal) or from the hoist to the fly (vertical), sized by their weights.
void stripes(QPainter& p, const QRectF& r, const QList<Stripe>& list, bool horizontal) {
    // Weights are shares of their sum: 1, 2, 1 on a field 40 high gives bands of 10, 20 and 10.
    int total = 0;
    for (const Stripe& s : list)
        total += s.weight;
    double at = 0;
    for (const Stripe& s : list) {
        const double part = (horizontal ? r.height() : r.width()) * s.weight / total;
        p.fillRect(horizontal ? QRectF(r.left(), r.top() + at, r.width(), part)
                              : QRectF(r.left() + at, r.top(), part, r.height()),
                   QColor(s.colour));
        at += part;
    }
}

// A cross set towards the hoist, as the northern flags carry it; inner, when given, runs inside it.
void nordicCross(QPainter& p, const QRectF& r, QRgb field, QRgb cross, QRgb inner = 0) {
    p.fillRect(r, QColor(field));
    const auto bars = [&](double width, QRgb colour) {
        // The upright bar is centred at 36% of the width and the level bar at half the height.
        // Both take their thickness from the height, so the arms stay equally thick whatever the
        // proportions of the field.
        const double x = r.left() + r.width() * 0.36;
        const double y = r.top() + r.height() / 2;
        p.fillRect(QRectF(x - width / 2, r.top(), width, r.height()), QColor(colour));
        p.fillRect(QRectF(r.left(), y - width / 2, r.width(), width), QColor(colour));
    };
    bars(r.height() * 0.26, cross);
    // An inner colour of 0 means none, so a black inner cross cannot be asked for this way. The
    // inner bars must come second, as they are narrower and would vanish under the outer ones.
    if (inner)
        bars(r.height() * 0.12, inner);
}

// A small shield on the middle stripe.
void shield(QPainter& p, const QRectF& r, QRgb colour, QRgb mark) {
    const QRectF s(r.left() + r.width() * 0.3, r.top() + r.height() * 0.22, r.width() * 0.2,
                   r.height() * 0.5);
    p.fillRect(s, QColor(colour));
    // The mark is a cross: an upright a quarter of the shield's width, then a bar starting a third
    // of the way down. Both stay one pixel inside the shield so that its own colour shows as a
    // rim.
    p.fillRect(QRectF(s.center().x() - s.width() / 8, s.top() + 1, s.width() / 4, s.height() - 2),
               QColor(mark));
    p.fillRect(QRectF(s.left() + 1, s.top() + s.height() / 3, s.width() - 2, s.height() / 6), QColor(mark));
}

// Builds the flag from back to front: blue field, white then red diagonals, white then red upright
// cross. Each red part is narrower than the white one beneath, which leaves the white edges, and
// the upright cross has to come last to cover the middle of the diagonals. The thick diagonal
// lines run past the corners of r and rely on the caller's clipping.
void unionFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(0x01, 0x21, 0x69));
    p.setRenderHint(QPainter::Antialiasing);
    const auto diagonals = [&](double width, QColor colour) {
        p.setPen(QPen(colour, width));
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.bottomLeft(), r.topRight());
    };
    diagonals(r.height() * 0.2, Qt::white);
    diagonals(r.height() * 0.08, QColor(0xC8, 0x10, 0x2E));
    p.setPen(Qt::NoPen);
    const auto cross = [&](double width, QColor colour) {
        p.fillRect(QRectF(r.center().x() - width / 2, r.top(), width, r.height()), colour);
        p.fillRect(QRectF(r.left(), r.center().y() - width / 2, r.width(), width), colour);
    };
    cross(r.height() * 0.34, Qt::white);
    cross(r.height() * 0.2, QColor(0xC8, 0x10, 0x2E));
}

void crescentFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(0xE3, 0x0A, 0x17));
    p.setRenderHint(QPainter::Antialiasing);
    const double d = r.height() * 0.5;
    const QPointF c(r.left() + r.width() * 0.36, r.center().y());
    QPainterPath moon;
    moon.addEllipse(c, d / 2, d / 2);
    QPainterPath bite;
    // The crescent is a disc less a smaller one moved to the right. With a height of 100 the disc
    // has radius 25 and the bite radius 20, shifted by 6.5; the bite therefore reaches 26.5 to the
    // right, past the disc's edge, and opens the crescent on that side.
    bite.addEllipse(c + QPointF(d * 0.13, 0), d * 0.4, d * 0.4);
    p.fillPath(moon.subtracted(bite), Qt::white);
    const QPointF star(r.left() + r.width() * 0.58, r.center().y());
    QPolygonF points;
    // Ten points, 36 degrees apart, alternate between the outer and the inner radius and so form
    // five tips. Angle 0 lies to the left because of the minus sign, so one tip points at the
    // crescent.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0 ? 0.13 : 0.055) * r.height();
        const double angle = M_PI * i / 5;
        points << star + QPointF(-radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(points);
}

// The stripes go first, since the triangle covers their left part; its tip reaches the centre of
// the field.
void triangleFlag(QPainter& p, const QRectF& r) {
    stripes(p, r, {{0xFFFFFF, 1}, {0xD7141A, 1}}, true);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x11, 0x45, 0x7E));
    p.drawPolygon(
        QPolygonF({r.topLeft(), QPointF(r.left() + r.width() / 2, r.center().y()), r.bottomLeft()}));
}

// Weights 2 and 3 put the colour change at 40% of the width, the same place as the disc's centre.
// Change one and the other must follow.
void discFlag(QPainter& p, const QRectF& r) {
    stripes(p, r, {{0x006600, 2}, {0xFF0000, 3}}, false);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE0, 0x00));
    p.drawEllipse(QPointF(r.left() + r.width() * 0.4, r.center().y()), r.height() * 0.24, r.height() * 0.24);
}

// The picture of a language without a flag of its own: a blank grey field with a question mark.
void unknownFlag(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(0xD8, 0xD8, 0xD8));
    QFont f = p.font();
    // The floor of 6 keeps the font size valid and the mark visible in very low fields.
    f.setPixelSize(std::max(6, static_cast<int>(r.height() * 0.8)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x60, 0x60, 0x60));
    p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
}

using Painter = std::function<void(QPainter&, const QRectF&)>;

// The four makers below return painters that hold their own copies of the arguments, because the
// painters stay in the table long after the maker has returned.
Painter across(QList<Stripe> list) {
    return [list](QPainter& p, const QRectF& r) { stripes(p, r, list, true); };
}
Painter along(QList<Stripe> list) {
    return [list](QPainter& p, const QRectF& r) { stripes(p, r, list, false); };
}
Painter cross(QRgb field, QRgb colour, QRgb inner = 0) {
    return [=](QPainter& p, const QRectF& r) { nordicCross(p, r, field, colour, inner); };
}
Painter withShield(QList<Stripe> list, QRgb colour, QRgb mark) {
    return [=](QPainter& p, const QRectF& r) {
        stripes(p, r, list, true);
        shield(p, r, colour, mark);
    };
}

// The table is built at the first call and kept for the rest of the run. The codes are the lookup
// keys and each must appear once: the search in flagPicture runs to the end, so a later duplicate
// would win.
const QList<std::pair<QString, Painter>>& flags() {
    static const QList<std::pair<QString, Painter>> table = {
        {QStringLiteral("DE"), across({{0x000000, 1}, {0xDD0000, 1}, {0xFFCE00, 1}})},
        {QStringLiteral("EN"), unionFlag},
        {QStringLiteral("ES"), across({{0xAA151B, 1}, {0xF1BF00, 2}, {0xAA151B, 1}})},
        {QStringLiteral("CA"), across({{0xFCDD09, 1},
                                       {0xDA121A, 1},
                                       {0xFCDD09, 1},
                                       {0xDA121A, 1},
                                       {0xFCDD09, 1},
                                       {0xDA121A, 1},
                                       {0xFCDD09, 1},
                                       {0xDA121A, 1},
                                       {0xFCDD09, 1}})},
        {QStringLiteral("FR"), along({{0x002395, 1}, {0xFFFFFF, 1}, {0xED2939, 1}})},
        {QStringLiteral("IT"), along({{0x009246, 1}, {0xFFFFFF, 1}, {0xCE2B37, 1}})},
        {QStringLiteral("PT"), discFlag},
        {QStringLiteral("NL"), across({{0xAE1C28, 1}, {0xFFFFFF, 1}, {0x21468B, 1}})},
        {QStringLiteral("DA"), cross(0xC8102E, 0xFFFFFF)},
        {QStringLiteral("NO"), cross(0xBA0C2F, 0xFFFFFF, 0x00205B)},
        {QStringLiteral("SV"), cross(0x006AA7, 0xFECC00)},
        {QStringLiteral("FI"), cross(0xFFFFFF, 0x002F6C)},
        {QStringLiteral("PL"), across({{0xFFFFFF, 1}, {0xDC143C, 1}})},
        {QStringLiteral("TR"), crescentFlag},
        {QStringLiteral("BG"), across({{0xFFFFFF, 1}, {0x00966E, 1}, {0xD62612, 1}})},
        {QStringLiteral("CS"), triangleFlag},
        {QStringLiteral("ET"), across({{0x0072CE, 1}, {0x000000, 1}, {0xFFFFFF, 1}})},
        {QStringLiteral("HR"), withShield({{0xFF0000, 1}, {0xFFFFFF, 1}, {0x171796, 1}}, 0xFF0000, 0xFFFFFF)},
        {QStringLiteral("HU"), across({{0xCE2939, 1}, {0xFFFFFF, 1}, {0x477050, 1}})},
        {QStringLiteral("LT"), across({{0xFDB913, 1}, {0x006A44, 1}, {0xC1272D, 1}})},
        {QStringLiteral("LV"), across({{0x9E3039, 2}, {0xFFFFFF, 1}, {0x9E3039, 2}})},
        {QStringLiteral("RU"), across({{0xFFFFFF, 1}, {0x0039A6, 1}, {0xD52B1E, 1}})},
        {QStringLiteral("SK"), withShield({{0xFFFFFF, 1}, {0x0B4EA2, 1}, {0xEE1C25, 1}}, 0xEE1C25, 0xFFFFFF)},
        {QStringLiteral("UK"), across({{0x0057B7, 1}, {0xFFD700, 1}})},
    };
    return table;
}

} // namespace

QPixmap flagPicture(const QString& flagCode, const QSize& size) {
    QPixmap picture(size);
    // A new pixmap has undefined contents until it is filled.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // A thin frame keeps white stripes apart from a white list.
    const QRectF field(1, 1, size.width() - 2, size.height() - 2);
    // The question mark stands unless a code matches exactly, upper case included; "XX" is not in
    // the table and so ends here as well.
    Painter draw = unknownFlag;
    for (const auto& [code, painter] : flags())
        if (code == flagCode)
            draw = painter;
    // Save and restore limit the clip and whatever the painter sets to this one call. Without them
    // the frame below would be clipped away, as it lies outside the field.
    p.save();
    p.setClipRect(field);
    draw(p, field);
    p.restore();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline covers one pixel more than the rectangle's size, hence the minus 1: for
    // 20 by 14 the frame runs from 0 to 19 and 0 to 13, just around the field of 18 by 12.
    p.drawRect(QRectF(0, 0, size.width() - 1, size.height() - 1));
    return picture;
}

} // namespace core
