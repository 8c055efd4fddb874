/*
 * Builds tiny JPEG files and TIFF blocks in memory, field by field, so a test knows exactly which
 * tags they hold. A TIFF block goes from the number helpers through ifd into tiffBlock, or is
 * written flat by orientationBlock, and withExifSegment splices it into an encoded picture.
 * cornerMarked and cornerMarksOf work as a pair: one paints colours into the corners, the other
 * recognises them after coding or turning.
 */
#include "support/ExifJpeg.h"

#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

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
QByteArray be16(quint32 v) {
    QByteArray out;
    out.append(static_cast<char>((v >> 8) & 255)).append(static_cast<char>(v & 255));
    return out;
}
QByteArray be32(quint32 v) {
    return be16(v >> 16) + be16(v & 0xFFFF);
}

// One IFD at offset `at` of the TIFF block: its entries, then the values that do not fit them.
QByteArray ifd(const std::vector<ExifTag>& tags, quint32 at) {
    // Offsets count from the start of the TIFF block: two tags at 8 put the data at 8 + 2 + 24 + 4
    // = 38.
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
            // TIFF wants values at even offsets, so an odd length gets a padding byte.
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
    // The pointer's value is not known yet, but its four bytes sit inside the entry, so the IFD
    // measured with 0 already has its final size.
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
    return withExifSegment(coded, tiff);
}

QByteArray withExifSegment(const QByteArray& jpeg, const QByteArray& tiff) {
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker, and has 16 bits, so the TIFF block
    // may hold at most 65527 bytes.
    const quint32 length = quint32(payload.size() + 2);
    QByteArray segment("\xFF\xE1");
    segment.append(static_cast<char>(length >> 8)).append(static_cast<char>(length & 255)).append(payload);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray orientationBlock(quint32 value, bool intel, quint16 type, quint32 count) {
    const auto n16 = intel ? le16 : be16;
    const auto n32 = intel ? le32 : be32;
    // A 16-bit value fills the first half of the field: 6 in Motorola order is 00 06 00 00, as a
    // 32-bit value 00 00 00 06.
    const QByteArray field = type == 4 ? n32(value) : n16(value) + n16(0);
    return QByteArray(intel ? "II" : "MM") + n16(42) + n32(8) + n16(1) + n16(0x0112) + n16(type) +
           n32(count) + field + n32(0);
}

platform::Picture cornerMarked(int width, int height) {
    auto picture = platform::Picture::canvas(width, height, platform::Rgb{128, 128, 128});
    const int mw = std::max(1, width / 3);
    const int mh = std::max(1, height / 3);
    for (int y = 0; y < mh; ++y)
        for (int x = 0; x < mw; ++x) {
            picture->setPixel(x, y, kCornerMarks[0]);
            picture->setPixel(width - 1 - x, y, kCornerMarks[1]);
            picture->setPixel(x, height - 1 - y, kCornerMarks[2]);
            picture->setPixel(width - 1 - x, height - 1 - y, kCornerMarks[3]);
        }
    return std::move(*picture);
}

std::array<int, 4> cornerMarksOf(const platform::Picture& picture) {
    const int w = picture.width();
    const int h = picture.height();
    // A tenth inside lies well within a mark, which takes a third of the side: at width 30, pixel
    // 3 of a mark covering 0 to 9.
    const int dx = std::max(0, w / 10);
    const int dy = std::max(0, h / 10);
    const std::array<std::pair<int, int>, 4> at = {
        {{dx, dy}, {w - 1 - dx, dy}, {dx, h - 1 - dy}, {w - 1 - dx, h - 1 - dy}}};
    std::array<int, 4> found{};
    for (std::size_t c = 0; c < 4; ++c) {
        const platform::Rgb p = picture.pixel(at[c].first, at[c].second);
        found[c] = -1;
        for (std::size_t m = 0; m < kCornerMarks.size(); ++m) {
            const platform::Rgb k = kCornerMarks[m];
            // Coding shifts colours a little. Two marks differ by at least 210 in some channel, so
            // at most one can match, and the grey 128 matches none.
            if (std::abs(p.r - k.r) < 50 && std::abs(p.g - k.g) < 50 && std::abs(p.b - k.b) < 50)
                found[c] = static_cast<int>(m);
        }
    }
    return found;
}

} // namespace testing_support
