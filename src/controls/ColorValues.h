#pragma once
// Colour numbers and the checks of the colour chooser's boxes, without widgets. A colour number is
// red + green * 256 + blue * 65536 (red in the lowest byte), as every stored colour of the program.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace controls {

// A colour number as a screen colour. Numbers from 0x80000000 up name system colours; the only one
// the program's fields start with is the button face.
QColor colorOfNumber(qint64 number);
qint64 numberOfColor(const QColor& color);

// The parts of a colour number, each 0 to 255, and back.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};
Rgb splitColor(qint64 number);
qint64 packColor(int red, int green, int blue);

// The value of a hexadecimal text read from the right; 0 for a text longer than 255 characters or
// with any character that is no hexadecimal digit (letters in either case).
double HexToDec(const QString& text);

// "#" followed by pairs of hexadecimal digits, the first pair counting once, the second * 256, the
// third * 65536; a pair that is no hexadecimal number counts 0. A text without "#" gives 0.
double HexToLong(const QString& text);

// The number a box's text stands for, when the whole text (blanks around it aside) is one: an
// optional sign, digits with an optional fraction, an optional exponent.
std::optional<double> numberOfText(const QString& text);

// The decimal box's check on leaving it.
struct DecimalCheck {
    int messageId = 0;  // a note to show first, 0 for none
    bool reset = false; // the box becomes "0" and takes the focus back
    qint64 color = 0;   // the colour that every view then shows
};
DecimalCheck checkDecimalText(const QString& text);

// The hex box's check on leaving it: the text in upper case with a leading "#"; with 7 characters
// it names a colour, otherwise the note is shown and nothing else changes.
struct HexCheck {
    QString text;
    bool accepted = false;
    qint64 color = 0;
    int messageId = 0;
};
HexCheck checkHexText(const QString& text);

// The check of the red, green and blue boxes, tested in this order. An empty box counts as 0 and is
// given "0" (emptied lists the boxes that get it). The first box that is no number or out of 0 to
// 255 fails: its note, and it becomes "0" and takes the focus back; nothing else happens.
struct RgbCheck {
    int failedBox = -1;    // 0 red, 1 green, 2 blue; -1 when all three are good
    int messageId = 0;     // the note for the failed box
    QString messageSuffix; // put after the note's text
    QList<int> emptied;
    qint64 color = 0; // when good: the colour, fractions rounded
    Rgb parts;
};
RgbCheck checkRgbTexts(const std::array<QString, 3>& texts);

// The colour of the light bar's line i (1 to 254): the red and green given, blue rising with i.
qint64 lightBarColor(int red, int green, int i);

// The spectrum palette, 175 x 186 pixels: the hue across from red back to red, full saturation at the
// top falling to nearly grey at the bottom, half lightness throughout.
QImage paletteImage();

// The 48 swatches by row (8) and column (6).
constexpr int kSwatchRows = 8;
constexpr int kSwatchColumns = 6;
qint64 swatchColor(int row, int column);

} // namespace controls
