#pragma once
// A photo's EXIF metadata carried into a new JPEG file of it (an edited picture saved over or beside
// the photo). The only place that talks to libexiv2.
#include <QByteArray>

namespace platform {

// jpeg (a complete JPEG file as the encoder makes it, without metadata of its own) with the EXIF
// block of source (the photo's JPEG file as it is on disk) put in before its picture data. Every
// field stays (date taken, camera, position, exposure) but those that describe the old pixels:
// - the orientation is 1: the new pixels are stored the way they are to be shown;
// - the pixel width and height of the Exif IFD, and IFD0's image width and length where source has
//   them, are width and height;
// - the embedded preview (IFD1 with its thumbnail) is left out: it shows the old picture.
// Nothing else of source comes along (no XMP, IPTC, comment or colour profile). When source holds no
// EXIF block, or one that cannot be read or written again (broken, hostile, too big for its
// segment), jpeg comes back as it is: a picture is never lost for its metadata.
QByteArray jpegWithExifOf(const QByteArray& source, const QByteArray& jpeg, int width, int height);

} // namespace platform
