#pragma once
// The picture page's preview: a picture file loaded into the preview image (imgShow) and the image
// fitted into its box (picShow).
#include <QString>

class QLabel;
class QWidget;

namespace modMain {

// Loads the file into imgShow and shows it; picLoad, the hidden holder of the working picture, is
// emptied (the caller then makes the preview's picture the working picture). Returns 0, or the
// error number of the failed load (see picture/PictureLoader.h): imgShow is then empty and hidden,
// picLoad keeps what it had. imgShow keeps its place, size and stretching (FitImage places it);
// picShow, the preview's box, is not changed.
int LoadPreviewPicture(const QString& path, QLabel* picLoad, QWidget* picShow, QLabel* imgShow);

// Fits the image's picture into the box (its inner width and height, and where the box's inner
// area starts in the image's parent, in pixels), keeping the picture's proportions, centred when
// centre is set; the place and size are rounded to whole pixels, halves to even. An image without
// a picture, or a box without area, leaves the image hidden.
void FitImage(QLabel* image, float boxWidth, float boxHeight, float boxLeft, float boxTop, bool centre);

} // namespace modMain
