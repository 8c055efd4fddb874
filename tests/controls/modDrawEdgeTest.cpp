/*
 * Paints button edges and captions into small in-memory images and reads single pixels back, so no
 * window is needed. The palette, the background and the caption colour all differ, which lets a
 * pixel tell whether an edge line, the caption or nothing touched it. paintEdge() produces the
 * images; textBox() then reduces a picture to the area its caption covers, so that captions can be
 * compared by position.
 */
#include "controls/ui/modDrawEdge.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

using namespace modDrawEdge;

// Every role a different colour, so each pixel tells which line painted it.
QPalette edgePalette() {
    QPalette pal;
    pal.setColor(QPalette::Light, QColor(255, 255, 255));
    pal.setColor(QPalette::Midlight, QColor(220, 220, 0));
    pal.setColor(QPalette::Dark, QColor(128, 128, 128));
    pal.setColor(QPalette::Shadow, QColor(0, 0, 0));
    return pal;
}

// Matches no palette role, so a pixel of this colour was left unpainted.
const QColor kBackground(10, 100, 200);
const QColor kFore(250, 0, 0);

// The default 20 by 16 leaves a free middle inside two lines per side, so samples at offset 5 hit
// one line or none.
QImage paintEdge(int edge, int borders, const QString& caption = QString(), QSize size = QSize(20, 16)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter p(&image);
    DrawButtonEdge(p, image.rect(), edge, borders, caption, QFont(), kFore, edgePalette());
    return image;
}

QColor role(QPalette::ColorRole r) {
    return edgePalette().color(r);
}

// The first two kinds are one line thick, so their inner pixels stay background. EDGE_ETCHED
// combines the outer line of BDR_SUNKENOUTER with the inner colours of BDR_RAISEDINNER.
TEST(DrawEdge, LinesOfEachEdgeKind) {
    const QColor none = kBackground;
    const struct {
        int edge;
        QColor outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
    } cases[] = {
        {BDR_SUNKENOUTER, role(QPalette::Dark), none, role(QPalette::Light), none},
        {BDR_RAISEDINNER, role(QPalette::Light), none, role(QPalette::Dark), none},
        {EDGE_RAISED, role(QPalette::Midlight), role(QPalette::Light), role(QPalette::Shadow),
         role(QPalette::Dark)},
        {EDGE_ETCHED, role(QPalette::Dark), role(QPalette::Light), role(QPalette::Light),
         role(QPalette::Dark)},
        {EDGE_SUNKEN, role(QPalette::Dark), role(QPalette::Shadow), role(QPalette::Light),
         role(QPalette::Midlight)},
    };
    for (const auto& c : cases) {
        const QImage img = paintEdge(c.edge, BF_RECT);
        // Last column and row: 19 and 15 here, so the inner right line is in column 18.
        const int r = img.width() - 1;
        const int b = img.height() - 1;
        EXPECT_EQ(img.pixelColor(0, 5), c.outerTopLeft) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(5, 0), c.outerTopLeft) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(1, 5), c.innerTopLeft) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(r, 5), c.outerBottomRight) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(5, b), c.outerBottomRight) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(r - 1, 5), c.innerBottomRight) << "edge " << c.edge;
        // The bottom-right line owns the shared corners.
        EXPECT_EQ(img.pixelColor(r, 0), c.outerBottomRight) << "edge " << c.edge;
        EXPECT_EQ(img.pixelColor(0, b), c.outerBottomRight) << "edge " << c.edge;
        // The face is not filled; whatever was there before shows through.
        EXPECT_EQ(img.pixelColor(5, 5), kBackground) << "edge " << c.edge;
    }
}

TEST(DrawEdge, OnlyTheChosenSides) {
    const QImage img = paintEdge(EDGE_ETCHED, BF_TOP | BF_BOTTOM);
    EXPECT_EQ(img.pixelColor(5, 0), role(QPalette::Dark));
    EXPECT_EQ(img.pixelColor(5, img.height() - 1), role(QPalette::Light));
    EXPECT_EQ(img.pixelColor(0, 5), kBackground);
    EXPECT_EQ(img.pixelColor(img.width() - 1, 5), kBackground);
    // No sides and no edge kind must come to the same picture.
    EXPECT_EQ(paintEdge(EDGE_ETCHED, 0), paintEdge(0, BF_RECT));
}

// Bounding box of the caption's pixels inside the edge.
QRect textBox(const QImage& img) {
    // Starts empty and grows by each differing pixel. The outer 2 pixels are skipped because the
    // thickest edge has two lines; an empty result means no caption was painted.
    QRect box;
    for (int y = 2; y < img.height() - 2; ++y)
        for (int x = 2; x < img.width() - 2; ++x)
            if (img.pixelColor(x, y) != kBackground)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(DrawButtonEdge, CaptionIsCentredAndOnlyTheThinSunkenEdgeMovesIt) {
    const QSize size(80, 40);
    const QRect rest = textBox(paintEdge(BDR_RAISEDINNER, BF_RECT, QStringLiteral("OK"), size));
    // Without visible text the position checks below would say nothing.
    ASSERT_FALSE(rest.isEmpty());
    // The tolerances allow for glyph shapes that are not symmetric around the centre at (40, 20).
    EXPECT_NEAR(rest.center().x(), size.width() / 2, 3);
    EXPECT_NEAR(rest.center().y(), size.height() / 2, 4);
    EXPECT_EQ(textBox(paintEdge(BDR_SUNKENOUTER, BF_RECT, QStringLiteral("OK"), size)),
              rest.translated(1, 1));
    // The thick sunken edge leaves the caption where the raised one has it.
    EXPECT_EQ(textBox(paintEdge(EDGE_SUNKEN, BF_RECT, QStringLiteral("OK"), size)), rest);
}

TEST(DrawButtonEdge, EmptyCaptionStillDrawsTheEdge) {
    const QImage img = paintEdge(EDGE_ETCHED, BF_RECT, QString());
    EXPECT_TRUE(textBox(img).isEmpty());
    EXPECT_EQ(img.pixelColor(0, 0), role(QPalette::Dark));
}

TEST(DrawButtonEdge, CaptionWiderThanTheFaceLeavesTheEdgeOnTop) {
    // The caption is far wider than 12 pixels and crosses the middle row, so columns 0 and 11 keep
    // their edge colours only if the text does not cover them.
    const QImage img = paintEdge(EDGE_ETCHED, BF_RECT, QString(200, QLatin1Char('W')), QSize(12, 30));
    EXPECT_EQ(img.pixelColor(0, 15), role(QPalette::Dark));
    EXPECT_EQ(img.pixelColor(11, 15), role(QPalette::Light));
}

} // namespace
