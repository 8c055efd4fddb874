#pragma once
// The area-average resampler behind imaging::scaled and the JPEG coder's decode-and-scale path.
// Internal to the imaging layer.
//
// Every target pixel covers an exact part of the source: along an axis of source length S and
// target length T, target cell t covers [t*S/T, (t+1)*S/T). Working in units of 1/T source pixels
// makes every cell boundary a whole number, so the covered part of each source pixel is known
// exactly; it is then turned into a 14-bit fixed-point weight such that every cell's weights add up
// to exactly 1. The vertical pass runs first over whole source rows (cheap, vectorised), the
// horizontal pass then only over the target rows. Intermediate values keep 8 fraction bits, so the
// result is the exact average rounded to the nearest level, give or take one level where the exact
// average lies within 1/64 of a half.
#include "platform/RgbPicture.h"

#include <cstdint>
#include <vector>

namespace imaging::detail {

constexpr int kWeightBits = 14;

// Taps of one axis: target cell t uses source pixels first[t] .. first[t] + count[t] - 1 with the
// weights weight[start[t]] ...
struct AreaAxis {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> start;
    std::vector<std::uint16_t> weight;
    int maxCount = 0;
};

AreaAxis areaAxis(int sourceLength, int targetLength);

// Resamples a source of sourceWidth x sourceHeight into target (already of the wanted size).
// Source rows are pulled top-down through rowSource(r), which returns sourceWidth pixels of blue,
// green, red; r never decreases from one call to the next, and the rows of one target row are
// asked for together, at most maxRowsAtOnce() of them, so a caller may decode rows on demand into
// a small ring.
class AreaScaler {
public:
    AreaScaler(int sourceWidth, int sourceHeight, Picture& target);

    int maxRowsAtOnce() const { return vertical_.maxCount; }

    template <class RowSource> void run(RowSource&& rowSource) {
        for (int y = 0; y < target_.height(); ++y) {
            const int first = vertical_.first[y];
            const int count = vertical_.count[y];
            const std::uint16_t* w = vertical_.weight.data() + vertical_.start[y];
            for (int k = 0; k < count; ++k)
                accumulate(rowSource(first + k), w[k], k == 0);
            finishRow(target_.rowFromTop(y));
        }
    }

private:
    void accumulate(const std::uint8_t* row, std::uint16_t weight, bool firstTap);
    void finishRow(std::uint8_t* out);

    int sourceWidth_;
    Picture& target_;
    AreaAxis horizontal_;
    AreaAxis vertical_;
    std::vector<std::uint32_t> sum_;     // vertical sums of one target row, full source width
    std::vector<std::uint16_t> between_; // the same with 8 fraction bits
};

} // namespace imaging::detail
