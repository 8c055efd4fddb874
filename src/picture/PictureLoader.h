#pragma once
// The picture loader behind the preview: a file's picture and, when it cannot be read, the error
// number of the reason (core/Errors.h).
#include "core/Errors.h"

#include <QImage>
#include <QString>

namespace picture {

struct LoadedPicture {
    QImage picture; // null when the load failed
    int error = 0;  // 0, or kErrFileNotFound, kErrFileAccess (a folder, an unreadable file) or
                    // kErrInvalidPicture (not a picture, corrupt, too big)
};

// Reads a JPEG (through the program's JPEG coder, so the preview shows the pixels the gallery build
// and the save command work with), a GIF, a BMP or an icon, known by its content, not its name.
LoadedPicture loadPictureFile(const QString& path);

} // namespace picture
