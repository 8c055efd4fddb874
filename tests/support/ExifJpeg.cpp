#include "support/ExifJpeg.h"

#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

namespace testing_support {
namespace {

QByteArray le16(quint32 v) {
    QByteArray out;
    out.append(static_cast<char>(v & 255)).append(static_cast<char>((v >> 8) & 255));
    return out;
}
QByteArray le32(quint32 v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// One IFD at offset `at` of the TIFF block: its entries, then the values that do not fit them.
QByteArray ifd(const std::vector<ExifTag>& tags, quint32 at) {
    const quint32 dataAt = at + 2 + 12 * quint32(tags.size()) + 4;
    QByteArray entries = le16(quint32(tags.size()));
    QByteArray data;
    for (const ExifTag& t : tags) {
        entries += le16(t.tag) + le16(t.type) + le32(t.count);
        if (t.value.size() <= 4) {
            entries += (t.value + QByteArray(4, '\0')).left(4);
        } else {
            entries += le32(dataAt + quint32(data.size()));
            data += t.value;
            if (data.size() % 2)
                data += '\0';
        }
    }
    return entries + le32(0) + data;
}

} // namespace

ExifTag ascii(quint16 tag, const QByteArray& text) {
    return {tag, 2, quint32(text.size() + 1), text + '\0'};
}
ExifTag rational(quint16 tag, quint32 numerator, quint32 denominator) {
    return {tag, 5, 1, le32(numerator) + le32(denominator)};
}

QByteArray tiffBlock(std::vector<ExifTag> ifd0, const QByteArray& taken, const QByteArray& digitized) {
    const std::vector<ExifTag> exif = {ascii(0x9003, taken), ascii(0x9004, digitized)};
    ifd0.push_back({0x8769, 4, 1, le32(0)});
    const quint32 exifAt = 8 + quint32(ifd(ifd0, 8).size());
    ifd0.back().value = le32(exifAt);
    return QByteArray("II") + le16(42) + le32(8) + ifd(ifd0, 8) + ifd(exif, exifAt);
}

QByteArray jpeg(int width, int height, const QByteArray& tiff) {
    const auto picture = platform::Picture::canvas(width, height, platform::Rgb{40, 120, 200});
    const QByteArray coded =
        picture ? platform::encodeJpeg(*picture, {}).value_or(QByteArray()) : QByteArray();
    if (tiff.isEmpty())
        return coded;
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const quint32 length = quint32(payload.size() + 2);
    QByteArray segment("\xFF\xE1");
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 255)).append(payload);
    return coded.left(2) + segment + coded.mid(2);
}

} // namespace testing_support
