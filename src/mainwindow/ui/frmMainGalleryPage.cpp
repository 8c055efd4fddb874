// The gallery page: the tab control and the controls of its first two tabs (the gallery's settings
// and its look). Positions are twips; the tabs' frames are children of the tab control itself and
// are placed in its coordinates, so the layout's numbers count from the control's own corner.
#include "controls/ui/kivA3DButton.h"
#include "mainwindow/ui/TwipPlacement.h"
#include "mainwindow/ui/frmMain.h"
#include "mainwindow/ui/frmMainControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>

using namespace mainwindow;

namespace {

// Rows of the settings frame: labels at the left, the fields from the title box's left edge on.
constexpr int kLabelLeft = 240;
// Labels end at 240 + 2640 = 2880, which leaves 60 twips before the fields begin at kFieldLeft. A
// wider label would run under its field.
constexpr int kLabelWidth = 2640;
constexpr int kFieldLeft = 2940;
constexpr int kRowHeight = 315;
constexpr int kChooserWidth = 1320;
constexpr int kSmallWidth = 375;

// Rows are 390 apart and a field is 315 high, so 75 twips stay free between two fields. Row 0
// starts at 330 and row 12, the last with a field, at 330 + 12 * 390 = 5010.
constexpr int rowTop(int row) {
    return 330 + row * 390;
}

} // namespace

// Makes three empty pages and fills the first two tabs. The pages only supply the tab headers: the
// frames hang on tabMain itself, so Qt does not switch them with the page and showFramesOfTab has
// to do it.
void frmMain::createGalleryPage() {
    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget();
        page->setObjectName(QStringLiteral("tabMainPage%1").arg(i));
        tabMain->addTab(page, QString());
    }
    // Connected after the pages are added, because adding the first page to an empty tab control
    // already emits currentChanged. The handler would then run before any frame exists.
    connect(tabMain, &QTabWidget::currentChanged, this, [this] { tabMain_Click(); });
    createSettingsTab();
    createLookTab();
}

