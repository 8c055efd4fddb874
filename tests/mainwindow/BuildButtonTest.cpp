/*
 * Drives the main window through gallery builds and checks the files written, the message boxes
 * shown and the state the window is left in. A test starts with "Holiday" loaded and the build
 * page in front, ticks tasks, starts the build through the button or its click handler, then
 * inspects the result. The build runs inside that call, so answers to its boxes have to be queued
 * first, and anything seen midway comes from a zero timer fired when the build yields or from the
 * notes taken at a box.
 */
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "support/FileSizeLimit.h"
#include "support/FindControl.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <cerrno>
#include <functional>
#include <memory>
#include <system_error>

using testing_support::control;

namespace {

using platform::MsgAnswer;

// Scripted boxes that also note, at each box, whether the window was still frozen: the user hears how
// a build ended before the window is freed.
class WatchingDialogs : public testing_support::ScriptedDialogs {
public:
    // Filled in by the fixture once the window exists; until then it stays empty and counts as
    // "not frozen".
    std::function<bool()> frozen;
    // One entry for each box, in the order they came up. Clearing the messages does not clear this
    // list.
    QList<bool> frozenAtBox;

    MsgAnswer messageBox(const QString& text, platform::MsgIcon icon, platform::MsgButtons buttons) override {
        // Sampled before the base class answers, so the entry describes the moment the box opens.
        // The first operand guards the call: invoking an empty std::function would throw.
        frozenAtBox.append(frozen && frozen());
        return ScriptedDialogs::messageBox(text, icon, buttons);
    }
};

// Builds from the window itself: a stored gallery "Holiday" whose picture folder holds three JPEGs,
// opened at the window's start as the last gallery.
class BuildButtonTest : public testing_support::ProgramFolderTest {
protected:
    // The order matters: pictures and settings must be on disk before the language is set up and
    // Form_Load opens the last gallery. A failed ASSERT here makes the test body be skipped, while
    // TearDown still runs.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        platform::setScreenOverride(QSize(1280, 1024), 15);
        QDir().mkpath(path(QStringLiteral("gallery")));
        QDir().mkpath(path(QStringLiteral("pics")));
        // Created out of order and with mixed case and extensions, so that the list has to filter
        // and sort them itself.
        for (const char* name : {"b.jpg", "A.JPG", "c.jpeg"})
            addPicture(QString::fromLatin1(name));
        writeBytes(QStringLiteral("pics/notes.txt"), "not a picture");
        // The photos are 120 x 90 and the target is 64 x 48, the same 4:3 shape, so a picture
        // shrinks by 1.875 on both sides.
        const QByteArray ini = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=Holiday\r\n"
                               "[Holiday]\r\nGalleryFolder=" +
                               path(QStringLiteral("gallery")).toUtf8() +
                               "\r\nPicFolder=" + path(QStringLiteral("pics")).toUtf8() +
                               "\r\nFileMask=pic#.jpg\r\nThumbPrefix=th_\r\nIndexStyle=1\r\nIndexRows=5\r\n"
                               "PixPerRow=8\r\nResolutionX=64\r\nResolutionY=48\r\n";
        writeBytes(QStringLiteral("Mirovant.ini"), ini);
        ASSERT_TRUE(modMain::SetUpLanguage());

        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        // Three, not four: notes.txt must be left out. Without a filled list the file counts in
        // the tests would mean nothing.
        ASSERT_EQ(control<QListWidget>(m_window->picPictures, "filPictureList")->count(), 3);
        // Index 2 is the build page; its controls must be visible for the simulated mouse clicks.
        m_window->tabMain->setCurrentIndex(2);
        // Frozen means both signs at once: tool bar disabled and an override cursor set. The
        // lambda holds a plain pointer, so it may be called only while m_window is alive.
        m_dialogs.frozen = [w = m_window.get()] {
            return !w->tbrMain->isEnabled() && QApplication::overrideCursor() != nullptr;
        };
    }
    void TearDown() override {
        // The window goes first, while the screen override and the program folder it works with
        // still exist. After a SetUp that stopped early the pointer is null and this does nothing.
        m_window.reset();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    void addPicture(const QString& name) {
        auto pic = platform::Picture::canvas(120, 90, platform::Rgb{10, 200, 30});
        // A failed ASSERT leaves only this helper, not SetUp, which goes on to its next step.
        ASSERT_TRUE(pic);
        const auto bytes = platform::encodeJpeg(*pic, platform::JpegOptions{});
        ASSERT_TRUE(bytes);
        writeBytes(QStringLiteral("pics/") + name, *bytes);
    }
    QString out(const QString& rel) const { return path(QStringLiteral("gallery/") + rel); }
    QStringList filesIn(const QString& rel) const {
        // A folder that does not exist gives an empty list, not an error.
        return QDir(out(rel)).entryList(QDir::Files, QDir::Name);
    }
    // Checks the window is usable again after a build.
    void expectFree() const {
        EXPECT_FALSE(m_window->buildRunning());
        EXPECT_FALSE(m_window->closeBlocked());
        EXPECT_TRUE(m_window->tbrMain->isEnabled());
        EXPECT_TRUE(control<QGroupBox>(m_window->tabMain, "fraBuild_Config")->isEnabled());
        EXPECT_TRUE(control<QGroupBox>(m_window->tabMain, "fraBuild_Tasks")->isEnabled());
        EXPECT_FALSE(m_window->progressVisible());
        // Looked up from the window, not from the tabs as the build controls are, since the button
        // lies outside them.
        EXPECT_FALSE(control<kivA3DButton>(m_window.get(), "cmdCancelCreation_909")->isVisible());
        // Qt stacks override cursors, so null shows that every one set during the build was also
        // restored.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }

    // Members are destroyed in reverse order, so the window is gone before the dialogs and the
    // shell.
    WatchingDialogs m_dialogs;
    testing_support::RecordingShell m_shell;
    std::unique_ptr<frmMain> m_window;
};

TEST_F(BuildButtonTest, BuildsTheGalleryFromTheWindow) {
    frmMain& w = *m_window;
    // The click goes to x = 8 at half height because a check box reacts only on its mark and
    // label; the default, the widget's centre, may lie in the empty space to the right.
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkCheckAll_227"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkCheckAll_227")->height() / 2));
    // Shows that the "all" box passed its tick on to the single tasks.
    ASSERT_TRUE(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked());
    ASSERT_EQ(control<QComboBox>(w.tabMain, "cboPicCreateOptions")->currentIndex(), 0);
    // Answers the question at the end of the build; Yes is what leads to the opened page checked
    // below.
    m_dialogs.answers = {MsgAnswer::Yes};

    QTest::mouseClick(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084"), Qt::LeftButton);

    // Pictures in the list's order (names without case), thumbnails square at 8 per row.
    EXPECT_EQ(filesIn("thumbs"), QStringList({"th_pic0001.jpg", "th_pic0002.jpg", "th_pic0003.jpg"}));
    // FileMask "pic#.jpg" with a four-digit number: A.JPG becomes pic0001.jpg, b.jpg pic0002.jpg
    // and c.jpeg pic0003.jpg. Thumbnails get the prefix "th_" on top.
    EXPECT_EQ(filesIn("pictures"), QStringList({"pic0001.jpg", "pic0002.jpg", "pic0003.jpg"}));
    for (const QString& name : filesIn("thumbs")) {
        const auto thumb = platform::decodeJpeg(readBytes(QStringLiteral("gallery/thumbs/") + name));
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width(), 64);
        // A 4:3 photo would be 48 high at this width; 64 shows that the thumbnail really is
        // square.
        EXPECT_EQ(thumb->height(), 64);
    }
    const auto picture = platform::decodeJpeg(readBytes(QStringLiteral("gallery/pictures/pic0001.jpg")));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 64);
    EXPECT_TRUE(QFileInfo(out("index.htm")).isFile());
    EXPECT_TRUE(QFileInfo(out("diashow.htm")).isFile());
    // One page for each picture, numbered like the pictures.
    EXPECT_EQ(filesIn("pages"), QStringList({"page_0001.htm", "page_0002.htm", "page_0003.htm"}));
    EXPECT_TRUE(QFileInfo(out("gallery.css")).isFile());
    EXPECT_TRUE(QFileInfo(out("images/dummy.gif")).isFile());
    EXPECT_TRUE(w.mImagesCopied);
    EXPECT_TRUE(w.mGalleryCreated);

    // The gallery was stored before the build.
    EXPECT_EQ(modIni::ReadIni(QStringLiteral("Holiday"), QStringLiteral("ColorBack"), QString(), QString())
                  .isEmpty(),
              false);

    // A finished build clears the tasks and the presets and offers the first page.
    for (QCheckBox* box :
         {control<QCheckBox>(w.tabMain, "chkDoThumbs_078"), control<QCheckBox>(w.tabMain, "chkDoPhotos_079"),
          control<QCheckBox>(w.tabMain, "chkDoPages_082"), control<QCheckBox>(w.tabMain, "chkDoIndex_081"),
          control<QCheckBox>(w.tabMain, "chkDoDiaShow_100"), control<QCheckBox>(w.tabMain, "chkDoCSS_083"),
          control<QCheckBox>(w.tabMain, "chkCheckAll_227")})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Question);
    // The single box was the closing question, and it was asked before the window was freed.
    EXPECT_EQ(m_dialogs.frozenAtBox, QList<bool>{true});
    EXPECT_EQ(m_shell.opened, QStringList({out("index.htm")}));
    EXPECT_EQ(w.sbrMainPanel1->text(), QString());
    expectFree();
}

