#pragma once
// Small JPEG files made by the tests, with or without an Exif segment carrying an Intel TIFF block.
#include "platform/RgbPicture.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace testing_support {

struct ExifTag {
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value; // little-endian, as stored
};

// An ASCII field with its closing NUL; a single unsigned RATIONAL field.
ExifTag ascii(quint16 tag, const QByteArray& text);
ExifTag rational(quint16 tag, quint32 numerator, quint32 denominator);

// An Intel TIFF block: IFD0 with the given tags and a pointer to an Exif IFD holding the two dates
// (taken, digitized).
QByteArray tiffBlock(std::vector<ExifTag> ifd0, const QByteArray& taken, const QByteArray& digitized);

// A plain JPEG of the size; with a TIFF block, an Exif segment right after the start-of-image marker.
QByteArray jpeg(int width, int height, const QByteArray& tiff = {});

// The JPEG file with an Exif segment holding the TIFF block inserted right after its start-of-image
// marker (before the coder's JFIF segment).
QByteArray withExifSegment(const QByteArray& jpeg, const QByteArray& tiff);

// A TIFF block whose IFD0 holds a single field: the orientation, as the given type and count, in
// Intel or Motorola byte order (the value in the field's first bytes).
QByteArray orientationBlock(quint32 value, bool intel = true, quint16 type = 3, quint32 count = 1);

// A grey picture with a block of its own colour in each corner, large enough to come through JPEG
// coding and scaling: the marks are kCornerMarks in the order top left, top right, bottom left,
// bottom right.
inline constexpr std::array<platform::Rgb, 4> kCornerMarks = {
    platform::Rgb{230, 20, 20}, platform::Rgb{20, 200, 20}, platform::Rgb{20, 20, 230},
    platform::Rgb{240, 230, 20}};
platform::Picture cornerMarked(int width, int height);

// Which mark (index into kCornerMarks, -1 for none) lies in each corner of the picture: top left,
// top right, bottom left, bottom right. Each is read from a pixel a little inside the corner.
std::array<int, 4> cornerMarksOf(const platform::Picture& picture);

// The corners of the marked picture stored with each orientation, once turned upright (index 0
// unused): the stored corners 0 to 3 as they must appear.
inline constexpr std::array<std::array<int, 4>, 9> kUprightCorners = {{
    {},
    {0, 1, 2, 3}, // as stored
    {1, 0, 3, 2}, // mirrored left-right
    {3, 2, 1, 0}, // half round
    {2, 3, 0, 1}, // mirrored top-bottom
    {0, 2, 1, 3}, // mirrored along the diagonal from top left
    {2, 0, 3, 1}, // a quarter clockwise
    {3, 1, 2, 0}, // mirrored along the other diagonal
    {1, 3, 0, 2}, // a quarter counter-clockwise
}};

} // namespace testing_support
