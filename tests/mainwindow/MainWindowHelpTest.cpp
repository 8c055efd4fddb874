/*
 * Drives the main window's help with a keyboard and a mouse: F1 on a focused control has to open
 * the help page at that control's anchor, and the HELP button has to open the same page at its
 * top. The tests start a window whose gallery folder is usable, move the real focus to a control
 * and send the key inside whileHelpOpens, which reports whether help came up, from which source
 * and how far it was scrolled. The focus has to be in place before the key is sent.
 */
#include "MainWindowFixture.h"

#include "core/ui/frmHelp.h"
#include "support/FindControl.h"
#include "support/HelpWindowWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

using testing_support::control;

namespace {

using testing_support::whileHelpOpens;

class MainWindowHelpTest : public mainwindow_testing::MainWindowTest {
protected:
    // The window with a usable gallery folder, so every field of the gallery page is shown.
    frmMain& startWithGallery() {
        frmMain& w = start();
        QDir().mkpath(path(QStringLiteral("gallery")));
        control<QLineEdit>(w.tabMain, "txtGalleryFolder")->setText(path(QStringLiteral("gallery")));
        EXPECT_TRUE(w.CheckGalleryFolders());
        return w;
    }

    // Brings the window and the control's tab to the front and gives the control the focus.
    static void focus(frmMain& w, QWidget* control) {
        // A widget gets the keyboard focus only in an active window and on a visible page, so the
        // window is activated and the right tab is chosen before setFocus.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The tab bar lies on none of the pages, so for it the current tab stays as it is.
        for (int tab = 0; tab < w.tabMain->count(); ++tab)
            if (w.tabMain->widget(tab)->isAncestorOf(control))
                w.tabMain->setCurrentIndex(tab);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus()) << control->objectName().toStdString();
    }
};

TEST_F(MainWindowHelpTest, F1OpensThePageAtTheFocusedControlsAnchor) {
    frmMain& w = startWithGallery();
    GalleryArea& g = *w.tabMain;
    struct Case {
        QWidget* control;
        const char* anchor; // nullptr: the control has no help
    };
    const Case cases[] = {
        {control<QLineEdit>(g, "txtFileMask"), "M0"},
        {control<QLineEdit>(g, "txtGalleryTitle"), "N1"},
        {control<QComboBox>(g, "cboKategorie"), "N1"},
        {control<QLineEdit>(g, "txtPicResolutionY"), "M7"},
        {control<QComboBox>(g, "cboRows"), "M5"},
        {control<QCheckBox>(g, "chkShowPicBorder_233"), "M9"},
        {control<QCheckBox>(g, "chkShowIEScrollbar"), "M14"},
        {control<QCheckBox>(g, "chkDoIndex_081"), "N3"},
        {control<QCheckBox>(g, "chkCheckAll_227"), "N3"},
        {g.tabBar(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        focus(w, c.control);
        // The help answers to the release of F1, so no press is sent.
        const auto seen = whileHelpOpens([&] { QTest::keyRelease(c.control, Qt::Key_F1); });
        ASSERT_EQ(seen.opened, c.anchor != nullptr);
        if (!c.anchor)
            continue;
        EXPECT_EQ(seen.source.fileName(), QStringLiteral("content_EN.htm"));
        EXPECT_EQ(seen.source.fragment(), QString::fromLatin1(c.anchor));
        EXPECT_GT(seen.scrolled, 0); // the page was opened at its anchor, not at its top
    }
}

TEST_F(MainWindowHelpTest, TheHelpCommandOpensThePageTopAfterAContextHelp) {
    frmMain& w = startWithGallery();
    focus(w, control<QLineEdit>(w.tabMain, "txtThumbPrefix"));
    // This first opening leaves the page at an anchor, which the HELP button then has to leave
    // behind.
    const auto context = whileHelpOpens(
        [&] { QTest::keyRelease(control<QLineEdit>(w.tabMain, "txtThumbPrefix"), Qt::Key_F1); });
    EXPECT_EQ(context.source.fragment(), QStringLiteral("M1"));

    const auto top = whileHelpOpens([&] { clickButton("HELP"); });
    ASSERT_TRUE(top.opened);
    EXPECT_EQ(top.source.fileName(), QStringLiteral("content_EN.htm"));
    EXPECT_TRUE(top.source.fragment().isEmpty());
    EXPECT_EQ(top.scrolled, 0);
}

} // namespace
