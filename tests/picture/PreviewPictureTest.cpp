#include "picture/ui/PreviewPicture.h"
#include "picture/PictureLoader.h"
#include "picture/clsPictureEx.h"
#include "picture/modGDI.h"
#include "picture/ui/LabelPictureBox.h"
#include "platform/JpegCoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>

namespace {

QImage filled(int width, int height, QRgb colour = qRgb(200, 100, 50)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The picture page's three controls: the preview box with its image, and the hidden holder.
class PreviewControls : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_picShow.resize(400, 300);
        m_imgShow = new QLabel(&m_picShow);
        m_imgShow->setScaledContents(true);
        m_picLoad = new QLabel(&m_page);
        m_picLoad->setPixmap(QPixmap::fromImage(filled(3, 3)));
    }

    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    QWidget m_page;
    QWidget m_picShow;
    QLabel* m_imgShow = nullptr;
    QLabel* m_picLoad = nullptr;
};

} // namespace

TEST_F(PreviewControls, LoadShowsThePictureAndEmptiesTheHolder) {
    auto picture = platform::Picture::canvas(8, 6, platform::Rgb{10, 200, 90});
    ASSERT_TRUE(picture);
    const QString path = writeFile("photo.jpg", *platform::encodeJpeg(*picture, platform::JpegOptions{}));
    m_imgShow->hide();

    for (bool stretching : {true, false}) {
        m_imgShow->setScaledContents(stretching);
        platform::Picture working;
        EXPECT_EQ(modMain::LoadPreviewPicture(path, m_picLoad, &m_picShow, m_imgShow, &working), 0);
        // A picture smaller than its place is stretched by the image; the caller gets it whole.
        EXPECT_EQ(m_imgShow->pixmap().size(), QSize(8, 6));
        EXPECT_NEAR(qGreen(m_imgShow->pixmap().toImage().pixel(4, 3)), 200, 3);
        EXPECT_EQ(QSize(working.width(), working.height()), QSize(8, 6));
        EXPECT_NEAR(working.pixel(4, 3).g, 200, 3);
        EXPECT_FALSE(m_imgShow->isHidden());
        EXPECT_EQ(m_imgShow->hasScaledContents(), stretching);
        EXPECT_TRUE(m_picLoad->pixmap().isNull());
    }
}

// The image is made once at the size it is shown at, area-averaged from the whole picture, and is
// fitted by the whole picture's proportions; a new box size makes it again from the whole picture.
TEST_F(PreviewControls, ThePreviewIsTheWholePictureAveragedToTheShownSize) {
    auto whole = platform::Picture::create(1000, 7);
    ASSERT_TRUE(whole);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 1000; ++x)
            whole->setPixel(
                x, y,
                platform::Rgb{static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(y * 30), 0});
    const QByteArray bytes = *platform::encodeJpeg(*whole, platform::JpegOptions{});
    const QString path = writeFile("wide.jpg", bytes);
    const auto decoded = platform::decodeJpeg(bytes);
    ASSERT_TRUE(decoded);

    const auto pixelsOf = [](const QLabel* image) {
        return image->pixmap().toImage().convertToFormat(QImage::Format_RGB888);
    };
    const auto expectedAt = [&decoded](int width, int height) {
        return modGDI::DrawPictureBits(*platform::scaled(*decoded, width, height));
    };
    platform::Picture working;
    ASSERT_EQ(modMain::LoadPreviewPicture(path, m_picLoad, &m_picShow, m_imgShow, &working), 0);
    // 1000 x 7 in 400 x 300: 400 x 2.8, three pixels high.
    EXPECT_EQ(pixelsOf(m_imgShow), expectedAt(400, 3));
    modMain::FitImage(m_imgShow, 400, 300, 0, 0, true);
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 148, 400, 3));
    // In 2000 x 15 the whole picture is 2000 x 14; the image's own 400 x 3 would fill the box.
    modMain::FitImage(m_imgShow, 2000, 15, 0, 0, true);
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 0, 2000, 14));

    m_picShow.resize(800, 300);
    modMain::ShowPreviewPicture(working, &m_picShow, m_imgShow, true);
    EXPECT_EQ(pixelsOf(m_imgShow), expectedAt(800, 6));
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 147, 800, 6));
    // Larger than the picture: the image has the picture as it is and stretches it.
    m_picShow.resize(2000, 300);
    modMain::ShowPreviewPicture(working, &m_picShow, m_imgShow, true);
    EXPECT_EQ(pixelsOf(m_imgShow), expectedAt(1000, 7));
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 143, 2000, 14));
    EXPECT_TRUE(m_imgShow->hasScaledContents());
    EXPECT_FALSE(m_imgShow->isHidden());

    // Without fitting, the image keeps its size and place.
    m_picShow.resize(50, 50);
    modMain::ShowPreviewPicture(working, &m_picShow, m_imgShow, false);
    EXPECT_EQ(pixelsOf(m_imgShow), expectedAt(1000, 7));
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 143, 2000, 14));
    m_imgShow->setGeometry(0, 0, 500, 4);
    modMain::ShowPreviewPicture(working, &m_picShow, m_imgShow, false);
    EXPECT_EQ(pixelsOf(m_imgShow), expectedAt(500, 4));
    EXPECT_EQ(m_imgShow->geometry(), QRect(0, 0, 500, 4));
}