// Every file of the gallery folder but the pictures, which the build makes anew from the photos.
QMap<QString, QByteArray> pagesIn(const QString& folder) {
    // Keys are paths relative to the folder, such as "pages/page_0003.htm", so two snapshots can
    // be compared directly.
    QMap<QString, QByteArray> files;
    // Hidden files are included so that a leftover with a dot name would also show up in the
    // comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString name = QDir(folder).relativeFilePath(file);
        if (name.startsWith(QStringLiteral("thumbs/")) || name.startsWith(QStringLiteral("pictures/")))
            continue;
        QFile f(file);
        // The marker keeps a file that cannot be opened from passing as an empty one.
        files[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// A first, successful build supplies the files to compare with; the same build is then repeated
// while no file can grow, and the two states must match byte for byte.
TEST_F(BuildButtonTest, OnAFullDiskTheBuildSaysSoAndEveryPageAndSettingStaysAsItWas) {
    frmMain& w = *m_window;
    // Works for both calls because a finished build unticks the "all" box, so the click ticks it
    // each time.
    const auto buildAll = [&] {
        QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkCheckAll_227"), Qt::LeftButton, {},
                          QPoint(8, control<QCheckBox>(w.tabMain, "chkCheckAll_227")->height() / 2));
        QTest::mouseClick(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084"), Qt::LeftButton);
    };
    m_dialogs.answers = {MsgAnswer::No};
    buildAll();
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    const QMap<QString, QByteArray> pages = pagesIn(out(QString()));
    // Guards the comparison at the end, which would pass trivially on an empty snapshot.
    ASSERT_TRUE(pages.contains(QStringLiteral("index.htm")));
    ASSERT_TRUE(pages.contains(QStringLiteral("pages/page_0003.htm")));
    ASSERT_TRUE(pages.contains(QStringLiteral("images/dummy.gif")));
    // A changed field makes the save rewrite the settings file.
    control<QLineEdit>(w.tabMain, "txtTargetFrame")->setText(QStringLiteral("_blank"));
    // Taken after the field was changed but before anything is saved, so it holds the old settings
    // that the failing save must leave alone.
    const QByteArray settings = readBytes(QStringLiteral("Mirovant.ini"));
    m_dialogs.messages.clear();

    {
        // With a limit of 0 bytes the first byte written to a file fails with EFBIG. The inner
        // block ends the limit before the checks run.
        testing_support::FileSizeLimit full(0);
        // If the limit did not take hold, the second build would succeed and the test would prove
        // nothing about failing writes.
        ASSERT_TRUE(full.active());
        buildAll();
    }

    // First the save of the page says that the settings file could not be replaced, then the build
    // says where it stopped; each box names the system's reason.
    const QString full = QStringLiteral(" cannot be written: ") +
                         QString::fromStdString(std::generic_category().message(EFBIG));
    ASSERT_EQ(m_dialogs.messages.size(), 2);
    EXPECT_EQ(m_dialogs.messages[0].text,
              QStringLiteral("75 - Path/File access error: \"%1\"").arg(iniPath()) + full);
    EXPECT_EQ(m_dialogs.messages[1].icon, platform::MsgIcon::Critical);
    // The last entry, because the list still holds the one from the first build.
    EXPECT_EQ(m_dialogs.frozenAtBox.last(), true);
    EXPECT_TRUE(m_dialogs.messages[1].text.startsWith(QStringLiteral("75 - ")))
        << m_dialogs.messages[1].text.toStdString();
    // Only start and end are compared; the part between them depends on the file at which the
    // build stopped.
    EXPECT_TRUE(m_dialogs.messages[1].text.endsWith(full)) << m_dialogs.messages[1].text.toStdString();
    EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), settings);
    const QMap<QString, QByteArray> after = pagesIn(out(QString()));
    // Equal keys rule out both lost files and new leftovers; the loop then compares the contents.
    EXPECT_EQ(after.keys(), pages.keys());
    for (auto it = pages.begin(); it != pages.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    expectFree();
}

TEST_F(BuildButtonTest, EndsBeforeWritingWithoutAFolderOrATask) {
    struct Case {
        const char* what;
        bool folderMissing;
        bool tasks;
        int message; // language text shown; 0: none
    };
    // The first case has tasks ticked and the second a good folder, so each build can be stopped
    // by one reason only.
    const Case cases[] = {
        {"missing gallery folder", true, true, 0},
        {"no task", false, false, 803},
    };
    frmMain& w = *m_window;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_dialogs.messages.clear();
        // Both cases share one window, and the first leaves another page in front, so page, folder
        // and tasks are set anew each time.
        w.tabMain->setCurrentIndex(2);
        control<QLineEdit>(w.tabMain, "txtGalleryFolder")
            ->setText(c.folderMissing ? path(QStringLiteral("gone")) : path(QStringLiteral("gallery")));
        control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->setChecked(c.tasks);
        control<QCheckBox>(w.tabMain, "chkDoCSS_083")->setChecked(c.tasks);

        w.cmdBuildGallery_084_Click();

        // Subfolders count too: a refused build may not even prepare its folders.
        EXPECT_EQ(QDir(out(QString())).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("gone"))));
        if (c.message == 0) {
            EXPECT_TRUE(m_dialogs.messages.isEmpty());
            // The gallery page comes to the front, with the bad field marked.
            EXPECT_EQ(w.tabMain->currentIndex(), 0);
            EXPECT_TRUE(w.tabMain->isVisible());
            EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryFolder")->palette().color(QPalette::Text),
                      QColor(192, 0, 0));
        } else {
            ASSERT_EQ(m_dialogs.messages.size(), 1);
            EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(c.message));
            EXPECT_EQ(w.tabMain->currentIndex(), 2);
        }
        // A refused build keeps the ticks, unlike a finished one, so the user need not choose the
        // tasks again.
        EXPECT_EQ(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked(), c.tasks);
        expectFree();
    }
}

