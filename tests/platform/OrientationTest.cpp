// Photos stored on their side: the orientation read from the Exif segment, the turn to upright, and
// the decoder's target size told in upright terms.
#include "platform/Orientation.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::Picture;
using platform::Rgb;
using testing_support::orientationBlock;
using testing_support::withExifSegment;

// A picture whose every pixel is a colour of its own, from its place.
Picture numbered(int width, int height) {
    // Red holds x and green holds y, which keeps the colours distinct while neither side exceeds
    // 256; the longest side used here is 131. Blue may wrap round, since nothing reads a place
    // back from it.
    auto p = Picture::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p->setPixel(x, y,
                        Rgb{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                            static_cast<std::uint8_t>(x * 7 + y * 13)});
    // Moves the pixels out of the holder; returning *p as it stands would copy them.
    return std::move(*p);
}

// The picture as rows of letters (a pixel's letter is its position in `letters` of the source).
std::vector<std::string> lettersOf(const Picture& p, const Picture& source) {
    std::vector<std::string> rows;
    for (int y = 0; y < p.height(); ++y) {
        std::string row;
        for (int x = 0; x < p.width(); ++x) {
            const Rgb c = p.pixel(x, y);
            // The stored place comes back out of the colour: green is the row, red the column. In
            // a 3 wide source the pixel at (1, 1) gives 'A' + 1 * 3 + 1 = 'E'. The width must be
            // the source's, because a picture turned a quarter is only 2 wide.
            row += static_cast<char>('A' + c.g * source.width() + c.r);
        }
        rows.push_back(row);
    }
    return rows;
}

bool samePixels(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    // Only the 3 * width colour bytes of each row count; padding bytes may differ. The size check
    // above has to come first, as it keeps the walk inside b's rows.
    for (int y = 0; y < a.height(); ++y)
        if (!std::equal(a.rowFromTop(y), a.rowFromTop(y) + 3 * a.width(), b.rowFromTop(y)))
            return false;
    return true;
}

TEST(Upright, TurnsAndMirrorsEachOrientationToStandUp) {
    // Stored:  A B C
    //          D E F
    const Picture stored = numbered(3, 2);
    // Numbers outside 1 to 8 (here 0, 9 and -1) must leave the picture as stored. For 6 the first
    // upright row is the left column read from the bottom, "DA", so the stored top-left pixel ends
    // up top right.
    const struct {
        int orientation;
        std::vector<std::string> upright;
    } cases[] = {
        {1, {"ABC", "DEF"}},     {2, {"CBA", "FED"}},     {3, {"FED", "CBA"}},     {4, {"DEF", "ABC"}},
        {5, {"AD", "BE", "CF"}}, {6, {"DA", "EB", "FC"}}, {7, {"FC", "EB", "DA"}}, {8, {"CF", "BE", "AD"}},
        {0, {"ABC", "DEF"}},     {9, {"ABC", "DEF"}},     {-1, {"ABC", "DEF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.orientation);
        // A copy is handed over because the stored picture is still needed to turn colours back
        // into letters.
        auto turned = platform::upright(Picture(stored), c.orientation);
        ASSERT_TRUE(turned);
        EXPECT_EQ(lettersOf(*turned, stored), c.upright);
        // uprightSize works from numbers alone, so it is held against the size that the real turn
        // produced. For 5 to 8 that is 2 x 3.
        const platform::PictureSize size = platform::uprightSize({3, 2}, c.orientation);
        EXPECT_EQ(size.width, turned->width());
        EXPECT_EQ(size.height, turned->height());
    }
}

// Sizes across several tiles of the turn, odd widths (row padding) and a single row or column.
TEST(Upright, LargerPicturesMatchTheTurnPixelByPixel) {
    const struct {
        int width;
        int height;
    } sizes[] = {{131, 67}, {1, 70}, {70, 1}, {64, 128}};
    for (const auto& s : sizes) {
        const Picture stored = numbered(s.width, s.height);
        for (int o = 1; o <= 8; ++o) {
            SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height) + " orientation " +
                         std::to_string(o));
            auto turned = platform::upright(Picture(stored), o);
            ASSERT_TRUE(turned);
            // The sides are asserted before the pixel loop, because the formulas below place a
            // pixel correctly only if the turned picture has the expected width and height.
            const bool across = platform::swapsSides(o);
            ASSERT_EQ(turned->width(), across ? s.height : s.width);
            ASSERT_EQ(turned->height(), across ? s.width : s.height);
            const int w = s.width;
            const int h = s.height;
            // Mismatches are counted and checked once, so a wrong turn gives one failure with a
            // number instead of one for each pixel.
            int wrong = 0;
            for (int y = 0; y < turned->height(); ++y)
                for (int x = 0; x < turned->width(); ++x) {
                    // Where the upright pixel lies in the stored picture.
                    const int sx[9] = {0, x, w - 1 - x, w - 1 - x, x, y, y, w - 1 - y, w - 1 - y};
                    // Both tables are indexed by orientation, with slot 0 as a filler. For 6 on
                    // the 131 x 67 picture, upright (0, 0) comes from sx = 0 and sy = 67 - 1 - 0 =
                    // 66, the stored bottom-left pixel. The slots of other orientations may hold
                    // places outside the picture, but only slot o is read.
                    const int sy[9] = {0, y, y, h - 1 - y, h - 1 - y, x, h - 1 - x, h - 1 - x, x};
                    wrong += !(turned->pixel(x, y) == stored.pixel(sx[o], sy[o]));
                }
            EXPECT_EQ(wrong, 0);
            // The quarter turns build rows of a new length, so the bytes after the last pixel are
            // fresh and must be zero. The check is left out for 1 to 4, where a row keeps its
            // length and may bring its old padding along.
            if (across) {
                const int padding = turned->bytesPerLine() - 3 * turned->width();
                for (int row = 0; row < turned->height(); ++row)
                    for (int k = 0; k < padding; ++k)
                        ASSERT_EQ(turned->rowFromBottom(row)[3 * turned->width() + k], 0);
            }
        }
    }
}

