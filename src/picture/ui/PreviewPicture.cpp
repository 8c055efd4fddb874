#include "picture/ui/PreviewPicture.h"

#include "core/Numbers.h"
#include "picture/PictureLoader.h"
#include "picture/PreviewFitting.h"

#include <QLabel>
#include <QPixmap>

namespace modMain {

int LoadPreviewPicture(const QString& path, QLabel* picLoad, QWidget* /*picShow*/, QLabel* imgShow) {
    imgShow->hide();
    const picture::LoadedPicture loaded = picture::loadPictureFile(path);
    if (loaded.error != 0) {
        imgShow->clear();
        return loaded.error;
    }
    imgShow->setPixmap(QPixmap::fromImage(loaded.picture));
    picLoad->clear();
    imgShow->show();
    return 0;
}

void FitImage(QLabel* image, float boxWidth, float boxHeight, float boxLeft, float boxTop, bool centre) {
    image->hide();
    const QSize own = image->pixmap().size();
    image->setScaledContents(true);
    const std::optional<FitPlacement> fit =
        FitImage(own.width(), own.height(), boxWidth, boxHeight, boxLeft, boxTop, centre);
    if (!fit)
        return;
    const auto pixels = [](float value) { return static_cast<int>(core::roundHalfEven(value)); };
    image->setGeometry(pixels(fit->left), pixels(fit->top), pixels(fit->width), pixels(fit->height));
    image->show();
}

} // namespace modMain
