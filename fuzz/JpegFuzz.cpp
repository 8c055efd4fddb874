// The JPEG decode path: header reads, the orientation, the whole decode turned upright and the scaled
// decodes.
#include "FuzzInput.h"
#include "platform/BlockMemory.h"
#include "platform/JpegCoder.h"
#include "platform/Orientation.h"

#include <utility>

namespace {
// Larger pictures are sound input but only slow the search down.
constexpr long long kMaxFuzzPixels = 4'000'000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    platform::jpegWholePictureBytes(bytes);
    const int orientation = platform::jpegOrientation(bytes);
    const auto stated = platform::readJpegSize(bytes);
    if (!stated || static_cast<long long>(stated->width) * stated->height > kMaxFuzzPixels)
        return 0;
    if (auto decoded = platform::decodeJpeg(bytes))
        platform::upright(std::move(*decoded), orientation);
    const auto half = [](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
        return platform::PictureSize{decoded.width / 2 + 1, decoded.height / 2 + 1};
    };
    const auto tiny = [](platform::PictureSize) -> std::optional<platform::PictureSize> {
        return platform::PictureSize{3, 2};
    };
    platform::decodeJpegScaled(bytes, half);
    // The second decode takes the block the first one gave back, holding its coefficients.
    platform::BlockPool pool(std::size_t{256} << 20);
    platform::decodeJpegScaled(bytes, tiny, nullptr, &pool);
    platform::decodeJpegScaledTwice(bytes, tiny, half, nullptr, &pool);
    return 0;
}
