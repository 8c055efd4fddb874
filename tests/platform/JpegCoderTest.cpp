#include "platform/JpegCoder.h"

#include "platform/BlockMemory.h"
#include "support/JpegMarkers.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <unistd.h>
#include <utility>
#include <vector>

#include <jpeglib.h>

using platform::Picture;
using platform::Rgb;
using testing_support::jpegSegments;
using testing_support::quantTables;

namespace {

Picture gradient(int w, int h) {
    Picture p = *Picture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y,
                       Rgb{static_cast<std::uint8_t>(x * 255 / std::max(1, w - 1)),
                           static_cast<std::uint8_t>(y * 255 / std::max(1, h - 1)), 128});
    return p;
}

Picture noisy(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    Picture p = gradient(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c = p.pixel(x, y);
            c.b = static_cast<std::uint8_t>(rng());
            p.setPixel(x, y, c);
        }
    return p;
}

QByteArray encode(const Picture& p, int quality, bool optimize = false, int smoothing = 0) {
    platform::JpegOptions options;
    options.quality = quality;
    options.optimizeCoding = optimize;
    options.smoothing = smoothing;
    auto bytes = platform::encodeJpeg(p, options);
    EXPECT_TRUE(bytes);
    return bytes.value_or(QByteArray());
}

int maxDifference(const Picture& a, const Picture& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    return worst;
}

bool samePixels(const Picture& a, const Picture& b) {
    return a.width() == b.width() && a.height() == b.height() && maxDifference(a, b) == 0;
}

// A file decoded at a scale (in eighths) and area-averaged to w x h over the area it stands for.
std::optional<Picture> reducedThenScaled(const QByteArray& file, int eighths, int w, int h) {
    const auto size = platform::readJpegSize(file);
    const auto reduced = platform::decodeJpeg(file, nullptr, eighths);
    if (!size || !reduced)
        return std::nullopt;
    return platform::scaledFromReduced(*reduced, size->width, size->height, 8 / eighths, w, h);
}

// Files in forms our own encoder never writes (grey, CMYK), made straight through libjpeg.
// scans: a scan script of the caller's (several scans, progressive or not) instead of one scan.
QByteArray libjpegFile(int w, int h, int components, J_COLOR_SPACE space, bool adobeMarker,
                       const std::vector<std::uint8_t>& pixels, bool progressive = false,
                       const std::vector<jpeg_scan_info>& scans = {}) {
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    if (space == JCS_CMYK) {
        jpeg_set_colorspace(&c, JCS_CMYK);
        c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    }
    if (progressive)
        jpeg_simple_progression(&c);
    if (!scans.empty()) {
        c.scan_info = scans.data();
        c.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + c.next_scanline * w * components);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    QByteArray out(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    jpeg_destroy_compress(&c);
    return out;
}

// A file decoded by libjpeg alone, with its own memory manager: blue, green, red rows from the top.
std::vector<std::uint8_t> libjpegPixels(const QByteArray& file, int* w, int* h) {
    jpeg_decompress_struct d;
    jpeg_error_mgr e;
    d.err = jpeg_std_error(&e);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = JCS_EXT_BGR;
    d.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&d);
    *w = static_cast<int>(d.output_width);
    *h = static_cast<int>(d.output_height);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(*w) * *h * 3);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = out.data() + static_cast<std::size_t>(d.output_scanline) * *w * 3;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return out;
}

bool sameAsLibjpeg(const Picture& picture, const QByteArray& file) {
    int w = 0, h = 0;
    const std::vector<std::uint8_t> expected = libjpegPixels(file, &w, &h);
    if (picture.width() != w || picture.height() != h)
        return false;
    for (int y = 0; y < h; ++y)
        if (std::memcmp(picture.rowFromTop(y), expected.data() + static_cast<std::size_t>(y) * w * 3,
                        static_cast<std::size_t>(w) * 3) != 0)
            return false;
    return true;
}

