#include "picture/PictureLoader.h"

#include "picture/modGDI.h"
#include "platform/FileBuffer.h"
#include "platform/Orientation.h"

#include <QBuffer>
#include <QFile>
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

// The decoded picture and its preview turned upright; both empty when the memory for that cannot be
// had (the picture cannot be shown).
LoadedPicture upright(LoadedPicture loaded, int orientation) {
    // The preview first: it is small, and the whole picture's turn then has the most memory free.
    auto preview = platform::upright(std::move(loaded.preview), orientation);
    auto picture = platform::upright(std::move(loaded.picture), orientation);
    if (!preview || !picture)
        return {};
    return LoadedPicture{std::move(*picture), std::move(*preview), 0};
}

// A picture from the whole file's bytes.
LoadedPicture decodeBytes(const QByteArray& bytes, const platform::TargetSize& previewSize) {
    LoadedPicture loaded;
    if (isJpeg(bytes)) {
        const int orientation = platform::jpegOrientation(bytes);
        if (!previewSize) {
            if (std::optional<platform::Picture> decoded = platform::decodeJpeg(bytes))
                loaded.picture = std::move(*decoded);
        } else if (auto decoded = platform::decodeJpegWithPreview(
                       bytes, platform::storedTarget(previewSize, orientation))) {
            loaded.picture = std::move(decoded->first);
            loaded.preview = std::move(decoded->second);
        }
        return upright(std::move(loaded), orientation);
    }
    loaded.picture = modGDI::LoadPictureBits(decodeOther(bytes));
    if (!loaded.picture.isNull() && previewSize) {
        const auto size = previewSize({loaded.picture.width(), loaded.picture.height()});
        if (auto preview = size ? platform::scaled(loaded.picture, size->width, size->height) : std::nullopt)
            loaded.preview = std::move(*preview);
        else
            loaded.picture = {};
    }
    return loaded;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(core::kErrFileAccess);

    LoadedPicture loaded;
    if (previewSize && isJpeg(file.peek(2))) {
        // A JPEG to be shown is read as it is decoded: read whole first, a photo's tens of megabytes
        // would go into memory fresh from the system, whose page faults cost more than the reading.
        const int orientation = platform::jpegOrientation(file);
        bool readFailed = false;
        if (auto decoded =
                platform::decodeJpegWithPreview(file, platform::storedTarget(previewSize, orientation),
                                                nullptr, std::move(recycled), &readFailed)) {
            loaded.picture = std::move(decoded->first);
            loaded.preview = std::move(decoded->second);
            loaded = upright(std::move(loaded), orientation);
        } else if (readFailed) {
            return failed(core::kErrFileAccess);
        }
    } else {
        file.close();
        const std::optional<QByteArray> bytes = platform::loadFile(path);
        if (!bytes)
            return failed(core::kErrFileAccess);
        loaded = decodeBytes(*bytes, previewSize);
    }
    if (loaded.picture.isNull())
        return failed(core::kErrInvalidPicture);
    return loaded;
}

} // namespace picture
