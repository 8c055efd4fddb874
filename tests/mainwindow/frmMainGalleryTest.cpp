// The gallery page of the main window: the start's gallery, open, save with rename, refused titles,
// new and delete from the BUILD menu, the category list and the rules of the page's boxes.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "support/FindControl.h"
#include "support/ModalScript.h"
#include "support/UnwritableFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <string>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;

// Drives the main window through its gallery page and its OPEN and BUILD menus, then compares the
// page, the window title, the recent menu and the settings file. A test prepares the settings file
// before start(), since the start chooses and loads the gallery from it. Message boxes are
// collected in m_dialogs, and an answer must be set there before the click that raises the
// question. Where one test starts several windows, it destroys the window and resets the shared
// state between rounds, so that no gallery carries over. File contents are often compared byte for
// byte, so key order and line ends count.
class frmMainGalleryTest : public MainWindowTest {
protected:
    // Collects the entries in list order without touching the selection, so a test can check the
    // order and then the current text.
    static QStringList items(const QComboBox* combo) {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }
    // A failed ASSERT returns from this helper only; the test that called it goes on. mkpath also
    // creates missing parent folders and succeeds when the folder is already there.
    void makeFolder(const char* name) const { ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(name)))); }
    // Gives the path as bytes in the local 8-bit encoding, ready to be joined into the raw
    // settings text that setIni takes.
    QByteArray local(const char* name) const { return path(QString::fromLatin1(name)).toLocal8Bit(); }
    // Types the title with key events, because setText would not emit textEdited as a user's
    // typing does. The old text is deleted first, so the box is empty before the first new key
    // arrives.
    void retitle(const QString& title) {
        control<QLineEdit>(m_window->tabMain, "txtGalleryTitle")->selectAll();
        QTest::keyClick(control<QLineEdit>(m_window->tabMain, "txtGalleryTitle"), Qt::Key_Delete);
        QTest::keyClicks(control<QLineEdit>(m_window->tabMain, "txtGalleryTitle"), title);
    }
};

// Follows the very first start: no file, hence no gallery to open, so one is made under the title
// newTitle() gives and is stored at once.
TEST_F(frmMainGalleryTest, StartWithoutSettingsFileCreatesAndStoresANewGallery) {
    // remove() returns false for a file that is not there, so this also makes sure that the
    // fixture had left one to take away.
    ASSERT_TRUE(QFile::remove(iniPath()));
    frmMain& w = start();
    const QString title = newTitle();
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), title);
    EXPECT_EQ(gCurrentGallery, title);
    // The dots fill the place of the category. A gallery A in category P.Q shows as "Mirovant -
    // P.Q.A", while one without a category shows "..." before its title.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mirovant - ...") + title);
    // An entry is its position counted from 1, three spaces and the title. The numbers belong to
    // the text, so they change when the order does.
    EXPECT_EQ(recentMenuTexts(), QStringList{QStringLiteral("1   ") + title});
    // The first gallery is stored with the values a gallery without keys opens with, then every
    // look setting at its default.
    const QByteArray bytes = ini();
    // The order is part of the check, since the bytes are compared as one run. GalleryFolder,
    // PicFolder and Category are empty here and have no line among these keys.
    const QByteArray pageKeys =
        "[Main]\r\nLastGallery1=" + title.toLocal8Bit() + "\r\n[" + title.toLocal8Bit() +
        "]\r\nFileMask=pic#.jpg\r\nThumbPrefix=th_\r\nIndexRows=5\r\nASPGallery=0\r\n"
        "ShowTitle=1\r\nShowIEScrollbar=0\r\nIntervalDiashow=3\r\nIndexStyle=1\r\n"
        "ResolutionX=640\r\nResolutionY=480\r\nPixPerRow=8\r\nCenter=0\r\nPicNrs=1\r\n"
        "PicBorder=1\r\nTopLine=1\r\nPicTextAbove=0\r\nColorBack=16777215\r\n";
    EXPECT_TRUE(bytes.startsWith(pageKeys)) << bytes.constData();
    // Only the beginning and the end of the file are compared. The look settings between them can
    // change without touching this test, but a new last key cannot.
    EXPECT_TRUE(bytes.endsWith("FontType=verdana\r\n")) << bytes.constData();
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboRows")->currentText(), QStringLiteral("5"));
    // The style is stored as the index in its list, while the rows above are matched by their
    // text: IndexRows=5 selects the entry "5".
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 1);
}

