#include "picture/clsImgProcess.h"

#include "core/Numbers.h"
#include "picture/modGDI.h"
#include "platform/Orientation.h"

#include <cmath>

namespace {

// Whole-number products stay whole; quotients and powers are worked in double precision, then
// rounded (halves to even) and held to a byte.
std::uint8_t tableByte(double value) {
    return modGDI::ClampByte(core::roundHalfEven(value));
}

double brightness(int i, int j) {
    return static_cast<double>(i * 127) / 50 + j - 127;
}

double contrast(int i, int j) {
    return j + static_cast<double>((j - 127) * (i - 50)) / (101 - i);
}

double gamma(int i, int j) {
    // The exponent was kept in single precision; the last place decides some entries.
    const float e = static_cast<float>(std::pow(10.0, (50 - i) / 50.0));
    return std::pow(j / 255.0, static_cast<double>(e)) * 255;
}

} // namespace

clsImgProcess::clsImgProcess() {
    for (int i = MinAmount; i <= MaxAmount; ++i)
        for (int j = 0; j < 256; ++j) {
            m_brightness[i][j] = tableByte(brightness(i, j));
            m_contrast[i][j] = tableByte(contrast(i, j));
            m_gamma[i][j] = tableByte(gamma(i, j));
        }
}

std::uint8_t clsImgProcess::TableValue(BalanceType type, int amount, int value) const {
    const Table& table = type == Brightness ? m_brightness : type == Contrast ? m_contrast : m_gamma;
    return table[amount][value];
}

bool clsImgProcess::Rotate(platform::Picture& abPicture, int Direction) const {
    if (abPicture.isNull())
        return false;
    return platform::turn(abPicture,
                          Direction == 0 ? platform::kQuarterTurnLeft : platform::kQuarterTurnRight);
}

bool clsImgProcess::Flip(platform::Picture& abPicture, int Direction) const {
    if (abPicture.isNull())
        return false;
    return platform::turn(abPicture, Direction != 0 ? platform::kMirrorLeftRight : platform::kFlipTopBottom);
}

bool clsImgProcess::applyTable(platform::Picture& abPicture, const Table& table, int amount,
                               int channel) const {
    if (amount < MinAmount || amount > MaxAmount || channel < AllChannels || channel > Blue)
        return false;
    const auto& values = table[amount];
    const int bytes = abPicture.bytesPerLine();
    // Every byte for all channels, else every third from the channel's offset (2 red, 1 green,
    // 0 blue); a padding byte met on the way changes too, unseen.
    const int first = channel == AllChannels ? 0 : 3 - channel;
    const int step = channel == AllChannels ? 1 : 3;
    for (int y = 0; y < abPicture.height(); ++y) {
        std::uint8_t* row = abPicture.rowFromBottom(y);
        for (int k = first; k < bytes; k += step)
            row[k] = values[row[k]];
    }
    return true;
}

bool clsImgProcess::ChangeBrightness(platform::Picture& abPicture, int amount, int channel) const {
    return applyTable(abPicture, m_brightness, amount, channel);
}

bool clsImgProcess::ChangeContrast(platform::Picture& abPicture, int amount, int channel) const {
    return applyTable(abPicture, m_contrast, amount, channel);
}

bool clsImgProcess::ChangeGamma(platform::Picture& abPicture, int amount, int channel) const {
    return applyTable(abPicture, m_gamma, amount, channel);
}
