#pragma once
// The picture loader behind the preview: a file's picture and, when it cannot be read, the error
// number of the reason (core/Errors.h).
#include "core/Errors.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QString>

namespace picture {

struct LoadedPicture {
    platform::Picture picture;  // null when the load failed, or when it was left to wholeBytes
    platform::Picture preview;  // the picture area-averaged to the asked size; null when none was asked
    int error = 0;              // 0, or kErrFileNotFound, kErrFileAccess (a folder, an unreadable file)
                                // or kErrInvalidPicture (not a picture, corrupt, too big)
    platform::PictureSize size; // the whole picture's width and height
    // With mayLeaveWhole, for a JPEG of twice the preview's size or more: the file's bytes, from
    // which decodeWholePicture makes the picture when it is needed; only the preview was made, from
    // the file decoded at a reduced scale. Empty otherwise.
    platform::FileSnapshot wholeBytes;
    // A JPEG's header up to its picture data, as a file of its own (platform::jpegHeaderFile): its
    // metadata blocks (EXIF, colour profile, IPTC, XMP), read from the very bytes the picture was
    // decoded from, so that a save of the picture carries the photo's own metadata even when the file
    // has since been replaced. Empty for other formats and for a load that failed.
    QByteArray metadata;
};

// Reads a JPEG (through the program's JPEG coder, so the preview shows the pixels the gallery build
// and the save command work with), a GIF, a BMP or an icon, known by its content, not its name.
// previewSize, when given, names the size of a smaller copy to show from the picture's own size: a
// JPEG's is made in the same pass as its decode; its picture then takes the memory of recycled when
// that fits (see platform::Picture::create). The file is read once. A JPEG comes out upright, turned
// and mirrored by its Exif orientation; previewSize is told the upright size.
// With mayLeaveWhole, a photo of twice the preview's size or more is read whole and decoded only
// as far as the preview needs (see wholeBytes): showing it costs a fraction of a full decode. Its
// bytes are held as a platform::FileSnapshot, which costs no page fault per page of the file, in
// the memory of recycledBytes when that fits (the bytes of the photo shown before, say), and its
// preview in the memory of recycledPreview when that fits (the preview shown before), else on
// large pages (platform::decodeJpegForView).
LoadedPicture loadPictureFile(const QString& path, const platform::TargetSize& previewSize = {},
                              platform::Picture recycled = {}, bool mayLeaveWhole = false,
                              platform::FileSnapshot recycledBytes = {},
                              platform::Picture recycledPreview = {});

// The whole picture of a file whose decode was left (LoadedPicture::wholeBytes), made in the memory
// of recycled when that fits, upright as the preview; null when it cannot be decoded.
platform::Picture decodeWholePicture(const QByteArray& wholeBytes, platform::Picture recycled = {});

} // namespace picture
