/*
 * Checks the arithmetic that places a picture on its canvas, and the progress percentage and text,
 * against tables of results worked out by hand. No picture is built here: the calls take plain
 * numbers or strings, and each row stands alone. The rows are chosen around the edges of the
 * rules: halves that go to the even number, pictures that stand up, and offsets below zero where
 * the picture is cut.
 */
#include "generator/PictureGeometry.h"

#include <gtest/gtest.h>

using generator::Placement;

namespace {

// EXPECT rather than ASSERT, so one run reports every field that differs, with the case named by
// what.
void expectPlacement(const Placement& got, const Placement& want, const char* what) {
    EXPECT_EQ(got.canvasWidth, want.canvasWidth) << what;
    EXPECT_EQ(got.canvasHeight, want.canvasHeight) << what;
    EXPECT_EQ(got.width, want.width) << what;
    EXPECT_EQ(got.height, want.height) << what;
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

} // namespace

TEST(PictureGeometry, ResizedPictures) {
    const struct {
        const char* what;
        int resX, resY, w, h;
        Placement want;
    } cases[] = {
        // 426.67 rounds to 427; (480 - 427) / 2 = 26.5 goes to the even 26.
        {"landscape 3:2", 640, 480, 3000, 2000, {640, 480, 640, 427, 0, 26}},
        {"portrait 2:3 stands up", 640, 480, 2000, 3000, {480, 640, 427, 640, 26, 0}},
        // The short side is longer than the canvas: 16 rows cut at each edge.
        {"landscape 5:4 is cut", 640, 480, 2500, 2000, {640, 480, 640, 512, 0, -16}},
        {"portrait 4:5 is cut", 640, 480, 2000, 2500, {480, 640, 512, 640, -16, 0}},
        {"4:3 fills the canvas", 1280, 960, 4000, 3000, {1280, 960, 1280, 960, 0, 0}},
        {"panorama", 640, 480, 6000, 1000, {640, 480, 640, 107, 0, 186}},
        // (482 - 427) / 2 = 27.5 goes to the even 28.
        {"odd band at ResY 482", 640, 482, 3000, 2000, {640, 482, 640, 427, 0, 28}},
        {"square fills a square canvas", 640, 480, 1000, 1000, {640, 640, 640, 640, 0, 0}},
        {"square at 1280", 1280, 960, 7, 7, {1280, 1280, 1280, 1280, 0, 0}},
    };
    for (const auto& c : cases)
        expectPlacement(generator::picturePlacement(c.resX, c.resY, c.w, c.h), c.want, c.what);
}

TEST(PictureGeometry, ThumbnailsAtEverySize) {
    // A 4:3 picture at the seven thumbnail sizes: height 0.75 S, centred with halves to even.
    const struct {
        // At 275 the height 206.25 becomes 206 and the offset 34.5 goes to 34; at 125, 93.75
        // becomes 94 and 15.5 goes to 16.
        int size, height, bottom;
    } cases[] = {{275, 206, 34}, {175, 131, 22}, {125, 94, 16}, {100, 75, 12},
                 {85, 64, 10},   {75, 56, 10},   {64, 48, 8}};
    for (const auto& c : cases) {
        expectPlacement(generator::thumbnailPlacement(c.size, 4000, 3000),
                        {c.size, c.size, c.size, c.height, 0, c.bottom}, "landscape");
        // Standing up swaps the roles: the shorter side is now the width, and the same offset
        // moves from bottom to left.
        expectPlacement(generator::thumbnailPlacement(c.size, 3000, 4000),
                        {c.size, c.size, c.height, c.size, c.bottom, 0}, "portrait");
        expectPlacement(generator::thumbnailPlacement(c.size, 640, 640),
                        {c.size, c.size, c.size, c.size, 0, 0}, "square");
    }
}

TEST(PictureGeometry, ProgressPercentRoundsHalvesToEven) {
    // The index counts from zero, so {0, 8} is one of eight: 12.5 goes to 12, while {2, 8} gives
    // 37.5 and goes to 38. A count of zero gives 0.
    const struct {
        int index, count, percent;
    } cases[] = {{0, 3, 33}, {1, 3, 67},  {2, 3, 100}, {0, 8, 12},
                 {2, 8, 38}, {0, 200, 0}, {2, 200, 2}, {0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(generator::progressPercent(c.index, c.count), c.percent) << c.index << "/" << c.count;
}

TEST(PictureGeometry, ProgressTextFillsBothPlaceholdersInUpperCase) {
    EXPECT_EQ(generator::progressText(QStringLiteral("Thumbnail %var1% of %var2% (%var1%)"),
                                      QStringLiteral("pic0001.jpg"), QStringLiteral("Img_1.jpeg"), 33),
              QStringLiteral("Thumbnail PIC0001.JPG of IMG_1.JPEG (PIC0001.JPG) - (33%)"));
    // The percentage is added after the template, so an empty template still yields it.
    EXPECT_EQ(generator::progressText(QString(), QStringLiteral("a"), QStringLiteral("b"), 100),
              QStringLiteral(" - (100%)"));
}
