#include "picture/PictureLoader.h"

#include "picture/modGDI.h"
#include "platform/FileBuffer.h"
#include "platform/JpegSegments.h"
#include "platform/Orientation.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <utility>

namespace picture {

namespace {

LoadedPicture failed(int error) {
    LoadedPicture loaded;
    loaded.error = error;
    return loaded;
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
    LoadedPicture turned;
    turned.picture = std::move(*picture);
    turned.preview = std::move(*preview);
    return turned;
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

// A JPEG photo of twice the preview's size or more: the preview alone, from the file decoded at a
// reduced scale, with the file's bytes for the whole picture. Nothing for any other file, nor when
// the header does not lie within the file's first bytes: it is then loaded whole as any other.
std::optional<LoadedPicture> previewOnly(QFile& file, const platform::TargetSize& previewSize,
                                         platform::FileSnapshot& recycledBytes,
                                         platform::Picture& recycledPreview) {
    // One look at the file's start gives the stored size and the orientation; read into memory
    // kept for the next photo, which fresh would cost a page fault per page.
    thread_local QByteArray head;
    if (!platform::readFileHead(file, platform::kOrientationHeadBytes, head))
        return std::nullopt;
    const auto size = platform::readJpegSize(head);
    if (!size)
        return std::nullopt;
    // The scale is chosen on the stored picture, for the preview's size turned back as stored.
    const int orientation = platform::jpegOrientation(head);
    const platform::TargetSize storedPreview = platform::storedTarget(previewSize, orientation);
    const std::optional<platform::PictureSize> wanted = storedPreview(*size);
    if (!wanted || platform::jpegDecodeScale(*size, *wanted, platform::kViewCover) == 8)
        return std::nullopt;
    LoadedPicture loaded;
    loaded.size = platform::uprightSize(*size, orientation);
    std::optional<platform::FileSnapshot> bytes =
        platform::FileSnapshot::take(file, nullptr, std::move(recycledBytes));
    if (!bytes) {
        loaded.error = core::kErrFileAccess;
        return loaded;
    }
    loaded.wholeBytes = std::move(*bytes);
    loaded.metadata = platform::jpegHeaderFile(loaded.wholeBytes.bytes());
    auto preview =
        platform::decodeJpegForView(loaded.wholeBytes.bytes(), storedPreview, std::move(recycledPreview));
    if (preview)
        preview = platform::upright(std::move(*preview), orientation);
    if (!preview)
        return failed(core::kErrInvalidPicture);
    loaded.preview = std::move(*preview);
    return loaded;
}

} // namespace

platform::Picture decodeWholePicture(const QByteArray& wholeBytes, platform::Picture recycled) {
    std::optional<platform::Picture> decoded =
        platform::decodeJpeg(wholeBytes, nullptr, 8, std::move(recycled));
    if (decoded)
        decoded = platform::upright(std::move(*decoded), platform::jpegOrientation(wholeBytes));
    return decoded ? std::move(*decoded) : platform::Picture();
}

LoadedPicture loadPictureFile(const QString& path, const platform::TargetSize& previewSize,
                              platform::Picture recycled, bool mayLeaveWhole,
                              platform::FileSnapshot recycledBytes, platform::Picture recycledPreview) {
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
    QByteArray metadata;
    if (mayLeaveWhole && previewSize && isJpeg(file.peek(2))) {
        if (std::optional<LoadedPicture> preview =
                previewOnly(file, previewSize, recycledBytes, recycledPreview)) {
            if (preview->error != 0)
                return failed(preview->error);
            return std::move(*preview);
        }
    }
    if (previewSize && isJpeg(file.peek(2))) {
        // A JPEG to be shown is read as it is decoded: read whole first, a photo's tens of megabytes
        // would go into memory fresh from the system, whose page faults cost more than the reading.
        const int orientation = platform::jpegOrientation(file);
        metadata = platform::jpegHeaderFile(file);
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
        if (isJpeg(*bytes))
            metadata = platform::jpegHeaderFile(*bytes);
    }
    if (loaded.picture.isNull())
        return failed(core::kErrInvalidPicture);
    loaded.size = {loaded.picture.width(), loaded.picture.height()};
    loaded.metadata = std::move(metadata);
    return loaded;
}

} // namespace picture