// Checks which gallery a start picks, and that merely starting leaves the file alone when it
// already names a gallery or holds one.
TEST_F(frmMainGalleryTest, StartOpensTheLastGalleryOrTheFirstOneAndWritesNothing) {
    struct Case {
        const char* file;
        const char* title;
        const char* mask;
        QStringList menu;
    };
    // In the first row B opens although [A] stands earlier in the file, because LastGallery1 comes
    // before file order. In the second row A opens, yet the recent menu stays empty, since opening
    // at the start records nothing.
    const Case cases[] = {
        {"[Main]\r\nActualLanguage=EN\r\nLastGallery1=B\r\nLastGallery2=A\r\n[A]\r\nFileMask=a#.jpg\r\n"
         "[B]\r\nFileMask=b#.jpg\r\n",
         "B",
         "b#.jpg",
         {"1   B", "2   A"}},
        // No recent gallery: the first section that is not the program's own, whatever its case.
        {"[Main]\r\nActualLanguage=EN\r\n[MAIN]\r\nx=1\r\n[A]\r\nFileMask=a#.jpg\r\n", "A", "a#.jpg", {}},
        // A recent gallery whose section has gone opens with defaults; nothing is stored for it.
        {"[Main]\r\nActualLanguage=EN\r\nLastGallery1=Gone\r\n[A]\r\nFileMask=a#.jpg\r\n",
         "Gone",
         "pic#.jpg",
         {"1   Gone"}},
    };
    for (const Case& c : cases) {
        setIni(c.file);
        frmMain& w = start();
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QString::fromLatin1(c.title))
            << c.title;
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QString::fromLatin1(c.mask))
            << c.title;
        EXPECT_EQ(recentMenuTexts(), c.menu) << c.title;
        // An empty OldGalleryName means that no rename is pending. Filling the title box from the
        // file must not count as an edit, or the next save would take the gallery for a renamed
        // one.
        EXPECT_EQ(w.OldGalleryName, QString()) << c.title;
        EXPECT_EQ(ini(), QByteArray(c.file)) << c.title;
        // The window goes first, then the shared state is reset. Both must happen before the next
        // setIni and start, or a row would inherit the gallery of the row before.
        m_window.reset();
        resetState();
    }
}

// In a menu text a single & marks a shortcut and is not drawn, so a title has to be escaped there.
// The stored names must stay free of that escaping.
TEST_F(frmMainGalleryTest, RecentMenuShowsNamesWithAmpersandsAsTheyAre) {
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=Tom & Jerry\r\nLastGallery2=R&D\r\n"
           "[Tom & Jerry]\r\nFileMask=t#.jpg\r\n[R&D]\r\nFileMask=r#.jpg\r\n");
    frmMain& w = start();
    QStringList shown;
    for (const char* name : {"Tom & Jerry", "R&D"}) {
        // The entry is looked up by the plain gallery name, not by its drawn text, which also
        // carries the number.
        QAction* entry = recentEntry(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        // What the menu draws: the text without its shortcut marks.
        shown << entry->iconText();
    }
    EXPECT_EQ(shown, QStringList({"1   Tom & Jerry", "2   R&D"}));
    // Opening R&D must find the section [R&D] and store that same name. A doubled & taken over
    // from the menu text would miss the section, and the mask would not be r#.jpg.
    clickEntry("OPEN", recentEntry(QStringLiteral("R&D")));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("r#.jpg"));
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery1"), QStringLiteral("R&D"));
}