TEST_F(BuildButtonTest, WhileBuildingTheWindowIsFrozenAndRefusesASecondBuildAndClosing) {
    frmMain& w = *m_window;
    control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->setChecked(true);
    control<QCheckBox>(w.tabMain, "chkDoIndex_081")->setChecked(true);
    bool seen = false;
    // Each starts at the opposite of what is expected, so a value that was never noted cannot
    // pass.
    bool running = false, toolBar = true, tasksFrame = true, configFrame = true, strip = false, closed = true;
    Qt::CursorShape cursor = Qt::ArrowCursor;
    int messagesDuring = -1;
    QSize sizeAtStart;
    // Runs at the build's first yield.
    QTimer::singleShot(0, [&] {
        // The window keeps its size while the pictures are made.
        sizeAtStart = w.size();
        // Tries to grow the window in the middle of the build; the size is compared once the build
        // is over.
        w.resize(sizeAtStart + QSize(120, 90));
        seen = true;
        running = w.buildRunning();
        toolBar = w.tbrMain->isEnabled();
        tasksFrame = control<QGroupBox>(w.tabMain, "fraBuild_Tasks")->isEnabled();
        configFrame = control<QGroupBox>(w.tabMain, "fraBuild_Config")->isEnabled();
        strip = w.progressVisible() && control<kivA3DButton>(w, "cmdCancelCreation_909")->isVisible();
        if (QApplication::overrideCursor())
            cursor = QApplication::overrideCursor()->shape();
        // Both attempts, this click and the close, must be refused silently: the message count
        // taken after them has to be 0.
        QTest::mouseClick(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084"), Qt::LeftButton);
        closed = w.close();
        messagesDuring = static_cast<int>(m_dialogs.messages.size());
    });

    w.cmdBuildGallery_084_Click();

    ASSERT_TRUE(seen);
    EXPECT_TRUE(running);
    EXPECT_FALSE(toolBar);
    EXPECT_FALSE(tasksFrame);
    EXPECT_FALSE(configFrame);
    EXPECT_TRUE(strip);
    EXPECT_EQ(cursor, Qt::WaitCursor);
    EXPECT_FALSE(closed);
    EXPECT_EQ(messagesDuring, 0);
    EXPECT_EQ(w.size(), sizeAtStart);
    EXPECT_TRUE(w.isVisible());
    // One build ran to its end: one question, tasks cleared, the window free again.
    EXPECT_EQ(filesIn("thumbs").size(), 3);
    // A second build, started or queued by the click, would have asked a second question.
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Question);
    EXPECT_FALSE(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked());
    expectFree();
}

