#pragma once
// The program's own 24-bit picture: what the JPEG coder decodes into and encodes from, what the
// scaler resamples and what a canvas is. Widget-free and free of shared state, so pictures may be
// worked on from several threads at once (each thread with its own pictures).
//
// Layout: rows are stored bottom-up (row 0 is the bottom row), each pixel as blue, green, red,
// and every row is padded to a multiple of 4 bytes: the classic 24-bit screen bitmap layout.
// Offsets in the gallery layouts are counted from the bottom edge, which this makes exact and
// simple; the picture tools can share pixel buffers without conversions.
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// Pictures bigger than this are refused before any pixel memory is taken.
constexpr long long kMaxPixels = 200'000'000;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A stored colour number: the low byte is red, then green, then blue; higher bits are ignored.
Rgb colorFromValue(std::uint32_t value);

// Gives a picture's memory back the way it was taken: from the heap, or mapped (mappedBytes of it).
struct PixelRelease {
    std::size_t mappedBytes = 0;
    void operator()(std::uint8_t* data) const noexcept;
};

class Picture {
public:
    // An empty picture (no pixels).
    Picture() = default;
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&&) noexcept = default;
    Picture& operator=(Picture&&) noexcept = default;

    // A width x height picture whose pixels are left undefined (the caller fills every one).
    // Empty when a side is below 1, the size passes kMaxPixels or the memory cannot be had.
    static std::optional<Picture> create(int width, int height, QString* error = nullptr);
    // The same, made in the memory of recycled when that holds enough and not more than twice what
    // the picture needs: memory that is already in use costs no page faults, which for a photo of
    // tens of megabytes take longer than decoding it. recycled is emptied in any case; when its
    // memory does not fit, it goes before the new memory is taken.
    static std::optional<Picture> create(int width, int height, Picture&& recycled, QString* error = nullptr);
    // The same, new memory (when recycled's does not fit) laid on large pages where the system offers
    // them, for a picture that is made now and then and filled at once (a photo's preview): its first
    // filling costs a fault per two megabytes instead of one per page. Small pictures, and systems
    // without large pages, get ordinary pages.
    static std::optional<Picture> createOnLargePages(int width, int height, Picture&& recycled,
                                                     QString* error = nullptr);

    // A canvas: width x height filled with the background colour.
    static std::optional<Picture> canvas(int width, int height, Rgb background, QString* error = nullptr);

    bool isNull() const { return !m_data; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // Bytes from one row to the next (3 per pixel, padded to a multiple of 4).
    int bytesPerLine() const { return m_stride; }

    // A row counted from the bottom edge (0 is the bottom row): width() pixels of blue, green, red.
    std::uint8_t* rowFromBottom(int row) { return m_data.get() + static_cast<std::size_t>(row) * m_stride; }
    const std::uint8_t* rowFromBottom(int row) const {
        return m_data.get() + static_cast<std::size_t>(row) * m_stride;
    }
    // A row counted from the top edge, as files and screens list them.
    std::uint8_t* rowFromTop(int row) { return rowFromBottom(m_height - 1 - row); }
    const std::uint8_t* rowFromTop(int row) const { return rowFromBottom(m_height - 1 - row); }

    // One pixel, x from the left edge and y from the top edge. No bounds checks: for tests and
    // small jobs, not for loops over a whole picture.
    Rgb pixel(int x, int y) const;
    void setPixel(int x, int y, Rgb color);

    // Every pixel set to one colour.
    void fill(Rgb color);

private:
    static std::optional<Picture> make(int width, int height, Picture&& recycled, bool largePages,
                                       QString* error);

    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::size_t m_capacity = 0; // bytes of m_data, at least m_stride * m_height
    std::unique_ptr<std::uint8_t[], PixelRelease> m_data;
};

// The picture resampled to exactly width x height by area averaging: every target pixel is the
// mean of the source area it covers, partly covered source pixels weighted by the covered part.
// Works for reduction and enlargement alike. Empty when a side is below 1 or too big.
std::optional<Picture> scaled(const Picture& source, int width, int height, QString* error = nullptr);

// How close two pictures of the same size are: the peak signal-to-noise ratio in decibels over every
// colour byte, 10 log10(255^2 / mean squared difference); infinity for equal pixels, and NaN when the
// sizes differ. For measuring a faster way of making a picture against an exact one.
double psnr(const Picture& a, const Picture& b);

// The same for a source decoded at a reduced scale, each of its pixels standing for pixelSpan x
// pixelSpan pixels of the picture at full size, coveredWidth x coveredHeight (the source's last
// column and row stand for what is left): every target pixel is the mean of the full picture's
// area it covers, as far as the source tells it.
std::optional<Picture> scaledFromReduced(const Picture& source, int coveredWidth, int coveredHeight,
                                         int pixelSpan, int width, int height, QString* error = nullptr);

// Copies every pixel of source onto canvas, clipped at the canvas edges. left counts columns from
// the canvas's left edge to the source's left edge; bottom counts rows from the canvas's bottom
// edge up to the source's bottom edge. Either may be negative; parts outside the canvas are cut.
void compositeOver(Picture& canvas, const Picture& source, int left, int bottom);

} // namespace platform
