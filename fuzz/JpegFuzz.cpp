// The JPEG decode path: header reads, the whole decode and the scaled decodes.
#include "FuzzInput.h"
#include "platform/JpegCoder.h"

namespace {
// Larger pictures are sound input but only slow the search down.
constexpr long long kMaxFuzzPixels = 4'000'000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::jpegWholePictureBytes(bytes);
    const auto stated = platform::readJpegSize(bytes);
    if (!stated || static_cast<long long>(stated->width) * stated->height > kMaxFuzzPixels)
        return 0;
    platform::decodeJpeg(bytes);
    const auto half = [](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
        return platform::PictureSize{decoded.width / 2 + 1, decoded.height / 2 + 1};
    };
    const auto tiny = [](platform::PictureSize) -> std::optional<platform::PictureSize> {
        return platform::PictureSize{3, 2};
    };
    platform::decodeJpegScaled(bytes, half);
    platform::decodeJpegScaledTwice(bytes, tiny, half);
    return 0;
}