TEST_F(BuildButtonTest, CancelDuringThePicturesStopsTheBuild) {
    frmMain& w = *m_window;
    control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->setChecked(true);
    control<QCheckBox>(w.tabMain, "chkDoIndex_081")->setChecked(true);
    QTimer::singleShot(
        0, [&] { QTest::mouseClick(control<kivA3DButton>(w, "cmdCancelCreation_909"), Qt::LeftButton); });

    w.cmdBuildGallery_084_Click();

    ASSERT_EQ(m_dialogs.messages.size(), 1);
    // Language text 814 is what a cancelled build reports, in place of the closing question.
    EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(814));
    EXPECT_EQ(m_dialogs.frozenAtBox, QList<bool>{true});
    // The request is used up, so it is not left standing after the build that it stopped.
    EXPECT_FALSE(w.picProgress->cancelRequested());
    EXPECT_FALSE(QFileInfo::exists(out("index.htm")));
    // The exact number is left open; it is enough that at least one of the three thumbnails was
    // not made.
    EXPECT_LT(filesIn("thumbs").size(), 3);
    // The tasks stay ticked because the build did not finish.
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked());
    expectFree();
}

TEST_F(BuildButtonTest, ALateCancelOfTheLastBuildDoesNotStopTheNextOne) {
    frmMain& w = *m_window;
    control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->setChecked(true);
    // A click on the cancel button that came after the last build had looked for the last time.
    w.picProgress->StartProgress();
    QTest::mouseClick(control<kivA3DButton>(w, "cmdCancelCreation_909"), Qt::LeftButton);
    w.picProgress->HideProgress();
    // Confirms the starting point: the request outlives the hidden strip, so the next build has to
    // drop it itself.
    ASSERT_TRUE(w.picProgress->cancelRequested());

    w.cmdBuildGallery_084_Click();

    // Rules out the cancel message. No closing question is due either, as this build makes
    // thumbnails only and no index page.
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
    EXPECT_EQ(filesIn("thumbs").size(), 3);
    EXPECT_FALSE(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked());
}

