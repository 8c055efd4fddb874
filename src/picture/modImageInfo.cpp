#include "picture/modImageInfo.h"

#include "platform/FileBuffer.h"
#include "platform/JpegSegments.h"
#include "platform/Orientation.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

namespace {

// The examined bytes: the file's start, zero-filled up to the full size. Every access goes through
// at(), which answers 0 outside the buffer, so no header value can steer a read past it.
class HeadBuffer {
public:
    explicit HeadBuffer(const QByteArray& head) {
        m_bytes.fill(0);
        const qint64 n = std::min<qint64>(head.size(), clsImgInfo::BufferSize);
        for (qint64 k = 0; k < n; ++k) {
            m_bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(head[k]);
        }
    }

    qint64 at(qint64 pos) const {
        if (pos < 0 || pos >= clsImgInfo::BufferSize) {
            return 0;
        }
        return m_bytes[static_cast<std::size_t>(pos)];
    }

    // Two bytes, low byte first in the argument order.
    qint64 makeWord(qint64 lowPos, qint64 highPos) const { return at(highPos) * 256 + at(lowPos); }

    qint64 bigEndian32(qint64 pos) const {
        return (at(pos) << 24) | (at(pos + 1) << 16) | (at(pos + 2) << 8) | at(pos + 3);
    }

    // Read whole as a signed 32-bit number.
    qint64 littleEndianSigned32(qint64 pos) const {
        const auto raw = static_cast<std::uint32_t>(at(pos) | (at(pos + 1) << 8) | (at(pos + 2) << 16) |
                                                    (at(pos + 3) << 24));
        return static_cast<std::int32_t>(raw);
    }

private:
    std::array<std::uint8_t, clsImgInfo::BufferSize> m_bytes;
};

constexpr qint64 kMaxInt32 = std::numeric_limits<std::int32_t>::max();

bool fitsInt32(qint64 v) {
    return v >= std::numeric_limits<std::int32_t>::min() && v <= kMaxInt32;
}

bool isStartOfFrame(qint64 code) {
    return (code >= 0xC0 && code <= 0xC3) || (code >= 0xC5 && code <= 0xC7) ||
           (code >= 0xC9 && code <= 0xCB) || (code >= 0xCD && code <= 0xCF);
}

// The last position at which the JPEG walk still looks at a marker; the frame header read from there
// ends at +9, inside the buffer.
constexpr qint64 kWalkEnd = 0xFFF5;

// Position of the start-of-frame marker's 0xFF, or -1.
qint64 findStartOfFrame(const HeadBuffer& b) {
    qint64 p = 0;
    while (p < kWalkEnd && !(b.at(p) == 0xFF && b.at(p + 1) == 0xD8 && b.at(p + 2) == 0xFF)) {
        ++p;
    }
    qint64 i = p + 2;
    while (i < kWalkEnd) {
        const qint64 c = b.at(i + 1);
        if (b.at(i) != 0xFF || c == 0xFF) {
            ++i;
        } else if (isStartOfFrame(c)) {
            return i;
        } else {
            // Jump to the segment's last byte; a length of 0 still moves on by one, so the walk ends.
            const qint64 length = b.makeWord(i + 3, i + 2);
            i = i + 1 + length;
        }
    }
    return -1;
}

// Position of the start-of-image marker the walk above starts from, or -1.
qint64 findStartOfImage(const HeadBuffer& b) {
    for (qint64 p = 0; p <= kWalkEnd; ++p)
        if (b.at(p) == 0xFF && b.at(p + 1) == 0xD8 && b.at(p + 2) == 0xFF)
            return p;
    return -1;
}

// The frame header of a JPEG whose header segments reach past the first BufferSize bytes (a full
// Exif block, large colour profiles): found by walking the segments from the start-of-image marker,
// as far as the file goes. Its first ten bytes (marker, length, precision, height, width,
// components), or nothing.
QByteArray frameHeaderByWalk(const platform::ReadAt& read, qint64 size, qint64 start) {
    QByteArray frame;
    platform::walkJpegSegments(read, size, start, [&](const platform::JpegSegmentAt& s) {
        if (!isStartOfFrame(s.marker))
            return true;
        frame = read(s.pos, 10);
        return false;
    });
    return frame.size() == 10 ? frame : QByteArray();
}

} // namespace

bool clsImgInfo::ReadImageInfo(const QByteArray& head) {
    const auto read = [&head](qint64 pos, qint64 count) {
        return pos < 0 || pos >= head.size() ? QByteArray() : head.mid(pos, count);
    };
    return readInfo(head, read, head.size());
}

