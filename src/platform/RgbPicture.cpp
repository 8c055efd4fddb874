/*
 * Makes, copies, fills, scales, compares and overlays 24-bit pictures. New pictures come out of
 * make, which checks the size and then tries the recycled memory, large pages if asked for, and
 * the heap, in that order. PixelRelease travels with the pixel pointer and decides how the memory
 * goes back, so a picture may hold either kind. A failed creation or scaling gives an empty
 * optional, with a text in error where the caller passed one.
 */
#include "platform/RgbPicture.h"

#include "platform/AreaScale.h"
#include "platform/BlockMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

} // namespace

// 0x0000FF gives pure red and 0xFF0000 pure blue, the reverse of the usual web notation.
Rgb colorFromValue(std::uint32_t value) {
    return Rgb{static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
               static_cast<std::uint8_t>((value >> 16) & 0xFF)};
}

// The copy takes just the bytes its rows need, from the heap, even when other holds a larger or
// mapped block. Its deleter therefore keeps mappedBytes at 0, which means delete[].
Picture::Picture(const Picture& other)
    : m_width(other.m_width), m_height(other.m_height), m_stride(other.m_stride) {
    if (other.m_data) {
        const std::size_t bytes = static_cast<std::size_t>(m_stride) * m_height;
        m_data.reset(std::make_unique_for_overwrite<std::uint8_t[]>(bytes).release());
        m_capacity = bytes;
        std::memcpy(m_data.get(), other.m_data.get(), bytes);
    }
}

Picture& Picture::operator=(const Picture& other) {
    if (this != &other) {
        // The copy is complete before anything here changes: if its allocation throws, this
        // picture keeps its pixels.
        Picture copy(other);
        *this = std::move(copy);
    }
    return *this;
}

std::optional<Picture> Picture::create(int width, int height, QString* error) {
    return create(width, height, Picture(), error);
}

std::optional<Picture> Picture::create(int width, int height, Picture&& recycled, QString* error) {
    return make(width, height, std::move(recycled), false, error);
}

std::optional<Picture> Picture::createOnLargePages(int width, int height, Picture&& recycled,
                                                   QString* error) {
    return make(width, height, std::move(recycled), true, error);
}

void PixelRelease::operator()(std::uint8_t* data) const noexcept {
    if (mappedBytes > 0)
        unmapBlock(MemoryBlock{data, mappedBytes});
    else
        delete[] data;
}

std::optional<Picture> Picture::make(int width, int height, Picture&& recycled, bool largePages,
                                     QString* error) {
    // Taken over before the checks, so that recycled loses its memory on a refused size too.
    Picture old = std::move(recycled);
    if (width < 1 || height < 1) {
        setError(error, QStringLiteral("The picture size %1 x %2 is not valid.").arg(width).arg(height));
        return std::nullopt;
    }
    // Multiplied in 64 bits, as 50000 x 50000 would overflow an int. Passing this check also keeps
    // the stride below within int.
    if (static_cast<long long>(width) * height > kMaxPixels) {
        setError(error, QStringLiteral("The picture size %1 x %2 is too big.").arg(width).arg(height));
        return std::nullopt;
    }
    Picture p;
    p.m_width = width;
    p.m_height = height;
    // Rounds up to a multiple of 4: a width of 5 needs 15 bytes, and (15 + 3) & ~3 gives 16.
    p.m_stride = (width * 3 + 3) & ~3;
    const std::size_t bytes = static_cast<std::size_t>(p.m_stride) * height;
    // For 1000 x 1000 (3,000,000 bytes) a block of 5,000,000 is reused; one of 7,000,000 is not,
    // since its half exceeds the need and a small picture would hold on to it.
    if (old.m_data && old.m_capacity >= bytes && old.m_capacity / 2 <= bytes) {
        // The move carries the deleter along, so a mapped block is still unmapped later; the
        // capacity stays that of the block, not of this picture.
        p.m_data = std::move(old.m_data);
        p.m_capacity = old.m_capacity;
        return p;
    }
    // Frees the unfit block first, so the old and new memory are not held together.
    old = Picture();
    if (largePages) {
        // Without a mapped block the heap below serves, so large pages are no condition for
        // success.
        if (const MemoryBlock block = mapLargePageBlock(bytes); block.data) {
            p.m_data = std::unique_ptr<std::uint8_t[], PixelRelease>(block.data, PixelRelease{block.size});
            p.m_capacity = block.size;
            return p;
        }
    }
    try {
        p.m_data.reset(std::make_unique_for_overwrite<std::uint8_t[]>(bytes).release());
        p.m_capacity = bytes;
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory for a picture of %1 x %2.").arg(width).arg(height));
        return std::nullopt;
    }
    return p;
}

std::optional<Picture> Picture::canvas(int width, int height, Rgb background, QString* error) {
    auto p = create(width, height, error);
    if (p)
        p->fill(background);
    return p;
}

Rgb Picture::pixel(int x, int y) const {
    const std::uint8_t* p = rowFromTop(y) + static_cast<std::size_t>(x) * 3;
    return Rgb{p[2], p[1], p[0]};
}

