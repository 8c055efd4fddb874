// The main window's commands, clicked on the tool bar and in the buttons' menus.
#include "MainWindowFixture.h"

#include "core/ui/frmAbout.h"
#include "support/FindControl.h"
#include "support/UnwritableFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;

class frmMainCommandsTest : public MainWindowTest {
protected:
    QByteArray local(const QString& p) const { return p.toLocal8Bit(); }
};

TEST_F(frmMainCommandsTest, RecentEntryOpensItsGalleryEvenWhenNamedLikeACommand) {
    setIni(
        "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\nLastGallery2=DeleteGal\r\nLastGallery3=NewGal\r\n"
        "[A]\r\nFileMask=a#.jpg\r\n[DeleteGal]\r\nFileMask=d#.jpg\r\n[NewGal]\r\nFileMask=n#.jpg\r\n");
    frmMain& w = start();
    // A pending title edit is dropped by the open, not stored.
    control<QLineEdit>(w.tabMain, "txtGalleryTitle")->setText(QStringLiteral("Z"));
    w.tabMain->setCurrentIndex(2);

    clickEntry("OPEN", recentEntry(QStringLiteral("DeleteGal")));
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("DeleteGal"));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("d#.jpg"));
    EXPECT_EQ(w.OldGalleryName, QString());
    EXPECT_EQ(w.tabMain->currentIndex(), 0);
    EXPECT_EQ(ini(),
              QByteArray("[Main]\r\nActualLanguage=EN\r\nLastGallery1=DeleteGal\r\nLastGallery2=A\r\n"
                         "LastGallery3=NewGal\r\n[A]\r\nFileMask=a#.jpg\r\n[DeleteGal]\r\nFileMask=d#.jpg\r\n"
                         "[NewGal]\r\nFileMask=n#.jpg\r\n"));
    EXPECT_EQ(recentMenuTexts(), QStringList({"1   DeleteGal", "2   A", "3   NewGal"}));

    clickEntry("OPEN", recentEntry(QStringLiteral("NewGal")));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("NewGal"));
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("n#.jpg"));
    EXPECT_FALSE(ini().contains(newTitle().toLocal8Bit()));
    EXPECT_EQ(value(QStringLiteral("Main"), "LastGallery1"), QStringLiteral("NewGal"));
}

TEST_F(frmMainCommandsTest, ViewOpensTheFirstPageAndWarnsWhenNothingIsBuilt) {
    const QString web = path(QStringLiteral("web"));
    ASSERT_TRUE(QDir().mkpath(web + QStringLiteral("/pages")));
    const QString warning = modTools::GetLangText(816) + QStringLiteral("\r\n") + modTools::GetLangText(817);
    struct Case {
        const char* indexStyle;
        bool asp;
        const char* built;        // page that exists, or nullptr
        const char* folderSuffix; // appended to the stored gallery folder
        const char* opened;
        bool warned;
    };
    const Case cases[] = {
        {"1", false, "index.htm", "", "/index.htm", false},
        {"0", true, nullptr, "", "/pages/page_0001.asp", true},
        {"0", false, "pages/page_0001.htm", "", "/pages/page_0001.htm", false},
        // The ASP page does not stand in for the plain one.
        {"0", false, "pages/page_0001.asp", "", "/pages/page_0001.htm", true},
        {"2", false, nullptr, "/", "/index.htm", true},
    };
    for (const Case& c : cases) {
        for (const char* page : {"index.htm", "pages/page_0001.htm", "pages/page_0001.asp"})
            QFile::remove(web + u'/' + QString::fromLatin1(page));
        if (c.built)
            writeBytes(QStringLiteral("web/") + QString::fromLatin1(c.built), "<html>");
        QByteArray section =
            "[G]\r\nGalleryFolder=" + local(web) + c.folderSuffix + "\r\nIndexStyle=" + c.indexStyle + "\r\n";
        if (c.asp)
            section += "ASPFunctionFile=" + local(path(QStringLiteral("kivRYXFunctions.asp"))) + "\r\n";
        setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=G\r\n" + section);
        start();
        m_shell.opened.clear();
        m_dialogs.messages.clear();

        clickButton("VIEW");
        EXPECT_EQ(m_shell.opened, QStringList{web + QString::fromLatin1(c.opened)}) << c.opened;
        ASSERT_EQ(m_dialogs.messages.size(), c.warned ? 1 : 0) << c.opened;
        if (c.warned) {
            EXPECT_EQ(m_dialogs.messages[0].text, warning);
            EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Warning);
        }
        m_window.reset();
        resetState();
    }
}

