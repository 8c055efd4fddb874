#include "platform/RgbPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using platform::Picture;
using platform::Rgb;

namespace {

Rgb grey(int v) {
    return Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v)};
}

// A picture from rows of grey levels, listed top row first.
Picture greyPicture(const std::vector<std::vector<int>>& rows) {
    Picture p = *Picture::create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, grey(rows[y][x]));
    return p;
}

std::vector<std::vector<int>> greyLevels(const Picture& p) {
    std::vector<std::vector<int>> rows(p.height(), std::vector<int>(p.width()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            rows[y][x] = p.pixel(x, y).g;
    return rows;
}

// The area average worked out the slow way, in doubles: every source pixel's overlap with the
// target cell, on both axes.
double overlap(double a0, double a1, double b0, double b1) {
    return std::max(0.0, std::min(a1, b1) - std::max(a0, b0));
}

double referenceAverage(const Picture& src, int tw, int th, int tx, int ty, int channel) {
    const double sx = static_cast<double>(src.width()) / tw;
    const double sy = static_cast<double>(src.height()) / th;
    double sum = 0;
    double area = 0;
    for (int y = static_cast<int>(ty * sy); y < src.height() && y < (ty + 1) * sy; ++y)
        for (int x = static_cast<int>(tx * sx); x < src.width() && x < (tx + 1) * sx; ++x) {
            const double a =
                overlap(x, x + 1, tx * sx, (tx + 1) * sx) * overlap(y, y + 1, ty * sy, (ty + 1) * sy);
            const Rgb c = src.pixel(x, y);
            sum += a * (channel == 0 ? c.r : channel == 1 ? c.g : c.b);
            area += a;
        }
    return sum / area;
}

} // namespace

TEST(RgbPicture, ColourValuesKeepRedInTheLowByte) {
    EXPECT_EQ(platform::colorFromValue(0x00FF8040u), (Rgb{0x40, 0x80, 0xFF}));
    EXPECT_EQ(platform::colorFromValue(0xFF000000u | 0x0000FFu), (Rgb{0xFF, 0, 0}));
    EXPECT_EQ(platform::colorFromValue(16777215u), (Rgb{255, 255, 255}));
}

TEST(RgbPicture, RowsAreBottomUpBlueGreenRedAndPaddedToFourBytes) {
    auto p = Picture::canvas(5, 3, Rgb{1, 2, 3});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->bytesPerLine(), 16);
    p->setPixel(0, 0, Rgb{10, 20, 30}); // top left
    EXPECT_EQ(p->rowFromBottom(2), p->rowFromTop(0));
    const std::uint8_t* top = p->rowFromBottom(2);
    EXPECT_EQ(top[0], 30);
    EXPECT_EQ(top[1], 20);
    EXPECT_EQ(top[2], 10);
    EXPECT_EQ(p->pixel(4, 2), (Rgb{1, 2, 3}));
}

