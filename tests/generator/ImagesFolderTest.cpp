/*
 * Checks which files generator::CopyGalleryImages leaves in a gallery's images folder and which
 * background address it hands back. Each test runs on the program folder set up by the base
 * fixture, with a gallery folder inside it and the current gallery's name set. A test puts picture
 * files in place, stores settings under that gallery name where it needs other than the defaults,
 * runs the copy, then compares folder listing, file bytes and address. The name must be set before
 * anything is stored, because it selects the settings that are written.
 */
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "generator/GalleryImages.h"
#include "generator/PageValues.h"
#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {

// The icon files expected when a gallery stores no icon of its own. With dummy.gif and
// ryxIcon16.gif, these 11 names make up the 13 files that the tests below count for a plain
// gallery.
const QStringList kDefaultIcons = {"gfirst.gif",     "gfirstwhite.gif", "gindex.gif",     "glast.gif",
                                   "glastwhite.gif", "gnext.gif",       "gnextwhite.gif", "gpause.gif",
                                   "gprev.gif",      "gprevwhite.gif",  "gstart.gif"};

class ImagesFolderTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        gCurrentGallery = QStringLiteral("Holiday");
        QDir().mkpath(path(QStringLiteral("gallery")));
        // The trailing slash matters: the tests append "images" directly to this path.
        m_galleryFolder = path(QStringLiteral("gallery")) + u'/';
        // What an earlier gallery's images folder gave: never kept.
        m_backImageUrl = QStringLiteral("stale");
    }
    void TearDown() override {
        // The name is a global that outlives the fixture, so it is emptied here to keep it from
        // reaching the next test.
        gCurrentGallery.clear();
        ProgramFolderTest::TearDown();
    }

    // Writes a file, making its folder first.
    void put(const QString& name, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path(name)).path());
        writeBytes(name, bytes);
    }
    void store(const char* key, const QString& value) {
        modIni::WriteIni(gCurrentGallery, QString::fromLatin1(key), value, QString());
    }
    // Subfolders are listed along with files, so a leftover folder also counts in the size checks.
    // The result is sorted by name, and a missing folder gives an empty list.
    QStringList imagesFolder() const {
        return QDir(m_galleryFolder + QStringLiteral("images"))
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QByteArray image(const QString& name) const {
        return readBytes(QStringLiteral("gallery/images/") + name);
    }
    QByteArray shipped(const QString& name) const {
        return readBytes(QStringLiteral("GalleryImages/") + name);
    }

    QString m_galleryFolder;
    QString m_backImageUrl;
};

TEST_F(ImagesFolderTest, HoldsExactlyTheSpacerAndIconsAndThePlacesOfAnAspGallery) {
    // Both passes use the same folder, so the second one also runs over the output of the first.
    for (bool asp : {false, true}) {
        SCOPED_TRACE(asp);
        // Whatever lay there before goes; a folder inside stays.
        put(QStringLiteral("gallery/images/old.JPG"), "x");
        put(QStringLiteral("gallery/images/notes"), "x");
        QDir().mkpath(m_galleryFolder + QStringLiteral("images/keep"));

        generator::CopyGalleryImages(m_galleryFolder, asp, &m_backImageUrl);

        QStringList want = kDefaultIcons;
        want << "dummy.gif"
             << "keep"
             << "ryxIcon16.gif";
        if (asp)
            want << "place1.gif"
                 << "place2.gif"
                 << "place3.gif";
        // The listing comes back in name order, so the expected names must be sorted too before
        // the lists can be equal.
        want.sort();
        EXPECT_EQ(imagesFolder(), want);
        EXPECT_EQ(m_backImageUrl, QString());
        EXPECT_EQ(image("dummy.gif"), shipped("dummy.gif"));
        // The footers' credit icon is the gallery's own file, never one loaded from elsewhere.
        EXPECT_EQ(image("ryxIcon16.gif"), shipped("ryxIcon16.gif"));
        EXPECT_EQ(image("gprevwhite.gif"), shipped("gprevwhite.gif"));
        if (asp) {
            EXPECT_EQ(image("place3.gif"), shipped("place3.gif"));
        }
    }
}

