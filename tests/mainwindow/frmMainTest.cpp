/*
 * Checks the main window's frame and behaviour: where it opens, what it stores on closing, its
 * size limits, the splitter, lit buttons, F1 and the names of its controls. The fixture pins the
 * screen to a fixed size and twips ratio, so places can be given as exact numbers; stored places
 * are in twips, Qt's geometry is in pixels, and 15 twips make one pixel. start() builds and shows
 * a window that the fixture owns, and stored keys are read back through modIni. The splitter and
 * hover tests send events directly to the widgets, so they do not depend on a real pointer drag.
 */
#include "mainwindow/ui/frmMain.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"

#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "platform/Screen.h"
#include "support/FindControl.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using testing_support::control;

namespace {

// Gives a test a program folder of its own, a fixed screen and the language texts, and holds at
// most one window at a time.
class frmMainTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // 1280 x 1024 pixels at 15 twips per pixel: the minimum window is 800 x 600 pixels.
        platform::setScreenOverride(QSize(1280, 1024), 15);
        // The texts must be loaded before a window is built. Without them, comparing captions with
        // GetLangText would say nothing.
        ASSERT_TRUE(modMain::SetUpLanguage());
    }
    void TearDown() override {
        // Takes down in reverse order: the window goes while the screen override and the program
        // folder it was started with are still in place.
        m_window.reset();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }

    // The start-up's way: load, then show.
    frmMain& start() {
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->show();
        // An EXPECT, because ASSERT can be used only in functions that return void. The wait
        // matters, since places and sizes are checked right after the start.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    QString mainKey(const char* key) const {
        return modIni::ReadIni(QStringLiteral("Main"), QString::fromLatin1(key), QStringLiteral("<none>"),
                               QString());
    }

    // Owns the window. The reference that start() returns is valid only until this pointer is
    // reset or start() is called again.
    std::unique_ptr<frmMain> m_window;
};

TEST_F(frmMainTest, StartsCentredWithItsTextsAndAnimation) {
    frmMain& w = start();
    EXPECT_TRUE(w.Loaded());
    // Centred on the 1280 x 1024 screen at the minimum size: (1280 - 800) / 2 = 240 and (1024 -
    // 600) / 2 = 212.
    EXPECT_EQ(w.pos(), QPoint(240, 212));
    EXPECT_EQ(w.size(), QSize(800, 600));
    EXPECT_FALSE(w.isMaximized());
    EXPECT_EQ(w.lblVersion->text(), QStringLiteral("v1.4 Build 10"));
    EXPECT_EQ(w.tabMain->currentIndex(), 0);
    EXPECT_TRUE(w.tabMain->isVisible());
    EXPECT_FALSE(w.picPictures->isVisible());
    QStringList intervals;
    for (int i = 0; i < control<QComboBox>(w.tabMain, "cboIntervalDiashow")->count(); ++i)
        intervals << control<QComboBox>(w.tabMain, "cboIntervalDiashow")->itemText(i);
    EXPECT_EQ(intervals, QStringList({"3", "4", "5", "6", "7", "8", "9", "10"}));
    // The button must have received the whole image list of the build tab. The next check rules
    // out that both are merely empty.
    EXPECT_EQ(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->Imagelist().size(),
              w.tabMain->buildTab()->imlDoAnim.size());
    EXPECT_FALSE(w.tabMain->buildTab()->imlDoAnim.isEmpty());
    EXPECT_TRUE(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->TimerEnabled());
    EXPECT_EQ(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->TimerInterval(), 75);
    EXPECT_EQ(control<kivA3DButton>(w.tabMain, "cmdBuildGallery_084")->Caption(), modTools::GetLangText(84));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Mirovant - ")));
    EXPECT_FALSE(w.progressVisible());
    // The start stores nothing of the window.
    EXPECT_EQ(mainKey("WindowPosition"), QStringLiteral("<none>"));
}

// The icon is compiled in and drawn from its SVG: a missing resource or a missing SVG engine would
// leave a null icon or an empty picture.
TEST_F(frmMainTest, ShowsTheProgramIcon) {
    frmMain& w = start();
    ASSERT_FALSE(w.windowIcon().isNull());
    // Asking for a pixmap forces the icon to be drawn. An icon object alone can be non-null and
    // still yield no picture.
    const QImage picture = w.windowIcon().pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(picture.isNull());
    // Counts the fully opaque pixels. The limit comes from the picture's real size, which can
    // exceed 32 x 32 on a scaled screen; at 32 x 32 more than 512 of 1024 are needed.
    int opaque = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            opaque += qAlpha(picture.pixel(x, y)) == 255;
    EXPECT_GT(opaque, picture.width() * picture.height() / 2);
}

