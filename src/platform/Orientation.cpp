#include "platform/Orientation.h"

#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace platform {

namespace {

constexpr int kTagOrientation = 0x0112;
constexpr int kTypeShort = 3;

// Bounds-checked reads of a byte range: every position is checked against the range's end, with
// positions in 64 bits, so no offset or count from the file can point outside it.
class Bytes {
public:
    Bytes(const QByteArray& bytes, qint64 begin, qint64 end) : m_bytes(bytes), m_begin(begin), m_end(end) {}

    qint64 size() const { return m_end - m_begin; }
    bool has(qint64 pos, qint64 count) const { return pos >= 0 && count >= 0 && pos <= size() - count; }
    int at(qint64 pos) const { return static_cast<unsigned char>(m_bytes[m_begin + pos]); }
    bool startsWith(qint64 pos, const char* text, qint64 count) const {
        return has(pos, count) && std::memcmp(m_bytes.constData() + m_begin + pos, text, count) == 0;
    }
    // Callers check has() first.
    quint32 number16(qint64 pos, bool intel) const {
        return intel ? at(pos) | at(pos + 1) << 8 : at(pos) << 8 | at(pos + 1);
    }
    quint32 number32(qint64 pos, bool intel) const {
        return intel ? number16(pos, true) | number16(pos + 2, true) << 16
                     : number16(pos, false) << 16 | number16(pos + 2, false);
    }

private:
    const QByteArray& m_bytes;
    qint64 m_begin;
    qint64 m_end;
};

// The orientation field of IFD0 of a TIFF block, or 1.
int tiffOrientation(const Bytes& tiff) {
    if (!tiff.has(0, 8))
        return 1;
    bool intel = false;
    if (tiff.startsWith(0, "II", 2))
        intel = true;
    else if (!tiff.startsWith(0, "MM", 2))
        return 1;
    if (tiff.number16(2, intel) != 42)
        return 1;
    const qint64 ifd = tiff.number32(4, intel);
    if (!tiff.has(ifd, 2))
        return 1;
    const qint64 entries = tiff.number16(ifd, intel);
    for (qint64 j = 0; j < entries; ++j) {
        const qint64 entry = ifd + 2 + 12 * j;
        if (!tiff.has(entry, 12))
            return 1; // the rest of the directory lies past the block's end
        if (tiff.number16(entry, intel) != kTagOrientation)
            continue;
        if (tiff.number16(entry + 2, intel) != kTypeShort || tiff.number32(entry + 4, intel) != 1)
            return 1;
        const quint32 value = tiff.number16(entry + 8, intel);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

void swapPixels(std::uint8_t* a, std::uint8_t* b) {
    std::swap(a[0], b[0]);
    std::swap(a[1], b[1]);
    std::swap(a[2], b[2]);
}

void mirrorRow(std::uint8_t* row, int width) {
    for (int x = 0, y = width - 1; x < y; ++x, --y)
        swapPixels(row + 3 * x, row + 3 * y);
}

// Orientations 2 to 4 in the picture's own memory.
void turnInPlace(Picture& p, int orientation) {
    const int w = p.width();
    const int h = p.height();
    if (orientation == 2) {
        for (int y = 0; y < h; ++y)
            mirrorRow(p.rowFromTop(y), w);
        return;
    }
    // 3 (half round) and 4 (top-bottom): rows change places, and for 3 each is mirrored too; 4
    // moves each row whole, padding included.
    const bool mirror = orientation == 3;
    const std::ptrdiff_t rowBytes = mirror ? 3 * static_cast<std::ptrdiff_t>(w) : p.bytesPerLine();
    for (int top = 0, bottom = h - 1; top <= bottom; ++top, --bottom) {
        std::uint8_t* a = p.rowFromTop(top);
        std::uint8_t* b = p.rowFromTop(bottom);
        if (top == bottom) {
            if (mirror)
                mirrorRow(a, w);
            break;
        }
        if (mirror) {
            for (int x = 0; x < w; ++x)
                swapPixels(a + 3 * x, b + 3 * (w - 1 - x));
        } else {
            std::swap_ranges(a, a + rowBytes, b);
        }
    }
}

// The turned picture of a large photo is memory fresh from the system, and the turn writes all of
// it: in pages of 4 KiB, the faults of a 6000 x 4000 picture's 72 MB take several times as long as
// the turn itself. Asked for large pages, the system fills it in a few dozen faults. Only for
// pictures that the allocator always maps for themselves (its mapping threshold never passes
// 32 MiB), so that no part of its shared heap changes its kind of page.
void askForLargePages(Picture& p) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    constexpr std::size_t kWorthIt = std::size_t{32} << 20;
    const std::size_t bytes =
        static_cast<std::size_t>(p.bytesPerLine()) * static_cast<std::size_t>(p.height());
    if (bytes < kWorthIt)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(p.rowFromBottom(0));
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)p;
#endif
}

// Orientations 5 to 8 into a new picture of the exchanged size, upright rows [firstRow, endRow).
// Upright row Y comes from stored column Y (5, 6) or W - 1 - Y (7, 8); upright column X from stored
// row X (5, 8) or H - 1 - X (6, 7), rows counted from the top. Worked in tiles, so that the stored
// rows a tile reads stay in the cache.
void turnAcross(const Picture& stored, Picture& turned, int orientation, int firstRow, int endRow) {
    constexpr int kTile = 64;
    const int w = stored.width();
    const int h = stored.height();
    const bool columnFromEnd = orientation == 7 || orientation == 8;
    const bool rowFromEnd = orientation == 6 || orientation == 7;
    // Stored rows from the top lie at falling addresses (the buffer is bottom-up).
    const std::ptrdiff_t rowStep = rowFromEnd ? stored.bytesPerLine() : -stored.bytesPerLine();
    const int used = 3 * turned.width();
    const int padding = turned.bytesPerLine() - used;
    for (int y0 = firstRow; y0 < endRow; y0 += kTile) {
        const int y1 = std::min(endRow, y0 + kTile);
        for (int x0 = 0; x0 < h; x0 += kTile) {
            const int x1 = std::min(h, x0 + kTile);
            for (int y = y0; y < y1; ++y) {
                const int column = columnFromEnd ? w - 1 - y : y;
                const std::uint8_t* from = stored.rowFromTop(rowFromEnd ? h - 1 - x0 : x0) + 3 * column;
                std::uint8_t* to = turned.rowFromTop(y) + 3 * x0;
                for (int x = x0; x < x1; ++x, from += rowStep, to += 3) {
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                }
            }
        }
        // Padding bytes are 0, as in a picture the tools turn.
        if (padding > 0)
            for (int y = y0; y < y1; ++y)
                std::memset(turned.rowFromTop(y) + used, 0, padding);
    }
}

// A photo's turn is shared out in bands of upright rows over a few threads (each writes its own
// rows and only reads the stored picture); a small picture is turned on the calling thread.
void turnAcross(const Picture& stored, Picture& turned, int orientation) {
    constexpr long long kPixelsPerThread = 2'000'000;
    const int rows = turned.height();
    const long long pixels = static_cast<long long>(rows) * turned.width();
    const int threads = static_cast<int>(std::clamp<long long>(
        std::min<long long>(pixels / kPixelsPerThread, std::thread::hardware_concurrency()), 1, 4));
    std::vector<std::thread> helpers;
    const auto band = [&](int k) { return static_cast<int>(static_cast<long long>(rows) * k / threads); };
    try {
        for (int k = 1; k < threads; ++k)
            helpers.emplace_back([&, k] { turnAcross(stored, turned, orientation, band(k), band(k + 1)); });
    } catch (const std::system_error&) {
        // No thread to be had: the bands not handed out are turned here.
        const int handedOut = static_cast<int>(helpers.size());
        turnAcross(stored, turned, orientation, band(handedOut + 1), rows);
    }
    turnAcross(stored, turned, orientation, 0, band(1));
    for (std::thread& t : helpers)
        t.join();
}

} // namespace