TEST(RgbPicture, RefusesEmptyAndOversizedPictures) {
    const struct { int w, h; } cases[] = {{0, 10}, {10, 0}, {-5, 10}, {20000, 10001}, {200001, 1000}};
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(Picture::create(c.w, c.h, &error)) << c.w << "x" << c.h;
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(RgbPicture, CopiesAreDeep) {
    Picture a = greyPicture({{1, 2}, {3, 4}});
    Picture b = a;
    b.setPixel(0, 0, grey(99));
    EXPECT_EQ(a.pixel(0, 0), grey(1));
    EXPECT_EQ(b.pixel(0, 0), grey(99));
}

// A picture made in the memory of another takes it when it holds enough and not more than twice the
// bytes needed; the memory it was made in is its own from then on, for the next one as well.
TEST(RgbPicture, RecycledMemoryIsTakenWhenItFits) {
    const struct {
        int oldW, oldH; // 100 x 10: 300 bytes a row, 3000 in all
        int w, h;
        bool taken;
    } cases[] = {
        {100, 10, 100, 10, true},  // the same size
        {100, 10, 10, 100, false}, // turned: rows of 32 bytes, 3200 in all
        {100, 10, 10, 90, true},   // 32 x 90 = 2880 bytes
        {100, 10, 50, 10, true},   // exactly half
        {100, 10, 49, 10, false},  // 148 x 10 bytes: less than half
        {100, 10, 101, 10, false}, // 304 x 10 bytes: more than there is
    };
    for (const auto& c : cases) {
        Picture old = *Picture::canvas(c.oldW, c.oldH, grey(7));
        const std::uint8_t* memory = old.rowFromBottom(0);
        auto p = Picture::create(c.w, c.h, std::move(old));
        ASSERT_TRUE(p) << c.w << "x" << c.h;
        EXPECT_TRUE(old.isNull());
        EXPECT_EQ(p->width(), c.w);
        EXPECT_EQ(p->height(), c.h);
        EXPECT_EQ(p->bytesPerLine(), (c.w * 3 + 3) / 4 * 4);
        // Memory not taken is freed before new memory is taken, which may then lie at the same place;
        // memory too small would be written past below (the sanitizer build sees that).
        if (c.taken) {
            EXPECT_EQ(p->rowFromBottom(0), memory) << c.w << "x" << c.h;
        }
        p->fill(grey(200));
        EXPECT_EQ(p->pixel(c.w - 1, c.h - 1), grey(200));
    }
    // A smaller picture keeps all of the memory it was made in: it serves a larger one again.
    Picture first = *Picture::create(100, 10);
    const std::uint8_t* memory = first.rowFromBottom(0);
    Picture smaller = *Picture::create(60, 10, std::move(first));
    Picture again = *Picture::create(100, 10, std::move(smaller));
    EXPECT_EQ(again.rowFromBottom(0), memory);
    // A copy has memory of its own; a refused size gives nothing and empties the old picture too.
    const Picture copy = again;
    EXPECT_NE(copy.rowFromBottom(0), memory);
    QString error;
    EXPECT_FALSE(Picture::create(0, 10, std::move(again), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(again.isNull());
}

// A picture on large pages is an ordinary picture: recycled memory is taken by the same rule, new
// memory of a large page or more starts on a large page and holds whole ones, which then serve any
// picture that fits them; copies and pictures made from it live and go as any other.
TEST(RgbPicture, PicturesOnLargePagesRecycleAndGoAsAnyOther) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    // 1000 x 800: 2.4 MB, laid on two large pages.
    Picture big = *Picture::createOnLargePages(1000, 800, Picture());
    const std::uint8_t* memory = big.rowFromBottom(0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(memory) % kLargePage, 0u);
    big.fill(grey(40));
    EXPECT_EQ(big.pixel(999, 799), grey(40));
    const Picture copy = big;
    EXPECT_NE(copy.rowFromBottom(0), memory);
    EXPECT_EQ(copy.pixel(0, 0), grey(40));

    // 1200 x 1000 (3.6 MB) fits the two large pages; 1400 x 1000 (4.2 MB) does not.
    Picture larger = *Picture::createOnLargePages(1200, 1000, std::move(big));
    EXPECT_TRUE(big.isNull());
    EXPECT_EQ(larger.rowFromBottom(0), memory);
    larger.fill(grey(41));
    EXPECT_EQ(larger.pixel(1199, 999), grey(41));
    Picture ordinary = *Picture::create(1200, 1000, std::move(larger));
    EXPECT_EQ(ordinary.rowFromBottom(0), memory);
    Picture other = *Picture::createOnLargePages(1400, 1000, std::move(ordinary));
    EXPECT_NE(other.rowFromBottom(0), memory);
    other.fill(grey(42));
    EXPECT_EQ(other.pixel(1399, 999), grey(42));

    // Small pictures and refused sizes as create's.
    Picture small = *Picture::createOnLargePages(10, 10, Picture());
    small.fill(grey(43));
    EXPECT_EQ(small.pixel(9, 9), grey(43));
    QString error;
    EXPECT_FALSE(Picture::createOnLargePages(0, 10, std::move(small), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(small.isNull());
}

TEST(RgbPicture, CompositeCountsTheTopOffsetUpFromTheBottomEdgeAndClips) {
    // A 2 x 2 source (1 2 / 3 4) on a 4 x 4 canvas of zeros; results listed top row first.
    const Picture source = greyPicture({{1, 2}, {3, 4}});
    const struct {
        int left, bottom;
        std::vector<std::vector<int>> expected;
    } cases[] = {
        {0, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}, {3, 4, 0, 0}}},
        {2, 2, {{0, 0, 1, 2}, {0, 0, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {1, 1, {{0, 0, 0, 0}, {0, 1, 2, 0}, {0, 3, 4, 0}, {0, 0, 0, 0}}},
        // Only the bottom right source pixel lands, in the top left corner.
        {-1, 3, {{4, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        // Cut at the bottom: only the top source row is left, on the bottom canvas row.
        {3, -1, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}}},
        {4, 0, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {0, -2, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {-2147483647, 2147483647, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        Picture canvas = *Picture::canvas(4, 4, grey(0));
        platform::compositeOver(canvas, source, c.left, c.bottom);
        EXPECT_EQ(greyLevels(canvas), c.expected) << c.left << "," << c.bottom;
    }
}

TEST(RgbPicture, AreaAverageOnTinyPictures) {
    const struct {
        const char* what;
        std::vector<std::vector<int>> source;
        int w, h;
        std::vector<std::vector<int>> expected;
    } cases[] = {
        {"4x4 to 2x2: block means",
         {{10, 30, 100, 100}, {20, 40, 100, 100}, {0, 0, 255, 255}, {0, 4, 255, 255}},
         2,
         2,
         {{25, 100}, {1, 255}}},
        // 3 to 2: each target covers one whole pixel and half of the middle one.
        {"3 to 2 across", {{30, 90, 150}}, 2, 1, {{50, 130}}},
        {"3 to 2 down, top first", {{30}, {90}, {150}}, 1, 2, {{50}, {130}}},
        {"2 to 3 up: the middle target straddles both", {{0, 90}}, 3, 1, {{0, 45, 90}}},
        {"2 to 4 up: whole copies", {{10, 200}}, 4, 1, {{10, 10, 200, 200}}},
        {"2x2 to 3x3: the centre is the mean of all four",
         {{0, 40}, {80, 120}},
         3,
         3,
         {{0, 20, 40}, {40, 60, 80}, {80, 100, 120}}},
        {"5 to 1: the plain mean", {{1, 2, 3, 4, 5}}, 1, 1, {{3}}},
    };
    for (const auto& c : cases) {
        const auto out = platform::scaled(greyPicture(c.source), c.w, c.h);
        ASSERT_TRUE(out) << c.what;
        EXPECT_EQ(greyLevels(*out), c.expected) << c.what;
    }
}

TEST(RgbPicture, AreaAverageMatchesTheExactMeanOnRandomPictures) {
    std::mt19937 rng(7);
    const struct {
        int sw, sh, tw, th;
    } cases[] = {{97, 61, 13, 7},
                 {300, 200, 64, 43},
                 {17, 23, 40, 51},
                 {640, 3, 7, 5},
                 {5, 7, 5, 7},
                 {31, 1, 1, 1},
                 // Enlargements: whole multiples, one axis whole and one not, neither, and a single
                 // pixel or line blown up.
                 {8, 6, 80, 60},
                 {8, 6, 80, 13},
                 {7, 5, 10, 16},
                 {1, 1, 9, 4},
                 {3, 1, 3, 40}};
    for (const auto& c : cases) {
        Picture src = *Picture::create(c.sw, c.sh);
        for (int y = 0; y < c.sh; ++y)
            for (int x = 0; x < c.sw; ++x)
                src.setPixel(x, y,
                             Rgb{static_cast<std::uint8_t>(rng()), static_cast<std::uint8_t>(rng()),
                                 static_cast<std::uint8_t>(rng())});
        const auto out = platform::scaled(src, c.tw, c.th);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width(), c.tw);
        ASSERT_EQ(out->height(), c.th);
        for (int y = 0; y < c.th; ++y)
            for (int x = 0; x < c.tw; ++x) {
                const Rgb got = out->pixel(x, y);
                const int channels[] = {got.r, got.g, got.b};
                for (int ch = 0; ch < 3; ++ch) {
                    const double exact = referenceAverage(src, c.tw, c.th, x, y, ch);
                    // The nearest level (the reference in doubles may sit a hair off a half).
                    EXPECT_LE(std::abs(channels[ch] - exact), 0.5 + 1e-9)
                        << c.sw << "x" << c.sh << "->" << c.tw << "x" << c.th << " at " << x << "," << y
                        << " got " << channels[ch] << " exact " << exact;
                }
            }
    }
}

TEST(RgbPicture, OneColourStaysExactlyThatColourAtAnySize) {
    const Picture src = *Picture::canvas(37, 23, Rgb{201, 7, 128});
    for (auto [w, h] : {std::pair{11, 7}, {1, 1}, {37, 23}, {100, 99}, {36, 24}}) {
        const auto out = platform::scaled(src, w, h);
        ASSERT_TRUE(out);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(out->pixel(x, y), (Rgb{201, 7, 128})) << w << "x" << h;
    }
}

TEST(RgbPicture, ScalingToNoPixelsFails) {
    const Picture src = *Picture::canvas(4, 4, grey(1));
    QString error;
    EXPECT_FALSE(platform::scaled(src, 0, 3, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(platform::scaled(Picture(), 3, 3));
}
