/*
 * Converts between twips and pixels with the current scale from Screen, separately for each axis.
 * Results beyond int are clamped to its limits, and a scale of 0 or below counts as 15.
 */
#include "platform/Twips.h"

#include "platform/Screen.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

int toPixels(double twips, int twipsPerPixel) {
    if (twipsPerPixel <= 0)
        twipsPerPixel = 15;
    // At 15 twips per pixel, 22 twips give 1 pixel and 23 give 2.
    const double pixels = std::nearbyint(twips / twipsPerPixel);
    if (!std::isfinite(pixels))
        return 0;
    // Casting a double outside int's range is undefined, hence the limits first.
    if (pixels > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (pixels < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(pixels);
}

int toTwips(int pixels, int twipsPerPixel) {
    // The product is formed in 64 bits so that it can be compared before narrowing.
    const long long twips = static_cast<long long>(pixels) * (twipsPerPixel > 0 ? twipsPerPixel : 15);
    if (twips > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (twips < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(twips);
}

} // namespace

int twipsToPixelsX(double twips) {
    return toPixels(twips, twipsPerPixelX());
}
int twipsToPixelsY(double twips) {
    return toPixels(twips, twipsPerPixelY());
}
int pixelsToTwipsX(int pixels) {
    return toTwips(pixels, twipsPerPixelX());
}
int pixelsToTwipsY(int pixels) {
    return toTwips(pixels, twipsPerPixelY());
}

// Position and size are rounded separately: left 7 and width 7 both become 0, though 14 twips
// alone would give 1.
QRect twipsToPixels(double left, double top, double width, double height) {
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}

} // namespace platform
