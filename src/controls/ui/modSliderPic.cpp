/*
 * Copies a rectangle from one image to another pixel by pixel, leaving out the pixels that match
 * the mask colour. The arguments are rounded first and the loop bounds are then clipped to both
 * images, so the loops need no range test of their own.
 */
#include "controls/ui/modSliderPic.h"

#include "core/Numbers.h"

#include <QColor>
#include <QImage>

#include <algorithm>

namespace modSliderPic {

void BlitTransparent(QImage& destination, double x, double y, double width, double height,
                     const QImage& source, double sourceX, double sourceY, const QColor& maskColor) {
    if (destination.isNull() || source.isNull())
        return;
    const long long left = core::roundHalfEven(x);
    const long long top = core::roundHalfEven(y);
    const long long w = core::roundHalfEven(width);
    const long long h = core::roundHalfEven(height);
    const long long fromLeft = core::roundHalfEven(sourceX);
    const long long fromTop = core::roundHalfEven(sourceY);
    // Only the part of the rectangle that lies inside both pictures is visited.
    const long long firstRow = std::max({0LL, -top, -fromTop});
    // With h 50, top 80 and a destination 100 rows high, at most 20 rows remain. Without an
    // overlap the end is not above the start, and the loop does not run.
    const long long endRow = std::min({h, destination.height() - top, source.height() - fromTop});
    const long long firstColumn = std::max({0LL, -left, -fromLeft});
    const long long endColumn = std::min({w, destination.width() - left, source.width() - fromLeft});
    const QRgb mask = maskColor.rgb();
    for (long long row = firstRow; row < endRow; ++row) {
        for (long long column = firstColumn; column < endColumn; ++column) {
            // The mask from QColor::rgb() is opaque, so the source alpha is forced to opaque too;
            // otherwise a translucent pixel of the mask colour would not match.
            const QRgb pixel = source.pixel(int(fromLeft + column), int(fromTop + row)) | 0xff000000u;
            if (pixel != mask)
                destination.setPixel(int(left + column), int(top + row), pixel);
        }
    }
}

} // namespace modSliderPic
