/*
 * Tests how pictures and thumbnails are made, from composed pixels up to stored files. The compose
 * functions are checked first on uncompressed pictures, where colours can be compared exactly. The
 * render functions take the bytes of a JPEG and are held against decoding, composing and encoding
 * done separately, byte for byte at full size and by closeness after a reduced decode. The step
 * functions work on files in a temporary folder, and their tests look at the outcome and at what
 * is on disk afterwards. Sources are drawn in code, so the position of each stripe, band and
 * corner is known beforehand.
 */
#include "generator/PictureSteps.h"

#include "platform/FileBuffer.h"
#include "platform/Orientation.h"
#include "support/ExifJpeg.h"
#include "support/JpegMarkers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using generator::PictureJob;
using generator::StepOutcome;
using platform::Picture;
using platform::Rgb;

namespace {

// The three colours differ from each other and from the background, so one pixel tells which part
// of the source it came from.
constexpr Rgb kTop{200, 30, 30};
constexpr Rgb kMiddle{30, 200, 30};
constexpr Rgb kBottom{30, 30, 200};
constexpr std::uint32_t kBackValue = 0x00A0B0C0; // red C0, green B0, blue A0
constexpr Rgb kBack{0xC0, 0xB0, 0xA0};

// A picture in horizontal stripes: rows [0, topRows) kTop, the last bottomRows rows kBottom, the
// rest kMiddle.
Picture stripes(int w, int h, int topRows, int bottomRows) {
    Picture p = *Picture::canvas(w, h, kMiddle);
    for (int y = 0; y < h; ++y) {
        // These rows already have kMiddle from the canvas. When topRows and bottomRows add up to
        // h, no middle row is left: with 2000 rows and 1000 for each, row 999 is kTop and row 1000
        // is kBottom.
        if (y >= topRows && y < h - bottomRows)
            continue;
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y, y < topRows ? kTop : kBottom);
    }
    return p;
}

// Left half kTop, right half kBottom.
Picture halves(int w, int h) {
    Picture p = *Picture::canvas(w, h, kTop);
    // Columns from w / 2 on are repainted, so an odd width would give its middle column to
    // kBottom.
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x)
            p.setPixel(x, y, kBottom);
    return p;
}

// Row y (or column x) entirely of the background colour / free of it.
bool rowIs(const Picture& p, int y, const std::function<bool(Rgb)>& test) {
    for (int x = 0; x < p.width(); ++x)
        if (!test(p.pixel(x, y)))
            return false;
    return true;
}
bool columnIs(const Picture& p, int x, const std::function<bool(Rgb)>& test) {
    for (int y = 0; y < p.height(); ++y)
        if (!test(p.pixel(x, y)))
            return false;
    return true;
}
const auto isBack = [](Rgb c) { return c == kBack; };
const auto notBack = [](Rgb c) { return !(c == kBack); };

// Lines [first, last] of the picture are the scaled source, all others the background.
void expectBand(const Picture& canvas, bool columns, int first, int last, const char* what) {
    // Both ends of the band are included. A line passes only if all its pixels agree, so a single
    // background pixel inside the band or a single picture pixel outside it fails. The colours are
    // compared exactly, which suits composed pictures but not ones that have been through the JPEG
    // coder.
    const int lines = columns ? canvas.width() : canvas.height();
    for (int i = 0; i < lines; ++i) {
        const bool inPicture = i >= first && i <= last;
        const bool ok = columns ? columnIs(canvas, i, inPicture ? notBack : isBack)
                                : rowIs(canvas, i, inPicture ? notBack : isBack);
        EXPECT_TRUE(ok) << what << (columns ? ": column " : ": row ") << i;
    }
}

// Quality 100 by default, so the source's own coding adds as little error as it can to what a test
// measures afterwards.
QByteArray jpeg(const Picture& p, int quality = 100) {
    return *platform::encodeJpeg(p, platform::JpegOptions{quality, 0, false});
}