// Opens A by the start and B by Browse in the same window. The two sections differ in which keys
// they hold, so a value left over from A would show up on B's page.
TEST_F(frmMainGalleryTest, OpenFillsThePageFromTheSectionAndRunsTheFieldRules) {
    makeFolder("web");
    makeFolder("pics");
    // The names are written out of order, with mixed case and one other type. The list must come
    // out as a.jpg, b.JPG, c.jpeg: sorted, with .JPG and .jpeg accepted and d.png left out.
    for (const char* name : {"b.JPG", "a.jpg", "c.jpeg", "d.png"})
        writeBytes(QStringLiteral("pics/") + QString::fromLatin1(name), "x");
    writeBytes(QStringLiteral("old.asp"), "x");
    setIni(
        "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nGalleryFolder=" + local("web") +
        "\r\nPicFolder=" + local("pics") + "\r\nASPFunctionFile=" + local("old.asp") +
        "\r\nIndexStyle=0\r\nIndexRows=25\r\nPixPerRow=9\r\nShowIEScrollbar=1\r\nCategory=P.Q\r\nCenter=1\r\n"
        "[B]\r\nPicFolder=" +
        local("nowhere") + "\r\nIndexRows=3\r\nPixPerRow=4\r\nASPFunctionFile=" + local("old.asp") + "\r\n");
    // Taken before the start and compared at the end, so neither the start nor Browse may write,
    // not even for the values that were replaced by fallbacks on the page.
    const QByteArray before = ini();
    frmMain& w = start();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mirovant - P.Q.A"));
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboKategorie")->currentText(), QStringLiteral("P.Q"));
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkCenter_187")->isChecked());
    // [A] has no FileMask, so the box shows the default mask, the same one a new gallery is stored
    // with.
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("pic#.jpg"));
    // The shipped functions file replaces the stored one.
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkASPGallery_071")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->text(),
              path(QStringLiteral("kivRYXFunctions.asp")));
    EXPECT_TRUE(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->isEnabled());
    EXPECT_TRUE(control<kivA3DButton>(w.tabMain, "cmdScrollbar_076")->Enabled());
    // No index pages: the index lists and the index task are off; stored values outside the lists
    // select their fallbacks.
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboRows")->currentText(), QStringLiteral("20"));
    // The stored 9 is not in the list and falls back to 8, as the stored 25 rows fell back to 20.
    // B's values 3 and 4 are in their lists and are taken as they are.
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPixPerRow")->currentText(), QStringLiteral("8"));
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboRows")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboPixPerRow")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(w.tabMain, "chkDoIndex_081")->isEnabled());
    const QStringList pictures = {"a.jpg", "b.JPG", "c.jpeg"};
    QStringList listed;
    for (int i = 0; i < control<QListWidget>(w.picPictures, "filPictureList")->count(); ++i)
        listed << control<QListWidget>(w.picPictures, "filPictureList")->item(i)->text();
    EXPECT_EQ(listed, pictures);
    // Filling the list selects its first picture, so the page does not start without a current
    // one.
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->currentRow(), 0);
    // The button's caption carries the number of listed pictures after its language text. Here
    // that is 3, as the .png is not counted.
    EXPECT_EQ(w.tbrMainButton(QStringLiteral("LIST"))->text(),
              modTools::GetLangText(52) + QStringLiteral(" (3)"));

    // B's picture folder is missing: the list keeps A's pictures, the rows list is B's own. With no
    // shipped functions file, B's own stored one is kept.
    QFile::remove(path(QStringLiteral("kivRYXFunctions.asp")));
    // Browse changes the open gallery without touching the recent list: LastGallery1 still names A
    // afterwards, which the comparison at the end relies on.
    w.Browse(QStringLiteral("B"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mirovant - ...B"));
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->count(), 3);
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboRows")->currentText(), QStringLiteral("3"));
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboPixPerRow")->currentText(), QStringLiteral("4"));
    // B has no IndexStyle key, so it gets the default style 1, which has index pages. The fields
    // that A's style 0 had switched off must come back on.
    EXPECT_TRUE(control<QComboBox>(w.tabMain, "cboRows")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkDoIndex_081")->isEnabled());
    // B stores no ShowIEScrollbar, so the box falls back to off and the button with it. A's 1 must
    // not stay behind.
    EXPECT_FALSE(control<kivA3DButton>(w.tabMain, "cmdScrollbar_076")->Enabled());
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkASPGallery_071")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->text(), path(QStringLiteral("old.asp")));
    // A missing Category has to clear the box, or A's P.Q would be saved into B with the next
    // save.
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboKategorie")->currentText(), QString());
    EXPECT_EQ(ini(), before);
}

// A rename touches four places: the section, the recent entry, the captions file and the globals
// of the open gallery. They must all move together, since each is found by the gallery's title.
TEST_F(frmMainGalleryTest, TitleEditThenSaveRenamesSectionRecentEntryAndCaptions) {
    // ColorText is not among the page's own keys, so it shows that settings outside this page
    // reach the new section too.
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\nLastGallery2=C\r\n[A]\r\nFileMask=a#.jpg\r\n"
           "ColorText=255\r\n[C]\r\nFileMask=c#.jpg\r\n");
    // The captions lie beside the settings file under the gallery's title, so A's are in A.ini and
    // have to become B.ini.
    writeBytes(QStringLiteral("A.ini"), "[PicText]\r\np1.jpg=Hello\r\n");
    frmMain& w = start();
    retitle(QStringLiteral("B"));
    // Editing the title only notes the old name. The section and the captions keep it until the
    // save, which needs OldGalleryName to know what to rename.
    EXPECT_EQ(w.OldGalleryName, QStringLiteral("A"));
    clickEntry("BUILD", "SaveGal");

    EXPECT_EQ(value(QStringLiteral("A"), "FileMask"), QString());
    EXPECT_EQ(value(QStringLiteral("B"), "FileMask"), QStringLiteral("a#.jpg"));
    EXPECT_EQ(value(QStringLiteral("B"), "ColorText"), QStringLiteral("255"));
    EXPECT_FALSE(ini().contains("[A]"));
    // The new title takes over A's place in the list. Were B added as a fresh entry instead, C
    // would slip to LastGallery3, which is why that key is checked as empty.
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery1"), QStringLiteral("B"));
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery2"), QStringLiteral("C"));
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery3"), QString());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.ini"))));
    EXPECT_EQ(readBytes(QStringLiteral("B.ini")), QByteArray("[PicText]\r\np1.jpg=Hello\r\n"));
    // The open captions file must follow the rename. With the old path, later captions would go
    // into a new A.ini that belongs to no gallery.
    EXPECT_EQ(gPicTextFile, path(QStringLiteral("B.ini")));
    // Cleared after the save, so a second save does not try to rename A again.
    EXPECT_EQ(w.OldGalleryName, QString());
    EXPECT_EQ(recentMenuTexts(), QStringList({"1   B", "2   C"}));
}