// A picture large enough to be turned in memory asked for large pages: a quarter turn and back.
TEST(Upright, ALargePictureTurnsAQuarterAndBack) {
    // The pixels alone take 3 * 4000 * 2800 = 33,600,000 bytes.
    auto stored = Picture::create(4000, 2800);
    ASSERT_TRUE(stored);
    for (int y = 0; y < stored->height(); ++y) {
        std::uint8_t* row = stored->rowFromTop(y);
        // The values wrap at 256, but 31 is odd, so 256 neighbouring bytes of a row all differ and
        // a shifted row cannot pass for the right one.
        for (int k = 0; k < 3 * stored->width(); ++k)
            row[k] = static_cast<std::uint8_t>(k * 31 + y * 7);
    }
    auto turned = platform::upright(Picture(*stored), 6);
    ASSERT_TRUE(turned);
    ASSERT_EQ(turned->width(), 2800);
    // Fixes the direction of the turn: with orientation 6 the stored top-left pixel belongs in the
    // last column of the first row. The round trip below would also succeed if 6 and 8 were
    // exchanged.
    EXPECT_TRUE(turned->pixel(2799, 0) == stored->pixel(0, 0));
    // Orientation 8 is the reverse quarter turn of 6, so the result must match the source in size
    // and in every colour byte.
    auto back = platform::upright(std::move(*turned), 8);
    ASSERT_TRUE(back);
    EXPECT_TRUE(samePixels(*back, *stored));
}

TEST(Upright, AnEmptyPictureStaysEmpty) {
    for (int o = 1; o <= 8; ++o) {
        // An empty input is not a failure: the result holds a value, and that value is a null
        // picture. A caller can therefore keep an empty result for real failures.
        auto turned = platform::upright(Picture(), o);
        ASSERT_TRUE(turned);
        EXPECT_TRUE(turned->isNull());
    }
}

// The user's flip top-bottom turns through the same routine and moves each row whole, as the
// working picture always did: its padding bytes go with it.
TEST(Turn, AFlipTopBottomMovesWholeRowsPaddingIncluded) {
    auto p = Picture::create(5, 3);
    ASSERT_TRUE(p);
    // Five pixels take 15 bytes, so each row has exactly one padding byte, at index 15.
    ASSERT_EQ(p->bytesPerLine(), 16);
    // The three rows hold 0 to 15, 100 to 115 and 200 to 215. All fit in a byte and none repeats,
    // so each byte shows which row and place it came from.
    for (int y = 0; y < 3; ++y)
        for (int k = 0; k < 16; ++k)
            p->rowFromBottom(y)[k] = static_cast<std::uint8_t>(y * 100 + k);
    const Picture before = *p;
    ASSERT_TRUE(platform::turn(*p, platform::kFlipTopBottom));
    // All 16 bytes are compared, not just the 15 of colour: the padding byte of row 0 must change
    // from 15 to 215. Row 1 is its own mirror and stays.
    for (int y = 0; y < 3; ++y)
        EXPECT_TRUE(std::equal(p->rowFromBottom(y), p->rowFromBottom(y) + 16, before.rowFromBottom(2 - y)))
            << y;
}

