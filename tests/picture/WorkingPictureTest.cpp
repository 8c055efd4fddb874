/*
 * Checks how a picture is read from a file, held as rows of pixels, turned, flipped, balanced and
 * placed in a box. The tests of the working picture bind a box that stores what it receives, set a
 * picture, give commands and then compare the picture itself with what is shown, since a balance
 * preview may change only the latter. Small pictures are written as rows of letters and read back
 * as letters, so an expected result can be seen in the table. Turns and flips are also compared
 * byte by byte with plain loops kept here as the reference.
 */
#include "picture/PictureBox.h"
#include "picture/PictureLoader.h"
#include "picture/PreviewFitting.h"
#include "picture/clsImgProcess.h"
#include "picture/clsPictureEx.h"
#include "picture/modGDI.h"
#include "platform/JpegCoder.h"
#include "platform/JpegSegments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>

#include <string>
#include <vector>

namespace {

// A box that keeps what it is given, as the hidden picture box does.
class MemoryBox : public picture::PictureBox {
public:
    QImage picture() const override { return m_picture; }
    // A null buffer empties the box. The calls are counted so that a test can tell a refused
    // command from one that redrew the same picture.
    void setPicture(const platform::Picture* buffer) override {
        m_picture = buffer ? modGDI::DrawPictureBits(*buffer) : QImage();
        ++m_pictureSets;
    }

    int m_pictureSets = 0;

private:
    QImage m_picture;
};

// Pixels are named by letters; each letter has its own red, green and blue, so a pixel moved whole
// to the wrong place or with its bytes in the wrong order shows.
QRgb colourOf(char name) {
    // A is (10, 20, 30) and Z is (235, 245, 255), the last letter that fits in a byte. Divided by
    // 9, reds leave 1, greens 2 and blues 3, so no value occurs in two channels and a swapped pair
    // of bytes gives a colour that belongs to no letter.
    const int n = name - 'A';
    return qRgb(10 + n * 9, 20 + n * 9, 30 + n * 9);
}

// A picture from rows of letters, top row first.
QImage pictureOf(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be no
    // shorter than it.
    QImage image(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colourOf(rows[y][x]));
    return image;
}

// The rows of letters of a picture, '?' for a colour that no letter has.
std::vector<std::string> lettersOf(const QImage& image) {
    // A null image has no rows and gives an empty list. Alpha is set to full before comparing, as
    // qRgb makes opaque colours and the image may have none.
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            char found = '?';
            for (char c = 'A'; c <= 'Z'; ++c)
                if (colourOf(c) == (image.pixel(x, y) | 0xFF000000u))
                    found = c;
            row += found;
        }
        rows.push_back(row);
    }
    return rows;
}

// Both sides are brought to one format first, because images with the same pixels in different
// formats would not compare equal.
bool samePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The working picture holds a pointer to the box. The box is declared first and so is destroyed
// last, which keeps the pointer valid for the whole life of the working picture.
class WorkingPicture : public testing::Test {
protected:
    void SetUp() override { m_working.BoundPictureBox(&m_box); }
    // What the preview shows: the picture, or its balance preview.
    QImage shown() const { return modGDI::DrawPictureBits(m_working.shownPicture()); }

    MemoryBox m_box;
    clsPictureEx m_working;
};

} // namespace

