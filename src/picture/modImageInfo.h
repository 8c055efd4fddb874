#pragma once
// Type, pixel size and colour depth of a picture file, read from the bytes at its start without
// decoding the picture. Knows GIF, JPEG, PNG and BMP; anything else is "UNKNOWN" with sizes 0.
#include "platform/JpegSegments.h"

#include <QByteArray>
#include <QString>

// One reader per call. The first 65,536 bytes of a file are looked at; a JPEG whose frame header
// lies further in (behind a full Exif block or large colour profile segments) is found by walking
// its segments through the file, as far as the file goes. A JPEG's width and height are those of
// the upright picture: exchanged when its Exif orientation turns it a quarter (as the program shows
// and builds it); for that orientation alone, as many bytes are read as the picture loader looks at.
class clsImgInfo {
public:
    enum Type { Unknown = 0, Gif = 1, Jpeg = 2, Png = 3, Bmp = 4 };
    static constexpr qint64 BufferSize = 65536;

    // Reads the file's first bytes and sets the four properties. False when the file cannot be
    // opened or read, or when a header value does not fit its property (a JPEG frame of 32 or more
    // components, a PNG size beyond 2^31 - 1); the properties are then meaningless.
    bool ReadImageInfo(const QString& fileName);

    // The same examination of bytes already in memory (the file or its first bytes: what lies past
    // the buffer is looked at only for the orientation and a frame header the buffer does not hold).
    bool ReadImageInfo(const QByteArray& head);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Depth() const { return m_depth; }
    int ImageType() const { return m_type; }

private:
    // The examination of head, the file's first bytes; read and size reach the whole file for a
    // JPEG frame header that lies further in.
    bool readInfo(const QByteArray& head, const platform::ReadAt& read, qint64 size);

    int m_width = 0;
    int m_height = 0;
    int m_depth = 0;
    int m_type = Unknown;
};

namespace modImageInfo {

// Sets width, height, depth and the type name ("GIF", "JPG", "PNG", "BMP" or "UNKNOWN") and returns
// true whenever the file could be read, recognised or not. On false every output keeps the value the
// caller passed in.
bool GetImageInfo(const QString& fileName, QString& typeName, int& width, int& height, int& depth);

// The type name of a clsImgInfo type number.
QString TypeName(int imageType);

} // namespace modImageInfo
