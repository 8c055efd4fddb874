#pragma once
// Where a picture goes on the square thumbnail and on the resized picture's canvas, and the
// progress figures shown while they are made. Pure arithmetic: every quotient is rounded to the
// nearest whole number with halves to the even neighbour.
#include <QString>

namespace generator {

struct Placement {
    int canvasWidth = 0;
    int canvasHeight = 0;
    int width = 0; // the scaled picture
    int height = 0;
    int left = 0;   // columns from the canvas's left edge to the picture's left edge
    int bottom = 0; // rows from the canvas's bottom edge up to the picture's bottom edge
};

// A thumbnail of edge thumbSize: the long side fills the square, the short side is centred.
Placement thumbnailPlacement(int thumbSize, int sourceWidth, int sourceHeight);

// A resized picture: the long side becomes resX. Landscape pictures lie on a resX x resY canvas,
// portrait pictures stand on a resY x resX one; the short side is centred, with bands of the
// background colour or, when it is longer than the canvas, cut equally at both edges. A square
// picture fills a resX x resX canvas.
Placement picturePlacement(int resX, int resY, int sourceWidth, int sourceHeight);

// The percentage of picture index (counted from 0) among count pictures, worked out in single
// precision: the progress strip shows this value.
int progressPercent(int index, int count);

// The progress line of a step: the language text with "%var1%" replaced by the output name and
// "%var2%" by the source's list entry, both in upper case, then " - (", the percentage and "%)".
QString progressText(const QString& languageText, const QString& outputName, const QString& listEntry,
                     int percent);

} // namespace generator