TEST(WorkingPictureBuffer, RowsAreBottomUpBlueGreenRedPaddedToFourBytes) {
    // Three pixels take 9 bytes, padded to 12. DEF is the lower row, so it is row 0 from the
    // bottom, and the red of F is byte 8: two pixels of three bytes, then blue and green before
    // it.
    const platform::Picture buffer = modGDI::LoadPictureBits(pictureOf({"ABC", "DEF"}));
    ASSERT_FALSE(buffer.isNull());
    EXPECT_EQ(buffer.bytesPerLine(), 12);
    const std::uint8_t* bottom = buffer.rowFromBottom(0);
    const QRgb d = colourOf('D');
    EXPECT_EQ(bottom[0], qBlue(d));
    EXPECT_EQ(bottom[1], qGreen(d));
    EXPECT_EQ(bottom[2], qRed(d));
    EXPECT_EQ(bottom[3 * 2 + 2], qRed(colourOf('F')));
    EXPECT_EQ(buffer.rowFromBottom(1)[0], qBlue(colourOf('A')));
    EXPECT_EQ(lettersOf(modGDI::DrawPictureBits(buffer)), (std::vector<std::string>{"ABC", "DEF"}));

    // Width 1 needs 3 bytes and gets 4, width 5 needs 15 and gets 16; widths 4 and 8 come out even
    // at 12 and 24 and get no padding.
    for (auto [width, bytes] : {std::pair{1, 4}, {3, 12}, {4, 12}, {5, 16}, {8, 24}})
        EXPECT_EQ(modGDI::BytesPerLine(width), bytes) << width;
    for (auto [number, clamped] : {std::pair{-1LL, 0}, {0LL, 0}, {128LL, 128}, {255LL, 255}, {256LL, 255}})
        EXPECT_EQ(modGDI::ClampByte(number), clamped) << number;
}

