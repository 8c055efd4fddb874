// The main window's layout on every change of size or state: the minimum size, the size kept while a
// build shows its progress, the two pages, the frames of the chosen tab and the version box.
#include "controls/ui/kivA3DButton.h"
#include "generator/BuildState.h"
#include "mainwindow/ui/TwipPlacement.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

using namespace mainwindow;

namespace {

// At 96 dpi a pixel is 15 twips, so the minimum is 800 by 600 pixels.
constexpr int kMinimumWidthTwips = 12000;
constexpr int kMinimumHeightTwips = 9000;

} // namespace

// Does nothing until m_loaded is set, because it reaches for controls all over the window.
// tabMain_Click calls it too, so a change of tab goes through the same size checks.
void frmMain::Form_Resize() {
    if (!m_loaded)
        return;
    const bool minimized = isMinimized();
    if (!minimized) {
        // A maximized window cannot be resized; its size is the screen's.
        if (!isMaximized() && !isFullScreen()) {
            if (progressVisible()) {
                // The size is set only when it differs, otherwise each resize would raise the
                // handler again without end. A kept size of zero is ignored.
                const QSize kept(platform::twipsToPixelsX(gBuildWidth),
                                 platform::twipsToPixelsY(gBuildHeight));
                if (kept.width() > 0 && kept.height() > 0 && size() != kept)
                    resize(kept);
                // The pages keep their places during a build.
                return;
            }
            // Setting one measure raises this handler again, which then checks the other one.
            if (platform::pixelsToTwipsX(width()) < kMinimumWidthTwips) {
                // A window too small both ways takes three passes: this one sets the width, the
                // next the height, the third places the pages.
                resize(platform::twipsToPixelsX(kMinimumWidthTwips), height());
                return;
            }
            if (platform::pixelsToTwipsY(height()) < kMinimumHeightTwips) {
                resize(width(), platform::twipsToPixelsY(kMinimumHeightTwips));
                return;
            }
        }

        // Both pages take the same place between the tool bar and the status bar (pixels).
        const int toolBarHeight = tbrMain->isHidden() ? 0 : tbrMain->height();
        // isHidden stays false for a bar whose window is merely not on screen yet, so its height
        // still counts.
        const int statusBarHeight = sbrMain->isHidden() ? 0 : sbrMain->height();
        // With an 800 by 600 window, a tool bar of 40 and a status bar of 20, the pages start at
        // 5, 45 and measure 790 by 530, leaving 5 pixels free on each side.
        const QRect pages(5, toolBarHeight + 5, width() - 10,
                          height() - toolBarHeight - statusBarHeight - 10);
        picPictures->setGeometry(pages);
        tabMain->setGeometry(pages);
        // Comes after setGeometry, since layoutTab measures tabMain.
        layoutTab(tabMain->currentIndex());
    }

    picPictures_Resize();
    const int toolBarHeight = tbrMain->isHidden() ? 0 : tbrMain->height();
    picVersion->move(width() - 140, toolBarHeight + 7);
    picVersion->raise();
    update();
}

// Places only the given tab's frames, in twips. Heights and most lefts are read back from the
// controls, and widths come from the tab control, so repeated passes do not add up.
void frmMain::layoutTab(int tab) {
    const double T = platform::pixelsToTwipsX(tabMain->width());
    const double U = platform::pixelsToTwipsY(tabMain->height());
    switch (tab) {
    case 0: {
        placeTwips(fraBuild_Config, 210, 555, T - 400, U - 800);
        // Read after the frame is placed, as everything below hangs on its new width.
        const double frameWidth = twipsOf(fraBuild_Config).width();
        const QRectF category = twipsOf(cboKategorie);
        placeTwips(cboKategorie, category.left(), category.top(), frameWidth - category.left() - 200,
                   category.height());

        // Each chooser row from the right: 200 margin, chooser, 50, small button, 50, text box.
        const double boxLeft = twipsOf(txtGalleryTitle).left();
        struct Row {
            QLineEdit* box;
            kivA3DButton* small;
            kivA3DButton* chooser;
        };
        for (const Row& row : {Row{txtGalleryFolder, cmdViewGalleryFolder, cmdGalleryFolder_904},
                               Row{txtPicFolder, cmdViewPicFolder, cmdPicFolder_904},
                               Row{txtBackImage, cmdBackImageDelete, cmdBackImage_904}}) {
            const QRectF chooser = twipsOf(row.chooser);
            const QRectF small = twipsOf(row.small);
            const QRectF box = twipsOf(row.box);
            placeTwips(row.chooser, frameWidth - chooser.width() - 200, chooser.top(), chooser.width(),
                       chooser.height());
            placeTwips(row.small, frameWidth - small.width() - chooser.width() - 250, small.top(),
                       small.width(), small.height());
            // With a frame of 11600, the chooser starts at 10080, the small button at 9655, and
            // the box gets 11600 - 2940 - 1320 - 375 - 300 = 6665, ending at 9605.
            placeTwips(row.box, box.left(), box.top(),
                       frameWidth - boxLeft - chooser.width() - small.width() - 300, box.height());
        }
        const QRectF checks = twipsOf(fraCheckControls);
        placeTwips(fraCheckControls, checks.left(), checks.top(), frameWidth - checks.left() - 200,
                   checks.height());
        break;
    }
    case 1: {
        const QRectF asp = twipsOf(fraASP_070);
        placeTwips(fraASP_070, 210, 700, T - 500, asp.height());
        const QRectF frame = twipsOf(fraASP_070);
        const QRectF chooser = twipsOf(cmdASPFunctionFile_904);
        placeTwips(cmdASPFunctionFile_904, frame.width() + frame.left() - chooser.width() - 350,
                   chooser.top(), chooser.width(), chooser.height());
        const QRectF box = twipsOf(txtASPFunctionFile);
        // Uses the chooser's new left, so the chooser must be placed first. The box ends 100
        // before it.
        placeTwips(txtASPFunctionFile, box.left(), box.top(),
                   twipsOf(cmdASPFunctionFile_904).left() - box.left() - 100, box.height());
        placeTwips(picButtonFrame, 210, frame.height() + frame.top() + 200, T - 400,
                   twipsOf(picButtonFrame).height());
        break;
    }
    case 2: {
        const QRectF tasks = twipsOf(fraBuild_Tasks);
        placeTwips(fraBuild_Tasks, 210, 555, tasks.width(), tasks.height());
        break;
    }
    // currentIndex is -1 when no tab is chosen: nothing is placed, and the loop below falls back
    // to entry 0 to stay inside the array.
    default:
        break;
    }
    // The frames lie on the tab control, over its page.
    for (QWidget* frame : m_tabFrames[tab >= 0 && tab < 3 ? tab : 0])
        frame->raise();
}

// An index of -1 matches no entry and hides all frames.
void frmMain::showFramesOfTab(int tab) {
    for (int i = 0; i < 3; ++i)
        for (QWidget* frame : m_tabFrames[i])
            frame->setVisible(i == tab);
}

// Form_Resize lays out only the current tab, so a tab that was in the back during a resize gets
// its new size here.
void frmMain::tabMain_Click() {
    showFramesOfTab(tabMain->currentIndex());
    Form_Resize();
}
