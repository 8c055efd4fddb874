// The maker of a build's outputs. The files the picture steps make are pinned here by their digest:
// a change to decoding, scaling or encoding that gives other files fails this test, and must come
// with a reference photo that sees it, so that the maker (and with it every build record) changes
// too and only-new builds make their pictures again.
#include "generator/OutputMaker.h"
#include "core/Version.h"
#include "generator/PictureSteps.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

#include <cmath>

namespace {

// A photo-like fixture: gradients, rings and a fine stripe pattern.
QByteArray fixturePhoto(int width, int height, quint32 orientation) {
    platform::Picture picture = *platform::Picture::create(width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = picture.rowFromTop(y);
        for (int x = 0; x < width; ++x) {
            const int ring = static_cast<int>(std::hypot(x - width / 3, y - height / 2)) % 40;
            row[3 * x + 0] = static_cast<std::uint8_t>((x * 255) / width);
            row[3 * x + 1] = static_cast<std::uint8_t>(ring < 20 ? 200 : 60);
            row[3 * x + 2] = static_cast<std::uint8_t>(((x / 3 + y / 2) % 2) * 120 + (y * 100) / height);
        }
    }
    const QByteArray coded = *platform::encodeJpeg(picture, platform::JpegOptions{88, 0, false});
    return orientation == 1
               ? coded
               : testing_support::withExifSegment(coded, testing_support::orientationBlock(orientation));
}

// The digest of what the build makes of the fixtures: a photo under twice the picture's size and one
// decoded at a reduced scale, upright and on their side, with the gallery's usual settings and with
// the optimise option, the two outputs made in one pass and alone.
QByteArray fixtureOutputsDigest() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&hash](const std::optional<QByteArray>& file) {
        ASSERT_TRUE(file);
        hash.addData(*file);
    };
    for (const QByteArray& photo : {fixturePhoto(900, 600, 1), fixturePhoto(1700, 1100, 6)}) {
        for (const bool optimize : {false, true}) {
            generator::PictureJob thumb;
            thumb.thumbSize = 64;
            thumb.quality = optimize ? 70 : 100;
            thumb.optimize = optimize;
            thumb.backgroundColor = 0xFFFFFF;
            generator::PictureJob picture = thumb;
            picture.thumbSize = 0;
            picture.resX = 640;
            picture.resY = 480;
            add(generator::renderPicture(photo, picture));
            thumb.partnerResX = picture.resX;
            thumb.partnerResY = picture.resY;
            picture.partnerThumbSize = thumb.thumbSize;
            const generator::RenderedPair both = generator::renderThumbnailAndPicture(photo, thumb, picture);
            add(both.thumbnail);
            add(both.picture);
            add(generator::renderThumbnail(photo, thumb));
        }
    }
    return hash.result().toHex();
}

// The digests of this program's outputs. When a change gives other files, both change: the fixtures'
// is updated, and the reference's with it (widen the reference photo if it did not change).
constexpr char kFixtureOutputs[] = "271961a4f2a8eb4bf671aa6131a5d932397c92284af309ba70975f9dc423f2b2";
constexpr char kReferenceOutputs[] = "f12f431dc0ac8bb81eb603595c049d0ca486eaab7742ef8a9c70da248f00784f";

TEST(OutputMaker, TheFilesThePictureStepsMakeArePinnedWithTheMakerThatNamesThem) {
    EXPECT_EQ(fixtureOutputsDigest().toStdString(), kFixtureOutputs)
        << "the thumbnails and pictures came out other than before: the reference photo must show it";
    EXPECT_EQ(generator::referenceOutputsDigest().toStdString(), kReferenceOutputs);
}

TEST(OutputMaker, NamesTheProgramsVersionAndTheReferenceDigestOnOneLine) {
    const QByteArray maker = generator::outputMaker();
    EXPECT_EQ(maker, QByteArray::number(core::kVersionMajor) + '.' + QByteArray::number(core::kVersionMinor) +
                         '.' + QByteArray::number(core::kVersionRevision) + ' ' +
                         generator::referenceOutputsDigest());
    EXPECT_EQ(generator::referenceOutputsDigest().size(), 64);
    EXPECT_EQ(maker, generator::outputMaker()) << "made once, the same every time";
}

} // namespace