// Builds tab 0 from top to bottom, one rowTop step per setting. The widths given here are starting
// values: layoutTab later stretches the category box, the chooser rows and the show options to the
// frame's real width, while the other fields keep the size they get here.
void frmMain::createSettingsTab() {
    fraBuild_Config = makeFrame(tabMain, "fraBuild_Config", 210, 555, 11600, 7000);
    QWidget* f = fraBuild_Config;
    // showFramesOfTab and layoutTab find a tab's frames only through this array. A frame left out
    // of its entry would be neither hidden with its tab nor raised over the page.
    m_tabFrames[0] = {fraBuild_Config};

    // The label sits 45 below the row's top and is 255 high, so in row 0 it covers 375 to 630,
    // inside the field's 330 to 645.
    auto rowLabel = [f](const char* name, int row) {
        return makeLabel(f, name, kLabelLeft, rowTop(row) + 45, kLabelWidth, 255);
    };
    // A row with a text box, a small button and a chooser button at its right end; the layout
    // gives the final lefts and widths.
    auto chooserRow = [f](int row, const char* box, const char* small, const char* chooser,
                          QLineEdit*& boxOut, kivA3DButton*& smallOut, kivA3DButton*& chooserOut) {
        // The pointers come in by reference, so the form's own members are set here. Text box,
        // small button and chooser stand 50 twips apart: the box ends at 6000, the small button
        // runs from 6050 to 6425, the chooser starts at 6475. layoutTab keeps the same gaps.
        boxOut = makeTextBox(f, box, kFieldLeft, rowTop(row), 6000, kRowHeight);
        smallOut = makeButton(f, small, kFieldLeft + 6050, rowTop(row), kSmallWidth, kRowHeight);
        chooserOut = makeButton(f, chooser, kFieldLeft + 6475, rowTop(row), kChooserWidth, kRowHeight);
    };

    lblTitel_061 = rowLabel("lblTitel_061", 0);
    // layoutTab takes this box's left edge as the start of the three chooser text boxes when it
    // works out their width, so all of them have to stay at kFieldLeft.
    txtGalleryTitle = makeTextBox(f, "txtGalleryTitle", kFieldLeft, rowTop(0), 4500, kRowHeight);
    QFont bold = txtGalleryTitle->font();
    bold.setBold(true);
    txtGalleryTitle->setFont(bold);

    lblKategorie_185 = rowLabel("lblKategorie_185", 1);
    // The box has to be editable: setCurrentText in showPageFields can show a category that is not
    // in the list only on an editable box, and FillCboKategorie clears its edit text.
    cboKategorie = makeCombo(f, "cboKategorie", true, kFieldLeft, rowTop(1), 6000, kRowHeight);

    lblPicFolder_063 = rowLabel("lblPicFolder_063", 2);
    chooserRow(2, "txtPicFolder", "cmdViewPicFolder", "cmdPicFolder_904", txtPicFolder, cmdViewPicFolder,
               cmdPicFolder_904);
    lblGalleryFolder_062 = rowLabel("lblGalleryFolder_062", 3);
    chooserRow(3, "txtGalleryFolder", "cmdViewGalleryFolder", "cmdGalleryFolder_904", txtGalleryFolder,
               cmdViewGalleryFolder, cmdGalleryFolder_904);
    // Read-only stops typing but not setText, so Browse and NewGallery can still fill both folder
    // boxes.
    txtPicFolder->setReadOnly(true);
    txtGalleryFolder->setReadOnly(true);

    lblMask_064 = rowLabel("lblMask_064", 4);
    txtFileMask = makeTextBox(f, "txtFileMask", kFieldLeft, rowTop(4), 1800, kRowHeight);
    lblWildcard_067 = makeLabel(f, "lblWildcard_067", kFieldLeft + 1920, rowTop(4) + 45, 5000, 255);
    lblThumbPrefix_065 = rowLabel("lblThumbPrefix_065", 5);
    txtThumbPrefix = makeTextBox(f, "txtThumbPrefix", kFieldLeft, rowTop(5), 1800, kRowHeight);
    lblTargetFrame_066 = rowLabel("lblTargetFrame_066", 6);
    txtTargetFrame = makeTextBox(f, "txtTargetFrame", kFieldLeft, rowTop(6), 1800, kRowHeight);

    lblBackImage_197 = rowLabel("lblBackImage_197", 7);
    // The small button clears the picture in this row instead of opening a folder, but the row has
    // the same three parts, so layoutTab can treat it like the two folder rows.
    chooserRow(7, "txtBackImage", "cmdBackImageDelete", "cmdBackImage_904", txtBackImage, cmdBackImageDelete,
               cmdBackImage_904);
    txtBackImage->setReadOnly(true);

    lblIndexStyle_103 = rowLabel("lblIndexStyle_103", 8);
    cboIndexStyle = makeCombo(f, "cboIndexStyle", false, kFieldLeft, rowTop(8), 2700, kRowHeight);
    lblIndexRows_068 = rowLabel("lblIndexRows_068", 9);
    // cboIndexStyle_Click switches this list and cboPixPerRow on and off together, depending on
    // the chosen index style.
    cboRows = makeCombo(f, "cboRows", false, kFieldLeft, rowTop(9), 900, kRowHeight);
    lblPixPerRow_115 = rowLabel("lblPixPerRow_115", 10);
    cboPixPerRow = makeCombo(f, "cboPixPerRow", false, kFieldLeft, rowTop(10), 900, kRowHeight);

    lblPicResolution_119 = rowLabel("lblPicResolution_119", 11);
    // Row 11 is packed by hand from kFieldLeft: X box 0 to 780, its arrows 795 to 1050, the "X"
    // label 1095 to 1335, Y box 1395 to 2175, its arrows 2190 to 2445. Widening one part means
    // moving all those to its right.
    txtPicResolutionX = makeTextBox(f, "txtPicResolutionX", kFieldLeft, rowTop(11), 780, kRowHeight);
    Label2 = makeLabel(f, "Label2", kFieldLeft + 1095, rowTop(11) + 45, 240, 255);
    Label2->setText(QStringLiteral("X"));
    Label2->setAlignment(Qt::AlignCenter);
    txtPicResolutionY = makeTextBox(f, "txtPicResolutionY", kFieldLeft + 1395, rowTop(11), 780, kRowHeight);
    // Up-down controls: the arrows beside each box; up counts up.
    auto upDown = [f](const char* name, int left, int minimum, int maximum) {
        auto* bar = new QScrollBar(Qt::Vertical, f);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(minimum, maximum);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setInvertedAppearance(true);
        // The row is fixed at 11, so the arrows must move along if the resolution row gets another
        // number.
        placeTwips(bar, left, rowTop(11), 255, kRowHeight);
        return bar;
    };
    // Both ranges have the ratio 4:3 at either end: 32 by 24 at the least, 1280 by 960 at the
    // most.
    updPicResolutionX = upDown("updPicResolutionX", kFieldLeft + 795, 32, 1280);
    updPicResolutionY = upDown("updPicResolutionY", kFieldLeft + 2190, 24, 960);

    lblIntervalDiashow_101 = rowLabel("lblIntervalDiashow_101", 12);
    cboIntervalDiashow = makeCombo(f, "cboIntervalDiashow", false, kFieldLeft, rowTop(12), 900, kRowHeight);

    // The show options; the layout stretches the frame to the settings frame's width.
    fraCheckControls = makeFrame(f, "fraCheckControls", kLabelLeft, rowTop(13) + 60, 9000, 1140);
    // The frame gets its tag directly and is not in the galleryControls list below, although the
    // six check boxes inside it are.
    fraCheckControls->setProperty("Tag", QStringLiteral("GALLERYCONTROLS"));
    QWidget* c = fraCheckControls;
    chkShowTitle_069 = makeCheckBox(c, "chkShowTitle_069", 240, 240, 3900, 255);
    chkCenter_187 = makeCheckBox(c, "chkCenter_187", 240, 525, 3900, 255);
    chkShowPicNrs_232 = makeCheckBox(c, "chkShowPicNrs_232", 240, 810, 3900, 255);
    chkShowPicBorder_233 = makeCheckBox(c, "chkShowPicBorder_233", 4320, 240, 3900, 255);
    chkShowTopLine_236 = makeCheckBox(c, "chkShowTopLine_236", 4320, 525, 3900, 255);
    chkShowPicTextAbove_237 = makeCheckBox(c, "chkShowPicTextAbove_237", 4320, 810, 3900, 255);

    // The glyph is drawn to the button's size in pixels, so this has to come after chooserRow has
    // placed the button. layoutTab moves these buttons but hands back their own width and height,
    // so the glyph goes on fitting.
    cmdViewPicFolder->setPictureEnabled(
        glyphPicture(Glyph::Explore, cmdViewPicFolder->width(), cmdViewPicFolder->height()));
    cmdViewGalleryFolder->setPictureEnabled(
        glyphPicture(Glyph::Explore, cmdViewGalleryFolder->width(), cmdViewGalleryFolder->height()));
    cmdBackImageDelete->setPictureEnabled(
        glyphPicture(Glyph::Clear, cmdBackImageDelete->width(), cmdBackImageDelete->height()));

    // Shown only while the gallery folder exists; hidden until the first folder check finds it.
    const QList<QWidget*> galleryControls = {chkShowTitle_069,
                                             chkCenter_187,
                                             chkShowPicNrs_232,
                                             chkShowPicBorder_233,
                                             chkShowTopLine_236,
                                             chkShowPicTextAbove_237,
                                             txtFileMask,
                                             lblMask_064,
                                             lblWildcard_067,
                                             txtThumbPrefix,
                                             lblThumbPrefix_065,
                                             txtTargetFrame,
                                             lblTargetFrame_066,
                                             txtBackImage,
                                             lblBackImage_197,
                                             cmdBackImage_904,
                                             cmdBackImageDelete,
                                             cboIndexStyle,
                                             lblIndexStyle_103,
                                             cboRows,
                                             lblIndexRows_068,
                                             cboPixPerRow,
                                             lblPixPerRow_115,
                                             txtPicResolutionX,
                                             updPicResolutionX,
                                             Label2,
                                             txtPicResolutionY,
                                             updPicResolutionY,
                                             lblPicResolution_119,
                                             cboIntervalDiashow,
                                             lblIntervalDiashow_101,
                                             cmdViewGalleryFolder,
                                             cmdViewPicFolder};
    // The title, the category, both folder boxes and their chooser buttons are not in the list, so
    // a folder can still be chosen while the rest is hidden. The loop needs every control created
    // by now, and a new setting that depends on the gallery folder belongs in the list.
    for (QWidget* w : galleryControls)
        tagGalleryControl(w);
}

