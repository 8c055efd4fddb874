#include "platform/AreaScale.h"

#include <algorithm>

namespace imaging::detail {

AreaAxis areaAxis(int sourceLength, int targetLength) {
    AreaAxis axis;
    axis.first.resize(targetLength);
    axis.count.resize(targetLength);
    axis.start.resize(targetLength);
    axis.weight.reserve(static_cast<std::size_t>(targetLength) * (sourceLength / targetLength + 2));
    const long long S = sourceLength;
    const long long T = targetLength;
    constexpr long long one = 1LL << kWeightBits;
    for (long long t = 0; t < T; ++t) {
        // The cell in units of 1/T source pixels; each source pixel is T units wide.
        const long long from = t * S;
        const long long to = from + S;
        const long long firstPixel = from / T;
        const long long lastPixel = (to - 1) / T;
        axis.first[t] = static_cast<int>(firstPixel);
        axis.count[t] = static_cast<int>(lastPixel - firstPixel + 1);
        axis.start[t] = static_cast<int>(axis.weight.size());
        // Cumulative rounding keeps every weight within one unit of its exact share and makes the
        // weights of the cell add up to exactly one.
        long long covered = 0;
        long long given = 0;
        for (long long p = firstPixel; p <= lastPixel; ++p) {
            const long long part = std::min(to, (p + 1) * T) - std::max(from, p * T);
            covered += part;
            const long long upTo = (covered * one + S / 2) / S;
            axis.weight.push_back(static_cast<std::uint16_t>(upTo - given));
            given = upTo;
        }
        axis.maxCount = std::max(axis.maxCount, axis.count[t]);
    }
    return axis;
}

AreaScaler::AreaScaler(int sourceWidth, int sourceHeight, Picture& target)
    : sourceWidth_(sourceWidth), target_(target), horizontal_(areaAxis(sourceWidth, target.width())),
      vertical_(areaAxis(sourceHeight, target.height())), sum_(static_cast<std::size_t>(sourceWidth) * 3),
      between_(static_cast<std::size_t>(sourceWidth) * 3) {}

void AreaScaler::accumulate(const std::uint8_t* row, std::uint16_t weight, bool firstTap) {
    const std::size_t n = sum_.size();
    std::uint32_t* sum = sum_.data();
    const std::uint32_t w = weight;
    if (firstTap) {
        for (std::size_t i = 0; i < n; ++i)
            sum[i] = row[i] * w;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            sum[i] += row[i] * w;
    }
}

void AreaScaler::finishRow(std::uint8_t* out) {
    // Vertical sums carry 14 fraction bits; keep 8 of them for the horizontal pass.
    const std::size_t n = sum_.size();
    const std::uint32_t* sum = sum_.data();
    std::uint16_t* between = between_.data();
    constexpr std::uint32_t drop = kWeightBits - 8;
    for (std::size_t i = 0; i < n; ++i)
        between[i] = static_cast<std::uint16_t>((sum[i] + (1u << (drop - 1))) >> drop);

    constexpr int shift = kWeightBits + 8;
    constexpr std::uint32_t half = 1u << (shift - 1);
    const int width = target_.width();
    for (int x = 0; x < width; ++x) {
        const std::uint16_t* s = between + static_cast<std::size_t>(horizontal_.first[x]) * 3;
        const std::uint16_t* w = horizontal_.weight.data() + horizontal_.start[x];
        const int count = horizontal_.count[x];
        std::uint32_t b = half, g = half, r = half;
        for (int k = 0; k < count; ++k, s += 3) {
            b += s[0] * static_cast<std::uint32_t>(w[k]);
            g += s[1] * static_cast<std::uint32_t>(w[k]);
            r += s[2] * static_cast<std::uint32_t>(w[k]);
        }
        out[0] = static_cast<std::uint8_t>(b >> shift);
        out[1] = static_cast<std::uint8_t>(g >> shift);
        out[2] = static_cast<std::uint8_t>(r >> shift);
        out += 3;
    }
}

} // namespace imaging::detail
