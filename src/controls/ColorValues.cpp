/*
 * Converts between colour numbers, their parts and typed text, and draws the chooser's palette and
 * swatches. The decimal and RGB checks read their text through numberOfText, the hex check through
 * HexToLong. Each check returns a struct with the note number, the boxes to change and the
 * resulting colour, and leaves it to the caller to act on them, so no state is kept between calls.
 */
#include "controls/ColorValues.h"

#include "core/Numbers.h"

#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace controls {
namespace {

constexpr qint64 kSystemColorBit = 0x80000000LL;
constexpr qint64 kLargestColor = 0xFFFFFF;

constexpr int kNoteNotANumber = 811;
constexpr int kNoteOutOfRange = 812;
constexpr int kNoteBadHex = 810;

// Row by row, as "#RRGGBB" would show them.
constexpr unsigned kSwatches[kSwatchRows][kSwatchColumns] = {
    {0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040, 0x000000},
    {0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000, 0x800000, 0x400000},
    {0xFFE0C0, 0xFFC080, 0xFF8000, 0xC04000, 0x804000, 0x804040},
    {0xFFFFC0, 0xFFFF80, 0xFFFF00, 0xC0C000, 0x808000, 0x404000},
    {0xC0FFC0, 0x80FF80, 0x00FF00, 0x00C000, 0x008000, 0x004000},
    {0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0, 0x008080, 0x004040},
    {0xC0C0FF, 0x8080FF, 0x0000FF, 0x0000C0, 0x000080, 0x000040},
    {0xFFC0FF, 0xFF80FF, 0xFF00FF, 0xC000C0, 0x800080, 0x400040},
};

} // namespace

QColor colorOfNumber(qint64 number) {
    // Only this one bit is tested, so the lower bits of such a number make no difference. A small
    // negative number such as -1 has the bit set too.
    if (number & kSystemColorBit)
        return QGuiApplication::palette().color(QPalette::Button);
    const Rgb c = splitColor(number);
    return QColor(c.red, c.green, c.blue);
}

qint64 numberOfColor(const QColor& color) {
    return packColor(color.red(), color.green(), color.blue());
}

Rgb splitColor(qint64 number) {
    // For example, 0x336699 gives red 153 (0x99), green 102 (0x66) and blue 51 (0x33).
    return {int(number & 0xFF), int((number & 0xFF00) >> 8), int((number & 0xFF0000) >> 16)};
}

qint64 packColor(int red, int green, int blue) {
    // The parts are not clamped: a red of 256 would carry into green, so callers must keep each
    // within 0 to 255.
    return qint64(red) + qint64(green) * 256 + qint64(blue) * 65536;
}

double HexToDec(const QString& text) {
    if (text.size() > 255)
        return 0;
    static const QString digits = QStringLiteral("0123456789ABCDEF");
    // In floating point: 255 digits stay within its range, where a whole number would overflow.
    double value = 0;
    double weight = 1;
    // The weight grows from the last digit: "1F" gives 15 * 1 + 1 * 16 = 31. An empty text skips
    // the loop and gives 0.
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const qsizetype digit = digits.indexOf(text.at(i).toUpper());
        if (digit < 0)
            return 0;
        value += double(digit) * weight;
        weight *= 16;
    }
    return value;
}

double HexToLong(const QString& text) {
    if (!text.startsWith(u'#'))
        return 0;
    const QString rest = text.mid(1).toUpper();
    double value = 0;
    double weight = 1;
    // "#FF8000" gives 255 + 128 * 256 + 0 = 33023. With an odd number of digits, the last one is
    // read as a pair of its own.
    for (qsizetype at = 0; at < rest.size(); at += 2) {
        value += HexToDec(rest.mid(at, 2)) * weight;
        weight *= 256;
    }
    return value;
}