TEST_F(frmMainTest, StartsAtTheStoredPlace) {
    struct Case {
        const char* stored;
        QPoint pos;
        QSize size;
    };
    // The stored parts are left, top, width and height in twips. The first row gives 150 / 15 =
    // 10, 300 / 15 = 20, 13500 / 15 = 900 and 9750 / 15 = 650 pixels.
    const Case cases[] = {
        {"150, 300, 13500, 9750", {10, 20}, {900, 650}},
        {"150, 300", {10, 20}, {800, 600}},                   // two parts keep the size
        {", , 13500, 9750", {0, 0}, {900, 650}},              // empty parts keep the new window's place
        {"150, 300, 999999999, 9750", {10, 20}, {1280, 650}}, // never beyond the screen
    };
    for (const Case& c : cases) {
        writeBytes(QStringLiteral("Mirovant.ini"),
                   QByteArray("[Main]\r\nActualLanguage=EN\r\nWindowPosition=") + c.stored + "\r\n");
        frmMain& w = start();
        EXPECT_EQ(w.pos(), c.pos) << c.stored;
        EXPECT_EQ(w.size(), c.size) << c.stored;
        // The window is destroyed before the next row's settings are written and started, so each
        // place is read by a new window.
        m_window.reset();
    }
}

TEST_F(frmMainTest, MaximizedStartKeepsTheStoredNormalPlace) {
    writeBytes(
        QStringLiteral("Mirovant.ini"),
        "[Main]\r\nActualLanguage=EN\r\nWindowPosition=150, 300, 13500, 9750\r\nWindowMaximized=True\r\n");
    // The maximized window must still know its normal place, because that is what it returns to
    // when the user restores it.
    frmMain& w = start();
    EXPECT_TRUE(w.isMaximized());
    EXPECT_EQ(w.normalGeometry().topLeft(), QPoint(10, 20));
    EXPECT_EQ(w.normalGeometry().size(), QSize(900, 650));
}

TEST_F(frmMainTest, ClosingStoresThePlaceOnlyInTheNormalState) {
    enum class State { Normal, Maximized, Minimized, MinimizedFromMaximized };
    struct Case {
        State state;
        const char* position;
        const char* maximized;
    };
    // In the normal state the new place is stored: 30 x 15 = 450, 45 x 15 = 675, 900 x 15 = 13500
    // and 700 x 15 = 10500. In the others the old place stays, and only a window maximized at the
    // moment of closing stores True.
    const Case cases[] = {
        {State::Normal, "450, 675, 13500, 10500", "False"},
        {State::Maximized, "15, 30, 12000, 9000", "True"},
        {State::Minimized, "15, 30, 12000, 9000", "False"},
        {State::MinimizedFromMaximized, "15, 30, 12000, 9000", "False"},
    };
    for (const Case& c : cases) {
        // The file is rewritten for each state, so a place stored by the round before cannot pass
        // for one that was kept.
        writeBytes(
            QStringLiteral("Mirovant.ini"),
            "[Main]\r\nActualLanguage=EN\r\nWindowPosition=15, 30, 12000, 9000\r\nWindowMaximized=False\r\n");
        frmMain& w = start();
        if (c.state == State::Normal) {
            w.move(30, 45);
            w.resize(900, 700);
        } else if (c.state == State::Maximized) {
            w.showMaximized();
        } else if (c.state == State::Minimized) {
            w.showMinimized();
        } else {
            w.showMaximized();
            // Lets the window take the maximized state before it is minimized; without a pause the
            // two changes could run into one.
            QTest::qWait(20);
            w.showMinimized();
        }
        QTest::qWait(20);
        // close() returns true only when the window accepts it. The place is stored during this
        // call, so it can be read directly afterwards.
        EXPECT_TRUE(w.close());
        EXPECT_EQ(mainKey("WindowPosition"), QString::fromLatin1(c.position)) << int(c.state);
        EXPECT_EQ(mainKey("WindowMaximized"), QString::fromLatin1(c.maximized)) << int(c.state);
        m_window.reset();
    }
}

// A refused close must leave no trace: the window stays visible and not even the maximized flag is
// written. Once the block is lifted, the same call closes and stores.
TEST_F(frmMainTest, BlockedCloseIsRefusedAndStoresNothing) {
    frmMain& w = start();
    w.setCloseBlocked(true);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(mainKey("WindowMaximized"), QStringLiteral("<none>"));
    w.setCloseBlocked(false);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(mainKey("WindowMaximized"), QStringLiteral("False"));
}

