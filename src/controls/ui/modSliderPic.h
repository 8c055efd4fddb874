#pragma once
// The see-through copy that the picture slider composes itself with.
class QColor;
class QImage;

namespace modSliderPic {

// Copies the width x height rectangle of source at (sourceX, sourceY) to destination at (x, y), leaving
// the destination unchanged wherever the source pixel has the mask colour. Fractional arguments are
// rounded to whole pixels (halves to the even neighbour). Pixels outside either picture are skipped.
void BlitTransparent(QImage& destination, double x, double y, double width, double height,
                     const QImage& source, double sourceX, double sourceY, const QColor& maskColor);

} // namespace modSliderPic