TEST_F(frmMainCommandsTest, CloseStoresTheGalleryBeforeTheProgramEnds) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("web"))));
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nGalleryFolder=" +
                            local(path(QStringLiteral("web"))) + "\r\nFileMask=a#.jpg\r\n";
    struct Case {
        const char* title;
        bool byCommand;
        bool closes;
        const char* storedMask;
        bool unwritable = false; // the settings file cannot be written when CLOSE is clicked
    };
    const Case cases[] = {
        {"A", true, true, "z#.jpg"},
        // The close box ends without storing the page.
        {"A", false, true, "a#.jpg"},
        // A refused title keeps the window open with the page unsaved.
        {"Main", true, false, "a#.jpg"},
        // A save that fails says why and keeps the window open with the page unsaved, so nothing
        // typed is lost; the close box still ends the program, saying that the window's place
        // could not be stored.
        {"A", true, false, "a#.jpg", true},
        {"A", false, true, "a#.jpg", true},
    };
    for (const Case& c : cases) {
        setIni(file);
        frmMain& w = start();
        control<QLineEdit>(w.tabMain, "txtGalleryTitle")->setText(QString::fromLatin1(c.title));
        control<QLineEdit>(w.tabMain, "txtFileMask")->selectAll();
        QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtFileMask"), QStringLiteral("z#.jpg"));
        m_dialogs.messages.clear();
        const auto close = [&] {
            if (c.byCommand)
                clickButton("CLOSE");
            else
                w.close();
        };
        // A folder in the settings file's place: every write fails, the old bytes are kept aside.
        if (c.unwritable)
            testing_support::whileUnwritable(testing_support::Unwritable::Folder, iniPath(), 0, close);
        else
            close();
        ASSERT_EQ(m_dialogs.messages.size(), c.unwritable || !c.closes ? 1 : 0) << c.title << c.byCommand;
        if (c.unwritable) {
            EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
            EXPECT_EQ(m_dialogs.messages[0].text,
                      QStringLiteral("75 - Path/File access error: ") +
                          testing_support::unwritableError(testing_support::Unwritable::Folder, iniPath()));
        }
        EXPECT_EQ(w.isVisible(), !c.closes) << c.title << c.byCommand;
        EXPECT_EQ(value(QStringLiteral("A"), "FileMask"), QString::fromLatin1(c.storedMask)) << c.title;
        EXPECT_EQ(value(QStringLiteral("Main"), "WindowMaximized"),
                  c.closes && !c.unwritable ? QStringLiteral("False") : QString())
            << c.title;
        m_window.reset();
        resetState();
    }
}

// Shut-down when the settings file cannot be replaced: one box says why the window's place is
// lost, then the program ends all the same.
TEST_F(frmMainCommandsTest, AShutDownThatCannotStoreTheWindowsPlaceSaysWhyAndEnds) {
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n";
    for (const testing_support::Unwritable kind : testing_support::kUnwritableKinds) {
        SCOPED_TRACE(int(kind));
        setIni(file);
        frmMain& w = start();
        m_dialogs.messages.clear();
        testing_support::whileUnwritable(kind, iniPath(), 0, [&] { w.close(); });
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("75 - Path/File access error: ") +
                                                  testing_support::unwritableError(kind, iniPath()));
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ini(), file);
        m_window.reset();
        resetState();
    }
}

TEST_F(frmMainCommandsTest, PagesSwitchAndThePictureListIsReadAgain) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pics"))));
    for (const char* name : {"a.jpg", "c.jpg"})
        writeBytes(QStringLiteral("pics/") + QString::fromLatin1(name), "x");
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nPicFolder=" +
           local(path(QStringLiteral("pics"))) + "\r\n");
    frmMain& w = start();
    QAction* readPic = w.tbrMainMenuEntry(QStringLiteral("ReadPic"));
    EXPECT_FALSE(readPic->isEnabled());

    clickButton("LIST");
    EXPECT_TRUE(w.picPictures->isVisible());
    EXPECT_FALSE(w.tabMain->isVisible());
    EXPECT_TRUE(readPic->isEnabled());
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->currentRow(), 0);

    // A picture added behind the list's back appears; the position stays.
    control<QListWidget>(w.picPictures, "filPictureList")->setCurrentRow(1);
    writeBytes(QStringLiteral("pics/b.jpg"), "x");
    clickEntry("LIST", "ReadPic");
    ASSERT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->count(), 3);
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->item(1)->text(),
              QStringLiteral("b.jpg"));
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->currentRow(), 1);
    EXPECT_EQ(w.tbrMainButton(QStringLiteral("LIST"))->text(),
              modTools::GetLangText(52) + QStringLiteral(" (3)"));

    clickButton("BUILD");
    EXPECT_TRUE(w.tabMain->isVisible());
    EXPECT_FALSE(w.picPictures->isVisible());
    EXPECT_FALSE(readPic->isEnabled());
}

TEST_F(frmMainCommandsTest, InfoEntriesChooseTheAboutBoxTab) {
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A\r\n[A]\r\nFileMask=a#.jpg\r\n");
    start();
    // The box is modal: it is looked at and closed from a timer while the command waits for it.
    int shownTab = -1;
    int startTabSeen = -1;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget())) {
            shownTab = about->TabStrip1->currentIndex();
            startTabSeen = gAboutStartTab;
            about->close();
        }
    });
    watch.start();
    const std::pair<const char*, int> cases[] = {{"InfoAbout", 0}, {"InfoLic", 1}, {"InfoVersion", 2}};
    for (const auto& [key, tab] : cases) {
        gAboutStartTab = 0;
        shownTab = -1;
        clickEntry("INFO", key);
        EXPECT_EQ(shownTab, tab) << key;
        EXPECT_EQ(startTabSeen, 0) << key; // the box takes the choice and resets it
    }
    // The button itself leaves the choice to the box, which opens on the about tab.
    gAboutStartTab = 0;
    shownTab = -1;
    clickButton("INFO");
    EXPECT_EQ(shownTab, 0);
    EXPECT_EQ(gAboutStartTab, 0);
}

} // namespace
