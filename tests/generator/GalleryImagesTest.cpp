#include "gallery/GallerySettings.h"
#include "picture/modImageInfo.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

namespace {

using GalleryImages = testing_support::ProgramFolderTest;

// A shipped picture must be a GIF that a browser can show: the header says GIF and the whole file
// decodes to the same size.
void expectGif(const QString& path, int wantWidth = 0, int wantHeight = 0) {
    SCOPED_TRACE(path.toStdString());
    ASSERT_TRUE(QFileInfo(path).isFile());
    QString type;
    int w = 0, h = 0, d = 0;
    ASSERT_TRUE(modImageInfo::GetImageInfo(path, type, w, h, d));
    EXPECT_EQ(type, QStringLiteral("GIF"));
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    if (wantWidth > 0) {
        EXPECT_EQ(w, wantWidth);
        EXPECT_EQ(h, wantHeight);
    }
    const QImage image(path, "GIF");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), w);
    EXPECT_EQ(image.height(), h);
}

TEST_F(GalleryImages, EveryDefaultIconIsAShippedGif) {
    int icons = 0;
    for (int id = 0; id <= 40; ++id) {
        if (gallery::settingKind(id) != gallery::SettingKind::Icon) {
            continue;
        }
        ++icons;
        expectGif(gallery::settingDefault(id));
    }
    EXPECT_EQ(icons, 11);
}

TEST_F(GalleryImages, SpacerAndPlacePictures) {
    const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("GalleryImages"));
    const QString spacer = platform::joinPath(folder, QStringLiteral("dummy.gif"));
    expectGif(spacer, 1, 1);
    EXPECT_EQ(qAlpha(QImage(spacer, "GIF").pixel(0, 0)), 0);
    // The statistics page shows them at 18 x 18.
    for (const char* name : {"place1.gif", "place2.gif", "place3.gif"}) {
        expectGif(platform::joinPath(folder, QLatin1String(name)), 18, 18);
    }
}

} // namespace