TEST_F(WorkingPicture, TurnsMirrorsAndFlipsEveryPixel) {
    // With ABC over DEF the sides differ and no letter repeats, so a wrong direction, a swapped
    // size and a misplaced pixel each give other rows. An unknown type is accepted when there is a
    // picture: the call returns true and changes no pixel.
    const struct {
        const char* what;
        int type, flipDirection, rotateDirection;
        std::vector<std::string> rows;
    } cases[] = {
        // The right edge comes to the top.
        {"quarter turn left", clsPictureEx::RotateImage, 0, 0, {"CF", "BE", "AD"}},
        // The left edge comes to the top.
        {"quarter turn right", clsPictureEx::RotateImage, 0, 1, {"DA", "EB", "FC"}},
        {"quarter turn right, any direction but 0", clsPictureEx::RotateImage, 0, -1, {"DA", "EB", "FC"}},
        {"mirror", clsPictureEx::FlipImage, 1, 0, {"CBA", "FED"}},
        {"flip", clsPictureEx::FlipImage, 0, 0, {"DEF", "ABC"}},
        {"another type redraws as it is", 2, 1, 1, {"ABC", "DEF"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each case, because commands add up on the working picture. The three checks
        // after the command then cover the picture as an image, what is shown and the raw buffer.
        m_working.setPicture(pictureOf({"ABC", "DEF"}));
        ASSERT_TRUE(m_working.ProcessImage(c.type, 0, c.flipDirection, c.rotateDirection));
        EXPECT_EQ(lettersOf(m_working.Picture()), c.rows);
        EXPECT_EQ(lettersOf(shown()), c.rows);
        EXPECT_EQ(lettersOf(modGDI::DrawPictureBits(m_working.buffer())), c.rows);
    }
}

// The working picture's own loops as the turn and flip commands were first written, row 0 at the
// bottom: the pixels every later way of turning must give, padding bytes included.
platform::Picture referenceTurn(const platform::Picture& from, int direction) {
    // Takes D of ABC over DEF as an example: it is at x 0, y 0 from the bottom, with W 3 and H 2.
    // A left turn puts it in row 0, column 1, the right end of the bottom row AD; a right turn
    // puts it in row 2, column 0, the left end of the top row DA.
    const int W = from.width();
    const int H = from.height();
    platform::Picture turned = *platform::Picture::create(H, W);
    // Only pixels are copied below, so the padding of the turned rows is what this loop leaves:
    // zeros. The tests compare padding too, so a turn must write zeros there and may not carry
    // over the old padding.
    for (int row = 0; row < W; ++row)
        std::memset(turned.rowFromBottom(row), 0, static_cast<std::size_t>(turned.bytesPerLine()));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::uint8_t* to = direction == 0 ? turned.rowFromBottom(x) + (H - 1 - y) * 3
                                              : turned.rowFromBottom(W - 1 - x) + y * 3;
            std::memcpy(to, from.rowFromBottom(y) + x * 3, 3);
        }
    return turned;
}

platform::Picture referenceFlip(const platform::Picture& from, int direction) {
    // Works on a copy, as the loops read from the far side of the picture while they write; in one
    // buffer the second half would read what the first half had already replaced.
    platform::Picture flipped = from;
    const int W = from.width();
    const int H = from.height();
    for (int y = 0; y < H; ++y) {
        // A mirror moves pixels within a row and leaves its padding where it is. A flip copies
        // rows at their full length, so the padding travels with its row.
        if (direction != 0) {
            for (int x = 0; x < W; ++x)
                std::memcpy(flipped.rowFromBottom(y) + 3 * x, from.rowFromBottom(y) + 3 * (W - 1 - x), 3);
        } else {
            std::memcpy(flipped.rowFromBottom(y), from.rowFromBottom(H - 1 - y),
                        static_cast<std::size_t>(from.bytesPerLine()));
        }
    }
    return flipped;
}

// Every byte of the rows, padding included.
std::vector<std::uint8_t> bytesOf(const platform::Picture& p) {
    // Goes from the bottom row up and adds the rows without their size, so 7 x 5 and 5 x 7 differ
    // by the number of padding bytes and the caller compares the width separately.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < p.height(); ++y)
        bytes.insert(bytes.end(), p.rowFromBottom(y), p.rowFromBottom(y) + p.bytesPerLine());
    return bytes;
}

TEST_F(WorkingPicture, TurnsAndFlipsGiveThePixelsOfTheFirstLoopsPaddingIncluded) {
    // Odd sides, so that every row has padding and no turn maps the middle onto itself by chance;
    // the padding bytes hold values of their own, to show where they go.
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{5, 7}, std::pair{1, 3}}) {
        // Width 7 has 3 padding bytes and width 5 has 1. The 1 x 3 picture has 1 and becomes 3
        // wide when turned, with 3, so the amount of padding changes in a turn.
        auto start = platform::Picture::create(width, height);
        ASSERT_TRUE(start);
        // Neighbouring bytes differ by 7 and neighbouring rows by 31, wrapped to a byte: in the 7
        // x 5 picture the last padding byte of row 4 is 1 + 124 + 161 = 286, stored as 30.
        for (int y = 0; y < height; ++y)
            for (int k = 0; k < start->bytesPerLine(); ++k)
                start->rowFromBottom(y)[k] = static_cast<std::uint8_t>(1 + y * 31 + k * 7);
        const struct {
            const char* what;
            int type, flipDirection, rotateDirection;
        } commands[] = {
            {"turn right", clsPictureEx::RotateImage, 0, 1},
            {"turn left", clsPictureEx::RotateImage, 0, 0},
            {"mirror", clsPictureEx::FlipImage, 1, 0},
            {"flip", clsPictureEx::FlipImage, 0, 0},
        };
        // Each command alone, then all four one after the other on the same picture.
        platform::Picture expectedChain = *start;
        // Gets a copy, because the start picture is still needed for the commands tried alone.
        m_working.setPicture(platform::Picture(*start));
        for (const auto& c : commands) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " " << c.what);
            // No box is bound here, so the commands must also work on a working picture that has
            // nowhere to draw.
            clsPictureEx alone;
            alone.setPicture(platform::Picture(*start));
            ASSERT_TRUE(alone.ProcessImage(c.type, 0, c.flipDirection, c.rotateDirection));
            const platform::Picture expected = c.type == clsPictureEx::RotateImage
                                                   ? referenceTurn(*start, c.rotateDirection)
                                                   : referenceFlip(*start, c.flipDirection);
            EXPECT_EQ(alone.buffer().width(), expected.width());
            EXPECT_EQ(bytesOf(alone.buffer()), bytesOf(expected));

            ASSERT_TRUE(m_working.ProcessImage(c.type, 0, c.flipDirection, c.rotateDirection));
            // The expected picture goes through the same commands as the working one. After the
            // right and the left turn the pixels are those of the start again, but the padding is
            // now zero, which a comparison with the start picture would miss.
            expectedChain = c.type == clsPictureEx::RotateImage
                                ? referenceTurn(expectedChain, c.rotateDirection)
                                : referenceFlip(expectedChain, c.flipDirection);
            EXPECT_EQ(bytesOf(m_working.buffer()), bytesOf(expectedChain));
        }
    }
}

