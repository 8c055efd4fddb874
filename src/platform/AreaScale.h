#pragma once
// The area-average resampler behind scaled() and the JPEG coder's decode-and-scale path.
// Internal to the imaging layer.
//
// Every target pixel covers an exact part of the source: along an axis of source length S and
// target length T, target cell t covers [t*S/T, (t+1)*S/T). Working in units of 1/T source pixels
// makes every cell boundary a whole number, so the covered part of each source pixel is a whole
// number too and every cell's parts add up to S. The sums are kept in whole numbers throughout
// (vertical pass in 32 bits, horizontal pass in 64 bits) and divided once at the end, so every
// target pixel is the exact mean of its area, rounded to the nearest level (halves up). The
// vertical pass runs first over whole source rows (cheap, vectorised), the horizontal pass then
// only over the target rows.
#include "platform/RgbPicture.h"

#include <cstdint>
#include <vector>

namespace platform {

// Longest source side the sums are sized for: 255 x this still fits 32 bits.
constexpr int kMaxScaleSide = 1 << 24;

// Taps of one axis: target cell t uses source pixels first[t] .. first[t] + count[t] - 1, each with
// the covered part part[start[t] + k] (in units of 1/target length of a pixel).
struct AreaAxis {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> start;
    std::vector<std::uint32_t> part;
    int maxCount = 0;
};

// pixelSpan: each source pixel stands for that many pixels of a picture of sourceLength (a picture
// decoded at a reduced scale: its last pixel stands for what is left of the length, which may be
// less), so the cells are those of the picture at full size.
AreaAxis areaAxis(int sourceLength, int targetLength, int pixelSpan = 1);

// Resamples a source of sourceWidth x sourceHeight into target (already of the wanted size).
// Source rows are pulled top-down through rowSource(r), which returns sourceWidth pixels of blue,
// green, red; r never decreases from one call to the next, and the rows of one target row are
// asked for together, at most maxRowsAtOnce() of them, so a caller may decode rows on demand into
// a small ring. A target row may also be made one at a time (step), so that several scalers can
// share one pass over the source: the caller steps whichever scaler needs the lowest row next.
class AreaScaler {
public:
    AreaScaler(int sourceWidth, int sourceHeight, Picture& target);
    // A source decoded at a reduced scale: each of its pixels stands for pixelSpan x pixelSpan pixels
    // of the picture at full size, coveredWidth x coveredHeight, whose area every target pixel
    // averages (the source is coveredWidth / pixelSpan pixels wide, rounded up).
    AreaScaler(int coveredWidth, int coveredHeight, int pixelSpan, Picture& target);

    int maxRowsAtOnce() const { return m_vertical.maxCount; }

    template <class RowSource> void run(RowSource&& rowSource) {
        while (!finished())
            step(rowSource);
    }

    bool finished() const { return m_nextRow >= m_target.height(); }
    // The first source row that the next target row needs.
    int nextSourceRow() const { return m_vertical.first[m_nextRow]; }
    // Makes the next target row.
    template <class RowSource> void step(RowSource&& rowSource) {
        const int y = m_nextRow++;
        const int first = m_vertical.first[y];
        const int count = m_vertical.count[y];
        const std::uint32_t* w = m_vertical.part.data() + m_vertical.start[y];
        if (count == 1 && first == m_previousSingleRow) {
            // Enlarging: this row lies within the same single source row as the one above, so it is
            // that row again. The source row is still asked for, as the callers expect.
            rowSource(first);
            copyPreviousRow(y);
            return;
        }
        m_previousSingleRow = count == 1 ? first : -1;
        m_singleRow = nullptr;
        for (int k = 0; k < count; ++k) {
            const std::uint8_t* row = rowSource(first + k);
            accumulate(row, w[k], k == 0);
            if (count == 1)
                m_singleRow = row;
        }
        finishRow(m_target.rowFromTop(y));
    }

private:
    void accumulate(const std::uint8_t* row, std::uint32_t part, bool firstTap);
    void finishRow(std::uint8_t* out);
    void copyPreviousRow(int y);

    Picture& m_target;
    AreaAxis m_horizontal;
    AreaAxis m_vertical;
    std::uint64_t m_divisor; // covered width x covered height: the parts of one cell multiplied
    double m_inverse;
    std::vector<std::uint32_t> m_sum; // vertical sums of one target row, full source width
    int m_nextRow = 0;
    // The one source row of a target row that lies within a single source row (enlarging or keeping
    // the height), else null: a target pixel that also lies within a single source column is that
    // source pixel exactly, with no sums to divide.
    const std::uint8_t* m_singleRow = nullptr;
    // The source row of the target row above when that row lay within it alone, else -1.
    int m_previousSingleRow = -1;
};

} // namespace platform
