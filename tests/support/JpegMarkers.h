#pragma once
// Reading the header segments of a JPEG file in tests, to check the form of what the coder writes.
#include <QByteArray>

#include <array>
#include <vector>

namespace testing_support {

struct JpegSegment {
    int marker = 0;     // the byte after 0xFF, e.g. 0xC0 for a baseline frame header
    QByteArray payload; // the segment's bytes after its length field
};

// The segments from the start of the file up to and including the first start-of-scan. The first
// entry is the start-of-image marker with an empty payload. Empty when the file does not start
// with a start-of-image marker or a segment runs past the end.
std::vector<JpegSegment> jpegSegments(const QByteArray& file);

// Every quantisation table of the file, by table number, in the file's (zigzag) order.
std::vector<std::array<int, 64>> quantTables(const QByteArray& file);

} // namespace testing_support
