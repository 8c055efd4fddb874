#include "platform/PhotoMetadata.h"

#include "platform/JpegSegments.h"

#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <optional>

// libexiv2 0.27 hands its image data sources over in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <exiv2/exiv2.hpp>

namespace platform {

QString metadataBlockName(MetadataBlock block) {
    switch (block) {
    case MetadataBlock::Exif:
        return QStringLiteral("EXIF");
    case MetadataBlock::IccProfile:
        return QStringLiteral("ICC");
    case MetadataBlock::Iptc:
        return QStringLiteral("IPTC");
    case MetadataBlock::Xmp:
        return QStringLiteral("XMP");
    }
    return {};
}

namespace {

constexpr MetadataBlock kAllBlocks[] = {MetadataBlock::Exif, MetadataBlock::IccProfile, MetadataBlock::Iptc,
                                        MetadataBlock::Xmp};

// A set of blocks.
class Blocks {
public:
    void add(MetadataBlock b) { m_bits |= bit(b); }
    void remove(MetadataBlock b) { m_bits &= ~bit(b); }
    bool has(MetadataBlock b) const { return (m_bits & bit(b)) != 0; }
    bool empty() const { return m_bits == 0; }

private:
    static unsigned bit(MetadataBlock b) { return 1u << static_cast<unsigned>(b); }
    unsigned m_bits = 0;
};

const QByteArray kExifHeader("Exif\0\0", 6);
const QByteArray kXmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);
// The segments that carry the part of an XMP packet too big for one segment; the main packet names
// them by the digest of that part.
const QByteArray kExtendedXmpHeader("http://ns.adobe.com/xmp/extension/\0", 35);
const QByteArray kIccHeader("ICC_PROFILE\0", 12);
const QByteArray kPhotoshopHeader("Photoshop 3.0\0", 14);
const QByteArray kIptcResource("8BIM\x04\x04", 6);
// An ICC segment's content after its header, sequence number and count.
constexpr qsizetype kIccChunkBytes = 65535 - 2 - 14;

QByteArray payloadOf(const QByteArray& file, const JpegSegmentAt& s) {
    return s.length < 2 ? QByteArray() : file.mid(s.pos + 4, s.length - 2);
}

// The metadata block a header segment belongs to, if any.
std::optional<MetadataBlock> blockOf(int marker, const QByteArray& payload) {
    if (marker == 0xE1 && payload.startsWith(kExifHeader))
        return MetadataBlock::Exif;
    if (marker == 0xE1 && payload.startsWith(kXmpHeader))
        return MetadataBlock::Xmp;
    if (marker == 0xE2 && payload.startsWith(kIccHeader))
        return MetadataBlock::IccProfile;
    if (marker == 0xED && payload.startsWith(kPhotoshopHeader) && payload.contains(kIptcResource))
        return MetadataBlock::Iptc;
    return std::nullopt;
}

// The header segments before the picture data (a whole file's, or those of a header alone), in order.
template <typename Visit> void forEachHeaderSegment(const QByteArray& file, Visit visit) {
    walkJpegSegments(file, [&](const JpegSegmentAt& s) {
        if (s.marker == 0xDA)
            return false;
        visit(s, payloadOf(file, s));
        return true;
    });
}

Blocks blocksIn(const QByteArray& file) {
    Blocks held;
    forEachHeaderSegment(file, [&held](const JpegSegmentAt& s, const QByteArray& payload) {
        if (const auto block = blockOf(s.marker, payload))
            held.add(*block);
    });
    return held;
}

// The colour profile put together from its segments (each says its place and how many there are);
// empty when they do not make one whole profile.
QByteArray iccProfileOf(const QByteArray& file) {
    std::map<int, QByteArray> chunks;
    int count = -1;
    bool whole = true;
    forEachHeaderSegment(file, [&](const JpegSegmentAt& s, const QByteArray& payload) {
        if (blockOf(s.marker, payload) != MetadataBlock::IccProfile)
            return;
        if (payload.size() < 14) {
            whole = false;
            return;
        }
        const int sequence = static_cast<unsigned char>(payload[12]);
        const int total = static_cast<unsigned char>(payload[13]);
        if (count >= 0 && total != count)
            whole = false;
        count = total;
        if (!chunks.emplace(sequence, payload.mid(14)).second)
            whole = false;
    });
    if (!whole || count < 1 || static_cast<int>(chunks.size()) != count || chunks.begin()->first != 1 ||
        chunks.rbegin()->first != count)
        return {};
    QByteArray profile;
    for (const auto& [sequence, data] : chunks)
        profile += data;
    return profile;
}

// The header's segments without those of the colour profile, as a file for libexiv2, which takes a
// profile that does not add up for a broken file and would then read none of the other blocks.
QByteArray headerWithoutProfile(const QByteArray& file) {
    QByteArray header("\xFF\xD8", 2);
    forEachHeaderSegment(file, [&](const JpegSegmentAt& s, const QByteArray& payload) {
        if (blockOf(s.marker, payload) != MetadataBlock::IccProfile)
            header += file.mid(s.pos, s.end() - s.pos);
    });
    header.append("\xFF\xD9", 2);
    return header;
}

// jpeg with the profile in APP2 segments before its first segment that is not an application
// segment (its tables); jpeg as it is when the profile needs more segments than can be counted.
QByteArray withProfile(const QByteArray& jpeg, const QByteArray& profile) {
    const qsizetype count = (profile.size() + kIccChunkBytes - 1) / kIccChunkBytes;
    if (count < 1 || count > 255)
        return jpeg;
    qint64 at = -1;
    walkJpegSegments(jpeg, [&at](const JpegSegmentAt& s) {
        if (s.marker >= 0xE0 && s.marker <= 0xEF)
            return true;
        at = s.pos;
        return false;
    });
    if (at < 0)
        return jpeg;
    QByteArray segments;
    for (qsizetype k = 0; k < count; ++k) {
        const QByteArray data = profile.mid(k * kIccChunkBytes, kIccChunkBytes);
        const qsizetype length = 2 + kIccHeader.size() + 2 + data.size();
        segments += QByteArray("\xFF\xE2", 2);
        segments += static_cast<char>(length >> 8);
        segments += static_cast<char>(length & 0xFF);
        segments += kIccHeader;
        segments += static_cast<char>(k + 1);
        segments += static_cast<char>(count);
        segments += data;
    }
    return jpeg.left(at) + segments + jpeg.mid(at);
}

// The extended XMP segments of a file, byte for byte and in their order.
QByteArray extendedXmpSegments(const QByteArray& file) {
    QByteArray segments;
    forEachHeaderSegment(file, [&](const JpegSegmentAt& s, const QByteArray& payload) {
        if (s.marker == 0xE1 && payload.startsWith(kExtendedXmpHeader))
            segments += file.mid(s.pos, s.end() - s.pos);
    });
    return segments;
}

// jpeg with the segments right after its XMP segment; jpeg as it is when it has none.
QByteArray withAfterXmp(const QByteArray& jpeg, const QByteArray& segments) {
    qint64 at = -1;
    forEachHeaderSegment(jpeg, [&at](const JpegSegmentAt& s, const QByteArray& payload) {
        if (at < 0 && blockOf(s.marker, payload) == MetadataBlock::Xmp)
            at = s.end();
    });
    return at < 0 || segments.isEmpty() ? jpeg : jpeg.left(at) + segments + jpeg.mid(at);
}

// libexiv2 reports what it finds odd in a file on the console; a broken block is our caller's
// business (it is named to the user), so its log stays silent.
void silenceLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] { Exiv2::LogMsg::setHandler(nullptr); });
}