// GoogleTest builds a new fixture for each test, so each starts with an empty folder of its own,
// and QTemporaryDir removes it with its contents at the end.
class PictureStepsTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        // ASSERT needs a function that returns void, and it leaves only this function: a failed
        // store marks the test as failed, but the test itself goes on.
        ASSERT_TRUE(platform::storeFile(path(name), bytes));
    }
    QByteArray read(const QString& name) const {
        // A file that cannot be read comes back as empty bytes, so a missing output shows up in
        // the caller's decode or comparison.
        return platform::loadFile(path(name)).value_or(QByteArray());
    }
    bool exists(const QString& name) const { return QFile::exists(path(name)); }

    // Common starting values, which tests change as needed; the members not set here keep the
    // defaults of PictureJob. Tests that render from bytes in memory pass "unused" for both paths.
    PictureJob job(const QString& source, const QString& output) const {
        PictureJob j;
        j.sourcePath = path(source);
        j.outputPath = path(output);
        j.thumbSize = 64;
        j.resX = 640;
        j.resY = 480;
        j.backgroundColor = kBackValue;
        return j;
    }

    QTemporaryDir m_dir;
};

// Grey pictures at quality 100 come back from the coder within a level or two, so the band edges
// of a decoded output can be read exactly by brightness.
bool bright(Rgb c) {
    // Meant for white pictures on a black background: the threshold lies halfway, far beyond the
    // coder's error on either side, and one channel is enough for grey.
    return c.g > 128;
}

} // namespace

TEST(PictureCompose, ResizedPictureBandsAndCuts) {
    // 3000 x 2000 at 640 x 480: 427 rows with 26 background rows below and the odd 27th above.
    const auto landscape = generator::composePicture(stripes(3000, 2000, 1000, 1000), 640, 480, kBackValue);
    ASSERT_TRUE(landscape);
    ASSERT_EQ(landscape->width(), 640);
    ASSERT_EQ(landscape->height(), 480);
    // Placement counts its offset from the bottom, rows count from the top: 480 - 26 - 427 = 27 is
    // the first row and 27 + 427 - 1 = 453 the last.
    expectBand(*landscape, false, 27, 453, "3000 x 2000");
    EXPECT_EQ(landscape->pixel(0, 27), kTop) << "the source's top stays on top";
    EXPECT_EQ(landscape->pixel(639, 453), kBottom);

    // 2000 x 3000 stands up: 480 x 640 with 26 background columns left and 27 right.
    const auto portrait = generator::composePicture(halves(2000, 3000), 640, 480, kBackValue);
    ASSERT_TRUE(portrait);
    ASSERT_EQ(portrait->width(), 480);
    ASSERT_EQ(portrait->height(), 640);
    // The left offset runs the same way as x, so no turning round is needed: the first column is
    // 26 and the last 26 + 427 - 1 = 452.
    expectBand(*portrait, true, 26, 452, "2000 x 3000");
    EXPECT_EQ(portrait->pixel(26, 0), kTop) << "the source's left stays left";
    EXPECT_EQ(portrait->pixel(452, 639), kBottom);

    // 2500 x 2000 scales to 640 x 512 and loses 16 rows at each edge. The source's top and bottom
    // 125 rows make exactly 32 scaled rows each, so 16 of each are left.
    const auto cut = generator::composePicture(stripes(2500, 2000, 125, 125), 640, 480, kBackValue);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->height(), 480);
    for (int y = 0; y < 480; ++y) {
        // The scale is 640 / 2500 = 0.256, so 125 source rows become 32. Of these 16 are cut,
        // which leaves rows 0 to 15 at the top and 464 to 479 at the bottom. The stripe edges fall
        // on whole rows, so no mixed colour appears and exact comparison works.
        const Rgb want = y < 16 ? kTop : y >= 464 ? kBottom : kMiddle;
        ASSERT_TRUE(rowIs(*cut, y, [&](Rgb c) { return c == want; })) << "2500 x 2000 row " << y;
    }
}