TEST_F(frmMainGalleryTest, RefusedTitleShowsWhyAndLeavesThePageUnsaved) {
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n"
                            "[B]\r\nFileMask=b#.jpg\r\n";
    setIni(file);
    frmMain& w = start();
    struct Case {
        const char* title;
        int textId;
    };
    // Two blanks count as no title; "main" clashes with the program's own section in any letter
    // case; brackets and the bar are refused characters; "b" clashes with [B], since titles are
    // compared without case.
    const Case cases[] = {{"  ", 850}, {"main", 851}, {"X[1]", 852}, {"Trip|2", 852}, {"b", 854}};
    for (const Case& c : cases) {
        // Cleared in each round, so that exactly one message afterwards belongs to this title
        // alone.
        m_dialogs.messages.clear();
        retitle(QString::fromLatin1(c.title));
        clickEntry("BUILD", "SaveGal");
        // An ASSERT, because the lines below read messages[0], which must exist.
        ASSERT_EQ(m_dialogs.messages.size(), 1) << c.title;
        EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(c.textId)) << c.title;
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Warning) << c.title;
        EXPECT_EQ(ini(), file) << c.title;
        // The refused title stays in the box for the user to correct. OldGalleryName stays A as
        // well, so the next try in this same window is still a rename of A.
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QString::fromLatin1(c.title))
            << c.title;
        EXPECT_EQ(w.OldGalleryName, QStringLiteral("A")) << c.title;
        EXPECT_EQ(gCurrentGallery, QStringLiteral("A")) << c.title;
    }
    // A change of letter case only is a rename of the same gallery, not a clash.
    m_dialogs.messages.clear();
    retitle(QStringLiteral("a"));
    clickEntry("BUILD", "SaveGal");
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    // The section's name changes its letter case while its keys stay, and no second section is
    // left behind under the old spelling.
    EXPECT_TRUE(ini().contains("[a]\r\nFileMask=a#.jpg\r\n"));
    EXPECT_FALSE(ini().contains("[A]"));
}