// Each preview image is made over the pixels of the image it replaces when nothing else holds them,
// and shows the new photo; an image still held elsewhere (a copy of the pixmap) keeps its pixels,
// and the new one is made in memory of its own.
TEST_F(PreviewControls, AnImageIsMadeInTheMemoryOfTheOneItReplacesWhenNothingElseHoldsIt) {
    // Photos of four times the box: decoded at a quarter of their size, with their bytes kept.
    const auto photo = [this](const QString& name, platform::Rgb colour) {
        return writeFile(name, *platform::encodeJpeg(*platform::Picture::canvas(1600, 1200, colour),
                                                     platform::JpegOptions{}));
    };
    const QString red = photo("red.jpg", platform::Rgb{220, 10, 10});
    const QString green = photo("green.jpg", platform::Rgb{10, 220, 10});
    const QString blue = photo("blue.jpg", platform::Rgb{10, 10, 220});
    const auto load = [this](const QString& path) {
        platform::Picture working;
        platform::FileSnapshot bytes;
        EXPECT_EQ(modMain::LoadPreviewPicture(path, m_picLoad, &m_picShow, m_imgShow, &working, {}, &bytes),
                  0);
        EXPECT_FALSE(bytes.isEmpty());
        EXPECT_EQ(m_imgShow->pixmap().size(), QSize(400, 300));
        return m_imgShow->pixmap().toImage();
    };
    const uchar* memory = load(red).constBits();
    QImage shown = load(green);
    EXPECT_EQ(shown.constBits(), memory);
    EXPECT_NEAR(qGreen(shown.pixel(200, 150)), 220, 3);
    EXPECT_NEAR(qRed(shown.pixel(200, 150)), 10, 3);

    // Painted, the label keeps copies of its own; they go with its picture.
    m_picShow.show();
    m_imgShow->show();
    m_imgShow->repaint();
    shown = QImage();
    const QPixmap held = m_imgShow->pixmap();
    shown = load(blue);
    EXPECT_NE(shown.constBits(), memory);
    EXPECT_NEAR(qBlue(shown.pixel(200, 150)), 220, 3);
    const QImage kept = held.toImage();
    EXPECT_EQ(kept.constBits(), memory);
    EXPECT_NEAR(qGreen(kept.pixel(200, 150)), 220, 3);
    EXPECT_NEAR(qBlue(kept.pixel(200, 150)), 10, 3);
}

TEST_F(PreviewControls, AFileThatCannotBeReadLeavesThePreviewEmptyAndHidden) {
    const struct {
        QString path;
        int error;
    } cases[] = {
        {QDir(m_dir.path()).filePath("missing.jpg"), core::kErrFileNotFound},
        {writeFile("text.jpg", "no picture"), core::kErrInvalidPicture},
    };
    for (const auto& c : cases) {
        m_imgShow->setPixmap(QPixmap::fromImage(filled(5, 5)));
        m_imgShow->show();
        EXPECT_EQ(modMain::LoadPreviewPicture(c.path, m_picLoad, &m_picShow, m_imgShow), c.error);
        EXPECT_TRUE(m_imgShow->pixmap().isNull());
        EXPECT_TRUE(m_imgShow->isHidden());
        EXPECT_TRUE(m_imgShow->hasScaledContents());
        // Nothing in the preview to fit: it stays hidden.
        modMain::FitImage(m_imgShow, 400, 300, 0, 0, true);
        EXPECT_TRUE(m_imgShow->isHidden());
    }
}

