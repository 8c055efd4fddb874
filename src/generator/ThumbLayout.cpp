/*
 * Looks up the thumbnail layout by pictures per row in one table, which the modMain functions read
 * through indexLayoutFor, so that the range check stands in one place.
 */
#include "generator/ThumbLayout.h"

namespace generator {

std::optional<IndexLayout> indexLayoutFor(int picturesPerRow) {
    // Whatever the number per row, a row of thumbnails stays 500 to 550 pixels wide.
    static constexpr IndexLayout kTable[] = {
        {275, 4, 8}, // 2
        {175, 3, 6}, // 3
        {125, 2, 5}, // 4
        {100, 2, 3}, // 5
        {85, 1, 4},  // 6
        {75, 0, 4},  // 7
        {64, 0, 4},  // 8
    };
    if (picturesPerRow < 2 || picturesPerRow > 8) {
        return std::nullopt;
    }
    // The table begins at 2 per row, hence the shift: 5 per row reads entry 3, {100, 2, 3}. The
    // check above keeps the index within 0 to 6.
    return kTable[picturesPerRow - 2];
}

} // namespace generator

namespace modMain {

void GetIndexLayout(int picturesPerRow, int& thumbSize, int& spacerPercent, int& vSpace) {
    if (const auto layout = generator::indexLayoutFor(picturesPerRow)) {
        thumbSize = layout->thumbSize;
        spacerPercent = layout->spacerPercent;
        vSpace = layout->vSpace;
    }
}

int GetThumbSize(int picturesPerRow) {
    const auto layout = generator::indexLayoutFor(picturesPerRow);
    return layout ? layout->thumbSize : 0;
}

} // namespace modMain
