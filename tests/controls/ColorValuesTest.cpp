/*
 * Checks how colour texts, colour numbers and picker coordinates turn into each other. A colour
 * number keeps red in the low byte, then green, then blue, so #FF8000 is 255 + 128 * 256 = 33023,
 * a value that recurs through the tests. The parsing tests feed tables of typed texts to the
 * hexadecimal, decimal and red-green-blue box checks and compare the colour with the message
 * number or the boxes to empty. The last test covers the fixed swatches, the light bar and the
 * palette picture.
 */
#include "controls/ColorValues.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace controls;

namespace {

// One character that is no hexadecimal digit, even a trailing space, makes the whole text count 0;
// it is not read up to that point.
TEST(ColorValues, HexTextsToNumbers) {
    struct Case {
        const char* text;
        double dec;
    } cases[] = {
        {"FF", 255}, {"ff", 255}, {"0A", 10}, {"10", 16}, {"", 0}, {"G0", 0}, {"1 ", 0}, {"FFFFFF", 16777215},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexToDec(QString::fromLatin1(c.text)), c.dec) << c.text;
    // The limit is on the length, not the value: 256 ones would still fit in a double, yet the
    // result is 0.
    EXPECT_EQ(HexToDec(QString(256, u'1')), 0) << "a text over 255 characters";
    EXPECT_GT(HexToDec(QString(255, u'1')), 1e300) << "255 digits are still read";

    struct LongCase {
        const char* text;
        double value;
    } longCases[] = {
        {"#FF8000", 33023},      {"#ff8000", 33023}, {"#123456", 0x12 + 0x34 * 256 + 0x56 * 65536},
        {"FF8000", 0},           // no "#"
        {"#G08000", 0x80 * 256}, // a pair with a non-digit counts 0
        {"#FFFFFF", 16777215},
    };
    for (const LongCase& c : longCases)
        EXPECT_EQ(HexToLong(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The "#" is optional and the case is free on input, but an accepted text comes back normalised to
// "#" and capitals.
TEST(ColorValues, HexBoxCheck) {
    HexCheck typed = checkHexText(QStringLiteral("ff8000"));
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.text, QStringLiteral("#FF8000"));
    EXPECT_EQ(typed.color, 33023);

    for (const char* bad : {"#12345", "FF80001", ""}) {
        const HexCheck c = checkHexText(QString::fromLatin1(bad));
        EXPECT_FALSE(c.accepted) << bad;
        EXPECT_EQ(c.messageId, 810) << bad;
    }
    // A refused text comes back as it was typed.
    EXPECT_EQ(checkHexText(QStringLiteral("#12345")).text, QStringLiteral("#12345"));
}

TEST(ColorValues, DecimalBoxCheck) {
    struct Case {
        const char* text;
        int messageId;
        // Set for each refused text. Text that is no number also carries message 811, while a
        // number outside 0..16777215 is reset with message 0, so messageId alone does not tell
        // whether the text was accepted.
        bool reset;
        qint64 color;
    } cases[] = {
        {"16777215", 0, false, 16777215},
        {" 33023 ", 0, false, 33023},
        {"0", 0, false, 0},
        {"254.5", 0, false, 254}, // rounded, a half to the even neighbour
        {"255.5", 0, false, 256},
        {"1e3", 0, false, 1000},
        {"abc", 811, true, 0},
        {"", 811, true, 0},
        {"12abc", 811, true, 0},
        {"16777216", 0, true, 0}, // no colour: black
        {"-1", 0, true, 0},
        {"99999999999999999999", 0, true, 0},
    };
    for (const Case& c : cases) {
        const DecimalCheck d = checkDecimalText(QString::fromLatin1(c.text));
        EXPECT_EQ(d.messageId, c.messageId) << c.text;
        EXPECT_EQ(d.reset, c.reset) << c.text;
        EXPECT_EQ(d.color, c.color) << c.text;
    }
}

TEST(ColorValues, RgbBoxesCheck) {
    struct Case {
        std::array<const char*, 3> texts;
        // Index of the box that failed, counted from 0, or -1 when the three texts give a colour.
        int failedBox;
        int messageId;
        // Boxes whose text was empty. They count as 0 and are listed even when a later box fails:
        // in {"", "x", "300"} box 0 is listed before box 1 ends the test.
        QList<int> emptied;
        qint64 color;
    } cases[] = {
        {{"255", "128", "0"}, -1, 0, {}, 33023},
        {{"", "1", ""}, -1, 0, {0, 2}, 256},
        {{"1.5", "2.5", "0"}, -1, 0, {}, 2 + 2 * 256},
        {{"1", "300", "2"}, 1, 812, {}, 0},
        {{"1", "2", "-1"}, 2, 812, {}, 0},
        {{"", "x", "300"}, 1, 811, {0}, 0}, // the first failure stops the test
        {{"255.2", "0", "0"}, 0, 812, {}, 0},
    };
    // The range applies to the number before rounding: 255.2 is refused although it would round to
    // 255. Accepted halves go to the even neighbour, so 1.5 and 2.5 both give 2.
    for (const Case& c : cases) {
        const RgbCheck r = checkRgbTexts({QString::fromLatin1(c.texts[0]), QString::fromLatin1(c.texts[1]),
                                          QString::fromLatin1(c.texts[2])});
        const QString label = QStringLiteral("%1 %2 %3").arg(c.texts[0], c.texts[1], c.texts[2]);
        EXPECT_EQ(r.failedBox, c.failedBox) << qPrintable(label);
        EXPECT_EQ(r.messageId, c.messageId) << qPrintable(label);
        EXPECT_EQ(r.emptied, c.emptied) << qPrintable(label);
        // After a failure the colour is not compared, so the 0 in those rows is only a filler.
        if (c.failedBox < 0) {
            EXPECT_EQ(r.color, c.color) << qPrintable(label);
        }
        EXPECT_EQ(r.messageSuffix, c.messageId == 812 ? QStringLiteral(" (0-255)") : QString())
            << qPrintable(label);
    }
}

TEST(ColorValues, SwatchesLightBarAndPalette) {
    EXPECT_EQ(swatchColor(0, 0), 16777215);
    EXPECT_EQ(swatchColor(2, 2), 33023);                            // #FF8000
    EXPECT_EQ(swatchColor(7, 5), 0x40 + 0x40 * 65536);              // #400040
    EXPECT_EQ(swatchColor(2, 5), 0x80 + 0x40 * 256 + 0x40 * 65536); // #804040

    EXPECT_EQ(lightBarColor(255, 255, 1), 255 + 255 * 256 + 65536);
    EXPECT_EQ(lightBarColor(10, 20, 254), 10 + 20 * 256 + 254 * 65536);

    // Hue runs across the 175 columns, so a third is near column 58 and two thirds near column
    // 117. Going down, the colour fades: pure red at the top ends almost grey in row 185, hence
    // the tolerance of 2 there.
    const QImage palette = paletteImage();
    ASSERT_EQ(palette.size(), QSize(175, 186));
    EXPECT_EQ(palette.pixelColor(0, 0), QColor(255, 0, 0));
    const QColor bottom = palette.pixelColor(0, 185);
    EXPECT_NEAR(bottom.red(), 0x84, 2);
    EXPECT_NEAR(bottom.green(), 0x7B, 2);
    // A third of the way across the hue is green, two thirds blue.
    EXPECT_GT(palette.pixelColor(58, 0).green(), 240);
    EXPECT_GT(palette.pixelColor(117, 0).blue(), 240);

    const Rgb parts = splitColor(33023);
    EXPECT_EQ(parts.red, 255);
    EXPECT_EQ(parts.green, 128);
    EXPECT_EQ(parts.blue, 0);
    EXPECT_EQ(colorOfNumber(33023), QColor(255, 128, 0));
}

} // namespace