int jpegOrientation(const QByteArray& head) {
    const Bytes b(head, 0, std::min<qint64>(head.size(), kOrientationHeadBytes));
    if (!b.has(0, 2) || b.at(0) != 0xFF || b.at(1) != 0xD8)
        return 1;
    qint64 p = 2;
    while (b.has(p, 2)) {
        if (b.at(p) != 0xFF)
            return 1; // not a segment where one must begin
        const int marker = b.at(p + 1);
        if (marker == 0xFF) {
            ++p; // fill byte
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            return 1; // picture data or the end, and no Exif segment before it
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            p += 2; // markers without a length
            continue;
        }
        if (!b.has(p + 2, 2))
            return 1;
        const qint64 length = b.number16(p + 2, false);
        if (length < 2)
            return 1;
        if (marker == 0xE1 && b.startsWith(p + 4, "Exif\0\0", 6)) {
            // The TIFF block is the segment's content after its six-byte header, cut where the
            // segment or the bytes at hand end.
            const qint64 begin = p + 10;
            const qint64 end = std::min(p + 2 + length, b.size());
            return begin <= end ? tiffOrientation(Bytes(head, begin, end)) : 1;
        }
        p += 2 + length;
    }
    return 1;
}

int jpegOrientation(QIODevice& file) {
    return jpegOrientation(file.peek(kOrientationHeadBytes));
}

bool swapsSides(int orientation) {
    return orientation >= 5 && orientation <= 8;
}

PictureSize uprightSize(PictureSize stored, int orientation) {
    return swapsSides(orientation) ? PictureSize{stored.height, stored.width} : stored;
}

TargetSize storedTarget(const TargetSize& target, int orientation) {
    if (!swapsSides(orientation))
        return target;
    return [target, orientation](PictureSize stored) -> std::optional<PictureSize> {
        const std::optional<PictureSize> wanted = target(uprightSize(stored, orientation));
        if (!wanted)
            return std::nullopt;
        return uprightSize(*wanted, orientation);
    };
}

bool turn(Picture& picture, int orientation, QString* error) {
    if (picture.isNull() || orientation < 2 || orientation > 8)
        return true;
    if (!swapsSides(orientation)) {
        turnInPlace(picture, orientation);
        return true;
    }
    std::optional<Picture> turned = Picture::create(picture.height(), picture.width(), error);
    if (!turned)
        return false;
    askForLargePages(*turned);
    turnAcross(picture, *turned, orientation);
    picture = std::move(*turned);
    return true;
}

std::optional<Picture> upright(Picture&& stored, int orientation, QString* error) {
    Picture p = std::move(stored);
    if (!turn(p, orientation, error))
        return std::nullopt;
    return p;
}

} // namespace platform