// A save that cannot replace the settings file (a full disk, a folder in its place, a link into a
// folder that is not there) says so once, with the file and the system's reason; the file stays.
TEST_F(frmMainGalleryTest, ASaveThatCannotReplaceTheSettingsFileSaysWhyOnce) {
    using testing_support::Unwritable;
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n";
    // NewGal is among the commands because creating a gallery writes the settings file too, and so
    // can fail in the same way.
    const struct {
        const char* command;
        Unwritable kind;
    } cases[] = {{"SaveGal", Unwritable::FullDisk},
                 {"SaveGal", Unwritable::Folder},
                 {"SaveGal", Unwritable::LinkToMissingFolder},
                 {"NewGal", Unwritable::Folder}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::to_string(int(c.kind)));
        setIni(file);
        frmMain& w = start();
        control<QLineEdit>(w.tabMain, "txtFileMask")->selectAll();
        // The typed mask makes the page differ from the file. Without it an unchanged file would
        // prove nothing, since a successful save might have written the same mask.
        QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtFileMask"), QStringLiteral("z#.jpg"));
        m_dialogs.messages.clear();
        // Only this click runs while the file cannot be replaced. The comparison with the stored
        // bytes comes after the callback.
        testing_support::whileUnwritable(c.kind, iniPath(), 0, [&] { clickEntry("BUILD", c.command); });
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        // A failed write is shown as critical, unlike a refused title, which is only a warning.
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("75 - Path/File access error: ") +
                                                  testing_support::unwritableError(c.kind, iniPath()));
        EXPECT_EQ(ini(), file);
        m_window.reset();
        resetState();
    }
}

TEST_F(frmMainGalleryTest, BoxesAndIndexStyleSwitchTheirFieldsWhenClicked) {
    // The folder has to exist, because the page hides its gallery controls while the gallery
    // folder is missing.
    makeFolder("web");
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nGalleryFolder=" + local("web") + "\r\n");
    frmMain& w = start();

    // The boxes clicked below lie on the second tab, which must be the current one for them to be
    // visible and laid out.
    w.tabMain->setCurrentIndex(1);
    const QString shipped = path(QStringLiteral("kivRYXFunctions.asp"));
    // The click goes 8 pixels in at half height, onto the box itself. A check box reacts only over
    // its mark and label, so the centre of a wide widget could miss.
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkASPGallery_071"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkASPGallery_071")->height() / 2));
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkASPGallery_071")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->text(), shipped);
    EXPECT_TRUE(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->isEnabled());
    EXPECT_TRUE(control<kivA3DButton>(w.tabMain, "cmdASPFunctionFile_904")->Enabled());
    // The second click unticks the box, which empties the path field as well as switching it and
    // its button off.
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkASPGallery_071"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkASPGallery_071")->height() / 2));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->text(), QString());
    EXPECT_FALSE(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->isEnabled());
    EXPECT_FALSE(control<kivA3DButton>(w.tabMain, "cmdASPFunctionFile_904")->Enabled());
    // Without the shipped file, ticking keeps what the path box holds.
    QFile::remove(shipped);
    // setText also works on the field while it is disabled, whereas typed keys would not arrive
    // there.
    control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->setText(QStringLiteral("/srv/own.asp"));
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkASPGallery_071"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkASPGallery_071")->height() / 2));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtASPFunctionFile")->text(), QStringLiteral("/srv/own.asp"));

    EXPECT_FALSE(control<kivA3DButton>(w.tabMain, "cmdScrollbar_076")->Enabled());
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkShowIEScrollbar"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkShowIEScrollbar")->height() / 2));
    EXPECT_TRUE(control<kivA3DButton>(w.tabMain, "cmdScrollbar_076")->Enabled());

    w.tabMain->setCurrentIndex(0);
    // Ticked before the style changes, to show later that switching the box off leaves its tick in
    // place.
    control<QCheckBox>(w.tabMain, "chkDoIndex_081")->setChecked(true);
    ASSERT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 1);
    // The arrow key changes the style as a user does and emits activated, which setCurrentIndex
    // would not.
    QTest::keyClick(control<QComboBox>(w.tabMain, "cboIndexStyle"), Qt::Key_Up);
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 0);
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboRows")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w.tabMain, "cboPixPerRow")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(w.tabMain, "chkDoIndex_081")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkDoIndex_081")->isChecked());
    // Two steps lead from 0 over 1 to 2. Style 0 is the one without index pages, so the fields are
    // on again.
    QTest::keyClick(control<QComboBox>(w.tabMain, "cboIndexStyle"), Qt::Key_Down);
    QTest::keyClick(control<QComboBox>(w.tabMain, "cboIndexStyle"), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 2);
    EXPECT_TRUE(control<QComboBox>(w.tabMain, "cboRows")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkDoIndex_081")->isEnabled());
}

