/*
 * Turns a source JPEG into the finished bytes of a thumbnail, a resized picture or both, and
 * stores them. A step loads the source, and the render function decodes it straight to the size
 * its placement asks for, turns it upright, lays it on its canvas and encodes it. The placement is
 * worked out inside a callback that the decoder is given, because the source's size is known only
 * there, and is kept for the canvas stage afterwards. The compose functions use the same
 * placements on a picture that is already decoded.
 */
#include "generator/PictureSteps.h"

#include "platform/FileBuffer.h"
#include "platform/Orientation.h"

#include <functional>

namespace generator {

namespace {

using platform::Picture;

// The canvas starts out filled with the background colour, so whatever the picture does not cover
// becomes the bands. The offsets may be negative, when the short side is longer than the canvas
// and is cut.
std::optional<Picture> place(const Picture& scaledSource, const Placement& p, std::uint32_t backgroundColor,
                             QString* error) {
    auto canvas =
        Picture::canvas(p.canvasWidth, p.canvasHeight, platform::colorFromValue(backgroundColor), error);
    if (canvas)
        platform::compositeOver(*canvas, scaledSource, p.left, p.bottom);
    return canvas;
}

std::optional<Picture> compose(const Picture& source, const Placement& p, std::uint32_t backgroundColor,
                               QString* error) {
    const auto scaledSource = platform::scaled(source, p.width, p.height, error);
    if (!scaledSource)
        return std::nullopt;
    return place(*scaledSource, p, backgroundColor, error);
}

// The finished file of a scaled source on its canvas. A source that covers the whole canvas is the
// canvas: it is encoded as it is, without a background to paint and copy over.
std::optional<QByteArray> placeAndEncode(const Picture& scaledSource, const Placement& placement,
                                         const PictureJob& job, QString* error = nullptr) {
    const platform::JpegOptions options = jpegOptions(job.quality, job.optimize);
    // The placement says what was asked for, so the real size of the picture is compared as well
    // before the canvas is left out. A 4000 x 3000 source on an 800 x 600 canvas passes, as does a
    // square source; 3000 x 2000 scales to 800 x 533 and needs its bands.
    if (placement.left == 0 && placement.bottom == 0 && placement.width == placement.canvasWidth &&
        placement.height == placement.canvasHeight && scaledSource.width() == placement.canvasWidth &&
        scaledSource.height() == placement.canvasHeight)
        return platform::encodeJpeg(scaledSource, options, error);
    const auto canvas = place(scaledSource, placement, job.backgroundColor, error);
    if (!canvas)
        return std::nullopt;
    return platform::encodeJpeg(*canvas, options, error);
}

// The scaled size of a placement, as the decoder is asked for it.
template <class PlacementOf> platform::TargetSize scaledSizeOf(PlacementOf placementOf) {
    // The callback holds its own copy of the placement function, since it is used after this
    // function has returned.
    return [placementOf](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
        const Placement placement = placementOf(decoded.width, decoded.height);
        return platform::PictureSize{placement.width, placement.height};
    };
}

// partnerOf: the placement of the other output resized from the same source in this build, or an
// empty function; the decode's scale is chosen for it as well.
template <class PlacementOf>
std::optional<QByteArray> render(const QByteArray& sourceJpeg, const PictureJob& job, PlacementOf placementOf,
                                 const std::function<Placement(int, int)>& partnerOf, QString* error) {
    // Filled by the callback below while decodeJpegScaled runs and read again by placeAndEncode,
    // so it must outlive the decode and means nothing before it.
    Placement placement;
    const int orientation = platform::jpegOrientation(sourceJpeg);
    auto scaledSource = platform::decodeJpegScaled(
        sourceJpeg,
        platform::storedTarget(
            [&](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
                // The sizes here are those of the upright picture, with storedTarget converting
                // between them and the stored ones. With orientation 6 a stored 4000 x 3000
                // picture counts as 3000 x 4000, and its thumbnail of edge 150 is placed as 112 x
                // 150.
                placement = placementOf(decoded.width, decoded.height);
                return platform::PictureSize{placement.width, placement.height};
            },
            orientation),
        error, job.decodeBlocks, platform::kCloseCover,
        partnerOf ? platform::storedTarget(scaledSizeOf(partnerOf), orientation) : platform::TargetSize());
    if (scaledSource)
        scaledSource = platform::upright(std::move(*scaledSource), orientation, error);
    // One check serves both stages: a failed decode skips the turning, and a failed turn leaves
    // the value empty too.
    if (!scaledSource)
        return std::nullopt;
    return placeAndEncode(*scaledSource, placement, job, error);
}

StepResult failed(const QString& error) {
    return StepResult{StepOutcome::Failed, error};
}

// Both steps share this sequence and differ only in renderFn. The first stage that fails ends it
// with its own error text, so the output path is not touched until the complete file is in memory.
template <class Render> StepResult loadRenderStore(const PictureJob& job, Render renderFn) {
    QString error;
    const auto source = platform::loadFile(job.sourcePath, &error);
    if (!source)
        return failed(error);
    const auto output = renderFn(*source, job, &error);
    if (!output)
        return failed(error);
    if (!platform::storeBuildOutput(job.outputPath, *output, &error))
        return failed(error);
    return StepResult{StepOutcome::Stored, {}};
}

} // namespace

platform::JpegOptions jpegOptions(int quality, bool optimize) {
    platform::JpegOptions options;
    options.quality = quality;
    options.smoothing = optimize ? 100 : 0;
    options.optimizeCoding = optimize;
    return options;
}

std::optional<Picture> composeThumbnail(const Picture& source, int thumbSize, std::uint32_t backgroundColor,
                                        QString* error) {
    return compose(source, thumbnailPlacement(thumbSize, source.width(), source.height()), backgroundColor,
                   error);
}

std::optional<Picture> composePicture(const Picture& source, int resX, int resY,
                                      std::uint32_t backgroundColor, QString* error) {
    return compose(source, picturePlacement(resX, resY, source.width(), source.height()), backgroundColor,
                   error);
}

std::optional<QByteArray> renderThumbnail(const QByteArray& sourceJpeg, const PictureJob& job,
                                          QString* error) {
    // Stays empty unless both sides are set, and render then passes an empty target, so the
    // decode's scale is chosen for the thumbnail alone. The lambdas may hold job by reference
    // because render is done with them before this function returns.
    std::function<Placement(int, int)> partner;
    if (job.partnerResX > 0 && job.partnerResY > 0)
        partner = [&job](int w, int h) { return picturePlacement(job.partnerResX, job.partnerResY, w, h); };
    return render(
        sourceJpeg, job, [&job](int w, int h) { return thumbnailPlacement(job.thumbSize, w, h); }, partner,
        error);
}

std::optional<QByteArray> renderPicture(const QByteArray& sourceJpeg, const PictureJob& job, QString* error) {
    std::function<Placement(int, int)> partner;
    if (job.partnerThumbSize > 0)
        partner = [&job](int w, int h) { return thumbnailPlacement(job.partnerThumbSize, w, h); };
    return render(
        sourceJpeg, job, [&job](int w, int h) { return picturePlacement(job.resX, job.resY, w, h); }, partner,
        error);
}

// The partner fields are not read here, as both targets go to the decoder together. Both jobs must
// describe the same source, and the memory pool is taken from thumbnailJob only. No error text is
// gathered: an empty member is the only sign of failure. A failed decode or turn empties both,
// while a failure in placing or encoding empties just its own output.
RenderedPair renderThumbnailAndPicture(const QByteArray& sourceJpeg, const PictureJob& thumbnailJob,
                                       const PictureJob& pictureJob) {
    Placement thumbnail;
    Placement picture;
    const int orientation = platform::jpegOrientation(sourceJpeg);
    auto both = platform::decodeJpegScaledTwice(
        sourceJpeg,
        platform::storedTarget(
            [&](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
                thumbnail = thumbnailPlacement(thumbnailJob.thumbSize, decoded.width, decoded.height);
                return platform::PictureSize{thumbnail.width, thumbnail.height};
            },
            orientation),
        platform::storedTarget(
            [&](platform::PictureSize decoded) -> std::optional<platform::PictureSize> {
                picture = picturePlacement(pictureJob.resX, pictureJob.resY, decoded.width, decoded.height);
                return platform::PictureSize{picture.width, picture.height};
            },
            orientation),
        nullptr, thumbnailJob.decodeBlocks);
    if (!both)
        return {};
    auto thumbnailPicture = platform::upright(std::move(both->first), orientation);
    auto picturePicture = platform::upright(std::move(both->second), orientation);
    if (!thumbnailPicture || !picturePicture)
        return {};
    return {placeAndEncode(*thumbnailPicture, thumbnail, thumbnailJob),
            placeAndEncode(*picturePicture, picture, pictureJob)};
}

StepResult thumbnailStep(const PictureJob& job) {
    return loadRenderStore(job, renderThumbnail);
}

StepResult pictureStep(const PictureJob& job) {
    if (job.copyUnchanged) {
        // Tested before the copy, because the output to be replaced would be the source itself.
        // The result is Skipped, for which stored() is false although nothing went wrong.
        if (platform::isSameFile(job.sourcePath, job.outputPath))
            return StepResult{StepOutcome::Skipped, {}};
        QString error;
        if (!platform::copyFileReplacing(job.sourcePath, job.outputPath, &error))
            return failed(error);
        return StepResult{StepOutcome::Stored, {}};
    }
    return loadRenderStore(job, renderPicture);
}

} // namespace generator