// Everything written to the process's standard error while it lives.
class StderrCapture {
public:
    StderrCapture() {
        m_file.open();
        std::fflush(stderr);
        m_saved = dup(2);
        dup2(m_file.handle(), 2);
    }
    QByteArray finish() {
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

// The luminance and chrominance tables of the JPEG standard, in natural order.
constexpr int kStandardLuma[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                   14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                   18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                   49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr int kStandardChroma[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                     24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                     99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// A standard table at a quality, as the usual scaling gives it, clamped for baseline files.
std::array<int, 64> scaledTable(const int (&base)[64], int quality) {
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::array<int, 64> out{};
    for (int k = 0; k < 64; ++k)
        out[k] = std::clamp((base[kZigzag[k]] * scale + 50) / 100, 1, 255);
    return out;
}

QByteArray segmentPayload(const QByteArray& file, int marker) {
    for (const auto& s : jpegSegments(file))
        if (s.marker == marker)
            return s.payload;
    return {};
}

} // namespace

TEST(JpegCoder, RoundTripKeepsSizeAndColours) {
    const Picture original = gradient(67, 45);
    const QByteArray file = encode(original, 100);
    const auto size = platform::readJpegSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 67);
    EXPECT_EQ(size->height, 45);
    const auto decoded = platform::decodeJpeg(file);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 67);
    ASSERT_EQ(decoded->height(), 45);
    EXPECT_LE(maxDifference(original, *decoded), 6);
    // Orientation: red grows to the right, green downwards.
    EXPECT_LT(decoded->pixel(0, 0).r, 10);
    EXPECT_GT(decoded->pixel(66, 0).r, 245);
    EXPECT_GT(decoded->pixel(0, 44).g, 245);
}

TEST(JpegCoder, WritesBaselineJfifWithColourSampledFourTwoZero) {
    for (int quality : {100, 75, 0}) {
        const QByteArray file = encode(gradient(40, 30), quality, quality == 75);
        const auto segments = jpegSegments(file);
        ASSERT_GE(segments.size(), 3u);
        EXPECT_EQ(segments[1].marker, 0xE0) << "JFIF APP0 comes first";
        EXPECT_TRUE(segments[1].payload.startsWith(QByteArray("JFIF\0", 5)));
        EXPECT_TRUE(segmentPayload(file, 0xC2).isEmpty()) << "not progressive";
        const QByteArray sof = segmentPayload(file, 0xC0);
        ASSERT_EQ(sof.size(), 15);
        EXPECT_EQ(static_cast<unsigned char>(sof[0]), 8); // sample precision
        EXPECT_EQ((static_cast<unsigned char>(sof[1]) << 8) | static_cast<unsigned char>(sof[2]), 30);
        EXPECT_EQ((static_cast<unsigned char>(sof[3]) << 8) | static_cast<unsigned char>(sof[4]), 40);
        EXPECT_EQ(sof[5], 3);
        EXPECT_EQ(static_cast<unsigned char>(sof[7]), 0x22) << "luminance 2 x 2";
        EXPECT_EQ(static_cast<unsigned char>(sof[10]), 0x11);
        EXPECT_EQ(static_cast<unsigned char>(sof[13]), 0x11);
        EXPECT_TRUE(file.endsWith("\xFF\xD9"));
    }
}

TEST(JpegCoder, QuantisationFollowsTheStandardTablesScaledToTheQuality) {
    for (int quality : {100, 50, 25, 90}) {
        const auto tables = quantTables(encode(gradient(16, 16), quality));
        ASSERT_EQ(tables.size(), 2u) << quality;
        EXPECT_EQ(tables[0], scaledTable(kStandardLuma, quality)) << quality;
        EXPECT_EQ(tables[1], scaledTable(kStandardChroma, quality)) << quality;
    }
    // The ends, written out: 100 is all ones, 50 the standard itself.
    std::array<int, 64> ones;
    ones.fill(1);
    const auto best = quantTables(encode(gradient(16, 16), 100));
    EXPECT_EQ(best[0], ones);
    EXPECT_EQ(best[1], ones);
    const auto half = quantTables(encode(gradient(16, 16), 50));
    EXPECT_EQ(half[0][0], 16);
    EXPECT_EQ(half[0][1], 11);
    EXPECT_EQ(half[0][2], 12);
    EXPECT_EQ(half[1][0], 17);
    EXPECT_EQ(half[1][63], 99);
}

TEST(JpegCoder, OptimisedCodingChangesOnlyTheHuffmanTables) {
    const Picture p = noisy(96, 64, 3);
    const QByteArray plain = encode(p, 80, false);
    const QByteArray optimised = encode(p, 80, true);
    // The standard DC luminance table starts with code counts 0 1 5 1 1 1 1 1 1.
    const QByteArray standardDc = QByteArray::fromHex("00010501010101010100000000000000");
    EXPECT_TRUE(segmentPayload(plain, 0xC4).mid(1, 16) == standardDc);
    EXPECT_NE(segmentPayload(plain, 0xC4), segmentPayload(optimised, 0xC4));
    EXPECT_LT(optimised.size(), plain.size());
    EXPECT_TRUE(samePixels(*platform::decodeJpeg(plain), *platform::decodeJpeg(optimised)));
}

TEST(JpegCoder, SmoothingChangesThePixels) {
    const Picture p = noisy(64, 64, 5);
    const auto sharp = platform::decodeJpeg(encode(p, 90, false, 0));
    const auto smooth = platform::decodeJpeg(encode(p, 90, false, 100));
    ASSERT_TRUE(sharp && smooth);
    EXPECT_FALSE(samePixels(*sharp, *smooth));
}

TEST(JpegCoder, GreyAndCmykPicturesDecodeToRgb) {
    // Grey: one level per pixel.
    const std::vector<std::uint8_t> levels = {0, 60, 120, 250, 0, 60, 120, 250};
    const auto greyPicture = platform::decodeJpeg(libjpegFile(4, 2, 1, JCS_GRAYSCALE, false, levels));
    ASSERT_TRUE(greyPicture);
    for (int x = 0; x < 4; ++x) {
        const Rgb c = greyPicture->pixel(x, 1);
        EXPECT_NEAR(c.r, levels[x], 2);
        EXPECT_EQ(c.r, c.g);
        EXPECT_EQ(c.g, c.b);
    }

    // CMYK, straight (0 = no ink) and in Adobe's inverted form (255 = no ink): red, blue, mid grey.
    const struct {
        bool adobe;
        std::vector<std::uint8_t> inks;
    } cases[] = {
        {false, {0, 255, 255, 0, 255, 255, 0, 0, 0, 0, 0, 128}},
        {true, {255, 0, 0, 255, 0, 0, 255, 255, 255, 255, 255, 127}},
    };
    for (const auto& c : cases) {
        const auto pic = platform::decodeJpeg(libjpegFile(3, 1, 4, JCS_CMYK, c.adobe, c.inks));
        ASSERT_TRUE(pic) << c.adobe;
        const Rgb expected[] = {{255, 0, 0}, {0, 0, 255}, {127, 127, 127}};
        for (int x = 0; x < 3; ++x) {
            const Rgb got = pic->pixel(x, 0);
            EXPECT_NEAR(got.r, expected[x].r, 2) << c.adobe << " pixel " << x;
            EXPECT_NEAR(got.g, expected[x].g, 2) << c.adobe << " pixel " << x;
            EXPECT_NEAR(got.b, expected[x].b, 2) << c.adobe << " pixel " << x;
        }
    }
}

TEST(JpegCoder, ProgressiveFilesDecodeAndTruncatedOnesFail) {
    std::vector<std::uint8_t> rgb(48 * 32 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>((i / 3) % 48 * 5 + i % 3 * 20);
    const QByteArray baseline = libjpegFile(48, 32, 3, JCS_RGB, false, rgb);
    const QByteArray progressive = libjpegFile(48, 32, 3, JCS_RGB, false, rgb, true);
    ASSERT_FALSE(segmentPayload(progressive, 0xC2).isEmpty());
    const auto a = platform::decodeJpeg(baseline);
    const auto b = platform::decodeJpeg(progressive);
    ASSERT_TRUE(a && b);
    EXPECT_LE(maxDifference(*a, *b), 2);
    EXPECT_FALSE(platform::decodeJpeg(progressive.left(progressive.size() * 3 / 4)));
}

// Files in several scans keep every block's coefficients until the last scan; the decoder keeps them
// in memory of its own. The pixels are libjpeg's own, for every way the scans can divide a picture:
// progressive, progressive with coefficients never sent (which the decoder smooths, reading the
// rows around each one), sequential with one scan per component; sides that fill no whole block.
TEST(JpegCoder, FilesInSeveralScansDecodeAsLibjpegDecodesThem) {
    const int w = 75, h = 53;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3), grey(static_cast<std::size_t>(w) * h);
    std::mt19937 rng(7);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i / 3 % w * 3 + (rng() & 31));
    for (std::size_t i = 0; i < grey.size(); ++i)
        grey[i] = static_cast<std::uint8_t>(i % w * 3 + (rng() & 63));
    // Y, Cb, Cr: each component in a scan of its own, and the first DC then luminance AC only.
    const std::vector<jpeg_scan_info> perComponent = {
        {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
    const std::vector<jpeg_scan_info> colourDcOnly = {{3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"progressive colour", libjpegFile(w, h, 3, JCS_RGB, false, rgb, true)},
        {"progressive grey", libjpegFile(w, h, 1, JCS_GRAYSCALE, false, grey, true)},
        {"progressive, colour without AC", libjpegFile(w, h, 3, JCS_RGB, false, rgb, false, colourDcOnly)},
        {"sequential, one scan per component",
         libjpegFile(w, h, 3, JCS_RGB, false, rgb, false, perComponent)},
    };
    for (const auto& c : cases) {
        const auto picture = platform::decodeJpeg(c.file);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_TRUE(sameAsLibjpeg(*picture, c.file)) << c.what;
        // Decoded twice in a row: the second decode starts from cleared coefficients too.
        const auto smaller = platform::decodeJpegScaled(c.file, [](platform::PictureSize) {
            return std::optional<platform::PictureSize>(platform::PictureSize{12, 8});
        });
        ASSERT_TRUE(smaller) << c.what;
        const int eighths = platform::jpegDecodeScale({w, h}, {12, 8});
        ASSERT_LT(eighths, 8) << c.what;
        const auto expected = reducedThenScaled(c.file, eighths, 12, 8);
        ASSERT_TRUE(expected) << c.what;
        EXPECT_TRUE(samePixels(*smaller, *expected)) << c.what;
        EXPECT_FALSE(platform::decodeJpeg(c.file.left(c.file.size() * 2 / 3))) << c.what;
    }
}

// Decodes that share a pool of blocks hand their coefficient memory on, full of the last picture's
// coefficients; every picture still comes out as decoded on its own, whatever came before it.
TEST(JpegCoder, DecodesSharingBlocksGiveWhatEachGivesAlone) {
    std::vector<std::uint8_t> rgb(96 * 64 * 3);
    std::mt19937 rng(11);
    for (auto& v : rgb)
        v = static_cast<std::uint8_t>(rng());
    const QByteArray noisyFile = libjpegFile(96, 64, 3, JCS_RGB, false, rgb, true);
    const std::vector<jpeg_scan_info> colourDcOnly = {{3, {0, 1, 2}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}};
    const QByteArray sparseFile = libjpegFile(96, 64, 3, JCS_RGB, false, rgb, false, colourDcOnly);
    const QByteArray smallerFile = libjpegFile(40, 30, 3, JCS_RGB, false, rgb, true);
    const auto sizeOf = [](platform::PictureSize) {
        return std::optional<platform::PictureSize>(platform::PictureSize{24, 16});
    };
    platform::BlockPool pool(std::size_t{64} << 20);
    for (const QByteArray* file : {&noisyFile, &sparseFile, &smallerFile, &noisyFile, &sparseFile}) {
        const auto alone = platform::decodeJpegScaled(*file, sizeOf);
        const auto shared = platform::decodeJpegScaled(*file, sizeOf, nullptr, &pool);
        const auto twice = platform::decodeJpegScaledTwice(*file, sizeOf, sizeOf, nullptr, &pool);
        ASSERT_TRUE(alone && shared && twice);
        EXPECT_TRUE(samePixels(*shared, *alone));
        EXPECT_TRUE(samePixels(twice->first, *alone));
        EXPECT_GT(pool.heldBytes(), 0u);
    }
    EXPECT_FALSE(platform::decodeJpegScaled(noisyFile.left(noisyFile.size() / 2), sizeOf, nullptr, &pool));
    EXPECT_TRUE(samePixels(*platform::decodeJpegScaled(smallerFile, sizeOf, nullptr, &pool),
                           *platform::decodeJpegScaled(smallerFile, sizeOf)));
}

// The decode for the view gives the pixels of the scaled decode with the view's cover, in the memory
// of the picture handed in when that fits (also a picture on large pages), in new memory otherwise.
TEST(JpegCoder, DecodeForTheViewIsTheScaledDecodeInRecycledMemory) {
    const QByteArray file = encode(noisy(1600, 1200, 5), 90);
    const QByteArray portrait = encode(noisy(600, 1000, 6), 90);
    const auto fit = [](platform::PictureSize s) {
        const int w = std::min(1138, s.width * 759 / s.height);
        return std::optional<platform::PictureSize>(platform::PictureSize{w, s.height * w / s.width});
    };
    // 1012 x 759 (2.3 MB, on two large pages), the same again in that memory, then 455 x 758 (1 MB:
    // less than half of it) and 1012 x 759 (more than the 1 MB) in new memory.
    const struct {
        const QByteArray* file;
        bool inRecycled;
    } steps[] = {{&file, false}, {&file, true}, {&portrait, false}, {&file, false}};
    Picture recycled;
    for (const auto& step : steps) {
        const auto expected =
            platform::decodeJpegScaled(*step.file, fit, nullptr, nullptr, platform::kViewCover);
        const std::uint8_t* offered = recycled.isNull() ? nullptr : recycled.rowFromBottom(0);
        const auto viewed = platform::decodeJpegForView(*step.file, fit, std::move(recycled));
        ASSERT_TRUE(expected && viewed);
        EXPECT_TRUE(recycled.isNull());
        EXPECT_TRUE(samePixels(*viewed, *expected));
        if (step.inRecycled) {
            EXPECT_EQ(viewed->rowFromBottom(0), offered);
        }
        recycled = std::move(*viewed);
    }
    EXPECT_FALSE(platform::decodeJpegForView(file.left(file.size() / 2), fit, std::move(recycled)));
}

// The files the decode-and-scale tests read: a noisy colour picture and an Adobe CMYK one.
std::pair<QByteArray, QByteArray> scalingFiles() {
    std::vector<std::uint8_t> inks(50 * 30 * 4);
    for (std::size_t i = 0; i < inks.size(); ++i)
        inks[i] = static_cast<std::uint8_t>(i * 37);
    return {encode(noisy(123, 77, 9), 90), libjpegFile(50, 30, 4, JCS_CMYK, true, inks)};
}

// Scaling while decoding gives what decoding and then scaling gives, also while the full-size picture
// is kept.
TEST(JpegCoder, DecodeAndScaleInOnePassEqualsDecodeThenScale) {
    const auto [rgbFile, cmykFile] = scalingFiles();
    const struct {
        const QByteArray* file;
        int w, h;
    } cases[] = {
        {&rgbFile, 40, 25}, {&rgbFile, 123, 77}, {&rgbFile, 300, 11}, {&rgbFile, 1, 1}, {&cmykFile, 17, 9}};
    for (const auto& c : cases) {
        const auto full = platform::decodeJpeg(*c.file);
        ASSERT_TRUE(full);
        const auto expected = platform::scaled(*full, c.w, c.h);
        // Decoded at the scale chosen for the size, then area-averaged.
        const int eighths = platform::jpegDecodeScale({full->width(), full->height()}, {c.w, c.h});
        const auto expectedOnce = reducedThenScaled(*c.file, eighths, c.w, c.h);
        ASSERT_TRUE(expectedOnce);
        platform::PictureSize seen;
        const auto once = platform::decodeJpegScaled(*c.file, [&](platform::PictureSize decoded) {
            seen = decoded;
            return std::optional<platform::PictureSize>(platform::PictureSize{c.w, c.h});
        });
        ASSERT_TRUE(once);
        EXPECT_EQ(seen.width, full->width());
        EXPECT_EQ(seen.height, full->height());
        EXPECT_TRUE(samePixels(*once, *expectedOnce)) << c.w << "x" << c.h;

        // Kept at full size with the smaller copy made in the same pass: both as made apart.
        const auto kept = platform::decodeJpegWithPreview(*c.file, [&](platform::PictureSize) {
            return std::optional<platform::PictureSize>(platform::PictureSize{c.w, c.h});
        });
        ASSERT_TRUE(kept);
        EXPECT_TRUE(samePixels(kept->first, *full)) << c.w << "x" << c.h;
        EXPECT_TRUE(samePixels(kept->second, *expected)) << c.w << "x" << c.h;

        // The same when made in the memory of a picture shown before, of another size and colour.
        Picture old = *Picture::canvas(full->width() + 1, full->height(), platform::Rgb{1, 2, 3});
        const std::uint8_t* memory = old.rowFromBottom(0);
        const auto reused = platform::decodeJpegWithPreview(
            *c.file,
            [&](platform::PictureSize) {
                return std::optional<platform::PictureSize>({c.w, c.h});
            },
            nullptr, std::move(old));
        ASSERT_TRUE(reused);
        EXPECT_EQ(reused->first.rowFromBottom(0), memory);
        EXPECT_TRUE(samePixels(reused->first, *full)) << c.w << "x" << c.h;
        EXPECT_TRUE(samePixels(reused->second, *expected)) << c.w << "x" << c.h;
    }
    const auto tiny = [](platform::PictureSize) { return std::optional<platform::PictureSize>({8, 8}); };
    EXPECT_FALSE(platform::decodeJpegWithPreview(rgbFile.left(rgbFile.size() / 2), tiny));
    EXPECT_FALSE(platform::decodeJpegWithPreview(
        rgbFile, [](platform::PictureSize) { return std::optional<platform::PictureSize>(); }));
}

// One pass of the decoder feeding two resamplers gives what two separate passes give, whichever of
// the two needs more source rows at a time and whether each shrinks or enlarges.
// A file that reads well up to a point and then fails, as a disk with a bad sector does.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray bytes, qint64 goodBytes) : m_bytes(std::move(bytes)), m_good(goodBytes) {
        open(QIODevice::ReadOnly);
    }

protected:
    qint64 readData(char* data, qint64 most) override {
        const qint64 n = std::min(most, m_good - pos());
        if (n <= 0)
            return -1;
        std::memcpy(data, m_bytes.constData() + pos(), static_cast<std::size_t>(n));
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_good;
};

// Decoding a file read piece by piece gives what decoding its bytes gives, also when the file is
// larger than a piece and a skipped segment runs across pieces; a file that cannot be read to its
// end fails as such.
TEST(JpegCoder, DecodeReadFromAFileEqualsDecodeFromItsBytes) {
    const QByteArray large = encode(noisy(400, 300, 5), 100);
    ASSERT_GT(large.size(), 2 * 65536);
    // An application segment of nearly 64 KB that the decoder skips, right after the start marker.
    QByteArray skipped = large.left(2) + QByteArray("\xFF\xEF\xFF\xFF", 4) + QByteArray(65533, 'x');
    skipped += large.mid(2);
    std::vector<std::uint8_t> rgb(48 * 32 * 3);
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i * 7);
    const QByteArray progressive = libjpegFile(48, 32, 3, JCS_RGB, false, rgb, true);
    const auto previewSize = [](platform::PictureSize) {
        return std::optional<platform::PictureSize>(platform::PictureSize{31, 17});
    };
    const QByteArray* files[] = {&large, &skipped, &progressive};
    for (const QByteArray* file : files) {
        const auto fromBytes = platform::decodeJpegWithPreview(*file, previewSize);
        ASSERT_TRUE(fromBytes);
        QBuffer device;
        device.setData(*file);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        bool readFailed = true;
        const auto fromFile = platform::decodeJpegWithPreview(device, previewSize, nullptr, {}, &readFailed);
        ASSERT_TRUE(fromFile) << file->size();
        EXPECT_FALSE(readFailed);
        EXPECT_TRUE(samePixels(fromFile->first, fromBytes->first)) << file->size();
        EXPECT_TRUE(samePixels(fromFile->second, fromBytes->second)) << file->size();
    }