TEST_F(WorkingPicture, EditsAddUp) {
    // Five by three with all letters different, so that half a turn, a mirror and a flip cannot be
    // taken for one another.
    const std::vector<std::string> start = {"ABCDE", "FGHIJ", "KLMNO"};
    const struct {
        const char* what;
        std::vector<std::pair<int, int>> steps; // (type, direction)
        std::vector<std::string> rows;
    } cases[] = {
        {"four quarter turns right", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, start},
        {"left then right", {{1, 0}, {1, 1}}, start},
        {"two mirrors", {{0, 1}, {0, 1}}, start},
        {"two flips", {{0, 0}, {0, 0}}, start},
        {"half a turn", {{1, 1}, {1, 1}}, {"ONMLK", "JIHGF", "EDCBA"}},
        {"mirror then quarter turn left", {{0, 1}, {1, 0}}, {"AFK", "BGL", "CHM", "DIN", "EJO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_working.setPicture(pictureOf(start));
        // The direction is passed in both places, for flips and for turns, so one pair of numbers
        // describes either command. In the last row the mirror gives EDCBA, JIHGF, ONMLK; the left
        // turn then brings the right edge AFK to the top.
        for (auto [type, direction] : c.steps)
            ASSERT_TRUE(m_working.ProcessImage(type, 0, direction, direction));
        EXPECT_EQ(lettersOf(m_working.Picture()), c.rows);
    }
    // A new picture drops every edit.
    m_working.setPicture(pictureOf({"AB"}));
    EXPECT_EQ(lettersOf(m_working.Picture()), (std::vector<std::string>{"AB"}));
}

TEST(BalanceTables, ValuesAtTheEdgesAndTiesToEven) {
    const clsImgProcess tables;
    // The brightness rows fit a shift of 2.54 for each step away from 50: amount 25 takes off
    // 63.5, so 100 gives 36.5 and 101 gives 37.5, and amount 100 adds 127. Halves go to the even
    // neighbour, so 36.5 becomes 36 but 37.5 becomes 38; plain rounding up would give 37 for the
    // first.
    const struct {
        clsImgProcess::BalanceType type;
        int amount, value, expected;
    } cases[] = {
        {clsImgProcess::Brightness, 0, 200, 73},
        {clsImgProcess::Brightness, 0, 100, 0},   // clamped below
        {clsImgProcess::Brightness, 25, 100, 36}, // 36.5
        {clsImgProcess::Brightness, 25, 101, 38}, // 37.5
        {clsImgProcess::Brightness, 100, 100, 227},
        {clsImgProcess::Brightness, 100, 200, 255}, // clamped above
        {clsImgProcess::Contrast, 0, 0, 63},
        {clsImgProcess::Contrast, 0, 255, 192},
        {clsImgProcess::Contrast, 99, 126, 102}, // 101.5
        {clsImgProcess::Contrast, 99, 128, 152}, // 152.5
        {clsImgProcess::Contrast, 100, 120, 0},
        {clsImgProcess::Contrast, 100, 127, 127},
        {clsImgProcess::Contrast, 100, 130, 255},
        {clsImgProcess::Gamma, 0, 128, 0},
        {clsImgProcess::Gamma, 0, 255, 255},
        {clsImgProcess::Gamma, 100, 0, 0},
        {clsImgProcess::Gamma, 100, 1, 147},
        {clsImgProcess::Gamma, 100, 128, 238},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tables.TableValue(c.type, c.amount, c.value), c.expected)
            << "table " << c.type << " amount " << c.amount << " value " << c.value;
    // An amount of 50 must leave all 256 values as they are in the three tables, so a balance
    // control in its middle position changes nothing.
    for (auto type : {clsImgProcess::Brightness, clsImgProcess::Contrast, clsImgProcess::Gamma})
        for (int j = 0; j < 256; ++j)
            ASSERT_EQ(tables.TableValue(type, 50, j), j) << "table " << type << " is not neutral at 50";
}

TEST_F(WorkingPicture, BalanceChangesTheChosenChannelOnly) {
    const QRgb grey = qRgb(100, 100, 100);
    // Channel 0 changes all three colours, 1 red, 2 green and 3 blue. Full brightness adds 127, so
    // a grey of 100 becomes 227 where it applies.
    const struct {
        int channel;
        QRgb expected;
    } cases[] = {
        {0, qRgb(227, 227, 227)},
        {1, qRgb(227, 100, 100)},
        {2, qRgb(100, 227, 100)},
        {3, qRgb(100, 100, 227)},
    };
    for (const auto& c : cases) {
        // Five pixels take 15 bytes and one of padding, so a loop that ran over the rows without
        // skipping the padding would shift the colours in the second row. That is why each pixel
        // is checked.
        QImage start(5, 2, QImage::Format_RGB32);
        start.fill(grey);
        m_working.setPicture(start);
        ASSERT_TRUE(m_working.Balance(clsImgProcess::Brightness, 100, c.channel));
        const QImage drawn = shown();
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(drawn.pixel(x, y) | 0xFF000000u, c.expected)
                    << c.channel << " at " << x << "," << y;
    }
}

TEST_F(WorkingPicture, PreviewsStartFromTheUnchangedPicture) {
    const QImage start = pictureOf({"ABCD", "EFGH", "IJKL"});
    m_working.setPicture(start);
    ASSERT_TRUE(m_working.Balance(clsImgProcess::Contrast, 20, 0));
    const QImage contrastAlone = shown();
    // Makes sure that contrast did change the picture; otherwise the comparison further down would
    // pass even if previews were piled on one another.
    EXPECT_FALSE(samePixels(contrastAlone, start));

    // Brightness after contrast shows brightness alone, whatever came before.
    ASSERT_TRUE(m_working.Balance(clsImgProcess::Brightness, 80, 0));
    const QImage brightnessAfterContrast = shown();
    // Setting the picture again drops the preview, which gives brightness alone to compare with.
    m_working.setPicture(start);
    ASSERT_TRUE(m_working.Balance(clsImgProcess::Brightness, 80, 0));
    EXPECT_TRUE(samePixels(brightnessAfterContrast, shown()));

    // The same table twice does not apply it twice.
    ASSERT_TRUE(m_working.Balance(clsImgProcess::Brightness, 80, 0));
    EXPECT_TRUE(samePixels(brightnessAfterContrast, shown()));

    // The picture never takes a preview; another type shows the picture as it is.
    EXPECT_TRUE(samePixels(m_working.Picture(), start));
    // An unknown table type is no error, unlike an amount or channel out of range: the call
    // returns true and the earlier preview goes away.
    ASSERT_TRUE(m_working.Balance(7, 80, 0));
    EXPECT_TRUE(samePixels(shown(), start));
}

TEST_F(WorkingPicture, ATurnDropsThePreviewAndTheNextPreviewShowsTheTurn) {
    m_working.setPicture(pictureOf({"AB", "CD"}));
    ASSERT_TRUE(m_working.Balance(clsImgProcess::Gamma, 90, 0));
    // The turn is made on the picture itself and not on the gamma preview. AB over CD turned right
    // is CA over DB, in the original colours.
    ASSERT_TRUE(m_working.ProcessImage(clsPictureEx::RotateImage, 0, 0, 1));
    const std::vector<std::string> turned = {"CA", "DB"};
    EXPECT_EQ(lettersOf(m_working.Picture()), turned);
    EXPECT_EQ(lettersOf(shown()), turned);
    // What is shown (and saved) follows: the turned picture, then the preview of it.
    EXPECT_EQ(lettersOf(modGDI::DrawPictureBits(m_working.shownPicture())), turned);

    ASSERT_TRUE(m_working.Balance(clsImgProcess::Gamma, 90, 0));
    const clsImgProcess tables;
    // The expected preview is worked out pixel by pixel from the same table, applied to the turned
    // letters. It therefore checks which picture the preview starts from, while the table values
    // have a test of their own.
    auto gamma = [&tables](int value) { return tables.TableValue(clsImgProcess::Gamma, 90, value); };
    QImage expected = pictureOf(turned);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            const QRgb c = expected.pixel(x, y);
            expected.setPixel(x, y, qRgb(gamma(qRed(c)), gamma(qGreen(c)), gamma(qBlue(c))));
        }
    EXPECT_TRUE(samePixels(shown(), expected));
    EXPECT_TRUE(samePixels(modGDI::DrawPictureBits(m_working.shownPicture()), expected));
    EXPECT_EQ(lettersOf(m_working.Picture()), turned);

    // A new picture drops the preview.
    m_working.setPicture(pictureOf({"AB", "CD"}));
    EXPECT_EQ(lettersOf(modGDI::DrawPictureBits(m_working.shownPicture())),
              (std::vector<std::string>{"AB", "CD"}));
}

TEST_F(WorkingPicture, RefusesWhatIsOutOfRangeAndDoesNothingWithoutAPicture) {
    const QImage start = pictureOf({"AB"});
    m_working.setPicture(start);
    // Just outside the limits on either side: amounts run from 0 to 100 and channels from 0 to 3.
    // A refused call returns false and leaves what is shown as it was.
    const struct { int amount, channel; } refused[] = {{-1, 0}, {101, 0}, {50, -1}, {50, 4}};
    for (const auto& r : refused) {
        EXPECT_FALSE(m_working.Balance(clsImgProcess::Brightness, r.amount, r.channel))
            << r.amount << ", " << r.channel;
        EXPECT_TRUE(samePixels(shown(), start));
    }

    // A file that could not be read leaves an empty working picture.
    m_working.setPicture(QImage());
    EXPECT_TRUE(m_working.Picture().isNull());
    EXPECT_TRUE(m_working.buffer().isNull());
    // Read after the picture is emptied, since that step may itself reach the box. From here on
    // the count must stand still.
    const int sets = m_box.m_pictureSets;
    EXPECT_FALSE(m_working.ProcessImage(clsPictureEx::RotateImage, 0, 0, 1));
    EXPECT_FALSE(m_working.ProcessImage(clsPictureEx::FlipImage, 0, 1, 0));
    // Type 2 is accepted when there is a picture, so false here comes from the empty picture and
    // not from the type.
    EXPECT_FALSE(m_working.ProcessImage(2, 0, 1, 0));
    EXPECT_FALSE(m_working.Balance(clsImgProcess::Brightness, 60, 0));
    EXPECT_EQ(m_box.m_pictureSets, sets);
    EXPECT_TRUE(shown().isNull());
}

TEST(FitImage, PlacesThePictureInsideItsBox) {
    using modMain::FitPlacement;
    // The picture is scaled to the side that runs out first, and the spare length is rounded
    // before it is halved. For 300 x 400 in 301 x 203 the width is 203 x 300 / 400 = 152.25; the
    // spare 148.75 rounds to 149, and whole halving gives 74. The box's own corner is then added,
    // as in 20 + 25 = 45.
    const struct {
        const char* what;
        int w, h;
        float boxWidth, boxHeight, boxLeft, boxTop;
        bool centre;
        FitPlacement expected;
    } cases[] = {
        {"wide picture, square box", 400, 300, 200, 200, 0, 0, true, {0, 25, 200, 150}},
        {"spare width 148.75 rounds to 149", 300, 400, 301, 203, 0, 0, true, {74, 0, 152.25f, 203}},
        {"same proportions fill the box", 400, 300, 800, 600, 0, 0, true, {0, 0, 800, 600}},
        {"small pictures are enlarged", 4, 3, 800, 700, 0, 0, true, {0, 50, 800, 600}},
        {"without centring at the top left", 400, 300, 200, 200, 0, 0, false, {0, 0, 200, 150}},
        {"offsets count from the box", 400, 300, 200, 200, 10, 20, true, {10, 45, 200, 150}},
        {"not centred, from the box", 300, 400, 301, 203, 10, 20, false, {10, 20, 152.25f, 203}},
        // A tie takes the full height: the width is what single precision makes of it, not the box's.
        {"a tie fits the height", 1, 2, 7, 14, 0, 0, true, {0, 0, 6.99999952f, 14}},
        // Single precision: the spare height is 3.5 (not 3.4999...) and rounds to 4; the spare
        // 1.5 rounds to 2.
        {"spare 3.5 in single precision", 640, 480, 134, 104, 0, 0, true, {0, 2, 134, 100.5f}},
        {"spare 1.5 in single precision", 640, 480, 134, 102, 0, 0, true, {0, 1, 134, 100.5f}},
        {"spare 3.5 across", 480, 640, 104, 134, 0, 0, true, {2, 0, 100.5f, 134}},
        // Single precision makes the spare 9.499985 (offset 4); double precision gives 9.5 (offset 5).
        {"spare just below a half", 2, 4, 248, 477, 0, 0, true, {4, 0, 238.500015f, 477}},
    };
    for (const auto& c : cases) {
        // The result is optional, so it is asserted before it is read. The values are compared
        // exactly and without a tolerance, because a change to double precision would show only in
        // the last digits or in an offset one pixel off.
        const auto fit = modMain::FitImage(c.w, c.h, c.boxWidth, c.boxHeight, c.boxLeft, c.boxTop, c.centre);
        ASSERT_TRUE(fit) << c.what;
        EXPECT_EQ(fit->left, c.expected.left) << c.what;
        EXPECT_EQ(fit->top, c.expected.top) << c.what;
        EXPECT_EQ(fit->width, c.expected.width) << c.what;
        EXPECT_EQ(fit->height, c.expected.height) << c.what;
    }
}

TEST(FitImage, NothingToPlaceWithoutAnArea) {
    // Zero and negative sizes give no placement at all, rather than one of size zero, so a caller
    // has to test the result before using it.
    const struct {
        int w, h;
        float boxWidth, boxHeight;
    } cases[] = {{0, 0, 200, 200},   {0, 300, 200, 200}, {400, 0, 200, 200},   {400, 300, 0, 200},
                 {400, 300, 200, 0}, {400, 300, 0, 0},   {400, 300, -15, 200}, {400, 300, 200, -1}};
    for (const auto& c : cases)
        EXPECT_FALSE(modMain::FitImage(c.w, c.h, c.boxWidth, c.boxHeight, 0, 0, true))
            << c.w << " x " << c.h << " in " << c.boxWidth << " x " << c.boxHeight;
}

TEST(PictureLoader, ReadsPicturesByContentAndNamesWhatFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    // Gives back the full path, and the file is closed on return, so its bytes are on disk before
    // the loader opens it.
    auto write = [&folder](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return folder.filePath(name);
    };

    auto grey = platform::Picture::canvas(7, 5, platform::Rgb{128, 128, 128});
    ASSERT_TRUE(grey);
    const QByteArray jpeg = *platform::encodeJpeg(*grey, platform::JpegOptions{});
    const QString jpegPath = write("photo.jpg", jpeg);
    // The first 40 bytes keep the start of a JPEG but hold no complete picture, so this fails in
    // decoding and not because the content is of a strange kind.
    const QString truncated = write("truncated.jpg", jpeg.left(40));
    const QString text = write("text.jpg", "not a picture");
    const QString bmpPath = folder.filePath("drawing.jpg"); // the name does not decide
    // The format is named in the call, as save would otherwise choose it by the suffix and write a
    // JPEG.
    ASSERT_TRUE(pictureOf({"ABC", "DEF"}).save(bmpPath, "BMP"));
    const QString pngPath = folder.filePath("drawing.png");
    ASSERT_TRUE(pictureOf({"ABC", "DEF"}).save(pngPath, "PNG"));
    ASSERT_TRUE(folder.mkdir("folder.jpg"));

    const picture::LoadedPicture photo = picture::loadPictureFile(jpegPath);
    EXPECT_EQ(photo.error, 0);
    EXPECT_EQ(QSize(photo.picture.width(), photo.picture.height()), QSize(7, 5));
    // JPEG does not keep colours exactly, hence the margin of 2. The BMP below loses nothing, so
    // its letters must match exactly.
    EXPECT_NEAR(photo.picture.pixel(3, 2).g, 128, 2);
    EXPECT_TRUE(photo.preview.isNull()); // none asked for

    const picture::LoadedPicture drawing = picture::loadPictureFile(bmpPath);
    EXPECT_EQ(drawing.error, 0);
    EXPECT_EQ(lettersOf(modGDI::DrawPictureBits(drawing.picture)), (std::vector<std::string>{"ABC", "DEF"}));

    // An empty path counts as a missing file, while a folder exists and gives an access error. The
    // PNG is a whole picture and is still refused as invalid, like text. Whatever the error, the
    // picture must come back null.
    const struct {
        QString path;
        int error;
    } failures[] = {
        {folder.filePath("missing.jpg"), core::kErrFileNotFound},
        {QString(), core::kErrFileNotFound},
        {folder.filePath("folder.jpg"), core::kErrFileAccess},
        {text, core::kErrInvalidPicture},
        {truncated, core::kErrInvalidPicture},
        {pngPath, core::kErrInvalidPicture},
    };
    for (const auto& f : failures) {
        const picture::LoadedPicture loaded = picture::loadPictureFile(f.path);
        EXPECT_EQ(loaded.error, f.error) << f.path.toStdString();
        EXPECT_TRUE(loaded.picture.isNull()) << f.path.toStdString();
    }
}

// Every way a photo is read keeps its header (its metadata blocks) from the very bytes the picture
// came from: decoded whole, decoded as it is read for a preview, or left whole for a reduced preview.
TEST(PictureLoader, KeepsThePhotosHeaderFromTheBytesItDecoded) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto big = platform::Picture::canvas(640, 480, platform::Rgb{10, 120, 200});
    ASSERT_TRUE(big);
    // The segment goes in right after the two-byte start marker. Its length of 8 counts the two
    // length bytes and the six letters, and the explicit size of 10 is needed because the text
    // contains a zero byte, at which a plain string would end.
    const QByteArray coded = *platform::encodeJpeg(*big, platform::JpegOptions{});
    // An application segment of its own before the tables: "the metadata".
    const QByteArray marked = coded.left(2) + QByteArray("\xFF\xE9\x00\x08mark!!", 10) + coded.mid(2);
    const QString path = QDir(dir.path()).filePath("photo.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(marked), marked.size());
    // The object lives on to the end of the test, so it is closed by hand; otherwise buffered
    // bytes might not be on disk when the loads below read the file.
    file.close();

    const QByteArray header = platform::jpegHeaderFile(marked);
    ASSERT_TRUE(header.contains("mark!!"));
    // Ends with the end-of-image marker, so the header is closed off like a JPEG file of its own.
    // The limit of 1000 bytes shows that the coded picture has not come along.
    ASSERT_TRUE(header.endsWith("\xFF\xD9"));
    EXPECT_LT(header.size(), 1000);
    // Asks for 32 x 24 whatever size it is told, a twentieth of 640 x 480 each way, so the second
    // and third load have a preview to make.
    const auto small = [](platform::PictureSize) { return std::optional(platform::PictureSize{32, 24}); };
    const struct {
        const char* how;
        picture::LoadedPicture loaded;
    } cases[] = {
        {"decoded whole", picture::loadPictureFile(path)},
        {"decoded as it is read", picture::loadPictureFile(path, small)},
        {"left whole for a reduced preview", picture::loadPictureFile(path, small, {}, true)},
    };
    // The three loads ran while the table was built. The expected header comes from the bytes in
    // memory, so equality also shows that none of the ways changed or shortened it.
    for (const auto& c : cases) {
        EXPECT_EQ(c.loaded.error, 0) << c.how;
        EXPECT_EQ(c.loaded.metadata, header) << c.how;
    }
    // Without this check the third row could quietly take the same way as the second and still
    // pass.
    EXPECT_FALSE(cases[2].loaded.wholeBytes.isEmpty()); // the reduced preview's way was taken

    // No header for what is no JPEG, nor for a load that failed.
    const QString bmpPath = QDir(dir.path()).filePath("drawing.bmp");
    ASSERT_TRUE(pictureOf({"AB"}).save(bmpPath, "BMP"));
    EXPECT_TRUE(picture::loadPictureFile(bmpPath).metadata.isEmpty());
    EXPECT_TRUE(picture::loadPictureFile(QDir(dir.path()).filePath("missing.jpg")).metadata.isEmpty());
}