TEST(PictureCompose, SquarePicturesFillTheirCanvas) {
    Picture square = halves(1000, 1000);
    const auto picture = generator::composePicture(square, 640, 480, kBackValue);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 640);
    // A band from the first row to the last means that no background pixel may show anywhere.
    expectBand(*picture, false, 0, 639, "square picture");
    const auto thumb = generator::composeThumbnail(square, 85, kBackValue);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width(), 85);
    expectBand(*thumb, false, 0, 84, "square thumbnail");
}

TEST(PictureCompose, ThumbnailOfFourByThreeAtSixtyFour) {
    const auto thumb = generator::composeThumbnail(stripes(400, 300, 150, 150), 64, kBackValue);
    ASSERT_TRUE(thumb);
    ASSERT_EQ(thumb->width(), 64);
    ASSERT_EQ(thumb->height(), 64);
    // 400 x 300 scales to 64 x 48, which leaves 8 rows on each side: the band runs from 8 to 8 +
    // 48 - 1 = 55. Equal bands cannot show which side gets an odd row; the larger sizes below do
    // that.
    expectBand(*thumb, false, 8, 55, "64 x 48 in 64 x 64");
    EXPECT_EQ(thumb->pixel(0, 8), kTop);
    EXPECT_EQ(thumb->pixel(63, 55), kBottom);
}

TEST_F(PictureStepsTest, ThumbnailFilesAtEveryThumbnailSize) {
    write("src.jpg", jpeg(*Picture::canvas(400, 300, Rgb{255, 255, 255})));
    for (int size : {275, 175, 125, 100, 85, 75, 64}) {
        PictureJob j = job("src.jpg", "th.jpg");
        j.thumbSize = size;
        j.backgroundColor = 0; // black around a white picture
        ASSERT_TRUE(generator::thumbnailStep(j).stored()) << size;
        const auto out = platform::decodeJpeg(read("th.jpg"));
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width(), size);
        ASSERT_EQ(out->height(), size);
        const auto place = generator::thumbnailPlacement(size, 400, 300);
        // Turns the offset from the bottom into the first row from the top. At size 275 this is
        // 275 - 34 - 206 = 35, so rows 35 to 240 must be bright.
        const int first = size - place.bottom - place.height;
        for (int y = 0; y < size; ++y)
            EXPECT_EQ(bright(out->pixel(size / 2, y)), y >= first && y < first + place.height)
                << "S " << size << " row " << y;
    }
}

TEST_F(PictureStepsTest, ResizedPictureFilesHaveTheirBandsWhereTheArithmeticPutsThem) {
    write("wide.jpg", jpeg(*Picture::canvas(3000, 2000, Rgb{255, 255, 255})));
    write("tall.jpg", jpeg(*Picture::canvas(2000, 3000, Rgb{255, 255, 255})));
    // The expected lines are written out rather than taken from the placement functions, so an
    // error in that arithmetic cannot hide by appearing on both sides.
    const struct {
        const char* source;
        int resX, resY;
        int width, height; // of the file
        bool columns;
        int first, last; // the picture's lines
    } cases[] = {
        {"wide.jpg", 640, 480, 640, 480, false, 27, 453},
        // 853 rows, (960 - 853) / 2 = 53.5 goes to 54 below: here the odd row is at the bottom.
        {"wide.jpg", 1280, 960, 1280, 960, false, 53, 905},
        {"tall.jpg", 640, 480, 480, 640, true, 26, 452},
    };
    for (const auto& c : cases) {
        PictureJob j = job(c.source, "out.jpg");
        j.resX = c.resX;
        j.resY = c.resY;
        j.backgroundColor = 0;
        ASSERT_TRUE(generator::pictureStep(j).stored());
        const auto out = platform::decodeJpeg(read("out.jpg"));
        ASSERT_TRUE(out);
        ASSERT_EQ(out->width(), c.width);
        ASSERT_EQ(out->height(), c.height);
        const int lines = c.columns ? c.width : c.height;
        for (int i = 0; i < lines; ++i) {
            // One pixel per line is enough, since source and background are plain. It is taken on
            // the centre line across the band, well away from the ends.
            const Rgb mid = c.columns ? out->pixel(i, c.height / 2) : out->pixel(c.width / 2, i);
            EXPECT_EQ(bright(mid), i >= c.first && i <= c.last) << c.source << " " << c.resX << " line " << i;
        }
    }
}

