/*
 * Steps through a JPEG header marker by marker and cuts that header out as a small file of its
 * own. The walk sees its input only through a read callback, so the in-memory and open-file forms
 * share one loop and differ in the callback they pass. Extraction takes two passes: the walk finds
 * where the scan begins, then the bytes before it are taken and closed with an end marker.
 */
#include "platform/JpegSegments.h"

#include <QIODevice>

namespace platform {

namespace {

// Through unsigned char, since a signed char holding 0xFF would compare as -1.
int byteAt(const QByteArray& bytes, qsizetype k) {
    return static_cast<unsigned char>(bytes[k]);
}

} // namespace

bool walkJpegSegments(const ReadAt& read, qint64 size, qint64 start,
                      const std::function<bool(const JpegSegmentAt&)>& visit) {
    const QByteArray soi = read(start, 2);
    if (soi.size() < 2 || byteAt(soi, 0) != 0xFF || byteAt(soi, 1) != 0xD8)
        return false;
    qint64 p = start + 2;
    while (p <= size - 2) {
        const QByteArray head = read(p, 4);
        if (head.size() < 2 || byteAt(head, 0) != 0xFF)
            return false;
        const int marker = byteAt(head, 1);
        if (marker == 0xFF) {
            // Fill bytes: the run is stepped over in pieces, to its last 0xFF, which begins the marker.
            const QByteArray run = read(p + 1, 4096);
            qsizetype k = 0;
            while (k < run.size() && byteAt(run, k) == 0xFF)
                ++k;
            // The byte at p + 1 was 0xFF a moment ago, so 0 means this read failed; going on would
            // loop forever at the same p. For FF FF FF C0, k is 2 and p lands on the third FF.
            if (k == 0)
                return false;
            p += k;
            continue;
        }
        if (marker == 0xD9)
            return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            if (!visit({marker, p, 0}))
                return false;
            p += 2;
            continue;
        }
        if (head.size() < 4)
            return false;
        const qint64 length = byteAt(head, 2) << 8 | byteAt(head, 3);
        const JpegSegmentAt segment{marker, p, length};
        // The length counts its own two bytes: 00 10 gives 16, so the segment ends at pos + 18.
        // Ending exactly at size is allowed.
        if (length < 2 || segment.end() > size)
            return false;
        if (!visit(segment))
            return false;
        if (marker == 0xDA)
            return true;
        p = segment.end();
    }
    return false;
}

bool walkJpegSegments(const QByteArray& bytes, const std::function<bool(const JpegSegmentAt&)>& visit) {
    const auto read = [&bytes](qint64 pos, qint64 count) {
        return pos < 0 || pos >= bytes.size() ? QByteArray() : bytes.mid(pos, count);
    };
    return walkJpegSegments(read, bytes.size(), 0, visit);
}

namespace {

qint64 scanStart(const ReadAt& read, qint64 size) {
    qint64 scan = -1;
    walkJpegSegments(read, size, 0, [&scan](const JpegSegmentAt& s) {
        if (s.marker == 0xDA)
            scan = s.pos;
        return true;
    });
    return scan;
}

QByteArray closed(QByteArray header) {
    header.append("\xFF\xD9", 2);
    return header;
}

} // namespace

QByteArray jpegHeaderFile(const QByteArray& bytes) {
    const auto read = [&bytes](qint64 pos, qint64 count) {
        return pos < 0 || pos >= bytes.size() ? QByteArray() : bytes.mid(pos, count);
    };
    const qint64 scan = scanStart(read, bytes.size());
    return scan < 0 ? QByteArray() : closed(bytes.left(scan));
}

QByteArray jpegHeaderFile(QIODevice& file) {
    if (file.isSequential())
        return {};
    const qint64 origin = file.pos();
    // Counted from origin, as are all positions the walk uses; the callback adds origin back.
    const qint64 size = file.size() - origin;
    const auto read = [&file, origin](qint64 pos, qint64 count) {
        return file.seek(origin + pos) ? file.read(count) : QByteArray();
    };
    const qint64 scan = scanStart(read, size);
    QByteArray header;
    if (scan >= 0 && file.seek(origin))
        header = file.read(scan);
    file.seek(origin);
    // A short read gives an empty result, not a cut-off header.
    return header.size() == scan && scan >= 0 ? closed(std::move(header)) : QByteArray();
}

} // namespace platform
