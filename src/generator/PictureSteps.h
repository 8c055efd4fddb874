#pragma once
// The two steps a build takes for every picture: the square thumbnail and the resized picture (or
// a plain copy of the source). The build run reads the settings anew for each picture, fills a
// PictureJob and calls the steps in turn; the steps touch nothing but the two files.
//
// When a picture cannot be loaded, decoded, scaled or encoded, the step stores nothing: an older
// output file stays as it was and no placeholder is written. The render and compose functions
// are pure and thread-safe, so decoding and scaling may move to worker threads.
#include "generator/PictureGeometry.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace generator {

struct PictureJob {
    QString sourcePath;
    QString outputPath; // the thumbnail path or the resized picture's path
    int thumbSize = 0;  // thumbnail step: edge of the square
    int resX = 0;       // picture step: the long side and the canvas
    int resY = 0;
    int quality = 100;                        // JPEG quality 0 to 100
    bool optimize = false;                    // smoothing 100 and optimised coding
    std::uint32_t backgroundColor = 0xFFFFFF; // low byte red
    bool copyUnchanged = false;               // picture step: copy the source instead of resizing
    // The other output the build resizes from the same source (the picture of a thumbnail step, the
    // thumbnail of a picture step), 0 when there is none: the decode's scale is chosen for both, so
    // each output is the same whether the two are made in one pass or apart (only new photos remakes
    // one of them alone).
    int partnerThumbSize = 0; // of a picture step
    int partnerResX = 0;      // of a thumbnail step
    int partnerResY = 0;
    // Memory for decoding handed on from picture to picture (the build's); none: fresh each time.
    platform::BlockPool* decodeBlocks = nullptr;
};

enum class StepOutcome {
    Stored,  // the output file was written
    Skipped, // nothing to do: a copy onto the source itself
    Failed,  // nothing stored; see the error text
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Failed;
    QString error;
    bool stored() const { return outcome == StepOutcome::Stored; }
};

// The coder settings of a step: the quality, and with the optimise option smoothing 100 and
// optimised Huffman coding.
platform::JpegOptions jpegOptions(int quality, bool optimize);

// The thumbnail square and the resized picture's canvas from a decoded source picture.
std::optional<platform::Picture> composeThumbnail(const platform::Picture& source, int thumbSize,
                                                  std::uint32_t backgroundColor, QString* error = nullptr);
std::optional<platform::Picture> composePicture(const platform::Picture& source, int resX, int resY,
                                                std::uint32_t backgroundColor, QString* error = nullptr);

// The finished JPEG file of a step from the source file's bytes. Decoding and scaling run in one
// pass, so the full-size picture is never held. Sizes and places are those the compose functions
// work out from the full upright picture; so are the pixels of a picture under twice its target,
// while a larger one is decoded at a reduced scale and comes out close to them (see
// jpegDecodeScale). The scaled picture is then turned upright by the file's Exif orientation.
std::optional<QByteArray> renderThumbnail(const QByteArray& sourceJpeg, const PictureJob& job,
                                          QString* error = nullptr);
std::optional<QByteArray> renderPicture(const QByteArray& sourceJpeg, const PictureJob& job,
                                        QString* error = nullptr);

// Both outputs of one source from a single pass of the decoder (the costly part of a picture); the
// files equal those of renderThumbnail and renderPicture.
struct RenderedPair {
    std::optional<QByteArray> thumbnail;
    std::optional<QByteArray> picture;
};
RenderedPair renderThumbnailAndPicture(const QByteArray& sourceJpeg, const PictureJob& thumbnailJob,
                                       const PictureJob& pictureJob);

// The thumbnail step: the source is loaded, rendered and stored over the thumbnail path.
StepResult thumbnailStep(const PictureJob& job);

// The picture step: with copyUnchanged the source is copied byte for byte over the output (a copy
// onto itself does nothing), else it is rendered.
StepResult pictureStep(const PictureJob& job);

} // namespace generator
