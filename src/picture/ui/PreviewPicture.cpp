#include "picture/ui/PreviewPicture.h"

#include "core/Numbers.h"
#include "picture/PictureLoader.h"
#include "picture/PreviewFitting.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <utility>

namespace modMain {

namespace {

// The size of the whole picture that the image shows, kept beside its smaller pixels with the key
// of those pixels: a picture given to the image some other way has its own size.
constexpr char kPictureSize[] = "pictureSize";
constexpr char kPictureKey[] = "pictureSizeKey";

QSize pictureSizeOf(const QLabel* image) {
    if (image->property(kPictureKey).toLongLong() == image->pixmap().cacheKey())
        return image->property(kPictureSize).toSize();
    return image->pixmap().size();
}

int pixels(float value) {
    return static_cast<int>(core::roundHalfEven(value));
}

// The size the picture is made at to be shown at the wanted size: that size when it is smaller,
// else the picture's own (the image stretches it: enlarging adds no detail worth the work); at
// least one pixel each way, so that a box without area (the page not laid out yet) still gets an
// image to place later.
platform::PictureSize madeSize(platform::PictureSize picture, int width, int height) {
    if (width >= picture.width || height >= picture.height)
        return picture;
    return {std::max(1, width), std::max(1, height)};
}

// The size the picture is made at to be fitted into the box.
platform::PictureSize fittedSize(platform::PictureSize picture, const QWidget* box) {
    const std::optional<FitPlacement> fit =
        FitImage(picture.width, picture.height, static_cast<float>(box->width()),
                 static_cast<float>(box->height()), 0, 0, true);
    if (!fit)
        return {1, 1};
    return madeSize(picture, pixels(fit->width), pixels(fit->height));
}

// The shown pixels in the screen's own format, which the pixmap takes over as they are: one pass over
// the pixels instead of two.
QImage screenImage(const platform::Picture& picture) {
    if (picture.isNull())
        return {};
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const std::uint8_t* from = picture.rowFromTop(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

void setImage(QLabel* imgShow, const platform::Picture& shown, platform::PictureSize whole) {
    imgShow->setPixmap(QPixmap::fromImage(screenImage(shown)));
    imgShow->setProperty(kPictureSize, QSize(whole.width, whole.height));
    imgShow->setProperty(kPictureKey, imgShow->pixmap().cacheKey());
}

} // namespace

int LoadPreviewPicture(const QString& path, QLabel* picLoad, QWidget* picShow, QLabel* imgShow,
                       platform::Picture* working, platform::Picture recycled, platform::FileSnapshot* wholeBytes,
                       QByteArray* metadata) {
    imgShow->hide();
    platform::FileSnapshot recycledBytes =
        wholeBytes ? std::exchange(*wholeBytes, {}) : platform::FileSnapshot();
    picture::LoadedPicture loaded = picture::loadPictureFile(
        path, [picShow](platform::PictureSize whole) { return fittedSize(whole, picShow); },
        std::move(recycled), wholeBytes != nullptr, std::move(recycledBytes));
    if (metadata)
        *metadata = std::move(loaded.metadata);
    if (loaded.error != 0) {
        imgShow->clear();
        return loaded.error;
    }
    setImage(imgShow, loaded.preview, loaded.size);
    if (working)
        *working = std::move(loaded.picture);
    if (wholeBytes)
        *wholeBytes = std::move(loaded.wholeBytes);
    picLoad->clear();
    imgShow->show();
    return 0;
}

void ShowPreviewPicture(const platform::Picture& picture, QWidget* picShow, QLabel* imgShow, bool fit) {
    if (picture.isNull()) {
        imgShow->clear();
        imgShow->hide();
        return;
    }
    const platform::PictureSize whole{picture.width(), picture.height()};
    const platform::PictureSize size =
        fit ? fittedSize(whole, picShow) : madeSize(whole, imgShow->width(), imgShow->height());
    if (const std::optional<platform::Picture> shown = platform::scaled(picture, size.width, size.height))
        setImage(imgShow, *shown, whole);
    else
        imgShow->clear();
    if (fit)
        FitImage(imgShow, static_cast<float>(picShow->width()), static_cast<float>(picShow->height()), 0, 0,
                 true);
}

void FitImage(QLabel* image, float boxWidth, float boxHeight, float boxLeft, float boxTop, bool centre) {
    image->hide();
    image->setScaledContents(true);
    if (image->pixmap().isNull())
        return;
    const QSize own = pictureSizeOf(image);
    const std::optional<FitPlacement> fit =
        FitImage(own.width(), own.height(), boxWidth, boxHeight, boxLeft, boxTop, centre);
    if (!fit)
        return;
    image->setGeometry(pixels(fit->left), pixels(fit->top), pixels(fit->width), pixels(fit->height));
    image->show();
}

} // namespace modMain