    StderrCapture capture;
    FailingDevice failing(large, large.size() / 2);
    bool readFailed = false;
    QString error;
    EXPECT_FALSE(platform::decodeJpegWithPreview(failing, previewSize, &error, {}, &readFailed));
    EXPECT_TRUE(readFailed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(capture.finish(), QByteArray());
}

TEST(JpegCoder, DecodeAndScaleToTwoSizesInOnePassEqualsTwoPasses) {
    const auto [rgbFile, cmykFile] = scalingFiles();
    const struct {
        const QByteArray* file;
        platform::PictureSize first, second;
    } cases[] = {{&rgbFile, {16, 10}, {100, 60}}, {&rgbFile, {100, 60}, {16, 10}},
                 {&rgbFile, {1, 1}, {300, 200}},  {&rgbFile, {123, 77}, {123, 77}},
                 {&rgbFile, {250, 3}, {7, 150}},  {&cmykFile, {17, 9}, {64, 40}},
                 {&rgbFile, {12, 8}, {30, 19}},   {&cmykFile, {6, 3}, {12, 7}}};
    for (const auto& c : cases) {
        const auto sizeOf = [](platform::PictureSize wanted) {
            return [wanted](platform::PictureSize) { return std::optional<platform::PictureSize>(wanted); };
        };
        const auto both = platform::decodeJpegScaledTwice(*c.file, sizeOf(c.first), sizeOf(c.second));
        ASSERT_TRUE(both);
        // One scale for both, chosen for the larger of the two in each direction.
        const auto size = platform::readJpegSize(*c.file);
        ASSERT_TRUE(size);
        const int eighths = platform::jpegDecodeScale(
            *size, {std::max(c.first.width, c.second.width), std::max(c.first.height, c.second.height)});
        const auto first = reducedThenScaled(*c.file, eighths, c.first.width, c.first.height);
        const auto second = reducedThenScaled(*c.file, eighths, c.second.width, c.second.height);
        ASSERT_TRUE(first && second);
        EXPECT_TRUE(samePixels(both->first, *first)) << c.first.width << "x" << c.first.height;
        EXPECT_TRUE(samePixels(both->second, *second)) << c.second.width << "x" << c.second.height;
    }
    const auto tiny = [](platform::PictureSize) { return std::optional<platform::PictureSize>({8, 8}); };
    EXPECT_FALSE(platform::decodeJpegScaledTwice(rgbFile.left(rgbFile.size() / 2), tiny, tiny));
}

TEST(JpegCoder, DamagedFilesFailQuietly) {
    const QByteArray good = encode(noisy(64, 48, 1), 90);
    const auto sos = good.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    QByteArray markerInData = good;
    markerInData.replace((sos + good.size()) / 2, 2, QByteArray("\xFF\xD9", 2));
    QByteArray badHeader = good;
    badHeader[sos + 4] = 7; // seven components in a three-component frame

    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a not a picture at all")},
        {"only the start marker", good.left(2)},
        {"truncated in the header", good.left(sos / 2)},
        {"truncated in the picture data", good.left((sos + good.size()) / 2)},
        {"truncated before the end marker", good.left(good.size() - 2)},
        {"a marker in the picture data", markerInData},
        {"a broken scan header", badHeader},
    };
    StderrCapture capture;
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(platform::decodeJpeg(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_FALSE(platform::decodeJpegScaled(c.bytes, [](platform::PictureSize) {
            return std::optional<platform::PictureSize>(platform::PictureSize{8, 8});
        })) << c.what;
        // Read from a file piece by piece: the same failure, which is the picture's, not the reading's.
        QBuffer device;
        device.setData(c.bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QString fileError;
        bool readFailed = true;
        EXPECT_FALSE(platform::decodeJpegWithPreview(
            device,
            [](platform::PictureSize) {
                return std::optional<platform::PictureSize>({8, 8});
            },
            &fileError, {}, &readFailed))
            << c.what;
        EXPECT_FALSE(readFailed) << c.what;
        if (!c.bytes.isEmpty()) {
            EXPECT_EQ(fileError, error) << c.what;
        }
    }
    EXPECT_EQ(capture.finish(), QByteArray());
}

TEST(JpegCoder, RefusesPicturesOverTwoHundredMegapixelsFromTheHeader) {
    // A tiny file whose frame header claims 20000 x 10001 pixels.
    QByteArray file = encode(gradient(16, 16), 50);
    const auto sof = file.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    file[sof + 5] = static_cast<char>(10001 >> 8);
    file[sof + 6] = static_cast<char>(10001 & 0xFF);
    file[sof + 7] = static_cast<char>(20000 >> 8);
    file[sof + 8] = static_cast<char>(20000 & 0xFF);
    const auto size = platform::readJpegSize(file);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 20000);
    EXPECT_EQ(size->height, 10001);
    QString error;
    EXPECT_FALSE(platform::decodeJpeg(file, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("too big"))) << error.toStdString();
    bool asked = false;
    EXPECT_FALSE(platform::decodeJpegScaled(file, [&](platform::PictureSize) {
        asked = true;
        return std::optional<platform::PictureSize>(platform::PictureSize{8, 8});
    }));
    EXPECT_FALSE(asked);
}

TEST(JpegCoder, QualityOutsideTheRangeIsTakenAsTheNearestEnd) {
    const Picture p = gradient(16, 16);
    EXPECT_EQ(quantTables(encode(p, 150)), quantTables(encode(p, 100)));
    EXPECT_EQ(quantTables(encode(p, -3)), quantTables(encode(p, 0)));
    EXPECT_FALSE(platform::encodeJpeg(Picture(), platform::JpegOptions{}));
}

// The scale a picture is decoded at for a target: the smallest of 1/8, 1/4 and 1/2 whose exact size
// covers the target three times over, or an exact whole number of times, in both directions; for a
// preview, once.
TEST(JpegCoder, DecodeScaleIsTheSmallestThatCoversTheTargetEnough) {
    const struct {
        platform::PictureSize photo, target;
        int cover;
        int eighths;
    } cases[] = {
        {{5120, 2880}, {640, 360}, 3, 1}, // exactly eight times: 1/8
        {{5119, 2880}, {640, 360}, 3, 4}, // one column short of it: 1/4 is under three times over
        {{2560, 1600}, {640, 400}, 3, 2}, // exactly four times: 1/4
        {{1280, 800}, {640, 400}, 3, 4},  // exactly twice
        {{1279, 800}, {640, 400}, 3, 8},  // under twice: full size
        {{6000, 4000}, {640, 427}, 3, 4},
        {{3840, 2160}, {640, 360}, 3, 4}, // three times over at 1/2
        {{3839, 2160}, {640, 360}, 3, 8},
        {{12000, 9000}, {640, 480}, 3, 2},
        {{4000, 6000}, {427, 640}, 3, 4}, // standing
        {{4000, 6000}, {640, 427}, 3, 4}, // a standing picture's target taken lying: its width decides
        {{6000, 1000}, {640, 427}, 3, 8}, // a panorama: the height decides
        {{64, 48}, {64, 48}, 3, 8},
        {{40, 30}, {640, 480}, 3, 8}, // enlarged
        {{100000, 100000}, {1, 1}, 3, 1},
        // A preview: the smallest scale that covers the box.
        {{6000, 4000}, {640, 427}, 1, 1},
        {{6000, 4000}, {1138, 759}, 1, 2},
        {{2560, 1600}, {600, 375}, 1, 2},
        {{1199, 800}, {600, 400}, 1, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::jpegDecodeScale(c.photo, c.target, c.cover), c.eighths)
            << c.photo.width << "x" << c.photo.height << " to " << c.target.width << "x" << c.target.height
            << " cover " << c.cover;
}

namespace {

// A photograph's kind of detail in every channel: smooth shading, hard edges of shapes at every
// angle, and grain on every pixel.
std::vector<std::uint8_t> fineDetail(int w, int h, int components, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * components);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < components; ++c) {
                const double dx = x - w * (0.3 + 0.2 * c), dy = y - h * 0.5;
                const bool inRing = std::fmod(std::sqrt(dx * dx + dy * dy), 71.0 + 7 * c) < 25;
                const bool inStripe = std::fmod(x * 0.7 + y * 1.3 + c * 5, 67.0) < 9;
                const double v = 60 + 100.0 * x / w + (inRing ? 50 : 0) - (inStripe ? 40 : 0) +
                                 static_cast<int>(rng() % 17) - 8;
                out[(static_cast<std::size_t>(y) * w + x) * components + c] =
                    static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0));
            }
    return out;
}

} // namespace