TEST_F(frmMainTest, ShrinkingSnapsBackToTheMinimum) {
    frmMain& w = start();
    // Width and height are limited separately: 700 x 900 becomes 800 x 900, and 1000 x 500 becomes
    // 1000 x 600. The last row is large enough and stays as asked.
    const struct {
        QSize asked;
        QSize kept;
    } cases[] = {{{600, 400}, {800, 600}},
                 {{700, 900}, {800, 900}},
                 {{1000, 500}, {1000, 600}},
                 {{900, 700}, {900, 700}}};
    for (const auto& c : cases) {
        w.resize(c.asked);
        // The size is put right while events are processed, so the loop runs for a moment before
        // the check.
        QTest::qWait(20);
        EXPECT_EQ(w.size(), c.kept) << c.asked.width() << "x" << c.asked.height();
    }
}

TEST_F(frmMainTest, SizeIsKeptWhileTheProgressStripShows) {
    frmMain& w = start();
    w.resize(900, 650);
    QTest::qWait(20);
    ASSERT_EQ(w.size(), QSize(900, 650));
    // Called while the window still has the size to be kept, before the strip appears. The later
    // request for 1100 x 800 must fall back to this 900 x 650.
    w.holdSizeForBuild();
    w.picProgress->show();
    ASSERT_TRUE(w.progressVisible());
    w.resize(1100, 800);
    QTest::qWait(20);
    EXPECT_EQ(w.size(), QSize(900, 650));
    // Hiding the strip is enough to end the hold: the same resize now succeeds without a further
    // call.
    w.picProgress->hide();
    w.resize(1100, 800);
    QTest::qWait(20);
    EXPECT_EQ(w.size(), QSize(1100, 800));
}

// Mouse events on the splitter at a pixel position inside the picture page.
void splitterEvent(frmMain& w, QEvent::Type type, int pageX, Qt::MouseButton button = Qt::LeftButton) {
    // Turns a position on the page into one on the bar. The bar moves during a drag, so its x is
    // read anew for each event and the same page position gives a different local one.
    const QPoint local(pageX - control<QFrame>(w.picPictures, "spltVertical")->x(), 5);
    // Follows Qt's rule for mouse events: the held buttons no longer include the one being
    // released, and a move names no button of its own.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(local),
                  QPointF(control<QFrame>(w.picPictures, "spltVertical")->mapToGlobal(local)),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    // sendEvent delivers at once and to the bar itself, so positions outside the window work too
    // and the result can be checked on the next line.
    QApplication::sendEvent(control<QFrame>(w.picPictures, "spltVertical"), &e);
}

// A whole drag: press, a move to the midpoint, a move to the end and the release there. The press
// alone already shifts the bar, so it does not start exactly from its old place.
void drag(frmMain& w, int fromX, int toX) {
    splitterEvent(w, QEvent::MouseButtonPress, fromX);
    splitterEvent(w, QEvent::MouseMove, (fromX + toX) / 2);
    splitterEvent(w, QEvent::MouseMove, toX);
    splitterEvent(w, QEvent::MouseButtonRelease, toX);
}