TEST_F(ImagesFolderTest, CreatesTheFolderWhenMissing) {
    ASSERT_FALSE(QFileInfo::exists(m_galleryFolder + QStringLiteral("images")));
    generator::CopyGalleryImages(m_galleryFolder, false, &m_backImageUrl);
    EXPECT_EQ(imagesFolder().size(), 13);
}

TEST_F(ImagesFolderTest, BackgroundPictureKeepsTheCaseOfItsExtension) {
    put(QStringLiteral("pics/Sky.JPG"), "sky bytes");
    store("BackImage", path(QStringLiteral("pics/Sky.JPG")));
    generator::CopyGalleryImages(m_galleryFolder, false, &m_backImageUrl);
    EXPECT_EQ(m_backImageUrl, QStringLiteral("images/backpic.JPG"));
    EXPECT_EQ(image("backpic.JPG"), QByteArray("sky bytes"));
    EXPECT_EQ(imagesFolder().size(), 14);
}

TEST_F(ImagesFolderTest, MissingBackgroundPictureIsNotNamed) {
    // The first path does not exist and the second is a folder; neither may yield an address or an
    // extra file.
    for (const QString& stored : {path(QStringLiteral("pics/gone.jpg")), path(QStringLiteral("pics"))}) {
        QDir().mkpath(path(QStringLiteral("pics")));
        store("BackImage", stored);
        generator::CopyGalleryImages(m_galleryFolder, false, &m_backImageUrl);
        EXPECT_EQ(m_backImageUrl, QString()) << stored.toStdString();
        EXPECT_EQ(imagesFolder().size(), 13);
    }
}

TEST_F(ImagesFolderTest, PicturesChosenFromTheImagesFolderItselfSurvive) {
    // A rebuilt gallery whose background and one icon were picked from its own images folder.
    put(QStringLiteral("gallery/images/backpic.png"), "old background");
    put(QStringLiteral("gallery/images/star.gif"), "my star");
    store("BackImage", m_galleryFolder + QStringLiteral("images/backpic.png"));
    // The temporary byte array behind constData() lives until the end of the full statement, so
    // the pointer stays valid during the call.
    store(gallery::settingKey(gallery::kIconIndex).toLatin1().constData(),
          m_galleryFolder + QStringLiteral("images/star.gif"));

    generator::CopyGalleryImages(m_galleryFolder, false, &m_backImageUrl);

    EXPECT_EQ(m_backImageUrl, QStringLiteral("images/backpic.png"));
    EXPECT_EQ(image("backpic.png"), QByteArray("old background"));
    EXPECT_EQ(image("star.gif"), QByteArray("my star"));
    // The index icon now comes from star.gif, so its default file must not be copied as well.
    EXPECT_FALSE(QFileInfo::exists(m_galleryFolder + QStringLiteral("images/gindex.gif")));
}

TEST_F(ImagesFolderTest, LaterIconWithTheSameFileNameWins) {
    put(QStringLiteral("a/arrow.gif"), "first");
    put(QStringLiteral("b/arrow.gif"), "second");
    // Index is copied before Pause.
    store(gallery::settingKey(gallery::kIconPause).toLatin1().constData(),
          path(QStringLiteral("b/arrow.gif")));
    store(gallery::settingKey(gallery::kIconIndex).toLatin1().constData(),
          path(QStringLiteral("a/arrow.gif")));
    generator::CopyGalleryImages(m_galleryFolder, false, &m_backImageUrl);
    EXPECT_EQ(image("arrow.gif"), QByteArray("second"));
    // Nine default icons, one shared arrow.gif for Index and Pause, the spacer and the credit
    // icon: 9 + 1 + 2 = 12.
    EXPECT_EQ(imagesFolder().size(), 12);
}

} // namespace
