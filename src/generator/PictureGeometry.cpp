/*
 * Works out placements by scaling the source's long side exactly to the target edge and the short
 * side in proportion, then halving what is left over to centre it. An offset that a branch does
 * not set stays 0 from the struct's defaults, so a square source has none. The progress functions
 * use the same rounding for the figure they show.
 */
#include "generator/PictureGeometry.h"

#include "core/Numbers.h"

namespace generator {

namespace {

int rounded(double value) {
    return static_cast<int>(core::roundHalfEven(value));
}

// The short side scaled like the long one: short x edge / long.
int scaledSide(int shortSide, int edge, int longSide) {
    // The product is formed in double, so large sides cannot overflow an int. A 4000 x 3000 source
    // at edge 150 gives 3000 x 150 / 4000 = 112.5, which goes to the even 112.
    return rounded(static_cast<double>(shortSide) * edge / longSide);
}

} // namespace

Placement thumbnailPlacement(int thumbSize, int sourceWidth, int sourceHeight) {
    Placement p;
    p.canvasWidth = thumbSize;
    p.canvasHeight = thumbSize;
    if (sourceWidth > sourceHeight) {
        p.width = thumbSize;
        p.height = scaledSide(sourceHeight, thumbSize, sourceWidth);
        p.bottom = rounded((thumbSize - p.height) / 2.0);
    } else if (sourceWidth < sourceHeight) {
        p.height = thumbSize;
        p.width = scaledSide(sourceWidth, thumbSize, sourceHeight);
        p.left = rounded((thumbSize - p.width) / 2.0);
    } else {
        p.width = thumbSize;
        p.height = thumbSize;
    }
    return p;
}

Placement picturePlacement(int resX, int resY, int sourceWidth, int sourceHeight) {
    Placement p;
    if (sourceWidth > sourceHeight) {
        p.canvasWidth = resX;
        p.canvasHeight = resY;
        p.width = resX;
        p.height = scaledSide(sourceHeight, resX, sourceWidth);
        // Negative when the scaled picture is taller than the canvas: 1000 x 900 on 800 x 600
        // scales to 800 x 720, so bottom is -60.
        p.bottom = rounded((resY - p.height) / 2.0);
    } else if (sourceWidth < sourceHeight) {
        p.canvasWidth = resY;
        p.canvasHeight = resX;
        p.height = resX;
        p.width = scaledSide(sourceWidth, resX, sourceHeight);
        p.left = rounded((resY - p.width) / 2.0);
    } else {
        // A square picture fills a square canvas of the long side: no bands and nothing cut.
        p.canvasWidth = resX;
        p.canvasHeight = resX;
        p.width = resX;
        p.height = resX;
    }
    return p;
}

int progressPercent(int index, int count) {
    if (count <= 0)
        return 0;
    const float percent = static_cast<float>(index + 1) / static_cast<float>(count) * 100.0f;
    return rounded(percent);
}

QString progressText(const QString& languageText, const QString& outputName, const QString& listEntry,
                     int percent) {
    QString text = languageText;
    text.replace(QStringLiteral("%var1%"), outputName.toUpper());
    // The name put in above is in upper case, so a "%var2%" inside it no longer matches here.
    text.replace(QStringLiteral("%var2%"), listEntry.toUpper());
    return text + QStringLiteral(" - (") + QString::number(percent) + QStringLiteral("%)");
}

} // namespace generator
