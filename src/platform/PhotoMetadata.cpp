#include "platform/PhotoMetadata.h"

#include <cstdint>
#include <exception>
#include <mutex>

// libexiv2 0.27 hands its image data sources over in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <exiv2/exiv2.hpp>

namespace platform {
namespace {

// libexiv2 reports what it finds odd in a file on the console; a broken block is our caller's
// business (it saves without it), so its log stays silent.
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

QByteArray withExif(const QByteArray& source, const QByteArray& jpeg, int width, int height) {
    Exiv2::JpegImage photo(memoryFile(source), false);
    photo.readMetadata();
    const Exiv2::ExifData exif = exifForSavedPicture(photo.exifData(), width, height);
    if (exif.empty())
        return jpeg;

    Exiv2::JpegImage saved(memoryFile(jpeg), false);
    saved.setByteOrder(photo.byteOrder());
    saved.setExifData(exif);
    saved.writeMetadata();

    Exiv2::BasicIo& io = saved.io();
    if (io.open() != 0)
        return jpeg;
    const Exiv2::DataBuf bytes = io.read(io.size());
    io.close();
    // A file no longer than the picture alone has lost something on the way.
    if (bytes.pData_ == nullptr || bytes.size_ <= jpeg.size())
        return jpeg;
    return QByteArray(reinterpret_cast<const char*>(bytes.pData_), static_cast<qsizetype>(bytes.size_));
}

} // namespace

QByteArray jpegWithExifOf(const QByteArray& source, const QByteArray& jpeg, int width, int height) {
    if (source.isEmpty() || jpeg.isEmpty() || width <= 0 || height <= 0)
        return jpeg;
    silenceLibraryLog();
    // libexiv2 throws on many a broken block; whatever goes wrong, the picture is saved without it.
    try {
        return withExif(source, jpeg, width, height);
    } catch (const Exiv2::AnyError&) {
    } catch (const std::exception&) {
    }
    return jpeg;
}

} // namespace platform

#pragma GCC diagnostic pop
