#pragma once
// Where the preview image goes inside its box: as large as the box allows with the picture's
// proportions kept, small pictures enlarged as well, never cut.
#include <optional>

namespace modMain {

// The image's place and size, in the box's units (pixels on the picture page).
struct FitPlacement {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Worked in single precision throughout, so halves of a pixel fall the same way on every placement.
// A box at least as wide, relative to its height, as the picture (a tie included) gets the picture
// at full height, else at full width. With centre set, the spare width (or height) is rounded to a
// whole number, halves to even, and halved with the remainder dropped; without it the image sits at
// the box's top left corner. Empty when the picture or the box has no area: the
// preview then stays hidden.
std::optional<FitPlacement> FitImage(int pictureWidth, int pictureHeight, float boxWidth, float boxHeight,
                                     float boxLeft, float boxTop, bool centre);

} // namespace modMain
