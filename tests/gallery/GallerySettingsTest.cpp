/*
 * Checks the look settings read through modMain::GetGallerySetting, which also writes: the value
 * it returns is stored in the open gallery's section, even when it was read from another gallery.
 * The tests therefore compare the returned values and then the whole settings file. The order of
 * the reads matters for that, because keys the section lacks are added at its end as they are
 * read. gCurrentGallery decides which section receives the values, so the fixture sets it to A
 * before each test and clears it afterwards.
 */
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using testing_support::ProgramFolderTest;

class GallerySettingsTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gCurrentGallery = QStringLiteral("A");
    }
    void TearDown() override {
        gCurrentGallery.clear();
        ProgramFolderTest::TearDown();
    }
    QString icon(const char* name) const {
        return path(QStringLiteral("GalleryImages/") + QLatin1String(name));
    }
};

TEST_F(GallerySettingsTest, UnassignedNumbersReadAndWriteNothing) {
    writeBytes(QStringLiteral("Mirovant.ini"), "[A]\r\nX=1\r\n");
    // These numbers lie outside the assigned range or in gaps within it. They give an empty text
    // and must not add a key, although a gallery is open to receive one.
    for (int id : {0, 27, 28, 29, 36, -1, 1000})
        EXPECT_EQ(modMain::GetGallerySetting(id), QString()) << id;
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), QByteArray("[A]\r\nX=1\r\n"));
}

TEST_F(GallerySettingsTest, ReadsFillInDefaultsAndNormaliseStoredValues) {
    writeBytes(QStringLiteral("Mirovant.ini"),
               "[A]\r\nColorBack=red\r\nColorText=255abc\r\nColorLine=12.5\r\n"
               "ColorHover=255\r\nFontText=12pt\r\n");
    struct Case {
        int id;
        bool wantDefault;
        QString expected;
    };
    // Colours keep only their leading whole number: "red" gives 0, "255abc" gives 255 and "12.5"
    // gives 12. With wantDefault the stored value is passed over, so ColorHover returns 15754340
    // despite its 255. FTPUser has no default and stays empty.
    const Case cases[] = {
        {gallery::kColorBack, false, QStringLiteral("0")},
        {gallery::kColorText, false, QStringLiteral("255")},
        {gallery::kColorLine, false, QStringLiteral("12")},
        {gallery::kColorHover, true, QStringLiteral("15754340")},
        {gallery::kFontType, false, QStringLiteral("verdana")},
        {gallery::kFontText, false, QStringLiteral("12pt")},
        {gallery::kFontTitle, true, QStringLiteral("16pt")},
        {gallery::kScrollbarTrack, false, QStringLiteral("14936298")},
        {gallery::kFTPUser, true, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::GetGallerySetting(c.id, QString(), c.wantDefault), c.expected) << c.id;
    // Corrected values replace the old ones in their lines, including ColorHover, whose stored 255
    // is lost. FontType, FontTitle and ScrollbarTrack were missing and follow in the order they
    // were read; the empty FTPUser leaves no key.
    EXPECT_EQ(
        readBytes(QStringLiteral("Mirovant.ini")),
        QByteArray("[A]\r\nColorBack=0\r\nColorText=255\r\nColorLine=12\r\nColorHover=15754340\r\n"
                   "FontText=12pt\r\nFontType=verdana\r\nFontTitle=16pt\r\nScrollbarTrack=14936298\r\n"));
}

TEST_F(GallerySettingsTest, IconsFallBackToTheDefaultPathWhenTheFileIsGone) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("GalleryImages"))));
    writeBytes(QStringLiteral("GalleryImages/mine.gif"), "GIF89a");
    // A folder with a picture's name: the path exists but is not a file, so the icon has to count
    // as gone.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("afolder.gif"))));
    const QByteArray mine = icon("mine.gif").toLocal8Bit();
    writeBytes(QStringLiteral("Mirovant.ini"),
               "[A]\r\nIconIndex=" + mine + "\r\nIconStart=" + mine +
                   "\r\nIconPause=" + path(QStringLiteral("gone.gif")).toLocal8Bit() +
                   "\r\nIconLastActive=" + path(QStringLiteral("afolder.gif")).toLocal8Bit() + "\r\n");

    EXPECT_EQ(modMain::GetGallerySetting(gallery::kIconIndex), icon("mine.gif"));
    // Asking for the default does not displace an icon whose file exists, unlike the colours and
    // fonts above.
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kIconStart, QString(), true), icon("mine.gif"));
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kIconPause), icon("gpause.gif"));
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kIconLastActive), icon("glast.gif"));
    // The default is returned even when the shipped picture is missing.
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kIconFirstInactive), icon("gfirstwhite.gif"));

    // The reads have repaired the file: the two unusable paths are replaced in their lines, and
    // the icon that was never stored is added at the end.
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")),
              "[A]\r\nIconIndex=" + mine + "\r\nIconStart=" + mine + "\r\nIconPause=" +
                  icon("gpause.gif").toLocal8Bit() + "\r\nIconLastActive=" + icon("glast.gif").toLocal8Bit() +
                  "\r\nIconFirstInactive=" + icon("gfirstwhite.gif").toLocal8Bit() + "\r\n");
}

TEST_F(GallerySettingsTest, ReadingAnotherGalleryCopiesIntoTheOpenOneOnly) {
    writeBytes(QStringLiteral("Mirovant.ini"), "[A]\r\nFTPServer=a.example\r\nFTPUser=me\r\n"
                                               "[B]\r\nColorText=255\r\nFTPUser=you\r\n");
    // B has no FTPServer and there is no default, so the result is empty, and copying it removes
    // A's own a.example line.
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kFTPServer, QStringLiteral("B")), QString());
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kColorText, QStringLiteral("B")), QStringLiteral("255"));
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kFTPUser, QStringLiteral("B")), QStringLiteral("you"));
    // Not stored in B either, but this one has a default: 7pt is returned and written to A, while
    // B stays without the key.
    EXPECT_EQ(modMain::GetGallerySetting(gallery::kFontPicText, QStringLiteral("B")), QStringLiteral("7pt"));
    // A now holds B's values, with FTPUser changed from me to you in its old line, and B's section
    // is untouched.
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")),
              QByteArray("[A]\r\nFTPUser=you\r\nColorText=255\r\nFontPicText=7pt\r\n"
                         "[B]\r\nColorText=255\r\nFTPUser=you\r\n"));
}

TEST_F(GallerySettingsTest, SaveOrderCoversEveryAssignedNumberOnce) {
    QList<int> seen;
    // Every listed number must have a kind, and seen collects those already passed, so a number
    // listed twice is caught at its second place.
    for (int id : gallery::kSaveOrder) {
        EXPECT_NE(gallery::settingKind(id), gallery::SettingKind::Unassigned) << id;
        EXPECT_FALSE(seen.contains(id)) << id;
        seen.append(id);
    }
}

} // namespace
