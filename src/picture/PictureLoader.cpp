#include "picture/PictureLoader.h"

#include "picture/modGDI.h"
#include "platform/FileBuffer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace picture {

namespace {

LoadedPicture failed(int error) {
    return LoadedPicture{{}, {}, error};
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

LoadedPicture loadPictureFile(const QString& path, const platform::TargetSize& previewSize,
                              platform::Picture recycled) {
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

    LoadedPicture loaded;
    if (isJpeg(*bytes)) {
        if (!previewSize) {
            if (std::optional<platform::Picture> decoded = platform::decodeJpeg(*bytes))
                loaded.picture = std::move(*decoded);
        } else if (auto decoded =
                       platform::decodeJpegWithPreview(*bytes, previewSize, nullptr, std::move(recycled))) {
            loaded.picture = std::move(decoded->first);
            loaded.preview = std::move(decoded->second);
        }
    } else {
        loaded.picture = modGDI::LoadPictureBits(decodeOther(*bytes));
        if (!loaded.picture.isNull() && previewSize) {
            const auto size = previewSize({loaded.picture.width(), loaded.picture.height()});
            if (auto preview =
                    size ? platform::scaled(loaded.picture, size->width, size->height) : std::nullopt)
                loaded.preview = std::move(*preview);
            else
                loaded.picture = {};
        }
    }
    if (loaded.picture.isNull())
        return failed(core::kErrInvalidPicture);
    return loaded;
}

} // namespace picture
