#pragma once
// The pixel operations on the working picture's buffer: quarter turns, mirror and flip, and the
// brightness, contrast and gamma tables the balance preview looks values up in.
#include "platform/RgbPicture.h"

#include <array>
#include <cstdint>

class clsImgProcess {
public:
    // The balance tables are indexed by the slider amount, 0 to 100 with 50 neutral.
    static constexpr int MinAmount = 0;
    static constexpr int MaxAmount = 100;
    enum BalanceType { Brightness = 0, Contrast = 1, Gamma = 2 };
    // 0 changes every byte; 1, 2 and 3 only the red, green or blue bytes.
    enum Channel { AllChannels = 0, Red = 1, Green = 2, Blue = 3 };

    // Builds the three tables; they never change afterwards.
    clsImgProcess();

    // Direction 0 turns the picture a quarter to the left (the right edge becomes the top), any
    // other a quarter to the right. The new rows' padding is 0. False, and the buffer unchanged,
    // when the buffer is empty or the turned buffer cannot be had.
    bool Rotate(platform::Picture& abPicture, int Direction) const;
    // Direction 0 exchanges top and bottom, any other mirrors left and right (padding stays).
    // False when the buffer is empty.
    bool Flip(platform::Picture& abPicture, int Direction) const;

    // One table applied to the buffer. False, and the buffer unchanged, for an amount outside 0 to
    // 100 or a channel outside 0 to 3.
    bool ChangeBrightness(platform::Picture& abPicture, int amount, int channel) const;
    bool ChangeContrast(platform::Picture& abPicture, int amount, int channel) const;
    bool ChangeGamma(platform::Picture& abPicture, int amount, int channel) const;

    // A table entry; amount and value must lie in range.
    std::uint8_t TableValue(BalanceType type, int amount, int value) const;

private:
    using Table = std::array<std::array<std::uint8_t, 256>, MaxAmount + 1>;
    bool applyTable(platform::Picture& abPicture, const Table& table, int amount, int channel) const;

    Table m_brightness{};
    Table m_contrast{};
    Table m_gamma{};
};
