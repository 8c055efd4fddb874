/*
 * Pins the thumbnail size and spacing that modMain gives for two to eight pictures per row, and
 * checks that other counts yield size 0 and leave the output arguments as they were.
 */
#include "generator/ThumbLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(ThumbLayout, TableByPicturesPerRow) {
    const struct {
        int perRow;
        int size;
        int spacer;
        int vspace;
    } cases[] = {
        {2, 275, 4, 8}, {3, 175, 3, 6}, {4, 125, 2, 5}, {5, 100, 2, 3},
        {6, 85, 1, 4},  {7, 75, 0, 4},  {8, 64, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perRow);
        EXPECT_EQ(modMain::GetThumbSize(c.perRow), c.size);
        int size = -1, spacer = -1, vspace = -1;
        modMain::GetIndexLayout(c.perRow, size, spacer, vspace);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(spacer, c.spacer);
        EXPECT_EQ(vspace, c.vspace);
    }
}

TEST(ThumbLayout, OtherNumbersGiveNoSizeAndKeepTheOutputs) {
    // 65538 is 65536 + 2, so a count cut to 16 bits would pass for 2 and give 275.
    for (int perRow : {-2, 0, 1, 9, 65538}) {
        SCOPED_TRACE(perRow);
        EXPECT_EQ(modMain::GetThumbSize(perRow), 0);
        int size = 11, spacer = 22, vspace = 33;
        modMain::GetIndexLayout(perRow, size, spacer, vspace);
        EXPECT_EQ(size, 11);
        EXPECT_EQ(spacer, 22);
        EXPECT_EQ(vspace, 33);
    }
}

} // namespace