TEST_F(PictureStepsTest, RenderedFilesEqualComposeThenEncode) {
    Picture source = stripes(301, 199, 40, 70);
    // A dotted row gives the scaler fine detail, so a different way of scaling would change the
    // bytes. The cast wraps above 255: x = 258 gives red 2.
    for (int x = 0; x < 301; x += 3)
        source.setPixel(x, 100, Rgb{static_cast<std::uint8_t>(x), 0, 255});
    const QByteArray file = jpeg(source, 92);
    const auto decoded = platform::decodeJpeg(file);
    ASSERT_TRUE(decoded);
    Picture rotated = *Picture::create(199, 301);
    // Swaps x and y, a mirroring across the diagonal, to get a standing picture with the same
    // detail.
    for (int y = 0; y < 301; ++y)
        for (int x = 0; x < 199; ++x)
            rotated.setPixel(x, y, decoded->pixel(y, x));
    const QByteArray tallFile = jpeg(rotated, 92);

    // Under twice the target in both directions, so decoded at full size.
    PictureJob j = job("unused", "unused");
    // What counts is the scaled picture, not the canvas: 301 x 199 becomes 160 x 106, of which 96
    // rows are kept, a reduction of about 1.88. The thumbnail is 151 x 100, about 1.99, just under
    // two. Smaller targets would no longer test the full-size decode.
    j.resX = 160;
    j.resY = 96;
    j.thumbSize = 151;
    j.quality = 80;
    j.optimize = true;
    for (const QByteArray* f : {&file, &tallFile}) {
        // Starts from the decoded file, not from the drawn source: coding has already changed the
        // pixels, and only the decoded ones can lead to identical bytes.
        const auto src = *platform::decodeJpeg(*f);
        const auto options = generator::jpegOptions(j.quality, j.optimize);
        EXPECT_EQ(generator::renderPicture(*f, j),
                  platform::encodeJpeg(*generator::composePicture(src, 160, 96, kBackValue), options));
        EXPECT_EQ(generator::renderThumbnail(*f, j),
                  platform::encodeJpeg(*generator::composeThumbnail(src, 151, kBackValue), options));
    }
}

// A photo of more than twice the target is decoded at a reduced scale, but its picture and thumbnail
// keep the sizes and places worked out from the full photo (sides that fill no whole block, lying
// and standing), and stay close to the full photo composed.
TEST_F(PictureStepsTest, ReducedDecodeKeepsThePlacesOfTheFullPicture) {
    // Both sides leave 3 pixels over after whole blocks of 8: 1203 = 150 * 8 + 3 and 803 = 100 * 8
    // + 3. Working out the place from a reduced size that was rounded could therefore shift it.
    Picture source = stripes(1203, 803, 100, 200);
    // Dots every 13 pixels, moved by 7 from row to row: row 0 starts at 0, row 1 at 7, row 2 at 14
    // % 13 = 1. This spreads detail over the whole picture.
    for (int y = 0; y < 803; ++y)
        for (int x = (y * 7) % 13; x < 1203; x += 13)
            source.setPixel(x, y, Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90});
    const QByteArray file = jpeg(source, 95);
    Picture standing = *Picture::create(803, 1203);
    for (int y = 0; y < 1203; ++y)
        for (int x = 0; x < 803; ++x)
            standing.setPixel(x, y, source.pixel(y, x));
    const QByteArray standingFile = jpeg(standing, 95);

    PictureJob j = job("unused", "unused");
    j.resX = 128;
    j.resY = 96;
    j.thumbSize = 64;
    for (const QByteArray* f : {&file, &standingFile}) {
        // This decode is at full size and serves as the reference for both outputs.
        const auto src = *platform::decodeJpeg(*f);
        const auto pictureOut = platform::decodeJpeg(*generator::renderPicture(*f, j));
        const auto thumbnailOut = platform::decodeJpeg(*generator::renderThumbnail(*f, j));
        // The same job is passed twice, so the results of the combined call can be held against
        // those of the separate calls.
        const auto twice = generator::renderThumbnailAndPicture(*f, j, j);
        ASSERT_TRUE(pictureOut && thumbnailOut && twice.thumbnail && twice.picture);
        // The reference also goes through the coder, at quality 100, so that both sides of the
        // comparison are decoded JPEGs. Equal bytes cannot be expected here, because the reduced
        // decode averages pixels differently from the scaler.
        const auto pictureFull = platform::decodeJpeg(*platform::encodeJpeg(
            *generator::composePicture(src, 128, 96, kBackValue), generator::jpegOptions(100, false)));
        const auto thumbnailFull = platform::decodeJpeg(*platform::encodeJpeg(
            *generator::composeThumbnail(src, 64, kBackValue), generator::jpegOptions(100, false)));
        // Sizes come first: a measure taken pixel by pixel means something only when they agree.
        ASSERT_EQ(pictureOut->width(), pictureFull->width());
        ASSERT_EQ(pictureOut->height(), pictureFull->height());
        // A band of background one row off, or the stripes out of place, costs far more than this.
        EXPECT_GE(platform::psnr(*pictureOut, *pictureFull), 38.0);
        EXPECT_GE(platform::psnr(*thumbnailOut, *thumbnailFull), 38.0);
        EXPECT_EQ(*twice.picture, *generator::renderPicture(*f, j));
    }
}

