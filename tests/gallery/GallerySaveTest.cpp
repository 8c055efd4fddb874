/*
 * Checks what saveGallery does to the settings file, to the files kept beside the program under a
 * gallery's title, and to gCurrentGallery and gPicTextFile. A test lays down a settings text,
 * makes a gallery the open one and saves a page together with a marker. The marker holds the title
 * from before an edit and is empty when no edit is pending; trackTitleEdit maintains it, and a
 * marker that differs from the page's title turns the save into a rename. SaveOutcome tells
 * whether the file was written, whether a rename took place, what became of the caption file and
 * why a save failed or was refused. In a fresh section the page keys come first and the look
 * settings follow, hence the recurring sum of fullPageKeys() and defaultLook().
 */
#include "gallery/GallerySave.h"
#include "GalleryFixture.h"
#include "support/UnwritableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace gallery;
using gallery_testing::GalleryTest;
using testing_support::Unwritable;

class GallerySaveTest : public GalleryTest {
protected:
    // A page with every field set to something of its own.
    static GalleryPage fullPage(const QString& title) {
        // Flags are the opposite of their defaults and numbers differ too, such as 4 index rows
        // instead of 5, so a save that fell back on a default would show up in the comparison.
        GalleryPage p;
        p.galleryTitle = title;
        p.galleryFolder = QStringLiteral("/web/trip");
        p.picFolder = QStringLiteral("/photos/trip");
        p.fileMask = QStringLiteral("img#.jpg");
        p.thumbPrefix = QStringLiteral("t_");
        p.indexRows = QStringLiteral("4");
        p.targetFrame = QStringLiteral("main");
        p.aspGallery = 1;
        p.aspFunctionFile = QStringLiteral("/asp/f.asp");
        p.showTitle = 0;
        p.showIEScrollbar = 1;
        p.intervalDiashow = QStringLiteral("6");
        p.indexStyle = 2;
        p.resolutionX = QStringLiteral("800");
        p.resolutionY = QStringLiteral("600");
        p.pixPerRow = QStringLiteral("5");
        p.category = QStringLiteral("Trips.2024");
        p.center = 1;
        p.backImage = QStringLiteral("/img/back.jpg");
        p.picNrs = 0;
        p.picBorder = 0;
        p.topLine = 0;
        p.picTextAbove = 1;
        return p;
    }
    // The same values as in fullPage, as the bytes a save writes and in its key order; change both
    // together. The title is missing because it becomes the section name.
    static QByteArray fullPageKeys() {
        return "GalleryFolder=/web/trip\r\nPicFolder=/photos/trip\r\nFileMask=img#.jpg\r\nThumbPrefix=t_\r\n"
               "IndexRows=4\r\nTargetFrame=main\r\nASPGallery=1\r\nASPFunctionFile=/asp/"
               "f.asp\r\nShowTitle=0\r\n"
               "ShowIEScrollbar=1\r\nIntervalDiashow=6\r\nIndexStyle=2\r\nResolutionX=800\r\nResolutionY="
               "600\r\n"
               "PixPerRow=5\r\nCategory=Trips.2024\r\nCenter=1\r\nBackImage=/img/back.jpg\r\nPicNrs=0\r\n"
               "PicBorder=0\r\nTopLine=0\r\nPicTextAbove=1\r\n";
    }
};

TEST_F(GallerySaveTest, FreshSaveWritesEveryKeyInOrder) {
    gCurrentGallery = QStringLiteral("Trip");
    // The empty marker means that no title edit is pending, so this is a plain save.
    const SaveOutcome out = saveGallery(fullPage(QStringLiteral("Trip")), QString());
    EXPECT_TRUE(out.written);
    EXPECT_FALSE(out.renamed);
    EXPECT_EQ(ini(), "[Main]\r\nLastGallery1=Trip\r\n[Trip]\r\n" + fullPageKeys() + defaultLook());
    // The save also points the caption file at the title just saved.
    EXPECT_EQ(gPicTextFile, path(QStringLiteral("Trip.ini")));
}

