#pragma once
// The thumbnail size and the spacing of the index pages' thumbnail table, by pictures per row. The
// thumbnail size is also the edge of every square thumbnail file the build makes.
#include <optional>

namespace generator {

struct IndexLayout {
    int thumbSize;     // width and height of a thumbnail, pixels
    int spacerPercent; // width of the empty cell between two thumbnails of a row, percent; 0: no cell
    int vSpace;        // vertical margin of a thumbnail image, pixels
};

// The layout for 2 to 8 pictures per row; nothing for any other number.
std::optional<IndexLayout> indexLayoutFor(int picturesPerRow);

} // namespace generator

namespace modMain {

// Sets the three outputs from the layout table; any other number of pictures per row leaves them as
// they were.
void GetIndexLayout(int picturesPerRow, int& thumbSize, int& spacerPercent, int& vSpace);

// The thumbnail size for the number of pictures per row; 0 for a number outside the table.
int GetThumbSize(int picturesPerRow);

} // namespace modMain