std::optional<double> numberOfText(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // A text like "1e999" fits the pattern but is too large for a double, so it is turned down
    // here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

DecimalCheck checkDecimalText(const QString& text) {
    DecimalCheck check;
    const std::optional<double> number = numberOfText(text);
    if (!number) {
        // The note, then the steps run on with "0".
        check.messageId = kNoteNotANumber;
        check.reset = true;
        check.color = 0;
        return check;
    }
    // Only a number within the colour range can be shown; anything else ends in black and "0".
    if (*number < -0.5 || *number > double(kLargestColor) + 0.5) {
        // No note is set here, unlike for a text that is no number. The range is tested on the
        // double, before a huge value could overflow the whole number.
        check.reset = true;
        return check;
    }
    const qint64 value = core::roundHalfEven(*number);
    // The half allowed above lets 16777215.5 through; rounded to the even neighbour it is
    // 16777216, one too many, and is caught here.
    if (value < 0 || value > kLargestColor) {
        check.reset = true;
        return check;
    }
    check.color = value;
    return check;
}

HexCheck checkHexText(const QString& text) {
    HexCheck check;
    check.text = text.toUpper();
    if (!check.text.startsWith(u'#'))
        check.text.prepend(u'#');
    // The length alone decides: "ff8000" becomes "#FF8000" and gives 33023, while "#GG0010" is
    // accepted with its first pair as 0 and gives 1048576.
    if (check.text.size() == 7) {
        check.accepted = true;
        // Three pairs of at most FF: always a colour.
        check.color = qint64(HexToLong(check.text));
    } else {
        check.messageId = kNoteBadHex;
    }
    return check;
}

RgbCheck checkRgbTexts(const std::array<QString, 3>& texts) {
    RgbCheck check;
    int parts[3] = {0, 0, 0};
    for (int box = 0; box < 3; ++box) {
        if (texts[box].isEmpty()) {
            check.emptied.append(box);
            continue;
        }
        const std::optional<double> number = numberOfText(texts[box]);
        if (!number) {
            // The early return leaves color and parts at 0, but empty boxes met before the failed
            // one stay listed in emptied.
            check.failedBox = box;
            check.messageId = kNoteNotANumber;
            return check;
        }
        // Tested before rounding, so 255.4 fails although it would round to 255.
        if (*number > 255 || *number < 0) {
            check.failedBox = box;
            check.messageId = kNoteOutOfRange;
            check.messageSuffix = QStringLiteral(" (0-255)");
            return check;
        }
        parts[box] = int(core::roundHalfEven(*number));
    }
    check.parts = {parts[0], parts[1], parts[2]};
    check.color = packColor(parts[0], parts[1], parts[2]);
    return check;
}

qint64 lightBarColor(int red, int green, int i) {
    return packColor(red, green, i);
}

QImage paletteImage() {
    constexpr int kWidth = 175;
    constexpr int kHeight = 186;
    // The bottom row keeps a trace of colour: about #847B7B under red.
    constexpr double kLowestSaturation = 9.0 / 255.0;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        // Dividing by kHeight - 1 makes the last row land exactly on the lowest saturation. The
        // hue below divides by the full width, so it stops at 174/175, just short of coming round
        // to red again.
        const double saturation = 1.0 - (1.0 - kLowestSaturation) * y / (kHeight - 1);
        for (int x = 0; x < kWidth; ++x) {
            const double hue = double(x) / kWidth;
            image.setPixelColor(x, y, QColor::fromHslF(float(hue), float(saturation), 0.5f));
        }
    }
    return image;
}

qint64 swatchColor(int row, int column) {
    if (row < 0 || row >= kSwatchRows || column < 0 || column >= kSwatchColumns)
        return 0;
    const unsigned rgb = kSwatches[row][column];
    // The table holds red in the highest byte, the reverse of a colour number, so the parts are
    // taken out and packed anew: 0xFF8000 becomes 33023.
    return packColor(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb & 0xFF));
}

} // namespace controls
