#pragma once
// JPEG decoding and encoding for the gallery build and the picture commands.
//
// Every call stands alone (no shared state), so calls may run on several threads at once. A file
// that cannot be decoded (not a JPEG, corrupt or truncated entropy data, an unsupported colour
// model, a size beyond kMaxPixels) gives an empty result with a reason; the decoder never ends the
// program and never writes to the console.
#include "platform/RgbPicture.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QIODevice;

namespace platform {

class BlockPool;

struct JpegOptions {
    // 0 (smallest file) to 100 (best picture); values outside are taken as the nearest end.
    int quality = 100;
    // Input smoothing before compression, 0 (none) to 100 (strongest).
    int smoothing = 0;
    // Huffman tables made for this picture instead of the standard ones: smaller files, same pixels.
    bool optimizeCoding = false;
};

// The width and height stated in a JPEG file's frame header, without decoding any pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> readJpegSize(const QByteArray& bytes, QString* error = nullptr);

// The memory the decoder holds for a whole picture while decoding it, from the file's first bytes (up
// to its first scan): the coefficients of every block when the picture comes in several scans
// (progressive), nothing for a picture decoded row by row. Empty when the header cannot be read.
std::optional<qint64> jpegWholePictureBytes(const QByteArray& head);

// While one lives, worker threads started meanwhile share the allocator's arenas, decoders on every
// thread reuse the heap's freed small blocks, and large buffers (a source file) are mapped for
// themselves and returned when freed, so the memory held follows what the pictures in hand need
// however many came before (a progressive picture's coefficients never come from the heap);
// when the last one goes, the memory that is free again goes back to the system. For runs that
// decode many pictures on several threads (the build).
class PictureMemoryScope {
public:
    PictureMemoryScope();
    ~PictureMemoryScope();
    PictureMemoryScope(const PictureMemoryScope&) = delete;
    PictureMemoryScope& operator=(const PictureMemoryScope&) = delete;
};

// How many times over a decoded side must cover its target for a reduced scale (see jpegDecodeScale).
// Pictures that are stored (the build's) are kept within a few levels of the full photo area-averaged
// (on photos of fine detail, the worst pixels' PSNR stays above 45 dB); a preview takes what its box
// needs.
constexpr int kCloseCover = 3;
constexpr int kViewCover = 1;

// The scale, in eighths, at which the decoder makes a picture that is to be area-averaged down to
// at most largestTarget (the widest and the tallest target, each taken apart): the smallest of 1/8,
// 1/4 and 1/2 at which the picture's exact scaled size covers the target cover times over, or an
// exact whole number of times, in both directions; else 8 (full size). The transform gives each
// block's mean (1/8) or its lower frequencies, so averaging that down to the target stays close to
// averaging the full picture down; and the decoder's work shrinks with the pixels it makes.
// Both sizes are taken as the picture is stored: a caller that turns its targets upright for an
// upright picture turns them back first (width and height swap for a picture lying on its side).
int jpegDecodeScale(PictureSize photo, PictureSize largestTarget, int cover = kCloseCover);

// Decodes a whole JPEG file. Grey pictures come out grey, CMYK and YCCK pictures (the Adobe
// inverted form included) are turned into RGB. eighths: the scale (1 to 8 eighths of each side,
// rounded up), full size by default. The picture is made in the memory of recycled when that fits
// (see Picture::create).
std::optional<Picture> decodeJpeg(const QByteArray& bytes, QString* error = nullptr, int eighths = 8,
                                  Picture recycled = {});

// Decodes a JPEG file and resamples it by area averaging in the same pass, so the full-size
// picture never needs to be held in memory. targetSize gets the width and height of the picture as
// stored and returns the wanted size (empty: give up). The picture is decoded at the scale
// jpegDecodeScale gives for the wanted size and cover, so the result equals
// scaledFromReduced(decodeJpeg(bytes, nullptr, that scale), ...): exactly the full picture
// area-averaged when that scale is full size, close to it otherwise.
// blocks: where the memory for a whole picture's coefficients comes from and goes back to, for
// runs of many pictures; none: fresh from the system for this picture.
using TargetSize = std::function<std::optional<PictureSize>(PictureSize decoded)>;
// alsoCovered, when given, names a further size (from the same stored size) that the scale is chosen
// for as well though nothing is made at it: a second output of the same photo made apart from the
// first comes out as it does from decodeJpegScaledTwice.
std::optional<Picture> decodeJpegScaled(const QByteArray& bytes, const TargetSize& targetSize,
                                        QString* error = nullptr, BlockPool* blocks = nullptr,
                                        int cover = kCloseCover, const TargetSize& alsoCovered = {});

// decodeJpegScaled with the view's cover, for a picture to be shown: the result is made in the
// memory of recycled when that fits (the picture shown before, say: see Picture::create), else in
// memory laid on large pages (Picture::createOnLargePages), so that showing a photo right after the
// program's start does not wait for a fault per page of its picture.
std::optional<Picture> decodeJpegForView(const QByteArray& bytes, const TargetSize& targetSize,
                                         Picture recycled = {}, QString* error = nullptr);

// Decodes a JPEG file once and resamples it into two sizes in the same pass (a thumbnail and a
// picture, say), at the scale jpegDecodeScale gives for the larger of the two in each direction;
// each result equals the picture decoded at that scale and area-averaged to its size.
std::optional<std::pair<Picture, Picture>>
decodeJpegScaledTwice(const QByteArray& bytes, const TargetSize& first, const TargetSize& second,
                      QString* error = nullptr, BlockPool* blocks = nullptr);

// Decodes a whole JPEG file and, in the same pass while its rows are fresh, resamples it by area
// averaging: the first result equals decodeJpeg(bytes), the second scaled(first, w, h) with the size
// previewSize gives (for a picture kept at full size and shown smaller, say). The full-size picture
// is made in the memory of recycled when that fits (see Picture::create): the memory of a picture
// shown before, say.
std::optional<std::pair<Picture, Picture>> decodeJpegWithPreview(const QByteArray& bytes,
                                                                 const TargetSize& previewSize,
                                                                 QString* error = nullptr,
                                                                 Picture recycled = {});
// The same, read from an open file piece by piece as the decode goes: the file's bytes are never
// held whole, nor copied into memory fresh from the system. A file that cannot be read to its end
// fails like a truncated one; *readFailed, when given, then says whether reading failed (rather
// than the picture).
std::optional<std::pair<Picture, Picture>>
decodeJpegWithPreview(QIODevice& file, const TargetSize& previewSize, QString* error = nullptr,
                      Picture recycled = {}, bool* readFailed = nullptr);

// Encodes a picture as a complete JFIF file: sequential baseline, YCbCr with colour sampled 4:2:0,
// quantisation tables of the standard scaled to the quality.
std::optional<QByteArray> encodeJpeg(const Picture& picture, const JpegOptions& options,
                                     QString* error = nullptr);

} // namespace platform