bool clsImgInfo::readInfo(const QByteArray& head, const platform::ReadAt& read, qint64 size) {
    m_width = 0;
    m_height = 0;
    m_depth = 0;
    m_type = Unknown;
    const HeadBuffer b(head);

    if (b.at(0) == 0x89 && b.at(1) == 'P' && b.at(2) == 'N') {
        const qint64 d = b.at(24);
        qint64 depth = -1;
        switch (b.at(25)) {
        case 0:
            depth = d;
            break;
        case 2:
            depth = 3 * d;
            break;
        case 3:
            depth = 8;
            break;
        case 4:
            depth = 2 * d;
            break;
        case 6:
            depth = 4 * d;
            break;
        default:
            break;
        }
        if (depth >= 0) {
            const qint64 w = b.bigEndian32(16);
            const qint64 h = b.bigEndian32(20);
            if (depth > 255 || w > kMaxInt32 || h > kMaxInt32) {
                return false;
            }
            m_type = Png;
            m_depth = static_cast<int>(depth);
            m_width = static_cast<int>(w);
            m_height = static_cast<int>(h);
        }
    }
    if (b.at(0) == 'G' && b.at(1) == 'I' && b.at(2) == 'F') {
        m_type = Gif;
        m_width = static_cast<int>(b.makeWord(6, 7));
        m_height = static_cast<int>(b.makeWord(8, 9));
        m_depth = static_cast<int>((b.at(10) & 7) + 1);
    }
    if (b.at(0) == 'B' && b.at(1) == 'M') {
        // A bitmap stored top-down has a negative height; we report its size.
        const qint64 w = b.littleEndianSigned32(18);
        const qint64 h = b.littleEndianSigned32(22);
        const qint64 absH = h < 0 ? -h : h;
        if (!fitsInt32(absH)) {
            return false;
        }
        m_type = Bmp;
        m_width = static_cast<int>(w);
        m_height = static_cast<int>(absH);
        m_depth = static_cast<int>(b.at(28));
    }
    if (m_type != Unknown) {
        return true;
    }

    // The frame header's ten bytes, from the first bytes or, when it is not among them, from the
    // segments walked through the whole file.
    QByteArray frame;
    if (const qint64 i = findStartOfFrame(b); i >= 0) {
        for (qint64 k = 0; k < 10; ++k) {
            frame.append(static_cast<char>(b.at(i + k)));
        }
    } else if (const qint64 start = findStartOfImage(b); start >= 0) {
        frame = frameHeaderByWalk(read, size, start);
    }
    if (frame.isEmpty()) {
        return true;
    }
    const auto at = [&frame](int k) { return static_cast<qint64>(static_cast<std::uint8_t>(frame[k])); };
    const qint64 depth = at(9) * 8;
    if (depth > 255) {
        return false;
    }
    m_type = Jpeg;
    m_height = static_cast<int>(at(5) * 256 + at(6));
    m_width = static_cast<int>(at(7) * 256 + at(8));
    m_depth = static_cast<int>(depth);
    // The size of the picture as it is shown and built: upright by the file's Exif orientation.
    if (platform::swapsSides(platform::jpegOrientation(head)))
        std::swap(m_width, m_height);
    return true;
}

bool clsImgInfo::ReadImageInfo(const QString& fileName) {
    m_width = 0;
    m_height = 0;
    m_depth = 0;
    m_type = Unknown;
    // Only plain files: a folder cannot be read as a picture, and opening a pipe or a device could
    // wait for ever.
    std::error_code ec;
    if (fileName.isEmpty() || !std::filesystem::is_regular_file(
                                  std::filesystem::path(QFile::encodeName(fileName).toStdString()), ec)) {
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The frame header is looked for in the first BufferSize bytes; the orientation in as many as
    // the picture loader looks at.
    const qint64 wanted = std::max(BufferSize, platform::kOrientationHeadBytes);
    // Read straight into memory kept for the next file: fresh memory of this size costs a page
    // fault per page on every picture looked at, which takes longer than the reading.
    thread_local QByteArray head;
    if (!platform::readFileHead(file, wanted, head)) {
        return false;
    }
    const auto read = [&file](qint64 pos, qint64 count) {
        return file.seek(pos) ? file.read(count) : QByteArray();
    };
    return readInfo(head, read, file.size());
}

namespace modImageInfo {

QString TypeName(int imageType) {
    switch (imageType) {
    case clsImgInfo::Gif:
        return QStringLiteral("GIF");
    case clsImgInfo::Jpeg:
        return QStringLiteral("JPG");
    case clsImgInfo::Png:
        return QStringLiteral("PNG");
    case clsImgInfo::Bmp:
        return QStringLiteral("BMP");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

bool GetImageInfo(const QString& fileName, QString& typeName, int& width, int& height, int& depth) {
    clsImgInfo info;
    if (!info.ReadImageInfo(fileName)) {
        return false;
    }
    width = info.Width();
    height = info.Height();
    depth = info.Depth();
    typeName = TypeName(info.ImageType());
    return true;
}

} // namespace modImageInfo
