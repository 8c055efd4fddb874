#pragma once
// The picture loader behind the preview: a file's picture and, when it cannot be read, the error
// number of the reason (core/Errors.h).
#include "core/Errors.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QString>

namespace picture {

struct LoadedPicture {
    platform::Picture picture; // null when the load failed
    platform::Picture preview; // the picture area-averaged to the asked size; null when none was asked
    int error = 0;             // 0, or kErrFileNotFound, kErrFileAccess (a folder, an unreadable file)
                               // or kErrInvalidPicture (not a picture, corrupt, too big)
};

// Reads a JPEG (through the program's JPEG coder, so the preview shows the pixels the gallery build
// and the save command work with), a GIF, a BMP or an icon, known by its content, not its name.
// previewSize, when given, names the size of a smaller copy to show from the picture's own size: a
// JPEG's is made in the same pass as its decode; its picture then takes the memory of recycled when
// that fits (see platform::Picture::create). The file is read once. A JPEG comes out upright, turned
// and mirrored by its Exif orientation; previewSize is told the upright size.
LoadedPicture loadPictureFile(const QString& path, const platform::TargetSize& previewSize = {},
                              platform::Picture recycled = {});

} // namespace picture