TEST_F(PreviewControls, FitPlacesTheImageInWholePixelsHalvesToEven) {
    const struct {
        const char* what;
        QSize picture;
        float boxWidth, boxHeight, boxLeft, boxTop;
        bool centre;
        QRect expected;
    } cases[] = {
        {"wide picture, square box", {400, 300}, 200, 200, 0, 0, true, {0, 25, 200, 150}},
        {"width 152.25", {300, 400}, 301, 203, 0, 0, true, {74, 0, 152, 203}},
        {"height 100.5 goes down to 100", {640, 480}, 134, 104, 0, 0, true, {0, 2, 134, 100}},
        {"width 139.5 goes up to 140", {3, 2}, 141, 93, 0, 0, true, {1, 0, 140, 93}},
        {"height 79.5 goes up to 80", {4, 3}, 106, 92, 0, 0, true, {0, 6, 106, 80}},
        {"not centred, from the box's corner", {400, 300}, 200, 200, 10, 20, false, {10, 20, 200, 150}},
    };
    for (const auto& c : cases) {
        m_imgShow->setPixmap(QPixmap::fromImage(filled(c.picture.width(), c.picture.height())));
        m_imgShow->setScaledContents(false);
        m_imgShow->hide();
        modMain::FitImage(m_imgShow, c.boxWidth, c.boxHeight, c.boxLeft, c.boxTop, c.centre);
        EXPECT_EQ(m_imgShow->geometry(), c.expected) << c.what;
        EXPECT_FALSE(m_imgShow->isHidden()) << c.what;
        EXPECT_TRUE(m_imgShow->hasScaledContents()) << c.what;
    }

    m_imgShow->setPixmap(QPixmap::fromImage(filled(400, 300)));
    for (auto [width, height] : {std::pair{0.0f, 300.0f}, {400.0f, 0.0f}}) {
        modMain::FitImage(m_imgShow, width, height, 0, 0, true);
        EXPECT_TRUE(m_imgShow->isHidden()) << width << " x " << height;
    }
}

TEST_F(PreviewControls, TheHolderCarriesTheWorkingPictureWithItsTurnsButNoPreview) {
    picture::LabelPictureBox box(m_picLoad);
    EXPECT_TRUE(m_picLoad->isHidden());
    clsPictureEx working;
    working.BoundPictureBox(&box);

    QImage start = filled(3, 2, qRgb(100, 100, 100));
    start.setPixel(0, 0, qRgb(10, 20, 30)); // top left
    working.setPicture(start);
    EXPECT_EQ(m_picLoad->size(), QSize(3, 2));
    EXPECT_EQ(box.picture().pixel(0, 0), qRgb(10, 20, 30));

    // A quarter turn right brings the top left corner to the top right; the box takes the new size.
    ASSERT_TRUE(working.ProcessImage(clsPictureEx::RotateImage, 0, 0, 1));
    EXPECT_EQ(m_picLoad->size(), QSize(2, 3));
    const QImage turned = box.picture();
    EXPECT_EQ(turned.pixel(1, 0), qRgb(10, 20, 30));
    EXPECT_EQ(working.Picture().pixel(1, 0), qRgb(10, 20, 30));

    // A preview is drawn beside the picture, not into it.
    ASSERT_TRUE(working.Balance(clsImgProcess::Brightness, 100, 0));
    EXPECT_EQ(modGDI::DrawPictureBits(working.shownPicture()).pixel(0, 0), qRgb(227, 227, 227));
    EXPECT_EQ(box.picture(), turned);

    // An empty picture (a file that could not be read) empties the holder.
    working.setPicture(QImage());
    EXPECT_TRUE(box.picture().isNull());
    EXPECT_TRUE(working.shownPicture().isNull());
    EXPECT_TRUE(working.Picture().isNull());
}
