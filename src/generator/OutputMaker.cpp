#include "generator/OutputMaker.h"

#include "core/Version.h"
#include "generator/PictureSteps.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace generator {
namespace {

// A photo-like pattern: gradients, an edge and repeatable noise, so that smoothing, scaling and
// coding each leave their mark on the files made of it.
std::optional<QByteArray> referencePhoto() {
    constexpr int width = 240;
    constexpr int height = 160;
    std::optional<platform::Picture> picture = platform::Picture::create(width, height);
    if (!picture)
        return std::nullopt;
    std::uint32_t noise = 2463534242u;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture->rowFromTop(y);
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int grain = static_cast<int>(noise % 21) - 10;
            const int edge = (x - 2 * y > 40) ? 90 : 0;
            row[3 * x + 0] = static_cast<std::uint8_t>(std::clamp(40 + x / 2 + grain, 0, 255));
            row[3 * x + 1] = static_cast<std::uint8_t>(std::clamp(30 + y + edge + grain, 0, 255));
            row[3 * x + 2] = static_cast<std::uint8_t>(std::clamp(200 - (x + y) / 3 + grain, 0, 255));
        }
    }
    return platform::encodeJpeg(*picture, platform::JpegOptions{92, 0, false});
}

// The same photo marked as stored on its side (Exif orientation 6: turn right to stand upright).
QByteArray onItsSide(const QByteArray& jpeg) {
    static const char tiff[] = "MM\0\x2A\0\0\0\x08"                 // big-endian TIFF header, IFD0 at 8
                               "\0\x01"                             // one entry
                               "\x01\x12\0\x03\0\0\0\x01\0\x06\0\0" // Orientation, SHORT, 1, 6
                               "\0\0\0\0";                          // no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + QByteArray(tiff, sizeof tiff - 1);
    const int length = static_cast<int>(payload.size()) + 2;
    QByteArray segment("\xFF\xE1");
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 255)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

void addTo(QCryptographicHash& hash, const std::optional<QByteArray>& file) {
    // A step that makes nothing is part of what the maker does too.
    const QByteArray size = QByteArray::number(file ? file->size() : -1) + '\n';
    hash.addData(size);
    if (file)
        hash.addData(*file);
}

QByteArray makeReferenceDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const std::optional<QByteArray> upright = referencePhoto();
    addTo(hash, upright);
    if (!upright)
        return hash.result().toHex();
    struct Coding {
        int quality;
        bool optimize;
    };
    for (const QByteArray& source : {*upright, onItsSide(*upright)}) {
        for (const Coding coding : {Coding{75, false}, Coding{100, true}, Coding{30, true}}) {
            PictureJob thumb;
            thumb.thumbSize = 48;
            thumb.quality = coding.quality;
            thumb.optimize = coding.optimize;
            thumb.backgroundColor = 0x336699;
            PictureJob picture = thumb;
            picture.thumbSize = 0;
            picture.resX = 100;
            picture.resY = 75;
            // Made alone the two are made at a scale of their own; made together, at the one they
            // share.
            addTo(hash, renderThumbnail(source, thumb));
            addTo(hash, renderPicture(source, picture));
            thumb.partnerResX = picture.resX;
            thumb.partnerResY = picture.resY;
            picture.partnerThumbSize = thumb.thumbSize;
            const RenderedPair both = renderThumbnailAndPicture(source, thumb, picture);
            addTo(hash, both.thumbnail);
            addTo(hash, both.picture);
            // A picture larger than its photo is placed on its canvas unscaled.
            picture.resX = 320;
            picture.resY = 240;
            picture.partnerThumbSize = 0;
            addTo(hash, renderPicture(source, picture));
        }
    }
    return hash.result().toHex();
}

} // namespace

QByteArray referenceOutputsDigest() {
    static const QByteArray digest = makeReferenceDigest();
    return digest;
}

QByteArray outputMaker() {
    return QByteArray::number(core::kVersionMajor) + '.' + QByteArray::number(core::kVersionMinor) + '.' +
           QByteArray::number(core::kVersionRevision) + ' ' + referenceOutputsDigest();
}

} // namespace generator