// The part of a picture at a place, as a picture of its own.
Picture cut(const Picture& p, int left, int top, int width, int height) {
    // Here top counts down from the upper edge, unlike the bottom of a Placement. The caller must
    // keep the area inside the picture, as nothing is clipped.
    Picture part = *Picture::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.setPixel(x, y, p.pixel(left + x, top + y));
    return part;
}

// A photo stored on its side is built upright: the thumbnail's and the resized picture's shape
// follow the upright photo, and the corners stand where they are seen.
TEST_F(PictureStepsTest, PhotosStoredOnTheirSideAreBuiltUpright) {
    // Coded once and given a different orientation tag in each round, so the stored pixels are
    // identical and only the tag can cause a difference.
    const QByteArray coded = jpeg(testing_support::cornerMarked(96, 48), 95);
    PictureJob j = job("unused", "unused");
    j.resX = 64;
    j.resY = 48;
    j.thumbSize = 64;
    const auto options = generator::jpegOptions(j.quality, j.optimize);
    // 1 to 8 are all the orientations that EXIF defines. The value is also the index into
    // kUprightCorners.
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const QByteArray file = testing_support::withExifSegment(
            coded, testing_support::orientationBlock(static_cast<quint32>(o)));
        // True for the orientations that include a quarter turn: the stored 96 x 48 is then seen
        // as 48 x 96, and canvas and bands change direction with it.
        const bool across = platform::swapsSides(o);
        const auto corners = testing_support::kUprightCorners[static_cast<std::size_t>(o)];

        const auto picture = generator::renderPicture(file, j);
        const auto thumbnail = generator::renderThumbnail(file, j);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(thumbnail);
        const generator::RenderedPair both = generator::renderThumbnailAndPicture(file, j, j);
        // Making both in one call must give the same bytes as making each alone.
        EXPECT_EQ(both.picture, picture);
        EXPECT_EQ(both.thumbnail, thumbnail);
        // The same as the compose functions on the decoded picture turned upright.
        const auto upright = platform::upright(*platform::decodeJpeg(file), o);
        ASSERT_TRUE(upright);
        EXPECT_EQ(picture,
                  platform::encodeJpeg(*generator::composePicture(*upright, 64, 48, kBackValue), options));
        EXPECT_EQ(thumbnail,
                  platform::encodeJpeg(*generator::composeThumbnail(*upright, 64, kBackValue), options));

        // Upright 96 x 48: 64 x 32 on a 64 x 48 canvas, 8 rows down. Upright 48 x 96: 32 x 64 on a
        // 48 x 64 canvas, 8 columns in. The thumbnail: 64 x 32, 16 rows down, or 32 x 64, 16 in.
        const auto pictureFile = platform::decodeJpeg(*picture);
        ASSERT_TRUE(pictureFile);
        EXPECT_EQ(pictureFile->width(), across ? 48 : 64);
        EXPECT_EQ(pictureFile->height(), across ? 64 : 48);
        // The background bands are cut away first, so that the corners examined are those of the
        // photo and not of the canvas. The bands are equal on both sides here, so the offset is
        // the same from the top as from the bottom.
        EXPECT_EQ(testing_support::cornerMarksOf(across ? cut(*pictureFile, 8, 0, 32, 64)
                                                        : cut(*pictureFile, 0, 8, 64, 32)),
                  corners);
        const auto thumbnailFile = platform::decodeJpeg(*thumbnail);
        ASSERT_TRUE(thumbnailFile);
        EXPECT_EQ(thumbnailFile->width(), 64);
        EXPECT_EQ(thumbnailFile->height(), 64);
        EXPECT_EQ(testing_support::cornerMarksOf(across ? cut(*thumbnailFile, 16, 0, 32, 64)
                                                        : cut(*thumbnailFile, 0, 16, 64, 32)),
                  corners);
    }
}

