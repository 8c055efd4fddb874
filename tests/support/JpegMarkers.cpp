/*
 * Walks a JPEG header from marker to marker by the length fields, without decoding the picture.
 * quantTables filters what jpegSegments returns, so a file that jpegSegments rejects has no
 * tables.
 */
#include "support/JpegMarkers.h"

namespace testing_support {

std::vector<JpegSegment> jpegSegments(const QByteArray& file) {
    std::vector<JpegSegment> segments;
    // char may be signed, and 0xFF would then compare as -1.
    auto byte = [&file](qsizetype i) { return static_cast<unsigned char>(file[i]); };
    if (file.size() < 2 || byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    segments.push_back({0xD8, {}});
    qsizetype pos = 2;
    while (pos + 4 <= file.size()) {
        if (byte(pos) != 0xFF)
            return {};
        const int marker = byte(pos + 1);
        // The length counts its own two bytes: 67 means 65 bytes of payload and a step of 69.
        const int length = byte(pos + 2) << 8 | byte(pos + 3);
        if (length < 2 || pos + 2 + length > file.size())
            return {};
        segments.push_back({marker, file.mid(pos + 4, length - 2)});
        // Coded picture data follows the scan header and has no length to step by.
        if (marker == 0xDA)
            break;
        pos += 2 + length;
    }
    return segments;
}

std::vector<std::array<int, 64>> quantTables(const QByteArray& file) {
    std::vector<std::array<int, 64>> tables;
    for (const JpegSegment& s : jpegSegments(file)) {
        if (s.marker != 0xDB)
            continue;
        qsizetype pos = 0;
        while (pos < s.payload.size()) {
            const int info = static_cast<unsigned char>(s.payload[pos++]);
            const int number = info & 0x0F;
            const bool wide = (info >> 4) != 0;
            // One segment can hold several tables; numbers that were skipped stay as zeros.
            if (static_cast<int>(tables.size()) <= number)
                tables.resize(number + 1);
            for (int k = 0; k < 64 && pos < s.payload.size(); ++k) {
                int v = static_cast<unsigned char>(s.payload[pos++]);
                if (wide && pos < s.payload.size())
                    v = v << 8 | static_cast<unsigned char>(s.payload[pos++]);
                tables[number][k] = v;
            }
        }
    }
    return tables;
}

} // namespace testing_support