// Decoding at a reduced scale and then area-averaging stays close to area-averaging the full
// picture, for colour sampled 4:2:0, grey and CMYK pictures and for every scale, sides that fill no
// whole block included.
TEST(JpegCoder, ReducedDecodeStaysCloseToTheFullPictureAveraged) {
    const int w = 483, h = 322;
    const std::vector<std::uint8_t> colour = fineDetail(w, h, 3, 1);
    Picture colourPicture = *Picture::create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = colour.data() + (static_cast<std::size_t>(y) * w + x) * 3;
            colourPicture.setPixel(x, y, Rgb{p[0], p[1], p[2]});
        }
    const QByteArray colourFile = encode(colourPicture, 95);
    const QByteArray greyFile = libjpegFile(w, h, 1, JCS_GRAYSCALE, false, fineDetail(w, h, 1, 2));
    const QByteArray cmykFile = libjpegFile(w, h, 4, JCS_CMYK, true, fineDetail(w, h, 4, 3));
    const QByteArray progressiveFile = libjpegFile(w, h, 3, JCS_RGB, false, colour, true);
    const struct {
        const char* what;
        const QByteArray* file;
    } files[] = {
        {"colour", &colourFile}, {"grey", &greyFile}, {"cmyk", &cmykFile}, {"progressive", &progressiveFile}};
    const platform::PictureSize targets[] = {{60, 40}, {64, 43}, {80, 53}, {120, 80}, {200, 133}, {241, 161}};
    for (const auto& f : files) {
        const auto full = platform::decodeJpeg(*f.file);
        ASSERT_TRUE(full) << f.what;
        for (const auto& t : targets) {
            const auto exact = platform::scaled(*full, t.width, t.height);
            ASSERT_TRUE(exact);
            // Covering the target once (1/8 and 1/4 of this picture), and the stored pictures' way.
            for (const int cover : {platform::kViewCover, platform::kCloseCover}) {
                const auto fast = platform::decodeJpegScaled(
                    *f.file, [&](platform::PictureSize) { return std::optional<platform::PictureSize>(t); },
                    nullptr, nullptr, cover);
                ASSERT_TRUE(fast);
                ASSERT_EQ(fast->width(), t.width);
                ASSERT_EQ(fast->height(), t.height);
                // This fixture's edges every few target pixels are harder than a photograph's;
                // misplaced cells (a reduced picture's last column or row taken as whole) lose 5 dB
                // and more.
                const double db = platform::psnr(*fast, *exact);
                EXPECT_GE(db, cover == platform::kCloseCover ? 46.0 : 35.0)
                    << f.what << " " << t.width << "x" << t.height << " cover " << cover;
            }
        }
    }
}