TEST_F(PictureStepsTest, QualityAndOptimiseReachTheFile) {
    write("src.jpg", jpeg(stripes(120, 90, 30, 30)));
    // Compared below with the 16 bytes that follow the first byte of the file's first Huffman
    // table. An optimised file carries tables made for its own picture, so there the comparison
    // must fail.
    const QByteArray standardDc = QByteArray::fromHex("00010501010101010100000000000000");
    const struct {
        int quality;
        bool optimize;
        // The first entry of the luminance table is 16 at quality 50, half of that at 75, and 1 at
        // 100, where the scaled value would be 0 but the smallest allowed is 1.
        int firstLuma;
    } cases[] = {{100, false, 1}, {50, true, 16}, {75, false, 8}};
    for (const auto& c : cases) {
        PictureJob j = job("src.jpg", "out.jpg");
        j.quality = c.quality;
        j.optimize = c.optimize;
        ASSERT_TRUE(generator::pictureStep(j).stored());
        const QByteArray out = read("out.jpg");
        EXPECT_EQ(testing_support::quantTables(out).at(0)[0], c.firstLuma) << c.quality;
        QByteArray dht;
        // Only the first such segment is kept; later ones hold other tables.
        for (const auto& s : testing_support::jpegSegments(out))
            if (s.marker == 0xC4 && dht.isEmpty())
                dht = s.payload;
        EXPECT_EQ(dht.mid(1, 16) == standardDc, !c.optimize) << c.quality;
    }
}

TEST_F(PictureStepsTest, CopyOptionCopiesBytesAndNeverOntoItself) {
    static const char raw[] = "not even a JPEG \x00\xFF\xD8 bytes";
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end; the 1 taken off is the closing terminator. Since the bytes are no JPEG, the copy can
    // succeed only if nothing tries to decode them.
    const QByteArray bytes(raw, sizeof raw - 1);
    write("photo.JPEG", bytes);
    write("out.jpg", "OLD OUTPUT");
    PictureJob j = job("photo.JPEG", "out.jpg");
    j.copyUnchanged = true;
    EXPECT_TRUE(generator::pictureStep(j).stored());
    EXPECT_EQ(read("out.jpg"), bytes);

    // The same file under two spellings: nothing happens to it.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
    // The second spelling resolves only because "sub" exists. Comparing the two paths as plain
    // text would miss that they are one file, and copying a file onto itself could destroy the
    // source.
    for (const QString& self : {path("photo.JPEG"), path("sub/../photo.JPEG")}) {
        j.outputPath = self;
        EXPECT_EQ(generator::pictureStep(j).outcome, StepOutcome::Skipped);
        EXPECT_EQ(read("photo.JPEG"), bytes);
    }
    // A link has a name of its own, so tidying up the path is not enough to recognise the source
    // behind it.
    ASSERT_TRUE(QFile::link(path("photo.JPEG"), path("link.jpg")));
    j.outputPath = path("link.jpg");
    EXPECT_EQ(generator::pictureStep(j).outcome, StepOutcome::Skipped);
    EXPECT_EQ(read("photo.JPEG"), bytes);

    // A fresh job, so the copy option has to be set again. out.jpg still holds the bytes copied at
    // the start, and a failed copy must leave them there.
    j = job("missing.jpg", "out.jpg");
    j.copyUnchanged = true;
    EXPECT_EQ(generator::pictureStep(j).outcome, StepOutcome::Failed);
    EXPECT_EQ(read("out.jpg"), bytes);
}

