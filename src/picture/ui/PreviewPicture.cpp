#include "picture/ui/PreviewPicture.h"

#include "core/Numbers.h"
#include "picture/PictureLoader.h"
#include "picture/PreviewFitting.h"

#include "platform/BlockMemory.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <memory>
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

// Pixels of a screen image, in memory mapped for them; unmapped with the last image over them.
struct ScreenPixels {
    platform::MemoryBlock block;
    ~ScreenPixels() { platform::unmapBlock(block); }
};

// The memory behind one label's preview. Fresh memory costs a fault per page when it is first
// written, which for a preview of a few megabytes takes as long as a good part of the photo's
// decode: each new image is made over the pixels of the one it replaces when they fit, and each
// decoded preview in the memory of the one before. A child of the label, so it goes with it.
class PreviewMemory : public QObject {
public:
    explicit PreviewMemory(QObject* label) : QObject(label) {}
    // The preview the label's image was made from, for the next preview's decode.
    platform::Picture spare;
    // The pixels of the label's image.
    std::weak_ptr<ScreenPixels> shown;
};

PreviewMemory& previewMemory(QLabel* image) {
    for (QObject* child : image->children())
        if (auto* memory = dynamic_cast<PreviewMemory*>(child))
            return *memory;
    return *new PreviewMemory(image);
}

// Memory for the pixels of a screen image of bytes: those of the label's image when nothing else
// holds them and they hold enough but not more than twice that, else new memory (on large pages
// where the system offers them). Null when no memory can be had.
std::shared_ptr<ScreenPixels> screenPixels(PreviewMemory& memory, std::size_t bytes) {
    std::shared_ptr<ScreenPixels> pixels = memory.shown.lock();
    if (pixels && pixels.use_count() == 1 && pixels->block.size >= bytes && pixels->block.size / 2 <= bytes)
        return pixels;
    pixels.reset();
    const platform::MemoryBlock block = platform::mapLargePageBlock(bytes);
    if (!block.data)
        return nullptr;
    try {
        pixels = std::make_shared<ScreenPixels>();
    } catch (const std::bad_alloc&) {
        platform::unmapBlock(block);
        return nullptr;
    }
    pixels->block = block;
    memory.shown = pixels;
    return pixels;
}

// A screen image of width x height over the label's pixels memory (see screenPixels).
QImage screenImageOver(PreviewMemory& memory, int width, int height) {
    const qsizetype bytesPerLine = qsizetype{width} * 4;
    std::shared_ptr<ScreenPixels> pixels =
        screenPixels(memory, static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height));
    if (!pixels)
        return {};
    auto* owner = new std::shared_ptr<ScreenPixels>(std::move(pixels));
    QImage image((*owner)->block.data, width, height, bytesPerLine, QImage::Format_RGB32,
                 [](void* info) { delete static_cast<std::shared_ptr<ScreenPixels>*>(info); }, owner);
    if (image.isNull())
        delete owner;
    return image;
}

// The shown pixels in the screen's own format, which the pixmap takes over as they are: one pass over
// the pixels instead of two.
QImage screenImage(const platform::Picture& picture, PreviewMemory& memory) {
    if (picture.isNull())
        return {};
    QImage image = screenImageOver(memory, picture.width(), picture.height());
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
    // The image shown so far goes first: the new one may take its memory.
    imgShow->clear();
    imgShow->setPixmap(QPixmap::fromImage(screenImage(shown, previewMemory(imgShow))));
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
    PreviewMemory& memory = previewMemory(imgShow);
    picture::LoadedPicture loaded = picture::loadPictureFile(
        path, [picShow](platform::PictureSize whole) { return fittedSize(whole, picShow); },
        std::move(recycled), wholeBytes != nullptr, std::move(recycledBytes),
        std::exchange(memory.spare, {}));
    if (metadata)
        *metadata = std::move(loaded.metadata);
    if (loaded.error != 0) {
        imgShow->clear();
        return loaded.error;
    }
    setImage(imgShow, loaded.preview, loaded.size);
    memory.spare = std::move(loaded.preview);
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