TEST(Turn, TheUsersCommandsAreTheOrientationsThatSayThem) {
    const Picture stored = numbered(3, 2); // A B C over D E F
    // The expected rows are those of orientations 6, 8, 2 and 4 in the upright test, which ties
    // the user's commands to the same geometry.
    const struct {
        int orientation;
        std::vector<std::string> rows;
    } cases[] = {
        {platform::kQuarterTurnRight, {"DA", "EB", "FC"}},
        {platform::kQuarterTurnLeft, {"CF", "BE", "AD"}},
        {platform::kMirrorLeftRight, {"CBA", "FED"}},
        {platform::kFlipTopBottom, {"DEF", "ABC"}},
    };
    for (const auto& c : cases) {
        // turn changes the picture it is given, unlike upright, which returns a new one. Each case
        // therefore starts from its own copy.
        Picture p = stored;
        ASSERT_TRUE(platform::turn(p, c.orientation));
        EXPECT_EQ(lettersOf(p, stored), c.rows) << c.orientation;
    }
}

// ---- Reading the orientation ---------------------------------------------------------------------

QByteArray plainJpeg() {
    // Encoded once and kept, because the tests below ask for the file many times; a returned
    // QByteArray shares the bytes until someone changes them.
    static const QByteArray file = testing_support::jpeg(16, 8);
    return file;
}

QByteArray exifSegment(const QByteArray& tiff) {
    // The segment is built onto a bare two-byte start marker, which is then cut off, leaving the
    // segment alone to be put anywhere in a file.
    return withExifSegment(QByteArray("\xFF\xD8", 2), tiff).mid(2);
}

TEST(JpegOrientation, ReadsEveryValueInEitherByteOrder) {
    for (const bool intel : {true, false})
        for (quint32 value = 1; value <= 8; ++value) {
            // Value 1 is also the answer when nothing can be read, so it is the values 2 to 8 that
            // show the field was really found and its byte order followed.
            SCOPED_TRACE(std::to_string(value) + (intel ? " Intel" : " Motorola"));
            EXPECT_EQ(platform::jpegOrientation(withExifSegment(plainJpeg(), orientationBlock(value, intel))),
                      static_cast<int>(value));
        }
}

TEST(JpegOrientation, FindsTheExifSegmentBehindOtherSegments) {
    const QByteArray exif = exifSegment(orientationBlock(6));
    // This segment has the same E1 marker as Exif, so the reader must look at the content too. Its
    // length of 8 counts the two length bytes and the six characters.
    const QByteArray xmp = QByteArray("\xFF\xE1\x00\x08http:/", 10);
    const QByteArray soi("\xFF\xD8", 2);
    // The coder's file starts with a JFIF segment: the Exif segment put behind it.
    const QByteArray behindJfif = plainJpeg().left(20) + exif + plainJpeg().mid(20);
    // Confirms that the first segment is the JFIF one. Its usual 18 bytes behind the 2-byte start
    // marker explain the cut at 20.
    ASSERT_EQ(static_cast<unsigned char>(plainJpeg()[3]), 0xE0);
    EXPECT_EQ(platform::jpegOrientation(behindJfif), 6);
    EXPECT_EQ(platform::jpegOrientation(soi + xmp + exif + plainJpeg().mid(2)), 6);
    // JPEG allows extra FF bytes before a marker. Dropping the segment's own FF and putting two in
    // front gives FF FF E1, which is one fill byte and then the marker.
    EXPECT_EQ(platform::jpegOrientation(soi + QByteArray("\xFF\xFF", 2) + exif.mid(1) + plainJpeg().mid(2)),
              6);
    // One behind the picture data is not the file's.
    const qsizetype sos = plainJpeg().indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    // The search must end at the start of scan; the Exif segment after it is well formed and would
    // otherwise give 6.
    EXPECT_EQ(platform::jpegOrientation(plainJpeg().left(sos) + QByteArray("\xFF\xDA\x00\x02", 4) + exif), 1);
    // One beyond the bytes that are looked at is not seen by any reader.
    const QByteArray filler = QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(65533, 'x');
    // Each filler is 2 marker bytes plus the greatest length, 65535, so 65537 bytes. Behind two of
    // them the Exif segment starts at 131076 and is found; behind three it starts at 196613 and is
    // not. A change to the reader's limit has to stay between these.
    EXPECT_EQ(platform::jpegOrientation(soi + filler + filler + exif + plainJpeg().mid(2)), 6);
    EXPECT_EQ(platform::jpegOrientation(soi + filler + filler + filler + exif + plainJpeg().mid(2)), 1);
}