// A JPEG file in memory for libexiv2 to read; the bytes are copied only when it writes.
Exiv2::BasicIo::AutoPtr memoryFile(const QByteArray& bytes) {
    return Exiv2::BasicIo::AutoPtr(new Exiv2::MemIo(reinterpret_cast<const Exiv2::byte*>(bytes.constData()),
                                                    static_cast<long>(bytes.size())));
}

// The photo's EXIF fields made to describe the saved picture; empty when nothing but the old
// thumbnail (or nothing at all) was there to keep.
Exiv2::ExifData exifForSavedPicture(const Exiv2::ExifData& photo, int width, int height) {
    Exiv2::ExifData exif = photo;
    Exiv2::ExifThumb(exif).erase();
    if (exif.empty())
        return exif;
    exif["Exif.Image.Orientation"] = std::uint16_t{1};
    exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(width);
    exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(height);
    for (const auto& [key, value] :
         {std::pair{"Exif.Image.ImageWidth", width}, std::pair{"Exif.Image.ImageLength", height}}) {
        const auto found = exif.findKey(Exiv2::ExifKey(key));
        if (found != exif.end())
            *found = static_cast<std::uint32_t>(value);
    }
    return exif;
}

// The photo's XMP properties made to describe the saved picture, as its EXIF fields are; only
// properties the packet has are changed.
Exiv2::XmpData xmpForSavedPicture(const Exiv2::XmpData& photo, int width, int height) {
    Exiv2::XmpData xmp = photo;
    const std::pair<const char*, int> fitted[] = {
        {"Xmp.tiff.Orientation", 1},          {"Xmp.tiff.ImageWidth", width},
        {"Xmp.tiff.ImageLength", height},     {"Xmp.exif.PixelXDimension", width},
        {"Xmp.exif.PixelYDimension", height},
    };
    for (const auto& [key, value] : fitted) {
        const auto found = xmp.findKey(Exiv2::XmpKey(key));
        if (found != xmp.end())
            *found = std::to_string(value);
    }
    return xmp;
}

