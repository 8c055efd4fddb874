/*
 * Checks how galleries are found, created, deleted and grouped by category, mostly by comparing
 * the settings file with the expected bytes. Deleting is one step of a sequence: deleteOpenGallery
 * returns the title to open next, or an empty string when no gallery is left, in which case
 * createNewGallery has to run. The test then opens that gallery and calls SaveLastGalleries to
 * take the deleted title off the recent list. The open gallery is passed between these calls
 * through gCurrentGallery.
 */
#include "gallery/GalleryLifecycle.h"
#include "GalleryFixture.h"
#include "core/modIni.h"
#include "gallery/RecentGalleries.h"

#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

using namespace gallery;
using gallery_testing::GalleryTest;

class GalleryLifecycleTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        // A new gallery's title contains the current day, so the clock is fixed before any title
        // is made.
        platform::setNowOverride(QDateTime(QDate(2024, 5, 7), QTime(10, 0)));
        // The date is formatted with the system locale instead of being written out, because the
        // short form differs between machines.
        m_base = QStringLiteral("New gallery (") +
                 QLocale::system().toString(QDate(2024, 5, 7), QLocale::ShortFormat) + u')';
    }
    QByteArray base() const { return m_base.toLatin1(); }
    QString m_base;
};

TEST_F(GalleryLifecycleTest, FirstGalleryScanDiffersFromTheGalleryList) {
    struct Case {
        QByteArray file;
        const char* first;
        const char* list;
    };
    // GetFirstGallery skips the program section in any letter case, while the list leaves out only
    // the exact spelling "Main", so [main] and [MAIN] appear in it. A blank after the bracket
    // stays in the first scan's name, giving "Main ", which no longer matches the program section;
    // the list drops that blank. Inner brackets vanish and text behind the last one is kept: "[a
    // [b] c] tail" becomes "a b c tail". An indented header counts for neither.
    const Case cases[] = {
        {"[Main]\r\nX=1\r\n[main]\r\n[B]\r\n", "B", "main|B"},
        {"[Main] \r\n[B]\r\n", "Main ", "B"},
        {"[MAIN]\r\n[a [b] c] tail\r\n", "a b c tail", "MAIN|a b c tail"},
        {"  [Indented]\r\n[C]\r\n", "C", "C"},
        {"[Main]\r\nLastGallery1=A\r\n", "", ""},
        // A UTF-8 byte order mark in front hides no gallery.
        {"\xEF\xBB\xBF[Trip]\r\n[Main]\r\n[B]\r\n", "Trip", "Trip|B"},
    };
    for (const Case& c : cases) {
        setIni(c.file);
        EXPECT_EQ(GetFirstGallery(), QString::fromLatin1(c.first)) << c.file.constData();
        EXPECT_EQ(modIni::GetGalleryList(), QString::fromLatin1(c.list)) << c.file.constData();
    }
    // Without a settings file the scan returns an empty title.
    QFile::remove(iniPath());
    EXPECT_EQ(GetFirstGallery(), QString());
}

TEST_F(GalleryLifecycleTest, NewGalleryGetsAFreeTitleResetFieldsAndDefaults) {
    // The plain title and the one ending in 2 are taken, so the search goes on to 3; there is no
    // title ending in 1.
    setIni("[Main]\r\nLastGallery1=Old\r\n[Old]\r\nCategory=Trips\r\n[" + base() +
           "]\r\nCategory=First\r\n[" + base() + " 2]\r\nCategory=Second\r\n");
    gCurrentGallery = QStringLiteral("Old");
    GalleryPage current = openGallery(QStringLiteral("Old"), GalleryPage{});
    // These values differ from the defaults to show which ones survive. ShowTitle returns to 1
    // although it is 0 here, while index style 3, width 800 and the category read from [Old] are
    // carried over. Folders and frame end up empty and therefore leave no key.
    current.galleryFolder = QStringLiteral("/web");
    current.picFolder = QStringLiteral("/pics");
    current.fileMask = QStringLiteral("x#.jpg");
    current.thumbPrefix = QStringLiteral("tn");
    current.targetFrame = QStringLiteral("main");
    current.aspGallery = 1;
    current.aspFunctionFile = QStringLiteral("/f.asp");
    current.showIEScrollbar = 1;
    current.showTitle = 0;
    current.indexStyle = 3;
    current.resolutionX = QStringLiteral("800");

    SaveOutcome out;
    // Creating also saves: the section is on disk, the recent list has moved on and both globals
    // point to the new title.
    const GalleryPage page = createNewGallery(current, &out);
    const QString title = m_base + QStringLiteral(" 3");
    EXPECT_EQ(page.galleryTitle, title);
    EXPECT_TRUE(out.written);
    EXPECT_EQ(gCurrentGallery, title);
    EXPECT_EQ(gPicTextFile, pictureTextFile(title));
    // The folders, mask, prefix, frame, ASP and scrollbar boxes start afresh; the rest is carried.
    EXPECT_EQ(
        ini(),
        "[Main]\r\nLastGallery1=" + title.toLatin1() +
            "\r\nLastGallery2=Old\r\n[Old]\r\nCategory=Trips\r\n[" + base() + "]\r\nCategory=First\r\n[" +
            base() + " 2]\r\nCategory=Second\r\n[" + title.toLatin1() +
            "]\r\nFileMask=pic#.jpg\r\nThumbPrefix=th_\r\nIndexRows=5\r\nASPGallery=0\r\nShowTitle=1\r\n"
            "ShowIEScrollbar=0\r\nIntervalDiashow=3\r\nIndexStyle=3\r\nResolutionX=800\r\n"
            "ResolutionY=480\r\nPixPerRow=8\r\nCategory=Trips\r\nCenter=0\r\nPicNrs=1\r\nPicBorder=1\r\n"
            "TopLine=1\r\nPicTextAbove=0\r\n" +
            defaultLook());
}