TEST_F(frmMainGalleryTest, NewGalleryResetsItsOwnFieldsAndKeepsTheRest) {
    // The section holds values of both kinds: folder, mask, target frame and scrollbar are reset
    // for a new gallery, while rows and category are carried over from the page.
    setIni(
        "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nGalleryFolder=/web/a\r\nFileMask=a#.jpg\r\n"
        "TargetFrame=main\r\nIndexRows=3\r\nCategory=Fam\r\nShowIEScrollbar=1\r\n");
    frmMain& w = start();
    // Leaves the first tab, so that the check for index 0 below shows that NewGal itself returns
    // to it.
    w.tabMain->setCurrentIndex(1);
    clickEntry("BUILD", "NewGal");
    const QString title = newTitle();
    EXPECT_EQ(w.tabMain->currentIndex(), 0);
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), title);
    EXPECT_EQ(gCurrentGallery, title);
    EXPECT_EQ(w.OldGalleryName, QString());
    EXPECT_FALSE(control<kivA3DButton>(w.tabMain, "cmdScrollbar_076")->Enabled());
    EXPECT_EQ(value(title, "FileMask"), QStringLiteral("pic#.jpg"));
    EXPECT_EQ(value(title, "GalleryFolder"), QString());
    EXPECT_EQ(value(title, "TargetFrame"), QString());
    EXPECT_EQ(value(title, "ShowIEScrollbar"), QStringLiteral("0"));
    EXPECT_EQ(value(title, "IndexRows"), QStringLiteral("3"));
    EXPECT_EQ(value(title, "Category"), QStringLiteral("Fam"));
    // The new gallery is built from A's page but stored in its own section. A's mask must remain,
    // or resetting the page would have been saved into A.
    EXPECT_EQ(value(QStringLiteral("A"), "FileMask"), QStringLiteral("a#.jpg"));
    EXPECT_EQ(recentMenuTexts(), QStringList({QStringLiteral("1   ") + title, QStringLiteral("2   A")}));

    // A second one on the same day gets a title of its own.
    clickEntry("BUILD", "NewGal");
    // The base title is taken by the first new gallery, so the next one gets " 2" appended rather
    // than overwriting that section.
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), title + QStringLiteral(" 2"));
    EXPECT_EQ(value(title + QStringLiteral(" 2"), "FileMask"), QStringLiteral("pic#.jpg"));
    EXPECT_EQ(value(title, "FileMask"), QStringLiteral("pic#.jpg"));
}