TEST_F(frmMainTest, SplitterFollowsThePointerAndClampsAtBothEdges) {
    frmMain& w = start();
    w.tabMain->hide();
    w.picPictures->show();
    // Lays the page out explicitly after it is shown, so the splitter has its starting place of
    // 2000 twips before the first event.
    w.picPictures->picPictures_Resize();
    ASSERT_EQ(w.picPictures->splitterLeft(), 2000);
    // The page's width in twips, the unit splitterLeft() uses.
    const double innerWidth = w.picPictures->width() * 15.0;

    // The press moves the bar so that its middle is under the pointer: 10 pixels into the bar.
    splitterEvent(w, QEvent::MouseButtonPress, control<QFrame>(w.picPictures, "spltVertical")->x() + 10);
    // The pointer is 10 pixels, or 150 twips, into the bar, and half the bar is 40 twips. The left
    // edge therefore moves to 2000 - 40 + 150 = 2110.
    EXPECT_EQ(w.picPictures->splitterLeft(), 2000 - 40 + 150);
    EXPECT_EQ(control<QFrame>(w.picPictures, "spltVertical")->palette().color(QPalette::Window),
              w.palette().color(QPalette::Highlight));
    splitterEvent(w, QEvent::MouseButtonRelease, control<QFrame>(w.picPictures, "spltVertical")->x() + 10);
    EXPECT_EQ(control<QFrame>(w.picPictures, "spltVertical")->palette().color(QPalette::Window),
              w.palette().color(QPalette::Button));
    // Releasing the bar hands the keyboard to the picture list. A window that is not active cannot
    // have the focus, so the check gives way there.
    EXPECT_TRUE(control<QListWidget>(w.picPictures, "filPictureList")->hasFocus() || !w.isActiveWindow());

    drag(w, control<QFrame>(w.picPictures, "spltVertical")->x() + 3, w.picPictures->width() + 200);
    // The target lies 200 pixels beyond the page, but the bar stops 90 twips before the right
    // edge, which is the 6 pixels of the next check.
    EXPECT_EQ(w.picPictures->splitterLeft(), innerWidth - 90);
    EXPECT_EQ(control<QFrame>(w.picPictures, "spltVertical")->x(), w.picPictures->width() - 6);

    drag(w, control<QFrame>(w.picPictures, "spltVertical")->x() + 3, -300);
    EXPECT_EQ(w.picPictures->splitterLeft(), 10);
    // The bar stops at 10 twips, which leaves the list 9. 9 / 15 = 0.6 is rounded to 1 pixel, so
    // the width does not become zero.
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->width(), 1); // 9 twips

    // Another mouse button does not drag.
    splitterEvent(w, QEvent::MouseButtonPress, 400, Qt::RightButton);
    splitterEvent(w, QEvent::MouseButtonRelease, 400, Qt::RightButton);
    EXPECT_EQ(w.picPictures->splitterLeft(), 10);
}

// The double-click alternates between two fixed places, 10 and 2000 twips, and does not bring back
// the place that was last dragged to.
TEST_F(frmMainTest, SplitterDoubleClickTogglesBetweenHiddenListAnd2000) {
    frmMain& w = start();
    w.tabMain->hide();
    w.picPictures->show();
    w.picPictures->picPictures_Resize();
    drag(w, control<QFrame>(w.picPictures, "spltVertical")->x() + 3, 200); // somewhere near 3000 twips
    // The bar has to stand somewhere else first, or a double-click that did nothing could not be
    // told from one that restored 2000.
    ASSERT_NE(w.picPictures->splitterLeft(), 2000);

    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3),
                    QPointF(control<QFrame>(w.picPictures, "spltVertical")->mapToGlobal(QPoint(3, 3))),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control<QFrame>(w.picPictures, "spltVertical"), &dbl);
    EXPECT_EQ(w.picPictures->splitterLeft(), 10);
    QApplication::sendEvent(control<QFrame>(w.picPictures, "spltVertical"), &dbl);
    EXPECT_EQ(w.picPictures->splitterLeft(), 2000);
    // The list ends 1 twip before the bar: 2000 - 1 = 1999, and 1999 / 15 = 133.3 is shown as 133
    // pixels.
    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->width(), 133); // 1999 twips
    // A drag in between does not change the turn: the next double-click hides the list again.
    drag(w, control<QFrame>(w.picPictures, "spltVertical")->x() + 3, 250);
    // The turn is kept apart from the bar's position. The last double-click showed the list, so
    // this one hides it, wherever the drag has left the bar.
    QApplication::sendEvent(control<QFrame>(w.picPictures, "spltVertical"), &dbl);
    EXPECT_EQ(w.picPictures->splitterLeft(), 10);
}

