/*
 * Copies pixels between QImage and the bottom-up buffer in both directions, swapping the first and
 * third byte of each pixel because one side stores red first and the other blue first. Both loops
 * count rows from the top and leave the flip to rowFromTop.
 */
#include "picture/modGDI.h"

#include <cstring>

namespace modGDI {

int BytesPerLine(int width) {
    // Adding 3 and clearing the two low bits rounds up: width 5 gives 15 + 3 = 18, then 16; width
    // 4 stays at 12.
    return (width * 3 + 3) & ~3;
}

std::uint8_t ClampByte(long long number) {
    if (number < 0)
        return 0;
    if (number > 255)
        return 255;
    return static_cast<std::uint8_t>(number);
}

platform::Picture LoadPictureBits(const QImage& picture) {
    if (picture.isNull())
        return {};
    auto buffer = platform::Picture::create(picture.width(), picture.height());
    if (!buffer)
        return {};
    // Whatever the source format, the loop below can then rely on three bytes per pixel.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull())
        return {};
    const int width = rgb.width();
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* from = rgb.constScanLine(y);
        std::uint8_t* to = buffer->rowFromTop(y);
        for (int x = 0; x < width; ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
        // The padding is never shown, but a buffer should not carry stale memory.
        std::memset(to + width * 3, 0, static_cast<std::size_t>(buffer->bytesPerLine() - width * 3));
    }
    return std::move(*buffer);
}

QImage DrawPictureBits(const platform::Picture& buffer) {
    if (buffer.isNull())
        return {};
    QImage picture(buffer.width(), buffer.height(), QImage::Format_RGB888);
    if (picture.isNull())
        return {};
    const int width = buffer.width();
    for (int y = 0; y < buffer.height(); ++y) {
        const std::uint8_t* from = buffer.rowFromTop(y);
        // Fetched per row, since QImage pads its lines too.
        uchar* to = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    return picture;
}

} // namespace modGDI