void Picture::setPixel(int x, int y, Rgb color) {
    std::uint8_t* p = rowFromTop(y) + static_cast<std::size_t>(x) * 3;
    p[0] = color.b;
    p[1] = color.g;
    p[2] = color.r;
}

void Picture::fill(Rgb color) {
    if (!m_data)
        return;
    // Fill one row, then copy it: rows are the same bytes, padding included.
    std::uint8_t* first = m_data.get();
    for (int x = 0; x < m_width; ++x) {
        first[x * 3] = color.b;
        first[x * 3 + 1] = color.g;
        first[x * 3 + 2] = color.r;
    }
    // The padding is set as well, so that the whole-row copies below do not spread undefined
    // bytes.
    std::fill(first + m_width * 3, first + m_stride, std::uint8_t{0});
    for (int y = 1; y < m_height; ++y)
        std::memcpy(rowFromBottom(y), first, m_stride);
}

std::optional<Picture> scaledFromReduced(const Picture& source, int coveredWidth, int coveredHeight,
                                         int pixelSpan, int width, int height, QString* error) {
    if (source.isNull()) {
        setError(error, QStringLiteral("There is no picture to scale."));
        return std::nullopt;
    }
    // The source must have the covered size divided by pixelSpan, rounded up: 1001 columns at a
    // span of 8 need (1001 + 7) / 8 = 126 source columns, the last standing for a single one.
    if (pixelSpan < 1 || (coveredWidth + pixelSpan - 1) / pixelSpan != source.width() ||
        (coveredHeight + pixelSpan - 1) / pixelSpan != source.height()) {
        setError(error, QStringLiteral("The picture does not cover the size it stands for."));
        return std::nullopt;
    }
    if (coveredWidth > kMaxScaleSide || coveredHeight > kMaxScaleSide) {
        setError(error, QStringLiteral("The picture is too long to scale."));
        return std::nullopt;
    }
    auto target = Picture::create(width, height, error);
    if (!target)
        return std::nullopt;
    // Nothing to resample: the rows are copied unchanged. Equal widths mean equal strides, so
    // bytesPerLine fits both pictures.
    if (pixelSpan == 1 && width == source.width() && height == source.height()) {
        for (int y = 0; y < height; ++y)
            std::memcpy(target->rowFromBottom(y), source.rowFromBottom(y), source.bytesPerLine());
        return target;
    }
    try {
        // Target memory is already there; the catch is for what the scaler itself may allocate.
        AreaScaler scaler(coveredWidth, coveredHeight, pixelSpan, *target);
        scaler.run([&source](int row) { return source.rowFromTop(row); });
    } catch (const std::bad_alloc&) {
        setError(error, QStringLiteral("Not enough memory to scale the picture."));
        return std::nullopt;
    }
    return target;
}

std::optional<Picture> scaled(const Picture& source, int width, int height, QString* error) {
    // With a span of 1 the source covers exactly its own size, so the cover check holds for every
    // picture with pixels.
    return scaledFromReduced(source, source.width(), source.height(), 1, width, height, error);
}

double psnr(const Picture& a, const Picture& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.isNull())
        return std::numeric_limits<double>::quiet_NaN();
    // 32 bits would not do: at the largest difference, 255² = 65025 per byte, they overflow after
    // some 66,000 bytes.
    std::uint64_t squares = 0;
    // Colour bytes only; the row padding must not count as equal pixels.
    const int bytes = a.width() * 3;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint8_t* p = a.rowFromBottom(y);
        const std::uint8_t* q = b.rowFromBottom(y);
        for (int i = 0; i < bytes; ++i) {
            const int d = p[i] - q[i];
            squares += static_cast<std::uint64_t>(d * d);
        }
    }
    // Equal pictures would divide by zero below.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    const double mean = static_cast<double>(squares) / (static_cast<double>(bytes) * a.height());
    // When every byte is off by 1, the mean is 1 and the result about 48.1 dB.
    return 10.0 * std::log10(255.0 * 255.0 / mean);
}

void compositeOver(Picture& canvas, const Picture& source, int left, int bottom) {
    if (canvas.isNull() || source.isNull())
        return;
    // Work in 64 bits: offsets come from outside and may be far off the canvas.
    const long long x0 = std::max<long long>(0, left);
    // The overlap is x0 up to but without x1: a source 30 wide at left -10 on a canvas 100 wide
    // gives 0 to 20, taken from source columns 10 to 29.
    const long long x1 = std::min<long long>(canvas.width(), static_cast<long long>(left) + source.width());
    const long long y0 = std::max<long long>(0, bottom);
    const long long y1 =
        std::min<long long>(canvas.height(), static_cast<long long>(bottom) + source.height());
    if (x0 >= x1 || y0 >= y1)
        return;
    const std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 3;
    for (long long y = y0; y < y1; ++y) {
        // Both pictures count rows from the bottom, so subtracting the offsets turns canvas
        // positions into source positions without flipping.
        const std::uint8_t* from = source.rowFromBottom(static_cast<int>(y - bottom)) + (x0 - left) * 3;
        std::memcpy(canvas.rowFromBottom(static_cast<int>(y)) + x0 * 3, from, bytes);
    }
}

} // namespace platform