TEST(JpegOrientation, AnythingButASoundFieldIsAsStored) {
    // An IFD0 whose one entry lies at offset 10; the field's value at 18.
    QByteArray pastEnd = orientationBlock(6);
    pastEnd.chop(10); // the entry cut in the middle of its value
    QByteArray farDirectory = orientationBlock(6);
    // Bytes 4 to 7 hold the offset of IFD0. The greatest 32-bit value reads the same in both byte
    // orders, and adding even a small size to it in 32 bits would wrap to a place inside the
    // block.
    farDirectory.replace(4, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QByteArray wrongMagic = orientationBlock(6);
    // TIFF's fixed number is 42, and byte 2 is part of it in either byte order.
    wrongMagic[2] = 43;
    QByteArray manyEntries = orientationBlock(6);
    manyEntries.replace(8, 2, QByteArray("\xFF\xFF", 2)); // 65535 entries claimed, one there (not ours)
    // The tag is changed so that the search does not end at the first entry. The reader has to go
    // on through the claimed entries and stop at the block's end by itself.
    manyEntries.replace(10, 2, QByteArray("\x10\x01", 2));
    // The blocks that are wrong in form still carry 6, so a check that was skipped would show as 6
    // rather than 1. The field counts only as a single SHORT, type 3 with count 1. A segment
    // length of 0 is impossible, as the length includes its own two bytes, and a walk that trusted
    // it would not move past them.
    const struct {
        const char* what;
        QByteArray file;
    } cases[] = {
        {"no Exif segment", plainJpeg()},
        {"value 0", withExifSegment(plainJpeg(), orientationBlock(0))},
        {"value 9", withExifSegment(plainJpeg(), orientationBlock(9))},
        {"value 65535", withExifSegment(plainJpeg(), orientationBlock(65535))},
        {"a LONG", withExifSegment(plainJpeg(), orientationBlock(6, true, 4))},
        {"a BYTE", withExifSegment(plainJpeg(), orientationBlock(6, true, 1))},
        {"two values", withExifSegment(plainJpeg(), orientationBlock(6, true, 3, 2))},
        {"count 0", withExifSegment(plainJpeg(), orientationBlock(6, true, 3, 0))},
        {"the entry past the block's end", withExifSegment(plainJpeg(), pastEnd)},
        {"IFD0 past the block's end", withExifSegment(plainJpeg(), farDirectory)},
        {"no TIFF number", withExifSegment(plainJpeg(), wrongMagic)},
        {"more entries claimed than there are", withExifSegment(plainJpeg(), manyEntries)},
        {"unknown byte order", withExifSegment(plainJpeg(), "XX" + orientationBlock(6).mid(2))},
        {"empty block", withExifSegment(plainJpeg(), {})},
        {"segment length 0", QByteArray("\xFF\xD8\xFF\xE1\x00\x00Exif\0\0", 12) + orientationBlock(6)},
        {"segment longer than the file", QByteArray("\xFF\xD8\xFF\xE1\xFF\xFF", 6)},
        {"Exif segment cut short", withExifSegment(plainJpeg(), orientationBlock(6)).left(22)},
        {"not a JPEG", orientationBlock(6)},
        {"empty file", QByteArray()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::jpegOrientation(c.file), 1) << c.what;
}

TEST(JpegOrientation, ReadFromAnOpenFileLeavesItsPosition) {
    QByteArray file = withExifSegment(plainJpeg(), orientationBlock(8, false));
    // The buffer reads from the byte array it points to, so file has to outlive it.
    QBuffer device(&file);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::jpegOrientation(device), 8);
    // The position must be back at the start, so that a decoder given the same device next reads
    // the whole file.
    EXPECT_EQ(device.pos(), 0);
    EXPECT_EQ(device.readAll(), file);
}

TEST(StoredTarget, TheTargetIsToldAndAnswersInUprightSizes) {
    platform::PictureSize told;
    const platform::TargetSize target =
        [&](platform::PictureSize upright) -> std::optional<platform::PictureSize> {
        // Keeps what the callback was told, for the checks below. It is captured by reference, so
        // told must live as long as the target is used.
        told = upright;
        return platform::PictureSize{upright.width / 10, upright.height / 10};
    };
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        // Traced for orientation 6: the stored 600 x 400 is told as 400 x 600, the callback
        // answers 40 x 60, and the wrapper swaps that back to 60 x 40. The answer is 60 x 40 for
        // every orientation, as the decoder works in stored terms.
        const auto asked = platform::storedTarget(target, o)({600, 400});
        ASSERT_TRUE(asked);
        const bool across = platform::swapsSides(o);
        EXPECT_EQ(told.width, across ? 400 : 600);
        EXPECT_EQ(asked->width, 60);
        EXPECT_EQ(asked->height, 40);
    }
    // A target may decline by returning no size; the wrapper must pass that on and not try to swap
    // the sides of a missing answer.
    const platform::TargetSize refuse = [](platform::PictureSize) {
        return std::optional<platform::PictureSize>{};
    };
    EXPECT_FALSE(platform::storedTarget(refuse, 6)({600, 400}));
}

