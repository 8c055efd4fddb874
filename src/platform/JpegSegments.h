#pragma once
// The segment walk of a JPEG file's header: from the start-of-image marker, segment by segment, to
// the first scan. The one walker for every reader that looks for a segment (the frame header, the
// metadata blocks) without decoding; every length comes from the file, so every step is checked
// against the bytes there are.
#include <QByteArray>

#include <functional>

class QIODevice;

namespace platform {

struct JpegSegmentAt {
    int marker = 0;    // the byte after 0xFF: 0xC0 for a baseline frame header, 0xE1 for APP1
    qint64 pos = 0;    // where its 0xFF lies
    qint64 length = 0; // its length field (the bytes after the marker, the field included); 0 for
                       // markers without one (start of image, restart markers)
    qint64 end() const { return pos + 2 + length; }
};

// A source of the file's bytes: count bytes at pos, fewer (or none) where the file ends or cannot be
// read.
using ReadAt = std::function<QByteArray(qint64 pos, qint64 count)>;

// Walks the segments that follow the start-of-image marker at start (bytes FF D8) in a file of size
// bytes, calling visit for each in order; the walk ends after the first start-of-scan (which is
// visited: its pos is where the picture data's header begins), at the end-of-image marker, where the
// bytes do not hold a segment (no 0xFF where one must begin, a length below 2, a segment that runs
// past size), or when visit returns false. Fill bytes (0xFF 0xFF) are skipped. Returns true when
// the walk reached a start-of-scan.
bool walkJpegSegments(const ReadAt& read, qint64 size, qint64 start,
                      const std::function<bool(const JpegSegmentAt&)>& visit);

// The same over bytes in memory, from a start-of-image marker at their start.
bool walkJpegSegments(const QByteArray& bytes, const std::function<bool(const JpegSegmentAt&)>& visit);

// A JPEG file's header as a file of its own: the bytes from its start-of-image marker up to its first
// scan (every metadata block, the tables and the frame header), closed by an end-of-image marker.
// This is what metadata readers need of a photo, without its picture data. Empty when bytes is no
// JPEG whose segments lead to a scan.
QByteArray jpegHeaderFile(const QByteArray& bytes);
// The same from an open file, read from its present position, which is left as it was.
QByteArray jpegHeaderFile(QIODevice& file);

} // namespace platform
