#pragma once
// The picture page's preview: a picture file loaded into the preview image (imgShow) and the image
// fitted into its box (picShow). The image holds the picture only at the size it is shown at,
// area-averaged once from the whole picture, and keeps the whole picture's size for fitting.
#include "platform/FileBuffer.h"
#include "platform/RgbPicture.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QWidget;

namespace modMain {

// Loads the file into imgShow and shows it; picLoad, the hidden holder of the working picture, is
// emptied (the caller then makes the loaded picture the working picture: it gets it in *working,
// when given). Returns 0, or the error number of the failed load (see picture/PictureLoader.h):
// imgShow is then empty and hidden, picLoad keeps what it had. The image is made at the size it
// takes fitted into picShow; imgShow keeps its place, size and stretching (FitImage places it);
// picShow is not changed. The loaded picture takes the memory of recycled when that fits (the
// picture shown before, say: see platform::Picture::create). With wholeBytes given, a photo of twice
// the preview's size or more is decoded only at the scale the preview needs: *working is then
// null and *wholeBytes gets the file's bytes, from which picture::decodeWholePicture makes the
// picture when it is needed, in the memory *wholeBytes held before when that fits
// (else *wholeBytes is emptied). *metadata, when given, gets the photo's metadata blocks read with
// the picture (picture::LoadedPicture::metadata), empty when the load failed.
int LoadPreviewPicture(const QString& path, QLabel* picLoad, QWidget* picShow, QLabel* imgShow,
                       platform::Picture* working = nullptr, platform::Picture recycled = {},
                       platform::FileSnapshot* wholeBytes = nullptr, QByteArray* metadata = nullptr);

// Shows the picture in imgShow, made once at the size it is shown at: fitted into picShow and
// placed there (centred) with fit set, else at imgShow's present size and place.
void ShowPreviewPicture(const platform::Picture& picture, QWidget* picShow, QLabel* imgShow, bool fit);

// Fits the image's picture into the box (its inner width and height, and where the box's inner
// area starts in the image's parent, in pixels), keeping the picture's proportions, centred when
// centre is set; the place and size are rounded to whole pixels, halves to even. An image without
// a picture, or a box without area, leaves the image hidden.
void FitImage(QLabel* image, float boxWidth, float boxHeight, float boxLeft, float boxTop, bool centre);

} // namespace modMain