TEST_F(GallerySaveTest, OpenedDefaultsSavedAgainDropEmptyTextsAndKeepUnknownLookValues) {
    setIni("[Main]\r\nLastGallery1=Old\r\n[Plain]\r\nFileMask=x#.jpg\r\nColorText=255\r\nFTPServer=ftp."
           "example\r\n"
           "LastRenameMask=a##\r\n");
    // Opening fills the fields that the section lacks with defaults, which is why the save below
    // writes keys such as ThumbPrefix and IndexRows that were never stored.
    GalleryPage page = openGallery(QStringLiteral("Plain"), GalleryPage{});
    page.fileMask.clear(); // emptied by the user: its default comes back on the next open
    page.indexStyle = -1;  // no entry chosen
    // An empty text loses its key, so FileMask and IntervalDiashow are gone from the expected
    // section. The index style of -1 is a number and is written as it stands.
    page.intervalDiashow.clear();
    ASSERT_TRUE(saveGallery(page, QString()).written);
    // Stored look values stay in their lines; the missing ones follow the page keys.
    QByteArray look = defaultLook();
    // ColorText=255 already has its line at the top of the section, so the default must not appear
    // a second time.
    look.replace("ColorText=0\r\n", "");
    EXPECT_EQ(ini(),
              "[Main]\r\nLastGallery1=Plain\r\nLastGallery2=Old\r\n[Plain]\r\nColorText=255\r\n"
              "FTPServer=ftp.example\r\nLastRenameMask=a##\r\nThumbPrefix=th_\r\nIndexRows=5\r\n"
              "ASPGallery=0\r\nShowTitle=1\r\nShowIEScrollbar=0\r\nIndexStyle=-1\r\nResolutionX=640\r\n"
              "ResolutionY=480\r\nPixPerRow=8\r\nCenter=0\r\nPicNrs=1\r\nPicBorder=1\r\nTopLine=1\r\n"
              "PicTextAbove=0\r\n" +
                  look);
    // With the key gone, opening falls back on the default mask and not on the x#.jpg stored
    // earlier.
    EXPECT_EQ(openGallery(QStringLiteral("Plain"), page).fileMask, QStringLiteral("pic#.jpg"));
}