TEST_F(PictureStepsTest, APictureThatCannotBeMadeStoresNothing) {
    const QByteArray good = jpeg(stripes(64, 48, 10, 10));
    QByteArray huge = good;
    // After the two marker bytes come two for the length and one for the precision, so sof + 5 and
    // sof + 7 are the high bytes of height and width. The header then claims a huge picture while
    // the data stays small.
    const auto sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    huge[sof + 5] = static_cast<char>(0x7F); // 32512 x 32512 pixels
    huge[sof + 7] = static_cast<char>(0x7F);
    write("corrupt.jpg", QByteArray("\xFF\xD8\xFF\xE0 broken", 11));
    // The start of this file is sound, so it must be refused for its missing end rather than give
    // a picture with only some of its rows.
    write("truncated.jpg", good.left(good.size() * 2 / 3));
    write("huge.jpg", huge);
    write("panorama.jpg", jpeg(*Picture::canvas(3000, 10, kTop))); // 64 x 0 as a thumbnail
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder.jpg"));
    write("good.jpg", good);

    const struct {
        const char* source;
        const char* output;
    } cases[] = {
        {"corrupt.jpg", "out.jpg"}, {"truncated.jpg", "out.jpg"}, {"huge.jpg", "out.jpg"},
        {"missing.jpg", "out.jpg"}, {"folder.jpg", "out.jpg"},    {"good.jpg", "no/such/folder.jpg"},
    };
    // Each source goes through both steps, with and without an earlier output: 2 * 2 * 6 = 24
    // runs. Sources fail at reading or decoding; the good one fails only at storing, as its output
    // folder does not exist.
    for (bool thumbnail : {true, false}) {
        for (bool oldOutput : {false, true}) {
            for (const auto& c : cases) {
                // Clears what the previous round left, or a round meant to have no earlier output
                // would find one.
                QFile::remove(path("out.jpg"));
                if (oldOutput)
                    write("out.jpg", "OLD");
                const PictureJob j = job(c.source, c.output);
                const auto result = thumbnail ? generator::thumbnailStep(j) : generator::pictureStep(j);
                EXPECT_EQ(result.outcome, StepOutcome::Failed) << c.source << " " << thumbnail;
                EXPECT_FALSE(result.error.isEmpty()) << c.source;
                // A failed step neither creates the output nor removes an older one, so the file
                // exists exactly when it did before.
                EXPECT_EQ(exists("out.jpg"), oldOutput) << c.source;
                if (oldOutput) {
                    EXPECT_EQ(read("out.jpg"), "OLD") << c.source;
                }
            }
        }
    }
    // Kept out of the table because only the thumbnail is impossible: 10 * 64 / 3000 = 0.21 rounds
    // to no rows, while at 640 wide the picture still has 2.
    PictureJob panorama = job("panorama.jpg", "out.jpg");
    QFile::remove(path("out.jpg"));
    EXPECT_EQ(generator::thumbnailStep(panorama).outcome, StepOutcome::Failed);
    EXPECT_FALSE(exists("out.jpg"));
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    // The filter finds "out" anywhere in a name, so added prefixes or endings are caught.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("out").size(), 0)
        << "no temporary file left behind";
}
