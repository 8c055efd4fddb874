// A photo's metadata carried into a new picture's JPEG file: the photo's segment walk, its EXIF,
// IPTC and XMP blocks read and written again, its colour profile put together and split again.
// Whatever the photo holds, the result is the new picture, whole.
#include "FuzzInput.h"
#include "platform/JpegCoder.h"
#include "platform/PhotoMetadata.h"
#include "platform/RgbPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QByteArray picture = [] {
        const auto canvas = platform::Picture::canvas(16, 8, platform::Rgb{200, 100, 50});
        return platform::encodeJpeg(*canvas, {}).value_or(QByteArray());
    }();
    const QByteArray photo(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray saved = platform::jpegWithMetadataOf(photo, picture, 16, 8).jpeg;
    if (saved == picture)
        return 0;
    const auto decoded = platform::decodeJpeg(saved);
    if (!decoded || decoded->width() != 16 || decoded->height() != 8)
        std::abort(); // the metadata broke the picture
    return 0;
}
