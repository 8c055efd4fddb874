/*
 * Fits a picture into a box: FitImage compares the two width-to-height ratios, gives the picture
 * the box's full size in the tighter direction, derives the other size from it, and lets
 * centredOffset place the picture in the space left over.
 */
#include "picture/PreviewFitting.h"

#include "core/Numbers.h"

#include <cmath>

namespace modMain {

namespace {

float centredOffset(float spare, bool centre) {
    if (!centre)
        return 0;
    return static_cast<float>(core::roundHalfEven(spare) / 2);
}

} // namespace

std::optional<FitPlacement> FitImage(int pictureWidth, int pictureHeight, float boxWidth, float boxHeight,
                                     float boxLeft, float boxTop, bool centre) {
    // A box without area (or with a value that is no number) has no place for the picture.
    if (pictureWidth <= 0 || pictureHeight <= 0 || !(boxWidth > 0) || !(boxHeight > 0) ||
        !std::isfinite(boxWidth) || !std::isfinite(boxHeight))
        return std::nullopt;
    const float w = static_cast<float>(pictureWidth);
    const float h = static_cast<float>(pictureHeight);
    FitPlacement fit;
    if (boxWidth / boxHeight >= w / h) {
        fit.height = boxHeight;
        fit.width = w / (h / boxHeight);
        fit.left = boxLeft + centredOffset(boxWidth - fit.width, centre);
        fit.top = boxTop;
    } else {
        // A 400 by 200 picture in a 100 by 100 box: width 100, height 200 / (400 / 100) = 50, and
        // centred it sits 25 below the box's top.
        fit.width = boxWidth;
        fit.height = h / (w / boxWidth);
        fit.left = boxLeft;
        fit.top = boxTop + centredOffset(boxHeight - fit.height, centre);
    }
    return fit;
}

} // namespace modMain