TEST_F(BuildButtonTest, TheAspBoxTickedDuringTheBuildWaitsForTheNextOne) {
    // The look tab stays usable while the pictures are made; the images folder of this build
    // must still match its pages, which were written for a gallery without ASP.
    frmMain& w = *m_window;
    ASSERT_FALSE(control<QCheckBox>(w.tabMain, "chkASPGallery_071")->isChecked());
    control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->setChecked(true);
    control<QCheckBox>(w.tabMain, "chkDoIndex_081")->setChecked(true);
    QTimer::singleShot(0, [&] { control<QCheckBox>(w.tabMain, "chkASPGallery_071")->setChecked(true); });

    w.cmdBuildGallery_084_Click();

    // Makes sure the tick really came during the build; otherwise the checks below would hold
    // without testing anything.
    ASSERT_TRUE(control<QCheckBox>(w.tabMain, "chkASPGallery_071")->isChecked());
    EXPECT_TRUE(QFileInfo(out("images/dummy.gif")).isFile());
    for (const char* place : {"images/place1.gif", "images/place2.gif", "images/place3.gif"})
        EXPECT_FALSE(QFileInfo::exists(out(place))) << place;
    EXPECT_FALSE(QFileInfo::exists(out("stats.asp")));
    expectFree();
}

TEST_F(BuildButtonTest, RefusedTitleBuildsNothing) {
    frmMain& w = *m_window;
    QTest::mouseClick(control<QCheckBox>(w.tabMain, "chkCheckAll_227"), Qt::LeftButton, {},
                      QPoint(8, control<QCheckBox>(w.tabMain, "chkCheckAll_227")->height() / 2));
    // The settings file keeps the gallery in a section named after its title and the program's own
    // values in [Main], so "main" clashes with that section in all but case.
    control<QLineEdit>(w.tabMain, "txtGalleryTitle")->setText(QStringLiteral("main"));
    QTest::mouseClick(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084"), Qt::LeftButton);
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Warning);
    // The title is refused before the first output folder is made.
    EXPECT_FALSE(QFileInfo::exists(out("thumbs")));
    EXPECT_TRUE(control<QCheckBox>(w.tabMain, "chkDoThumbs_078")->isChecked());
    expectFree();
}

} // namespace