TEST_F(frmMainGalleryTest, DeleteAsksThenOpensTheFirstGalleryOfTheFile) {
    const QByteArray file =
        "[Main]\r\nActualLanguage=EN\r\nLastGallery1=B\r\nLastGallery2=A\r\nLastGallery3=C\r\n"
        "[A]\r\nFileMask=a#.jpg\r\n[B]\r\nFileMask=b#.jpg\r\n[C]\r\nFileMask=c#.jpg\r\n";
    setIni(file);
    writeBytes(QStringLiteral("B.ini"), "[PicText]\r\np.jpg=x\r\n");
    frmMain& w = start();

    // The answer has to be in place before the click, since the question is put and answered while
    // the click is running.
    m_dialogs.answers = {platform::MsgAnswer::No};
    clickEntry("BUILD", "DeleteGal");
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(800));
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(ini(), file);

    m_dialogs.answers = {platform::MsgAnswer::Yes};
    clickEntry("BUILD", "DeleteGal");
    // Section and recent entry of B are both gone, and the later entries close up: A moves from 2
    // to 1 and C from 3 to 2, with no gap and no leftover LastGallery3.
    EXPECT_EQ(ini(), QByteArray("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\nLastGallery2=C\r\n"
                                "[A]\r\nFileMask=a#.jpg\r\n[C]\r\nFileMask=c#.jpg\r\n"));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("A"));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("a#.jpg"));
    EXPECT_EQ(recentMenuTexts(), QStringList({"1   A", "2   C"}));
    // The captions stay on the disk.
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("B.ini"))));
}

// With no section left to open, the deletion ends like a first start: a new gallery is created,
// stored and made the only recent one.
TEST_F(frmMainGalleryTest, DeletingTheOnlyGalleryLeavesANewOne) {
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n");
    frmMain& w = start();
    m_dialogs.answers = {platform::MsgAnswer::Yes};
    clickEntry("BUILD", "DeleteGal");
    const QString title = newTitle();
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), title);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mirovant - ...") + title);
    EXPECT_FALSE(ini().contains("[A]"));
    EXPECT_EQ(value(title, "FileMask"), QStringLiteral("pic#.jpg"));
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery1"), title);
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery2"), QString());
    EXPECT_EQ(recentMenuTexts(), QStringList{QStringLiteral("1   ") + title});
}

// A deletion that cannot be stored (a full disk, a folder in the settings file's place) says why
// once and deletes nothing: the gallery stays open as it was, with what was typed into its page.
TEST_F(frmMainGalleryTest, ADeletionThatCannotBeStoredLeavesTheGalleryOpen) {
    using testing_support::Unwritable;
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=B\r\nLastGallery2=A\r\n"
                            "[A]\r\nFileMask=a#.jpg\r\n[B]\r\nFileMask=b#.jpg\r\n";
    for (const Unwritable kind : {Unwritable::FullDisk, Unwritable::Folder}) {
        SCOPED_TRACE(int(kind));
        setIni(file);
        frmMain& w = start();
        // A mask typed but not saved tells a page left alone from one loaded again: z#.jpg must
        // survive, while a reload would bring back b#.jpg.
        control<QLineEdit>(w.tabMain, "txtFileMask")->selectAll();
        QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtFileMask"), QStringLiteral("z#.jpg"));
        m_dialogs.messages.clear();
        m_dialogs.answers = {platform::MsgAnswer::Yes};
        testing_support::whileUnwritable(kind, iniPath(), 0, [&] { clickEntry("BUILD", "DeleteGal"); });
        // The first box is the question, answered with Yes, and the second is the failure. A third
        // would mean that the same error was reported twice.
        ASSERT_EQ(m_dialogs.messages.size(), 2);
        EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(800));
        EXPECT_EQ(m_dialogs.messages[1].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[1].text, QStringLiteral("75 - Path/File access error: ") +
                                                  testing_support::unwritableError(kind, iniPath()));
        EXPECT_EQ(ini(), file);
        // The open gallery, its title and the recent menu must not run ahead of the file: as
        // nothing was deleted there, B stays in all three.
        EXPECT_EQ(gCurrentGallery, QStringLiteral("B"));
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("B"));
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("z#.jpg"));
        EXPECT_EQ(recentMenuTexts(), QStringList({"1   B", "2   A"}));
        m_window.reset();
        resetState();
    }
}