// A lit 3-D button goes back to rest once the pointer moves over an empty part of a page, of the
// window or of a frame; a move over another control leaves it lit.
TEST_F(frmMainTest, AMoveOverAnEmptyAreaPutsALitButtonBackToRest) {
    frmMain& w = start();
    kivA3DButton* button = control<kivA3DButton>(w.tabMain, "cmdPicFolder_904");
    // Two plain pictures stand for rest and lit. cacheKey identifies a pixmap's contents, so
    // comparing keys tells which of them the button shows.
    QPixmap normal(20, 10), lit(20, 10);
    normal.fill(Qt::green);
    lit.fill(Qt::white);
    button->setPictureEnabled(normal);
    button->setPictureHover(lit);
    button->setHover(true);
    // Sends a move without buttons straight to the given widget, which also works for the picture
    // page while it is hidden.
    const auto move = [](QWidget* over) {
        QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(over, &e);
    };
    const auto light = [&] {
        // Places the real pointer on the button before the move is sent, so that code asking for
        // the cursor position finds it there as well.
        QCursor::setPos(button->mapToGlobal(QPoint(2, 2)));
        move(button);
        ASSERT_EQ(button->Picture().cacheKey(), lit.cacheKey());
    };
    // The casts give the entries one common type, which the braced list needs. Window, central
    // widget, tab control, frame, tab page and picture page are tried in turn.
    for (QWidget* empty : {static_cast<QWidget*>(&w), w.centralWidget(), static_cast<QWidget*>(w.tabMain),
                           static_cast<QWidget*>(control<QGroupBox>(w.tabMain, "fraBuild_Config")),
                           w.tabMain->widget(0), static_cast<QWidget*>(w.picPictures)}) {
        // Lights the button again in each round, because the move over the previous area has put
        // it back to rest.
        light();
        move(empty);
        EXPECT_EQ(button->Picture().cacheKey(), normal.cacheKey()) << empty->objectName().toStdString();
    }
    light();
    move(control<QLineEdit>(w.tabMain, "txtGalleryTitle"));
    EXPECT_EQ(button->Picture().cacheKey(), lit.cacheKey());
}

TEST_F(frmMainTest, F1ActsOnceOnReleaseFromAnyControl) {
    frmMain& w = start();
    int calls = 0;
    // Puts a counter in the place of the help call, so the test counts the requests without
    // opening any help.
    w.contextHelp = [&calls] { ++calls; };

    QTest::keyPress(control<QLineEdit>(w.tabMain, "txtGalleryTitle"), Qt::Key_F1);
    EXPECT_EQ(calls, 0);
    QTest::keyRelease(control<QLineEdit>(w.tabMain, "txtGalleryTitle"), Qt::Key_F1);
    EXPECT_EQ(calls, 1);
    // The list is on the picture page, which is hidden at this point. The key still counts, as it
    // belongs to the same window.
    QTest::keyRelease(control<QListWidget>(w.picPictures, "filPictureList"), Qt::Key_F1);
    EXPECT_EQ(calls, 2);
    // The last argument marks the event as an auto-repeat. Holding F1 down produces such releases,
    // and they must not call the help again and again.
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(control<QComboBox>(w.tabMain, "cboKategorie"), &repeated);
    QTest::keyRelease(control<QLineEdit>(w.tabMain, "txtGalleryTitle"), Qt::Key_F2);
    EXPECT_EQ(calls, 2);

    // A separate top-level widget is not part of the main window, so its F1 must not reach the
    // main window's help.
    QWidget other;
    QTest::keyRelease(&other, Qt::Key_F1);
    EXPECT_EQ(calls, 2);
}