// A settings file that cannot be replaced (a full disk, a folder in its place, a link into a folder
// that is not there) stays as it was, and the outcome names the file and the system's reason.
TEST_F(GallerySaveTest, ASaveThatCannotReplaceTheSettingsFileSaysWhyAndLeavesItAsItWas) {
    // A is open while B leads the recent list, so the save has to change both the list and A's
    // section, and neither change may reach the disk without the other. Swapping the one-letter
    // titles keeps the file's length, so the list alone would fit into the 16 spare bytes of the
    // full disk.
    const QByteArray before = "[Main]\r\nLastGallery1=B\r\nLastGallery2=A\r\n[A]\r\nGalleryFolder=/a\r\n"
                              "[B]\r\nFileMask=b#.jpg\r\n";
    for (const Unwritable kind : testing_support::kUnwritableKinds) {
        SCOPED_TRACE(int(kind));
        setIni(before);
        gCurrentGallery = QStringLiteral("A");
        SaveOutcome out;
        // On the full disk there is room for the recent list in its new order, not for the page's keys.
        testing_support::whileUnwritable(kind, iniPath(), before.size() + 16, [&] {
            out = saveGallery(fullPage(QStringLiteral("A")), QString());
        });
        EXPECT_FALSE(out.written);
        // The expected text depends on the kind of obstacle, because each one fails with a system
        // error of its own.
        EXPECT_EQ(out.error, testing_support::unwritableError(kind, iniPath()));
        EXPECT_EQ(ini(), before);
        // Hidden files are searched too, so that a temporary file left behind under a dotted name
        // is also found.
        EXPECT_EQ(QDir(path(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
                  QStringList());

        // The same save is repeated once the obstacle is gone: the failure must leave nothing
        // behind that blocks a retry, and the new outcome carries no old error.
        out = saveGallery(fullPage(QStringLiteral("A")), QString());
        EXPECT_TRUE(out.written);
        EXPECT_EQ(out.error, QString());
        EXPECT_EQ(ini(), "[Main]\r\nLastGallery1=A\r\nLastGallery2=B\r\n[A]\r\n" + fullPageKeys() +
                             defaultLook() + "[B]\r\nFileMask=b#.jpg\r\n");
    }
}

// A settings file kept elsewhere through a link is made there by the first save, and the link stays.
TEST_F(GallerySaveTest, AFirstSaveThroughALinkMakesTheFileWhereItPoints) {
    // The folder exists but the file in it does not, so the link points to nothing until the save
    // creates its target.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("elsewhere"))));
    const QString real = path(QStringLiteral("elsewhere/Mirovant.ini"));
    // QFile::link does not replace an existing file, so the name has to be free first.
    QFile::remove(iniPath());
    ASSERT_TRUE(QFile::link(real, iniPath()));
    gCurrentGallery = QStringLiteral("A");
    const SaveOutcome out = saveGallery(fullPage(QStringLiteral("A")), QString());
    EXPECT_TRUE(out.written);
    // A save that put a plain file in place of the link would leave no target to report here.
    EXPECT_EQ(QFileInfo(iniPath()).symLinkTarget(), real);
    EXPECT_EQ(readBytes(QStringLiteral("elsewhere/Mirovant.ini")),
              "[Main]\r\nLastGallery1=A\r\n[A]\r\n" + fullPageKeys() + defaultLook());
}

TEST_F(GallerySaveTest, RenameMovesSectionLookRecentEntryAndCaptions) {
    setIni("[Main]\r\nLastGallery1=A\r\nLastGallery2=B\r\n"
           "[A]\r\nCategory=Old\r\nColorText=255\r\nFTPServer=ftp.example\r\nLastRenameMask=a##\r\n"
           "LastRenameStep=2\r\n[B]\r\nFileMask=b#.jpg\r\n");
    writeBytes(QStringLiteral("A.ini"), "[PicText]\r\np1.jpg=Hello\r\n");

    GalleryPage page = openGallery(QStringLiteral("A"), GalleryPage{});
    QString marker;
    // Plays the title being typed in two steps, each passing on the marker of the one before.
    // After "AC" and "C" the marker must still name A, the title on disk; with "AC" the save would
    // look for a section that never existed.
    for (const char* typed : {"AC", "C"}) {
        page.galleryTitle = QString::fromLatin1(typed);
        marker = trackTitleEdit(page.galleryTitle, marker);
    }
    // Only the edited title is kept; the other fields are swapped for known values, so the old
    // Category=Old must give way to the page's own.
    page = fullPage(page.galleryTitle);
    const SaveOutcome out = saveGallery(page, marker);

    EXPECT_TRUE(out.written);
    EXPECT_TRUE(out.renamed);
    EXPECT_EQ(out.textFile, TextFileRename::Renamed);
    QByteArray look = defaultLook();
    look.replace("ColorText=0\r\n", "ColorText=255\r\n");
    // The look values move with the gallery and are written in save order, which puts FTPServer
    // straight after ScrollbarTrack. The LastRename keys belong to neither the page nor the look,
    // so they follow at the very end.
    look.replace("ScrollbarTrack=14936298\r\n", "ScrollbarTrack=14936298\r\nFTPServer=ftp.example\r\n");
    // The renamed section is written anew behind [B], while the recent entry changes its title
    // without losing first place.
    EXPECT_EQ(ini(), "[Main]\r\nLastGallery1=C\r\nLastGallery2=B\r\n[B]\r\nFileMask=b#.jpg\r\n[C]\r\n" +
                         fullPageKeys() + look + "LastRenameMask=a##\r\nLastRenameStep=2\r\n");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.ini"))));
    EXPECT_EQ(readBytes(QStringLiteral("C.ini")), QByteArray("[PicText]\r\np1.jpg=Hello\r\n"));
    // Both globals must follow the rename, or the next save and caption access would still go to
    // A.
    EXPECT_EQ(gCurrentGallery, QStringLiteral("C"));
    EXPECT_EQ(gPicTextFile, path(QStringLiteral("C.ini")));
}

TEST_F(GallerySaveTest, TitleEditedBackOrAnotherGalleryOpenedRenamesNothing) {
    setIni("[Main]\r\nLastGallery1=A\r\n[A]\r\nCategory=X\r\n[C]\r\nCategory=Y\r\n");
    writeBytes(QStringLiteral("A.ini"), "[PicText]\r\np.jpg=a\r\n");
    GalleryPage page = openGallery(QStringLiteral("A"), GalleryPage{});
    QString marker = trackTitleEdit(QStringLiteral("B"), QString());
    // Typing the old title again leaves the marker at A instead of emptying it. Marker and title
    // are then equal, and the save treats that as no rename.
    marker = trackTitleEdit(QStringLiteral("A"), marker);
    ASSERT_EQ(marker, QStringLiteral("A"));
    const SaveOutcome back = saveGallery(page, marker);
    EXPECT_TRUE(back.written);
    EXPECT_FALSE(back.renamed);

    // A pending edit is dropped by opening another gallery: the open clears the marker.
    marker = trackTitleEdit(QStringLiteral("B"), QString());
    page = openGallery(QStringLiteral("C"), page);
    // The marker belongs to the caller and openGallery is not given it, so it is emptied by hand
    // here. Left at A beside the title C, it would differ from the title, which is the sign of a
    // rename.
    marker.clear();
    EXPECT_TRUE(saveGallery(page, marker).written);

    const QByteArray text = ini();
    // Only the beginning is compared, because the save of A adds its missing keys behind
    // Category=X.
    EXPECT_TRUE(text.startsWith("[Main]\r\nLastGallery1=C\r\nLastGallery2=A\r\n[A]\r\nCategory=X\r\n"))
        << text.constData();
    // The title B was typed twice but never saved, so no section may carry it.
    EXPECT_FALSE(text.contains("[B]"));
    EXPECT_EQ(readBytes(QStringLiteral("A.ini")), QByteArray("[PicText]\r\np.jpg=a\r\n"));
}

TEST_F(GallerySaveTest, CaseOnlyRenameKeepsTheSectionUnderItsNewSpelling) {
    setIni(
        "[Main]\r\nLastGallery1=trip\r\n[trip]\r\nColorText=255\r\nLastRenameMask=a##\r\n[Other]\r\nX=1\r\n");
    writeBytes(QStringLiteral("trip.ini"), "[PicText]\r\np.jpg=a\r\n");
    gCurrentGallery = QStringLiteral("trip");
    // A change of letter case alone has to count as an edit; compared without case, trip and Trip
    // would look the same and the old spelling would stay.
    const QString marker = trackTitleEdit(QStringLiteral("Trip"), QString());
    const SaveOutcome out = saveGallery(fullPage(QStringLiteral("Trip")), marker);
    EXPECT_TRUE(out.written);
    EXPECT_TRUE(out.renamed);
    // Respelled in place, every key kept where it was, in one write; the rest is added behind them.
    QByteArray look = defaultLook();
    // The stored 255 keeps its line at the top of the section, so the default drops out of the
    // part added behind it.
    look.replace("ColorText=0\r\n", "");
    EXPECT_EQ(ini(), "[Main]\r\nLastGallery1=Trip\r\n[Trip]\r\nColorText=255\r\nLastRenameMask=a##\r\n" +
                         fullPageKeys() + look + "[Other]\r\nX=1\r\n");
    EXPECT_EQ(readBytes(QStringLiteral("Trip.ini")), QByteArray("[PicText]\r\np.jpg=a\r\n"));
    // Expects a file system that tells letter case apart, where the old spelling no longer finds
    // the file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("trip.ini"))));
}

TEST_F(GallerySaveTest, RenameOntoAnExistingCaptionFileKeepsBothFiles) {
    setIni("[A]\r\nCategory=X\r\n");
    writeBytes(QStringLiteral("A.ini"), "[PicText]\r\na.jpg=mine\r\n");
    writeBytes(QStringLiteral("D.ini"), "[PicText]\r\nd.jpg=left by a deleted gallery\r\n");
    gCurrentGallery = QStringLiteral("A");
    // The marker is given directly, as if D had been typed over A.
    const SaveOutcome out = saveGallery(fullPage(QStringLiteral("D")), QStringLiteral("A"));
    EXPECT_TRUE(out.written);
    // A taken caption name does not stop the rename: the section moves to D, and the outcome
    // reports that the captions stayed behind.
    EXPECT_EQ(out.textFile, TextFileRename::TargetTaken);
    EXPECT_EQ(readBytes(QStringLiteral("A.ini")), QByteArray("[PicText]\r\na.jpg=mine\r\n"));
    EXPECT_EQ(readBytes(QStringLiteral("D.ini")),
              QByteArray("[PicText]\r\nd.jpg=left by a deleted gallery\r\n"));
    EXPECT_FALSE(ini().contains("[A]"));
}

// The records of the gallery's last build and upload beside the program go with its captions to the
// new title, each by the same rule: renamed, respelled in place for a change of letter case only, and
// never over a file of the new name that is already there.
TEST_F(GallerySaveTest, RenameTakesTheGallerysRecordsAlong) {
    struct Case {
        const char* from;
        const char* to;
        QStringList before; // files beside the program before the save: each holds its own name
        QStringList after;  // the names they then have, in the same order
    };
    // In the last case TRIP.upload differs in case from the title trip, yet it is found as that
    // gallery's record and takes the new spelling.
    const Case cases[] = {
        {"A", "C", {"A.ini", "A.built", "A.upload"}, {"C.ini", "C.built", "C.upload"}},
        // Records without captions follow all the same.
        {"A", "C", {"A.built", "A.upload"}, {"C.built", "C.upload"}},
        {"trip",
         "Trip",
         {"trip.ini", "trip.built", "TRIP.upload"},
         {"Trip.ini", "Trip.built", "Trip.upload"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.join(u' ').toStdString());
        // Clears what the previous case left, since a leftover C.ini would count as a taken name
        // in the next one. The settings file matches *.ini as well and has to be spared.
        for (const QString& name :
             QDir(path(QString())).entryList({"*.ini", "*.built", "*.upload"}, QDir::Files)) {
            if (name != QFileInfo(iniPath()).fileName()) {
                ASSERT_TRUE(QFile::remove(path(name)));
            }
        }
        setIni("[Main]\r\nLastGallery1=" + QByteArray(c.from) + "\r\n[" + c.from + "]\r\nCategory=X\r\n");
        // Each file holds its own old name, so its content still tells after the rename which file
        // it came from.
        for (const QString& name : c.before)
            writeBytes(name, name.toUtf8());
        gCurrentGallery = QString::fromLatin1(c.from);
        const SaveOutcome out = saveGallery(fullPage(QString::fromLatin1(c.to)), QString::fromLatin1(c.from));
        EXPECT_TRUE(out.written);
        EXPECT_TRUE(out.renamed);
        // The two lists are paired by index: the content of before[i] must turn up under after[i],
        // and the old name must be gone.
        for (qsizetype i = 0; i < c.before.size(); ++i) {
            EXPECT_EQ(readBytes(c.after[i]), c.before[i].toUtf8()) << c.after[i].toStdString();
            EXPECT_FALSE(QFile::exists(path(c.before[i]))) << c.before[i].toStdString();
        }
    }
}

TEST_F(GallerySaveTest, RenameOntoAnExistingRecordKeepsBothRecords) {
    setIni("[A]\r\nCategory=X\r\n");
    writeBytes(QStringLiteral("A.ini"), "captions of A");
    writeBytes(QStringLiteral("A.built"), "build record of A");
    writeBytes(QStringLiteral("A.upload"), "upload record of A");
    // Only the upload record meets a file of the new name. Each file is decided on its own, so
    // captions and build record move to D while both upload records stay where they are.
    writeBytes(QStringLiteral("D.upload"), "upload record left by a deleted gallery");
    gCurrentGallery = QStringLiteral("A");
    const SaveOutcome out = saveGallery(fullPage(QStringLiteral("D")), QStringLiteral("A"));
    EXPECT_TRUE(out.written);
    // This result speaks for the caption file alone, so it says Renamed although the upload record
    // did not move.
    EXPECT_EQ(out.textFile, TextFileRename::Renamed);
    EXPECT_EQ(readBytes(QStringLiteral("D.ini")), QByteArray("captions of A"));
    EXPECT_EQ(readBytes(QStringLiteral("D.built")), QByteArray("build record of A"));
    EXPECT_EQ(readBytes(QStringLiteral("A.upload")), QByteArray("upload record of A"));
    EXPECT_EQ(readBytes(QStringLiteral("D.upload")), QByteArray("upload record left by a deleted gallery"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.ini"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.built"))));
}

TEST_F(GallerySaveTest, TitlesThatWouldBreakTheFileAreRefusedAndNothingIsWritten) {
    const QByteArray before = "[Main]\r\nLastGallery1=A\r\n[A]\r\nCategory=X\r\n[B]\r\nCategory=Y\r\n";
    struct Case {
        QString title;
        TitleProblem expected;
        int textId;
    };
    // Outer blanks are ignored while the other problems are looked for, and a blank at the edge is
    // reported only if none of them applies: three blanks are Empty, " MAIN " is Reserved and "b "
    // is a Duplicate of B, but "Trip " is EdgeBlank. "mirovant." is turned down because without
    // its final dot its caption file would be the settings file itself, and "..." leaves no file
    // name at all.
    const Case cases[] = {
        {QString(), TitleProblem::Empty, 850},
        {QStringLiteral("   "), TitleProblem::Empty, 850},
        {QStringLiteral("main"), TitleProblem::Reserved, 851},
        {QStringLiteral(" MAIN "), TitleProblem::Reserved, 851},
        {QStringLiteral("a[b"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("a]b"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("a|b"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("a@b"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("a\r\nb"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("a\nb"), TitleProblem::BadCharacter, 852},
        {QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac"), TitleProblem::BadCharacter, 852},
        {QStringLiteral("..."), TitleProblem::NoCaptionFile, 853},
        {QStringLiteral("Mirovant"), TitleProblem::NoCaptionFile, 853},
        {QStringLiteral("mirovant."), TitleProblem::NoCaptionFile, 853},
        {QStringLiteral("B"), TitleProblem::Duplicate, 854},
        {QStringLiteral("b "), TitleProblem::Duplicate, 854},
        // The section header would lose the blank, so the gallery list would name it "Trip" while
        // the recent list and the picture text file ("Trip .ini") kept "Trip ".
        {QStringLiteral("Trip "), TitleProblem::EdgeBlank, 855},
        {QStringLiteral(" Trip"), TitleProblem::EdgeBlank, 855},
        {QStringLiteral("a\t"), TitleProblem::EdgeBlank, 855},
    };
    // The settings are laid down afresh for each title, so one that slipped through could not
    // affect the cases after it.
    for (const Case& c : cases) {
        setIni(before);
        gCurrentGallery = QStringLiteral("A");
        const SaveOutcome out = saveGallery(fullPage(c.title), QStringLiteral("A"));
        EXPECT_EQ(out.refused, c.expected) << c.title.toStdString();
        EXPECT_EQ(titleProblemTextId(out.refused), c.textId) << c.title.toStdString();
        EXPECT_FALSE(out.written);
        // The refusal has to come before the first write: sections and recent list stay as they
        // were, and A stays the open gallery.
        EXPECT_EQ(ini(), before) << c.title.toStdString();
        EXPECT_EQ(gCurrentGallery, QStringLiteral("A"));
    }
    // Its own name, in any spelling, is no clash.
    EXPECT_EQ(checkTitle(QStringLiteral("a"), QStringLiteral("A")), TitleProblem::None);
    EXPECT_EQ(checkTitle(QStringLiteral("New"), QStringLiteral("A")), TitleProblem::None);
}

TEST_F(GallerySaveTest, PageOpenedUnderTheProgramSectionNameNeverTakesItAlong) {
    setIni("[Main]\r\nLastGallery1=Main\r\nActualLanguage=EN\r\n");
    // An empty title opens a page under the program section's name, so the program section itself
    // is now the gallery that a rename would start from.
    GalleryPage page = openGallery(QString(), GalleryPage{});
    ASSERT_EQ(gCurrentGallery, QStringLiteral("Main"));
    page.galleryTitle = QStringLiteral("Saved");
    const SaveOutcome out = saveGallery(page, trackTitleEdit(page.galleryTitle, QString()));
    EXPECT_TRUE(out.written);
    // The typed title differs from Main, yet [Main] keeps its name and its ActualLanguage. Only
    // the recent entry changes to Saved, and the page gets a new section behind it.
    EXPECT_TRUE(ini().startsWith("[Main]\r\nLastGallery1=Saved\r\nActualLanguage=EN\r\n[Saved]\r\n"));
}

} // namespace