// Opening a gallery from the recent menu or the open dialog when the recent list cannot be stored:
// the gallery opens, and one box says why the list stays as it was.
TEST_F(frmMainGalleryTest, ARecentListThatCannotBeStoredOnOpeningIsReportedOnce) {
    using testing_support::Unwritable;
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=B\r\nLastGallery2=A\r\n"
                            "[A]\r\nFileMask=a#.jpg\r\n[B]\r\nFileMask=b#.jpg\r\n";
    // The menu and the open dialog are separate ways into the same opening, so one kind of failure
    // is repeated through the dialog.
    const struct {
        Unwritable kind;
        bool byDialog;
    } cases[] = {{Unwritable::FullDisk, false},
                 {Unwritable::Folder, false},
                 {Unwritable::LinkToMissingFolder, false},
                 {Unwritable::FullDisk, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.kind)) + (c.byDialog ? " dialog" : " menu"));
        setIni(file);
        frmMain& w = start();
        m_dialogs.messages.clear();
        testing_support::whileUnwritable(c.kind, iniPath(), 0, [&] {
            if (!c.byDialog) {
                clickEntry("OPEN", recentEntry(QStringLiteral("A")));
                return;
            }
            // The handler is set up before the button is clicked, because a modal dialog keeps the
            // click from returning until it is closed.
            testing_support::whenModal([](QWidget* modal) {
                auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("tvwGalleries"));
                ASSERT_NE(tree, nullptr);
                // The search is recursive, since a gallery can lie below other nodes of the tree.
                // The exact match keeps "A" from finding longer names.
                const QList<QTreeWidgetItem*> found =
                    tree->findItems(QStringLiteral("A"), Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(found.size(), 1);
                // An item below a collapsed parent has no visible rectangle and could not be
                // clicked, so the whole chain of parents is opened first.
                for (QTreeWidgetItem* up = found[0]->parent(); up; up = up->parent())
                    up->setExpanded(true);
                tree->scrollToItem(found[0]);
                // The click goes to the viewport because visualItemRect is given in the viewport's
                // coordinates, not in those of the tree widget.
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(found[0]).center());
                auto* ok = modal->findChild<kivA3DButton*>(QStringLiteral("cmdOK_050"));
                QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
            });
            clickButton("OPEN");
        });
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("75 - Path/File access error: ") +
                                                  testing_support::unwritableError(c.kind, iniPath()));
        EXPECT_EQ(ini(), file);
        // The title changes although the list could not be stored: the failure concerns only the
        // recent order, not the opening itself.
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("A"));
        // A full disk still lets the gallery be read; a folder or a missing file in its place does not.
        if (c.kind == Unwritable::FullDisk) {
            EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("a#.jpg"));
            // A is open, yet the menu still shows B first, in step with what the file holds.
            EXPECT_EQ(recentMenuTexts(), QStringList({"1   B", "2   A"}));
        }
        m_window.reset();
        resetState();
    }
}

TEST_F(frmMainGalleryTest, CategoryListFollowsTheStoredGalleriesAfterASave) {
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=Beta\r\n[Zeta]\r\nCategory=Reisen\r\n"
           "[Alpha]\r\nCategory=Familie\r\n[Beta]\r\nCategory=Reisen\r\n[Gamma]\r\nFileMask=g#.jpg\r\n");
    frmMain& w = start();
    // Reisen is stored twice and listed once, and Gamma without a category adds nothing.
    EXPECT_EQ(items(control<QComboBox>(w.tabMain, "cboKategorie")), QStringList({"Familie", "Reisen"}));
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboKategorie")->currentText(), QStringLiteral("Reisen"));

    // The combo box is editable, so a new category is typed into its line edit, where the
    // selection is replaced by the first key.
    control<QComboBox>(w.tabMain, "cboKategorie")->lineEdit()->selectAll();
    QTest::keyClicks(control<QComboBox>(w.tabMain, "cboKategorie")->lineEdit(), QStringLiteral("Arbeit"));
    clickEntry("BUILD", "SaveGal");
    EXPECT_EQ(value(QStringLiteral("Beta"), "Category"), QStringLiteral("Arbeit"));
    // The order fits the galleries sorted by title, not the categories: Alpha gives Familie, Beta
    // now gives Arbeit and Zeta gives Reisen. Before the save Beta also gave Reisen, so it had no
    // entry of its own.
    EXPECT_EQ(items(control<QComboBox>(w.tabMain, "cboKategorie")),
              QStringList({"Familie", "Arbeit", "Reisen"}));
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboKategorie")->currentText(), QStringLiteral("Arbeit"));
}

} // namespace
