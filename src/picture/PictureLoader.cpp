#include "picture/PictureLoader.h"

#include "picture/modGDI.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace picture {

namespace {

LoadedPicture failed(int error) {
    return LoadedPicture{QImage(), error};
}

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

// The other formats the loader reads (GIF, BMP, icons); anything else is no picture to it.
QImage decodeOther(const QByteArray& bytes) {
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&device);
    if (format != "gif" && format != "bmp" && format != "ico" && format != "cur")
        return {};
    device.seek(0);
    QImageReader reader(&device, format);
    return reader.read();
}

} // namespace

LoadedPicture loadPictureFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return failed(core::kErrFileNotFound);
    if (!info.isFile())
        return failed(core::kErrFileAccess);
    if (info.size() > platform::kMaxFileBytes)
        return failed(core::kErrInvalidPicture);
    const std::optional<QByteArray> bytes = platform::loadFile(path);
    if (!bytes)
        return failed(core::kErrFileAccess);

    QImage picture;
    if (isJpeg(*bytes)) {
        if (const std::optional<platform::Picture> decoded = platform::decodeJpeg(*bytes))
            picture = modGDI::DrawPictureBits(*decoded);
    } else {
        picture = decodeOther(*bytes);
    }
    if (picture.isNull())
        return failed(core::kErrInvalidPicture);
    return LoadedPicture{picture, 0};
}

} // namespace picture