// What libexiv2 read of the photo, made to fit the saved picture.
struct Metadata {
    Exiv2::ByteOrder byteOrder = Exiv2::invalidByteOrder;
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    bool thumbnailOnly = false; // an EXIF block with nothing but the old preview: nothing to keep
};

std::optional<Metadata> readMetadata(const QByteArray& source, int width, int height) {
    try {
        const QByteArray header = headerWithoutProfile(source);
        Exiv2::JpegImage photo(memoryFile(header), false);
        photo.readMetadata();
        Metadata m;
        m.byteOrder = photo.byteOrder();
        m.exif = exifForSavedPicture(photo.exifData(), width, height);
        m.thumbnailOnly = m.exif.empty() && !photo.exifData().empty();
        m.iptc = photo.iptcData();
        m.xmp = xmpForSavedPicture(photo.xmpData(), width, height);
        return m;
    } catch (const Exiv2::AnyError&) {
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// jpeg with the chosen blocks of m written by libexiv2; empty when that fails.
QByteArray writtenWith(const QByteArray& jpeg, const Metadata& m, const Blocks& chosen) {
    try {
        Exiv2::JpegImage saved(memoryFile(jpeg), false);
        if (m.byteOrder != Exiv2::invalidByteOrder)
            saved.setByteOrder(m.byteOrder);
        if (chosen.has(MetadataBlock::Exif))
            saved.setExifData(m.exif);
        if (chosen.has(MetadataBlock::Iptc))
            saved.setIptcData(m.iptc);
        if (chosen.has(MetadataBlock::Xmp))
            saved.setXmpData(m.xmp);
        saved.writeMetadata();
        Exiv2::BasicIo& io = saved.io();
        if (io.open() != 0)
            return {};
        const Exiv2::DataBuf bytes = io.read(io.size());
        io.close();
        // A file no longer than the picture alone has lost something on the way.
        if (bytes.pData_ == nullptr || bytes.size_ <= jpeg.size())
            return {};
        return QByteArray(reinterpret_cast<const char*>(bytes.pData_), static_cast<qsizetype>(bytes.size_));
    } catch (const Exiv2::AnyError&) {
    } catch (const std::exception&) {
    }
    return {};
}

// jpeg with what libexiv2 can write of m: all chosen blocks at once, else each that can be
// written on its own.
QByteArray withLibraryBlocks(const QByteArray& jpeg, const Metadata& m, const Blocks& chosen) {
    if (chosen.empty())
        return jpeg;
    const QByteArray all = writtenWith(jpeg, m, chosen);
    if (!all.isEmpty())
        return all;
    QByteArray result = jpeg;
    for (const MetadataBlock block : {MetadataBlock::Exif, MetadataBlock::Iptc, MetadataBlock::Xmp}) {
        if (!chosen.has(block))
            continue;
        Blocks one;
        one.add(block);
        const QByteArray with = writtenWith(result, m, one);
        if (!with.isEmpty())
            result = with;
    }
    return result;
}

} // namespace

PictureWithMetadata jpegWithMetadataOf(const QByteArray& source, const QByteArray& jpeg, int width,
                                       int height) {
    PictureWithMetadata result{jpeg, {}};
    if (jpeg.isEmpty() || width <= 0 || height <= 0)
        return result;
    Blocks wanted = blocksIn(source);
    silenceLibraryLog();

    Blocks chosen;
    if (const std::optional<Metadata> m = readMetadata(source, width, height)) {
        if (m->thumbnailOnly)
            wanted.remove(MetadataBlock::Exif);
        if (wanted.has(MetadataBlock::Exif) && !m->exif.empty())
            chosen.add(MetadataBlock::Exif);
        if (wanted.has(MetadataBlock::Iptc) && !m->iptc.empty())
            chosen.add(MetadataBlock::Iptc);
        if (wanted.has(MetadataBlock::Xmp) && !m->xmp.empty())
            chosen.add(MetadataBlock::Xmp);
        result.jpeg = withLibraryBlocks(jpeg, *m, chosen);
        // libexiv2 writes the main packet alone; the part of it kept in further segments goes
        // along unchanged, so the main packet's digest of it still holds.
        if (chosen.has(MetadataBlock::Xmp))
            result.jpeg = withAfterXmp(result.jpeg, extendedXmpSegments(source));
    }
    if (wanted.has(MetadataBlock::IccProfile)) {
        if (const QByteArray profile = iccProfileOf(source); !profile.isEmpty())
            result.jpeg = withProfile(result.jpeg, profile);
    }

    const Blocks kept = blocksIn(result.jpeg);
    for (const MetadataBlock block : kAllBlocks)
        if (wanted.has(block) && !kept.has(block))
            result.lost.push_back(block);
    return result;
}

} // namespace platform

#pragma GCC diagnostic pop