// Controls are looked up by object name, here and through control() in the tests, so renaming one
// breaks those lookups without a compile error.
TEST_F(frmMainTest, EveryControlCarriesItsName) {
    frmMain& w = start();
    const char* plain[] = {"tbrMain",
                           "sbrMain",
                           "tabMain",
                           "picVersion",
                           "lblVersion",
                           "picProgress",
                           "picProgressSlide",
                           "mnuContext",
                           "fraBuild_Config",
                           "lblTitel_061",
                           "txtGalleryTitle",
                           "lblKategorie_185",
                           "cboKategorie",
                           "lblPicFolder_063",
                           "txtPicFolder",
                           "lblGalleryFolder_062",
                           "txtGalleryFolder",
                           "lblMask_064",
                           "txtFileMask",
                           "lblWildcard_067",
                           "lblThumbPrefix_065",
                           "txtThumbPrefix",
                           "lblTargetFrame_066",
                           "txtTargetFrame",
                           "lblBackImage_197",
                           "txtBackImage",
                           "lblIndexStyle_103",
                           "cboIndexStyle",
                           "lblIndexRows_068",
                           "cboRows",
                           "lblPixPerRow_115",
                           "cboPixPerRow",
                           "lblPicResolution_119",
                           "txtPicResolutionX",
                           "updPicResolutionX",
                           "Label2",
                           "txtPicResolutionY",
                           "updPicResolutionY",
                           "lblIntervalDiashow_101",
                           "cboIntervalDiashow",
                           "fraCheckControls",
                           "chkShowTitle_069",
                           "chkCenter_187",
                           "chkShowPicNrs_232",
                           "chkShowPicBorder_233",
                           "chkShowTopLine_236",
                           "chkShowPicTextAbove_237",
                           "fraASP_070",
                           "chkASPGallery_071",
                           "lblASPFile_072",
                           "txtASPFunctionFile",
                           "picButtonFrame",
                           "chkShowIEScrollbar",
                           "lblShowIEScrollbar_075",
                           "fraBuild_Tasks",
                           "chkDoThumbs_078",
                           "chkDoPhotos_079",
                           "lblPicCreateOptions_096",
                           "cboPicCreateOptions",
                           "chkDoPages_082",
                           "chkOnlyNew_080",
                           "chkDoIndex_081",
                           "chkDoDiaShow_100",
                           "chkDoCSS_083",
                           "chkCheckAll_227",
                           "chkCheckHTML_228",
                           "chkCheckPictures_229",
                           "picPictures",
                           "filPictureList",
                           "spltVertical",
                           "picHeader",
                           "lblHeader",
                           "tbrPic",
                           "picShow",
                           "imgShow",
                           "picLoad",
                           "fraPicInfo_091",
                           "lblPath_242",
                           "lblWidth_092",
                           "lblHeight_093",
                           "lblSize_113",
                           "lblColorDepth_114",
                           "lblInfo_Path",
                           "lblInfo_Width",
                           "lblInfo_Height",
                           "lblInfo_ColorDepth",
                           "lblInfo_Size",
                           "fraPicEXIF_241",
                           "lblEXIF_244",
                           "lblEXIF_245",
                           "lblEXIF_246",
                           "lblEXIF_247",
                           "lblEXIF_248",
                           "lblEXIFManufact",
                           "lblEXIFModel",
                           "lblEXIFResolution",
                           "lblEXIFDateGen",
                           "lblEXIFDateDigi",
                           "lblEXIFNotFound_249",
                           "fraPicText_164",
                           "txtPicText",
                           "fraPicButtons"};
    // Searches for plain QObject, so only the name matters here, not the class. EXPECT lets one
    // run report all missing names.
    for (const char* name : plain)
        EXPECT_NE(w.findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    const char* buttons[] = {"cmdCancelCreation_909", "cmdViewPicFolder",       "cmdPicFolder_904",
                             "cmdViewGalleryFolder",  "cmdGalleryFolder_904",   "cmdBackImageDelete",
                             "cmdBackImage_904",      "cmdASPFunctionFile_904", "cmdColorDef_073",
                             "cmdIconDef_074",        "cmdFontDef_186",         "cmdScrollbar_076",
                             "cmdBuildGallery_084",   "cmdExifMore_243",        "cmdPicButton"};
    // These must also be of the button class: findChild with a type skips an object that has the
    // name but another class.
    for (const char* name : buttons)
        EXPECT_NE(w.findChild<kivA3DButton*>(QString::fromLatin1(name)), nullptr) << name;
    // Three buttons share this one name, and findChild would return just one of them, so they are
    // counted with findChildren.
    EXPECT_EQ(w.findChildren<kivA3DButton*>(QStringLiteral("cmdPicButton")).size(), 3);

    EXPECT_EQ(control<QListWidget>(w.picPictures, "filPictureList")->selectionMode(),
              QAbstractItemView::ExtendedSelection);
    for (const char* key : {"OPEN", "BUILD", "LIST", "VIEW", "FTP", "PREFERENCES", "INFO", "HELP", "CLOSE"})
        EXPECT_NE(w.tbrMainButton(QString::fromLatin1(key)), nullptr) << key;
    // Shown only while the gallery folder exists: hidden until the folder check finds it.
    const QList<QWidget*> all = w.findChildren<QWidget*>();
    // Counts the widgets tagged for showing and hiding with the gallery folder. A control added to
    // or removed from that group changes the 34.
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](QWidget* c) {
                                return c->property("Tag").toString() == QStringLiteral("GALLERYCONTROLS");
                            }),
              34);
    // The start's folder check hides them all (the started gallery has no gallery folder); before
    // it only the check-box frame is shown.
    EXPECT_TRUE(control<QLineEdit>(w.tabMain, "txtFileMask")->isHidden());
    // isHidden tells whether the widget itself was hidden, whatever its parents do. isVisible
    // would also be false merely because the window is not shown, as with the unstarted one below.
    EXPECT_TRUE(control<QGroupBox>(w.tabMain, "fraCheckControls")->isHidden());
    // Built but never loaded or shown, so it has the state before the folder check has run.
    const frmMain unstarted;
    EXPECT_TRUE(control<QLineEdit>(unstarted.tabMain, "txtFileMask")->isHidden());
    EXPECT_FALSE(control<QGroupBox>(unstarted.tabMain, "fraCheckControls")->isHidden());
}

} // namespace