// The marked photo through the coder: each orientation decoded, scaled on the way and turned.
TEST(JpegOrientation, DecodedAndTurnedTheMarksStandInTheirCorners) {
    const auto coded = platform::encodeJpeg(testing_support::cornerMarked(96, 48), platform::JpegOptions{});
    ASSERT_TRUE(coded);
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        // The coded picture is the same for each orientation and only the Exif value differs, so
        // the marks are stored in the same corners and must end up in different ones.
        const QByteArray file = withExifSegment(*coded, orientationBlock(static_cast<quint32>(o)));
        const int orientation = platform::jpegOrientation(file);
        auto whole = platform::decodeJpeg(file);
        ASSERT_TRUE(whole);
        // Decoding gives the pixels as they are stored; the turn is a separate step that the
        // caller makes afterwards.
        whole = platform::upright(std::move(*whole), orientation);
        ASSERT_TRUE(whole);
        const platform::PictureSize size = platform::uprightSize({96, 48}, o);
        EXPECT_EQ(whole->width(), size.width);
        EXPECT_EQ(whole->height(), size.height);
        EXPECT_EQ(testing_support::cornerMarksOf(*whole), testing_support::kUprightCorners[o]);

        // For orientation 6 the callback hears 48 x 96 and asks for 12 x 24, the decoder is asked
        // for 24 x 12, and the turn afterwards makes it 12 x 24.
        auto small = platform::decodeJpegScaled(
            file,
            platform::storedTarget(
                [](platform::PictureSize upright) {
                    return std::optional<platform::PictureSize>({upright.width / 4, upright.height / 4});
                },
                orientation));
        ASSERT_TRUE(small);
        small = platform::upright(std::move(*small), orientation);
        ASSERT_TRUE(small);
        EXPECT_EQ(small->width(), size.width / 4);
        EXPECT_EQ(small->height(), size.height / 4);
        EXPECT_EQ(testing_support::cornerMarksOf(*small), testing_support::kUprightCorners[o]);
        // Scaling and turning take turns without changing a pixel: the decode at the scale the
        // decoder chose, turned, then area-averaged, is the same picture.
        const platform::PictureSize stored{96, 48};
        // Brings the wanted size back to stored terms for the decoder. Both branches come to 24 x
        // 12 here, since the quarter turns swap 12 x 24 back.
        const platform::PictureSize storedWanted =
            platform::swapsSides(o) ? platform::PictureSize{size.height / 4, size.width / 4}
                                    : platform::PictureSize{size.width / 4, size.height / 4};
        auto reduced = platform::decodeJpeg(file, nullptr, platform::jpegDecodeScale(stored, storedWanted));
        ASSERT_TRUE(reduced);
        reduced = platform::upright(std::move(*reduced), orientation);
        ASSERT_TRUE(reduced);
        const auto turnedThenScaled = platform::scaled(*reduced, size.width / 4, size.height / 4);
        ASSERT_TRUE(turnedThenScaled);
        // The comparison is exact, with no tolerance, so both the decoder's scale and the rounding
        // of the averages must come out the same on either path.
        EXPECT_TRUE(samePixels(*small, *turnedThenScaled));
    }
}

} // namespace