TEST_F(GalleryLifecycleTest, DeleteOpensTheFirstGalleryAndLeavesTheCaptions) {
    setIni("[Main]\r\nLastGallery1=B\r\nLastGallery2=C\r\nLastGallery3=A\r\n[C]\r\nCategory=c\r\n[B]"
           "\r\nCategory=b\r\n"
           "[A]\r\nCategory=a\r\n");
    writeBytes(QStringLiteral("B.ini"), "[PicText]\r\np.jpg=b\r\n");
    gCurrentGallery = QStringLiteral("B");
    // C is chosen because its section comes first in the file, not for its place in the recent
    // list.
    EXPECT_EQ(deleteOpenGallery(), QStringLiteral("C"));
    openGallery(gCurrentGallery, GalleryPage{});
    // The empty first title adds nothing and the second is removed, so the list B, C, A ends as C,
    // A, numbered again from 1.
    SaveLastGalleries(QString(), QStringLiteral("B"));
    EXPECT_EQ(ini(),
              "[Main]\r\nLastGallery1=C\r\nLastGallery2=A\r\n[C]\r\nCategory=c\r\n[A]\r\nCategory=a\r\n");
    // The caption file outlives its gallery, so a later gallery can meet a leftover file under its
    // own name.
    EXPECT_EQ(readBytes(QStringLiteral("B.ini")), QByteArray("[PicText]\r\np.jpg=b\r\n"));
}

TEST_F(GalleryLifecycleTest, DeletingTheOnlyGalleryCreatesANewOne) {
    setIni("[Main]\r\nLastGallery1=Only\r\n[Only]\r\nCategory=x\r\n");
    gCurrentGallery = QStringLiteral("Only");
    GalleryPage page = openGallery(QStringLiteral("Only"), GalleryPage{});
    // The empty result is the signal that no gallery is left to open.
    ASSERT_EQ(deleteOpenGallery(), QString());
    // The deleted gallery's page still serves as the source for the values that a new gallery
    // carries over.
    page = createNewGallery(page);
    page = openGallery(gCurrentGallery, page);
    SaveLastGalleries(QString(), QStringLiteral("Only"));
    EXPECT_EQ(page.galleryTitle, m_base);
    EXPECT_EQ(recentGalleries(), QStringList{m_base});
    EXPECT_EQ(GetFirstGallery(), m_base);
    EXPECT_FALSE(ini().contains("[Only]"));
}

TEST_F(GalleryLifecycleTest, TheProgramSectionIsNeverDeleted) {
    const QByteArray before = "[Main]\r\nLastGallery1=Main\r\n[A]\r\nX=1\r\n";
    setIni(before);
    // The name is compared without regard to case or outer blanks, and an empty name is refused as
    // well.
    for (const char* name : {"Main", " main", ""})
        EXPECT_FALSE(removeGallerySection(QString::fromLatin1(name))) << name;
    gCurrentGallery = QStringLiteral("MAIN");
    // Even with the program section open, the call names the first real gallery to open next, but
    // it removes nothing.
    EXPECT_EQ(deleteOpenGallery(), QStringLiteral("A"));
    EXPECT_EQ(ini(), before);
}

TEST_F(GalleryLifecycleTest, CategoriesInTheOrderOfTheFirstGalleryByCharacterCodes) {
    setIni("[Main]\r\n[Zeta]\r\nCategory=Reisen\r\n[delta]\r\nCategory=Zoo\r\n[Alpha]\r\nCategory=Familie\r\n"
           "[Beta]\r\nCategory=Reisen\r\n[Gamma]\r\nFileMask=x\r\n[Epsilon]\r\nCategory=reisen\r\n");
    // Galleries are ordered by character code: Alpha, Beta, Epsilon, Gamma, Zeta, delta.
    // Lower-case delta comes last, and so does its Zoo. Reisen counts once, at Beta; reisen
    // differs in case and is a category of its own; Gamma has none and adds nothing.
    EXPECT_EQ(categoryList(), QStringList({"Familie", "Reisen", "reisen", "Zoo"}));
}

} // namespace
