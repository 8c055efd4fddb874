#pragma once
// The working picture's pixel buffer and the pictures the windows show: the buffer is a 24-bit
// bottom-up picture (row 0 is the bottom line, pixels blue, green, red, rows padded to 4 bytes), as
// the rotations, flips and balance tables count on; pictures for the windows are QImages.
#include "platform/RgbPicture.h"

#include <QImage>

#include <cstdint>

namespace modGDI {

// Bytes of one buffer row: 3 per pixel, rounded up to a multiple of 4.
int BytesPerLine(int width);

// Below 0 becomes 0, above 255 becomes 255.
std::uint8_t ClampByte(long long number);

// The picture's pixels as a buffer; an empty picture, or one too big for memory, gives an empty
// buffer. Transparency is dropped: the colours are kept as stored.
platform::Picture LoadPictureBits(const QImage& picture);

// The buffer as a picture of its own width and height; an empty buffer gives a null picture.
QImage DrawPictureBits(const platform::Picture& buffer);

} // namespace modGDI