// Builds tab 1 from two frames, one below the other. The ASP frame ends at 700 + 1455 = 2155 and
// the button frame starts 200 lower at 2355, the same gap that layoutTab works out again on each
// pass.
void frmMain::createLookTab() {
    fraASP_070 = makeFrame(tabMain, "fraASP_070", 210, 700, 11500, 1455);
    QWidget* a = fraASP_070;
    chkASPGallery_071 = makeCheckBox(a, "chkASPGallery_071", 240, 330, 6000, 285);
    lblASPFile_072 = makeLabel(a, "lblASPFile_072", 240, 870, 2100, 255);
    // Whether this box and its chooser can be used is decided by chkASPGallery_071_Click, which
    // also puts back the path that aspBoxRule returns.
    txtASPFunctionFile = makeTextBox(a, "txtASPFunctionFile", 2400, 825, 6400, kRowHeight);
    cmdASPFunctionFile_904 = makeButton(a, "cmdASPFunctionFile_904", 9000, 810, kChooserWidth, 345);

    picButtonFrame = makeBox(tabMain, "picButtonFrame", 210, 2355, 11600, 2520);
    QWidget* b = picButtonFrame;
    // The four buttons are 570 apart and 450 high; the last ends at 1830 + 450 = 2280, inside the
    // frame's 2520.
    cmdColorDef_073 = makeButton(b, "cmdColorDef_073", 0, 120, 3300, 450);
    cmdIconDef_074 = makeButton(b, "cmdIconDef_074", 0, 690, 3300, 450);
    cmdFontDef_186 = makeButton(b, "cmdFontDef_186", 0, 1260, 3300, 450);
    cmdScrollbar_076 = makeButton(b, "cmdScrollbar_076", 0, 1830, 3300, 450);
    // Only 255 wide, room for the tick alone; the text stands in the separate label to its right.
    chkShowIEScrollbar = makeCheckBox(b, "chkShowIEScrollbar", 3540, 1905, 255, 285);
    lblShowIEScrollbar_075 = makeLabel(b, "lblShowIEScrollbar_075", 3840, 1920, 5000, 255);

    // Both frames are listed, since they are siblings on the tab control and each has to be shown,
    // hidden and raised by itself.
    m_tabFrames[1] = {fraASP_070, picButtonFrame};
}
