#pragma once
// A photo's metadata carried into a new JPEG file of it (an edited picture saved over or beside the
// photo). The only place that talks to libexiv2.
#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

// The metadata blocks a saved picture keeps of its photo.
enum class MetadataBlock { Exif, IccProfile, Iptc, Xmp };

// The block's name as photographers know it ("EXIF", "ICC", "IPTC", "XMP"): the same in every
// language.
QString metadataBlockName(MetadataBlock block);

struct PictureWithMetadata {
    QByteArray jpeg;
    // The blocks that source holds and jpeg could not be given (broken, hostile, too big for their
    // segments once fitted), in the order of MetadataBlock; empty when everything was kept.
    std::vector<MetadataBlock> lost;
};

// jpeg (a complete JPEG file as the encoder makes it, without metadata of its own) with the metadata
// of source (the photo's JPEG file, or its header up to the picture data: see jpegHeaderFile) put in
// before its picture data:
// - the EXIF block, every field kept (date taken, camera, position, exposure) but those that
//   describe the old pixels: the orientation is 1 (the new pixels are stored the way they are to be
//   shown); the pixel width and height of the Exif IFD, and IFD0's image width and length where
//   source has them, are width and height; the embedded preview (IFD1 with its thumbnail) is left
//   out: it shows the old picture;
// - the colour profile (ICC), byte for byte, in as many segments as it needs;
// - the IPTC data set (keywords, caption, author);
// - the XMP packet, its orientation (where it has one) 1 and its pixel sizes (where it has them)
//   width and height.
// Nothing else of source comes along (no comment, no other application segment). Each block is kept
// or lost on its own: one that cannot be read or written again leaves the others, and the picture is
// never lost for its metadata.
PictureWithMetadata jpegWithMetadataOf(const QByteArray& source, const QByteArray& jpeg, int width,
                                       int height);

} // namespace platform
