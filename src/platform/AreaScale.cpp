#include "platform/AreaScale.h"

#include <algorithm>
#include <cstring>

namespace platform {

AreaAxis areaAxis(int sourceLength, int targetLength, int pixelSpan) {
    AreaAxis axis;
    axis.first.resize(targetLength);
    axis.count.resize(targetLength);
    axis.start.resize(targetLength);
    axis.part.reserve(static_cast<std::size_t>(targetLength) * (sourceLength / pixelSpan / targetLength + 2));
    const long long S = sourceLength;
    const long long T = targetLength;
    const long long P = static_cast<long long>(pixelSpan) * T; // one source pixel, in units
    for (long long t = 0; t < T; ++t) {
        // The cell in units of 1/T of the length the source covers; each source pixel is P units wide
        // (the last one up to the end of the length).
        const long long from = t * S;
        const long long to = from + S;
        const long long firstPixel = from / P;
        const long long lastPixel = (to - 1) / P;
        axis.first[t] = static_cast<int>(firstPixel);
        axis.count[t] = static_cast<int>(lastPixel - firstPixel + 1);
        axis.start[t] = static_cast<int>(axis.part.size());
        for (long long p = firstPixel; p <= lastPixel; ++p)
            axis.part.push_back(
                static_cast<std::uint32_t>(std::min(to, (p + 1) * P) - std::max(from, p * P)));
        axis.maxCount = std::max(axis.maxCount, axis.count[t]);
    }
    return axis;
}

AreaScaler::AreaScaler(int sourceWidth, int sourceHeight, Picture& target)
    : AreaScaler(sourceWidth, sourceHeight, 1, target) {}

AreaScaler::AreaScaler(int coveredWidth, int coveredHeight, int pixelSpan, Picture& target)
    : m_target(target), m_horizontal(areaAxis(coveredWidth, target.width(), pixelSpan)),
      m_vertical(areaAxis(coveredHeight, target.height(), pixelSpan)),
      m_divisor(static_cast<std::uint64_t>(coveredWidth) * static_cast<std::uint64_t>(coveredHeight)),
      m_inverse(1.0 / static_cast<double>(m_divisor)),
      m_sum(static_cast<std::size_t>((coveredWidth + pixelSpan - 1) / pixelSpan) * 3) {}

namespace {

// The vertical pass is the scaler's hot loop; where the processor has wider vectors (AVX2), a
// second build of it is picked at load time (not in sanitizer builds, see MIROVANT_VECTOR_CLONES).
#if defined(__GNUC__) && defined(__x86_64__) && !defined(MIROVANT_NO_VECTOR_CLONES)
#define MIROVANT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define MIROVANT_VECTOR_CLONES
#endif

MIROVANT_VECTOR_CLONES
void addRow(std::uint32_t* sum, const std::uint8_t* row, std::uint32_t part, std::size_t n, bool firstTap) {
    if (firstTap) {
        for (std::size_t i = 0; i < n; ++i)
            sum[i] = row[i] * part;
    } else {
        for (std::size_t i = 0; i < n; ++i)
            sum[i] += row[i] * part;
    }
}

} // namespace

void AreaScaler::accumulate(const std::uint8_t* row, std::uint32_t part, bool firstTap) {
    addRow(m_sum.data(), row, part, m_sum.size(), firstTap);
}

namespace {

// total / divisor rounded to the nearest whole number, halves up. The floating-point quotient is
// off by far less than a millionth, so only a quotient that close to a half needs the exact
// whole-number check. Totals stay below 2^63, so the signed conversions are safe (and quick).
inline std::uint8_t roundedMean(std::uint64_t total, std::uint64_t divisor, double inverse) {
    const double q = static_cast<double>(static_cast<std::int64_t>(total)) * inverse + 0.5;
    std::int64_t r = static_cast<std::int64_t>(q);
    const double fraction = q - static_cast<double>(r);
    if (fraction < 1e-6 || fraction > 1 - 1e-6) {
        const std::uint64_t twice = 2 * total;
        const std::uint64_t below = (2 * static_cast<std::uint64_t>(r) + 1) * divisor;
        if (twice >= below)
            ++r;
        else if (r > 0 && twice < below - 2 * divisor)
            --r;
    }
    return static_cast<std::uint8_t>(r);
}

} // namespace

void AreaScaler::copyPreviousRow(int y) {
    std::memcpy(m_target.rowFromTop(y), m_target.rowFromTop(y - 1),
                static_cast<std::size_t>(m_target.width()) * 3);
}

void AreaScaler::finishRow(std::uint8_t* out) {
    const std::uint32_t* sum = m_sum.data();
    const int width = m_target.width();
    for (int x = 0; x < width; ++x) {
        const int count = m_horizontal.count[x];
        if (count == 1 && m_singleRow) {
            // Its whole area lies in one source pixel: the mean is that pixel.
            const std::uint8_t* p = m_singleRow + static_cast<std::size_t>(m_horizontal.first[x]) * 3;
            out[0] = p[0];
            out[1] = p[1];
            out[2] = p[2];
            out += 3;
            continue;
        }
        const std::uint32_t* s = sum + static_cast<std::size_t>(m_horizontal.first[x]) * 3;
        const std::uint32_t* w = m_horizontal.part.data() + m_horizontal.start[x];
        std::uint64_t b = 0, g = 0, r = 0;
        for (int k = 0; k < count; ++k, s += 3) {
            const std::uint64_t part = w[k];
            b += s[0] * part;
            g += s[1] * part;
            r += s[2] * part;
        }
        out[0] = roundedMean(b, m_divisor, m_inverse);
        out[1] = roundedMean(g, m_divisor, m_inverse);
        out[2] = roundedMean(r, m_divisor, m_inverse);
        out += 3;
    }
}

} // namespace platform
