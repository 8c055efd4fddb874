#pragma once
// Small JPEG files made by the tests, with or without an Exif segment carrying an Intel TIFF block.
#include <QByteArray>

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

} // namespace testing_support
