/*
 * Builds the three-tab gallery area and moves gallery settings between its fields and a
 * GalleryPage. The frames are children of the tab control, not of its pages, so changing tabs
 * takes showFramesOfTab to show the right ones and layoutTab to size and raise them. showPage and
 * showNewGallery write a page into the fields, and page() reads the fields back. Rules that switch
 * fields on and off run on user clicks, so code that sets a box must call the matching _Click
 * method itself. The language and interval lists must be filled before showPage, which can only
 * select entries they hold. checkFolders then decides which tagged controls and tabs are
 * available.
 */
#include "mainwindow/ui/GalleryArea.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "gallery/GalleryLifecycle.h"
#include "gallery/GalleryPage.h"
#include "gallery/GallerySave.h"
#include "gallery/ResolutionBoxes.h"
#include "look/ui/LookDialogs.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/Controls.h"
#include "mainwindow/ui/UpDown.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mainwindow;
using modTools::GetLangText;

namespace {

// Rows of the settings frame: labels at the left, the fields from the title box's left edge on.
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 2640;
constexpr int kFieldLeft = 2940;
constexpr int kRowHeight = 315;
constexpr int kChooserWidth = 1320;
constexpr int kSmallWidth = 375;

// Rows are 390 twips apart and fields 315 high, which leaves a gap of 75. Row 0 starts at 330 and
// row 13, where the show options begin, at 330 + 13 * 390 = 5400.
constexpr int rowTop(int row) {
    return 330 + row * 390;
}

// Dark red: a folder field whose folder is missing.
const QColor kBadFolder(192, 0, 0);

// GalleryPage holds its switches as 1 or 0. On the way back showPage ticks a box only for exactly
// 1, so other values untick it.
int boxValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A list that does not hold the wanted text refuses it and keeps its current choice.
void selectEntry(QComboBox* combo, const QString& text) {
    // findText gives -1 for an unknown text, and passing that on would clear the selection instead
    // of keeping it.
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

// Unlike selectEntry, this leaves the box with no selection when the chosen text is not among the
// entries, because findText's -1 goes straight to setCurrentIndex. page() then reads an empty text
// from it.
void refill(QComboBox* combo, const QStringList& entries, const QString& chosen) {
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(combo->findText(chosen, Qt::MatchExactly));
}

// A field that is switched off shows the button face behind its text, an active one the window
// background.
void showFieldActive(QWidget* field, bool active) {
    field->setEnabled(active);
    QPalette colours = field->palette();
    // setColor without a colour group sets the role for the active, inactive and disabled states
    // alike, so the chosen background also shows while the field is disabled.
    colours.setColor(QPalette::Base,
                     QApplication::palette().color(active ? QPalette::Base : QPalette::Button));
    field->setPalette(colours);
}

} // namespace

// The order matters: the frames must exist before their lists are used, and the build tab before a
// rule can run, since cboIndexStyle_Click reaches into it.
GalleryArea::GalleryArea(QWidget* parent) : QTabWidget(parent) {
    setObjectName(QStringLiteral("tabMain"));
    // The pages stay empty and only provide the tabs. Their titles are blank until SwitchLanguage
    // sets them.
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget();
        page->setObjectName(QStringLiteral("tabMainPage%1").arg(i));
        addTab(page, QString());
    }
    createSettingsTab();
    createLookTab();
    m_buildTab = new BuildTab(this);
    m_tabFrames[2] = m_buildTab->frames();
    connectRules();
    connectFields();
    connectLookDialogs();

    // The pointer over an empty area of the page resets the hover look of the 3-D buttons.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(fraBuild_Config),
                       static_cast<QWidget*>(fraASP_070), picButtonFrame})
        controls::resetButtonsOnMouseMoves(w);
    // The empty pages get the mouse moves wherever no frame covers them, so they are watched as
    // well.
    for (int i = 0; i < count(); ++i)
        controls::resetButtonsOnMouseMoves(widget(i));
    showFramesOfTab(0);
}

// Builds the settings frame row by row. Widths given here are starting values for the controls
// that layoutSettingsTab stretches later; the tops and heights stay as set here.
void GalleryArea::createSettingsTab() {
    fraBuild_Config = makeFrame(this, "fraBuild_Config", 210, 555, 11600, 7000);
    QWidget* f = fraBuild_Config;
    m_tabFrames[0] = {fraBuild_Config};

    // Labels start 45 below the row's top, so a 255 high label ends at 300, inside the 315 high
    // row.
    auto rowLabel = [f](const char* name, int row) {
        return makeLabel(f, name, kLabelLeft, rowTop(row) + 45, kLabelWidth, 255);
    };
    // A row with a text box, a small button and a chooser button at its right end; the layout
    // gives the final lefts and widths.
    auto chooserRow = [f](int row, const char* box, const char* small, const char* chooser,
                          QLineEdit*& boxOut, kivA3DButton*& smallOut, kivA3DButton*& chooserOut) {
        // The out parameters are references to the member pointers, so the members are set as soon
        // as the row is built. The layout reads these tops, heights and button widths back and
        // keeps them.
        boxOut = makeTextBox(f, box, kFieldLeft, rowTop(row), 6000, kRowHeight);
        smallOut = makeButton(f, small, kFieldLeft + 6050, rowTop(row), kSmallWidth, kRowHeight);
        chooserOut = makeButton(f, chooser, kFieldLeft + 6475, rowTop(row), kChooserWidth, kRowHeight);
    };

    lblTitel_061 = rowLabel("lblTitel_061", 0);
    txtGalleryTitle = makeTextBox(f, "txtGalleryTitle", kFieldLeft, rowTop(0), 4500, kRowHeight);
    QFont bold = txtGalleryTitle->font();
    bold.setBold(true);
    txtGalleryTitle->setFont(bold);

    lblKategorie_185 = rowLabel("lblKategorie_185", 1);
    cboKategorie = makeCombo(f, "cboKategorie", true, kFieldLeft, rowTop(1), 6000, kRowHeight);

    lblPicFolder_063 = rowLabel("lblPicFolder_063", 2);
    chooserRow(2, "txtPicFolder", "cmdViewPicFolder", "cmdPicFolder_904", txtPicFolder, cmdViewPicFolder,
               cmdPicFolder_904);
    lblGalleryFolder_062 = rowLabel("lblGalleryFolder_062", 3);
    chooserRow(3, "txtGalleryFolder", "cmdViewGalleryFolder", "cmdGalleryFolder_904", txtGalleryFolder,
               cmdViewGalleryFolder, cmdGalleryFolder_904);
    // Read-only boxes cannot be typed into; their paths change only through setText in code.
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
    chooserRow(7, "txtBackImage", "cmdBackImageDelete", "cmdBackImage_904", txtBackImage, cmdBackImageDelete,
               cmdBackImage_904);
    txtBackImage->setReadOnly(true);

    lblIndexStyle_103 = rowLabel("lblIndexStyle_103", 8);
    cboIndexStyle = makeCombo(f, "cboIndexStyle", false, kFieldLeft, rowTop(8), 2700, kRowHeight);
    lblIndexRows_068 = rowLabel("lblIndexRows_068", 9);
    cboRows = makeCombo(f, "cboRows", false, kFieldLeft, rowTop(9), 900, kRowHeight);
    lblPixPerRow_115 = rowLabel("lblPixPerRow_115", 10);
    cboPixPerRow = makeCombo(f, "cboPixPerRow", false, kFieldLeft, rowTop(10), 900, kRowHeight);

    lblPicResolution_119 = rowLabel("lblPicResolution_119", 11);
    txtPicResolutionX = makeTextBox(f, "txtPicResolutionX", kFieldLeft, rowTop(11), 780, kRowHeight);
    Label2 = makeLabel(f, "Label2", kFieldLeft + 1095, rowTop(11) + 45, 240, 255);
    Label2->setText(QStringLiteral("X"));
    Label2->setAlignment(Qt::AlignCenter);
    txtPicResolutionY = makeTextBox(f, "txtPicResolutionY", kFieldLeft + 1395, rowTop(11), 780, kRowHeight);
    // The arrows beside each box step it within its range.
    updPicResolutionX = new UpDown(f, txtPicResolutionX, gallery::kResolutionMinX, gallery::kResolutionMaxX);
    updPicResolutionX->setObjectName(QStringLiteral("updPicResolutionX"));
    placeTwips(updPicResolutionX, kFieldLeft + 795, rowTop(11), 255, kRowHeight);
    updPicResolutionY = new UpDown(f, txtPicResolutionY, gallery::kResolutionMinY, gallery::kResolutionMaxY);
    updPicResolutionY->setObjectName(QStringLiteral("updPicResolutionY"));
    placeTwips(updPicResolutionY, kFieldLeft + 2190, rowTop(11), 255, kRowHeight);

    lblIntervalDiashow_101 = rowLabel("lblIntervalDiashow_101", 12);
    cboIntervalDiashow = makeCombo(f, "cboIntervalDiashow", false, kFieldLeft, rowTop(12), 900, kRowHeight);

    // The show options; the layout stretches the frame to the settings frame's width.
    fraCheckControls = makeFrame(f, "fraCheckControls", kLabelLeft, rowTop(13) + 60, 9000, 1140);
    // Tagged directly, without the hide() in tagGalleryControl. The six boxes inside are hidden on
    // their own by the list further down, and the folder check switches both the frame and the
    // boxes.
    fraCheckControls->setProperty("Tag", QStringLiteral("GALLERYCONTROLS"));
    QWidget* c = fraCheckControls;
    chkShowTitle_069 = makeCheckBox(c, "chkShowTitle_069", 240, 240, 3900, 255);
    chkCenter_187 = makeCheckBox(c, "chkCenter_187", 240, 525, 3900, 255);
    chkShowPicNrs_232 = makeCheckBox(c, "chkShowPicNrs_232", 240, 810, 3900, 255);
    chkShowPicBorder_233 = makeCheckBox(c, "chkShowPicBorder_233", 4320, 240, 3900, 255);
    chkShowTopLine_236 = makeCheckBox(c, "chkShowTopLine_236", 4320, 525, 3900, 255);
    chkShowPicTextAbove_237 = makeCheckBox(c, "chkShowPicTextAbove_237", 4320, 810, 3900, 255);

    // The pictures take the buttons' pixel size, so they are drawn only after the buttons have
    // been placed.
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
    // Title, category and the two folder fields with their chooser buttons are not in the list.
    // They stay visible without a gallery folder, so that one can still be chosen.
    for (QWidget* w : galleryControls)
        tagGalleryControl(w);
}

// Two frames stand one above the other: the ASP frame ends at 700 + 1455 = 2155 and the button box
// starts 200 below it, at 2355. layoutLookTab keeps the same distance.
void GalleryArea::createLookTab() {
    fraASP_070 = makeFrame(this, "fraASP_070", 210, 700, 11500, 1455);
    QWidget* a = fraASP_070;
    chkASPGallery_071 = makeCheckBox(a, "chkASPGallery_071", 240, 330, 6000, 285);
    lblASPFile_072 = makeLabel(a, "lblASPFile_072", 240, 870, 2100, 255);
    txtASPFunctionFile = makeTextBox(a, "txtASPFunctionFile", 2400, 825, 6400, kRowHeight);
    cmdASPFunctionFile_904 = makeButton(a, "cmdASPFunctionFile_904", 9000, 810, kChooserWidth, 345);

    picButtonFrame = makeBox(this, "picButtonFrame", 210, 2355, 11600, 2520);
    QWidget* b = picButtonFrame;
    cmdColorDef_073 = makeButton(b, "cmdColorDef_073", 0, 120, 3300, 450);
    cmdIconDef_074 = makeButton(b, "cmdIconDef_074", 0, 690, 3300, 450);
    cmdFontDef_186 = makeButton(b, "cmdFontDef_186", 0, 1260, 3300, 450);
    cmdScrollbar_076 = makeButton(b, "cmdScrollbar_076", 0, 1830, 3300, 450);
    // The tick box is only as wide as its mark; the text beside it is a label of its own, on the
    // row of the scrollbar button.
    chkShowIEScrollbar = makeCheckBox(b, "chkShowIEScrollbar", 3540, 1905, 255, 285);
    lblShowIEScrollbar_075 = makeLabel(b, "lblShowIEScrollbar_075", 3840, 1920, 5000, 255);

    m_tabFrames[1] = {fraASP_070, picButtonFrame};
}

// clicked and activated fire for user actions only, not for setChecked or setCurrentIndex.
// textChanged also fires when code sets a different title, so galleryTitleChanged is emitted while
// a gallery is being shown too.
void GalleryArea::connectRules() {
    connect(chkASPGallery_071, &QCheckBox::clicked, this, [this] { chkASPGallery_071_Click(); });
    connect(chkShowIEScrollbar, &QCheckBox::clicked, this, [this] { chkShowIEScrollbar_Click(); });
    connect(cboIndexStyle, &QComboBox::activated, this, [this] { cboIndexStyle_Click(); });
    connect(txtGalleryTitle, &QLineEdit::textChanged, this, &GalleryArea::galleryTitleChanged);
}

// Takes the fields as they stand, without checking them; resolutions and list choices go out as
// text.
gallery::GalleryPage GalleryArea::page() const {
    gallery::GalleryPage page;
    page.galleryTitle = txtGalleryTitle->text();
    page.galleryFolder = txtGalleryFolder->text();
    page.picFolder = txtPicFolder->text();
    page.fileMask = txtFileMask->text();
    page.thumbPrefix = txtThumbPrefix->text();
    page.indexRows = cboRows->currentText();
    page.targetFrame = txtTargetFrame->text();
    page.aspGallery = boxValue(chkASPGallery_071);
    page.aspFunctionFile = txtASPFunctionFile->text();
    page.showTitle = boxValue(chkShowTitle_069);
    page.showIEScrollbar = boxValue(chkShowIEScrollbar);
    page.intervalDiashow = cboIntervalDiashow->currentText();
    // The style is stored as a position because its texts change with the language. It is -1 while
    // nothing is selected.
    page.indexStyle = cboIndexStyle->currentIndex();
    page.resolutionX = txtPicResolutionX->text();
    page.resolutionY = txtPicResolutionY->text();
    page.pixPerRow = cboPixPerRow->currentText();
    page.category = cboKategorie->currentText();
    page.center = boxValue(chkCenter_187);
    page.backImage = txtBackImage->text();
    page.picNrs = boxValue(chkShowPicNrs_232);
    page.picBorder = boxValue(chkShowPicBorder_233);
    page.topLine = boxValue(chkShowTopLine_236);
    page.picTextAbove = boxValue(chkShowPicTextAbove_237);
    return page;
}

QString GalleryArea::galleryTitle() const {
    return txtGalleryTitle->text();
}

QString GalleryArea::galleryFolder() const {
    return txtGalleryFolder->text();
}

// Setting a different title emits galleryTitleChanged at once. A directly connected slot therefore
// runs before the folder field has its new text.
void GalleryArea::showTitleAndFolder(const QString& title, const QString& folder) {
    txtGalleryTitle->setText(title);
    txtGalleryFolder->setText(folder);
}

void GalleryArea::focusGalleryTitle() {
    txtGalleryTitle->setFocus();
}

// Fills the fields of an opened gallery except title and folder, which come through
// showTitleAndFolder. Each rule is called after the fields it reads have been set.
void GalleryArea::showPage(const gallery::GalleryPage& page) {
    txtFileMask->setText(page.fileMask);
    txtThumbPrefix->setText(page.thumbPrefix);
    txtTargetFrame->setText(page.targetFrame);
    txtPicFolder->setText(page.picFolder);
    txtASPFunctionFile->setText(page.aspFunctionFile);
    // The path is already in its box here, because the rule works on the tick and the path
    // together.
    chkASPGallery_071->setChecked(page.aspGallery == 1);
    chkASPGallery_071_Click();

    chkShowTitle_069->setChecked(page.showTitle == 1);
    chkShowIEScrollbar->setChecked(page.showIEScrollbar == 1);
    chkShowIEScrollbar_Click();

    // The list holds 3 to 10, so a stored "12" is refused and the present choice stays.
    selectEntry(cboIntervalDiashow, page.intervalDiashow);
    // The count is 0 until SwitchLanguage has filled the list, and then no stored style is taken
    // over. A position outside the list leaves the selection as it is; the rule below runs either
    // way.
    if (page.indexStyle >= 0 && page.indexStyle < cboIndexStyle->count())
        cboIndexStyle->setCurrentIndex(page.indexStyle);
    cboIndexStyle_Click();

    txtPicResolutionX->setText(page.resolutionX);
    txtPicResolutionY->setText(page.resolutionY);
    // These two lists are rebuilt on each call, so a stored value they lack ends as no selection
    // rather than as the previous gallery's choice.
    refill(cboPixPerRow, gallery::pixPerRowEntries(), page.pixPerRow);
    refill(cboRows, gallery::rowsEntries(), page.indexRows);

    // The category can be a text of its own: setCurrentText on an editable box puts it in the edit
    // field even when the list does not hold it.
    cboKategorie->setCurrentText(page.category);
    chkCenter_187->setChecked(page.center == 1);
    txtBackImage->setText(page.backImage);
    chkShowPicNrs_232->setChecked(page.picNrs == 1);
    chkShowPicBorder_233->setChecked(page.picBorder == 1);
    chkShowTopLine_236->setChecked(page.topLine == 1);
    chkShowPicTextAbove_237->setChecked(page.picTextAbove == 1);
}

// Sets only part of the page. Category, resolution, index lists, interval, background image and
// the other show options keep what they held, and the ASP rule works with the path already in its
// box.
void GalleryArea::showNewGallery(const gallery::GalleryPage& page) {
    txtGalleryTitle->setText(page.galleryTitle);
    txtGalleryFolder->setText(page.galleryFolder);
    txtPicFolder->setText(page.picFolder);
    txtFileMask->setText(page.fileMask);
    chkShowTitle_069->setChecked(page.showTitle == 1);
    txtThumbPrefix->setText(page.thumbPrefix);
    chkASPGallery_071->setChecked(page.aspGallery == 1);
    chkASPGallery_071_Click();
    txtTargetFrame->setText(page.targetFrame);
    chkShowIEScrollbar->setChecked(page.showIEScrollbar == 1);
    chkShowIEScrollbar_Click();
}

// Colours the folder fields, then shows or hides the gallery controls, and returns both results to
// the caller. Only the gallery folder decides on visibility and tabs; a bad picture folder just
// turns red.
GalleryArea::FolderCheck GalleryArea::checkFolders(int pictureCount) {
    const QColor good = window()->palette().color(QPalette::ButtonText);

    const QString picFolder = txtPicFolder->text();
    // An existing folder still counts as bad when the caller passes a pictureCount of 0.
    const bool picturesGood = !picFolder.isEmpty() && QFileInfo::exists(picFolder) && pictureCount > 0;
    setForeColour(lblPicFolder_063, picturesGood ? good : kBadFolder);
    setForeColour(txtPicFolder, picturesGood ? good : kBadFolder);

    // A file named like the folder is no gallery folder.
    const QString galleryFolder = txtGalleryFolder->text();
    const bool galleryGood = !galleryFolder.isEmpty() && QFileInfo(galleryFolder).isDir();
    setForeColour(lblGalleryFolder_062, galleryGood ? good : kBadFolder);
    setForeColour(txtGalleryFolder, galleryGood ? good : kBadFolder);

    // The search goes through all levels below the tab control, so tagged controls inside nested
    // frames are found too. Making one visible while its frame is hidden only takes effect once
    // the frame is shown.
    const QList<QWidget*> controls = findChildren<QWidget*>();
    for (QWidget* w : controls)
        if (w->property("Tag").toString() == QStringLiteral("GALLERYCONTROLS"))
            w->setVisible(galleryGood);
    // Tab 0 stays enabled, since the folder is chosen there. Qt moves the selection to another tab
    // when the current one is disabled.
    setTabEnabled(1, galleryGood);
    setTabEnabled(2, galleryGood);

    colourBackImage();
    return {picturesGood, galleryGood};
}

// A folder of that name does not count as an image, and an empty field counts as not found.
void GalleryArea::colourBackImage() {
    const QString backImage = txtBackImage->text();
    const bool found = !backImage.isEmpty() && QFileInfo(backImage).isFile();
    setForeColour(txtBackImage, found ? window()->palette().color(QPalette::ButtonText) : kBadFolder);
}

void GalleryArea::FillCboKategorie() {
    cboKategorie->clear();
    cboKategorie->addItems(gallery::categoryList());
    // Adding entries to an empty box selects the first one. Without this its text would stand in
    // the field and page() would return it as the gallery's category.
    cboKategorie->clearEditText();
}

void GalleryArea::showCategory(const QString& category) {
    // The refill comes first because it empties the edit field and would wipe out the category.
    FillCboKategorie();
    cboKategorie->setCurrentText(category);
}

// Refilling loses the earlier choice and leaves the first entry, 3, selected, so a stored interval
// has to be selected again afterwards.
void GalleryArea::FillCboIntervalDiashow() {
    cboIntervalDiashow->clear();
    for (int seconds = 3; seconds <= 10; ++seconds)
        cboIntervalDiashow->addItem(QString::number(seconds));
}

// Finds the entry for the given gallery and selects it; an entry the list does not hold leaves the
// box without a selection. FillCboPixPerRow works the same way.
void GalleryArea::FillCboRows(const QString& strGallery) {
    refill(cboRows, gallery::rowsEntries(), gallery::rowsEntryOf(strGallery));
}

void GalleryArea::FillCboPixPerRow(const QString& strGallery) {
    refill(cboPixPerRow, gallery::pixPerRowEntries(), gallery::pixPerRowEntryOf(strGallery));
}

// The rule takes the tick and the present path and returns the path to show, so the text box is
// rewritten on each call. The path field and its chooser button are switched together.
void GalleryArea::chkASPGallery_071_Click() {
    const gallery::AspBoxState state =
        gallery::aspBoxRule(chkASPGallery_071->isChecked(), txtASPFunctionFile->text());
    txtASPFunctionFile->setText(state.path);
    showFieldActive(txtASPFunctionFile, state.pathEnabled);
    cmdASPFunctionFile_904->setButtonEnabled(state.pathEnabled);
}

// Only the button to the scrollbar dialog depends on the tick; the tick box itself is always left
// usable here.
void GalleryArea::chkShowIEScrollbar_Click() {
    cmdScrollbar_076->setButtonEnabled(gallery::scrollbarButtonEnabled(boxValue(chkShowIEScrollbar)));
}

// Switches both index lists and the build tab's index task by the style's position. It needs
// m_buildTab, so it must not run before the constructor has created it.
void GalleryArea::cboIndexStyle_Click() {
    const bool enabled = gallery::indexListsEnabled(cboIndexStyle->currentIndex());
    showFieldActive(cboRows, enabled);
    showFieldActive(cboPixPerRow, enabled);
    // The task keeps its tick; only whether it can be ticked follows the style.
    m_buildTab->setIndexTaskEnabled(enabled);
}

// Disabling the frame disables its children with it. Fields that a rule had switched off on their
// own, such as cboRows, stay off when the frame is enabled again. The look tab's frames are not
// touched.
void GalleryArea::setFramesEnabled(bool enabled) {
    fraBuild_Config->setEnabled(enabled);
    m_buildTab->setTasksEnabled(enabled);
}

// Fits one tab's frames to the present size of the tab control; it does not show them, which is
// the work of showFramesOfTab. Call it again after a size change.
void GalleryArea::layoutTab(int tab) {
    const double T = platform::pixelsToTwipsX(width());
    const double U = platform::pixelsToTwipsY(height());
    switch (tab) {
    case 0:
        // With a tab control 12000 twips wide the frame becomes 11600 wide. The inner layout gets
        // the width read back from the placed frame, not the computed one.
        placeTwips(fraBuild_Config, 210, 555, T - 400, U - 800);
        layoutSettingsTab(twipsOf(fraBuild_Config).width());
        break;
    case 1:
        layoutLookTab(T);
        break;
    case 2:
        m_buildTab->layout();
        break;
    default:
        break;
    }
    // The frames share their parent with the tab control's page area and would be covered if they
    // were not raised above it. A tab number outside 0 to 2 places nothing and raises the frames
    // of tab 0.
    for (QWidget* frame : m_tabFrames[tab >= 0 && tab < 3 ? tab : 0])
        frame->raise();
}

void GalleryArea::layoutSettingsTab(double frameWidth) {
    const QRectF category = twipsOf(cboKategorie);
    // In a frame 11600 wide the box gets 11600 - 2940 - 200 = 8460 and ends at 11400, in line with
    // the chooser buttons below.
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
        // In a frame 11600 wide the chooser (1320) goes to 10080, the small button (375) to 9655,
        // and the text box from 2940 gets a width of 6665 and ends at 9605. That leaves 50 between
        // neighbours. The title box's left edge stands for that of all three boxes.
        const QRectF chooser = twipsOf(row.chooser);
        const QRectF small = twipsOf(row.small);
        const QRectF box = twipsOf(row.box);
        placeTwips(row.chooser, frameWidth - chooser.width() - 200, chooser.top(), chooser.width(),
                   chooser.height());
        placeTwips(row.small, frameWidth - small.width() - chooser.width() - 250, small.top(), small.width(),
                   small.height());
        placeTwips(row.box, box.left(), box.top(),
                   frameWidth - boxLeft - chooser.width() - small.width() - 300, box.height());
    }
    const QRectF checks = twipsOf(fraCheckControls);
    placeTwips(fraCheckControls, checks.left(), checks.top(), frameWidth - checks.left() - 200,
               checks.height());
}

// Works from the outside in: the ASP frame first, then its chooser button, then the path box that
// ends 100 before the button, and last the button box below.
void GalleryArea::layoutLookTab(double tabWidth) {
    const QRectF asp = twipsOf(fraASP_070);
    placeTwips(fraASP_070, 210, 700, tabWidth - 500, asp.height());
    const QRectF frame = twipsOf(fraASP_070);
    const QRectF chooser = twipsOf(cmdASPFunctionFile_904);
    // The frame's own left edge of 210 is added although the button lies inside the frame, so the
    // real right margin is 350 - 210 = 140. For a tab 12000 wide the frame is 11500 wide and the
    // button starts at 10040.
    placeTwips(cmdASPFunctionFile_904, frame.width() + frame.left() - chooser.width() - 350, chooser.top(),
               chooser.width(), chooser.height());
    const QRectF box = twipsOf(txtASPFunctionFile);
    placeTwips(txtASPFunctionFile, box.left(), box.top(),
               twipsOf(cmdASPFunctionFile_904).left() - box.left() - 100, box.height());
    // Uses the frame's height and top as read back, so the box follows if the ASP frame's height
    // is changed.
    placeTwips(picButtonFrame, 210, frame.height() + frame.top() + 200, tabWidth - 400,
               twipsOf(picButtonFrame).height());
}

// A number outside 0 to 2 hides the frames of all three tabs. Controls hidden by the folder check
// stay hidden inside a frame that is shown.
void GalleryArea::showFramesOfTab(int tab) {
    for (int i = 0; i < 3; ++i)
        for (QWidget* frame : m_tabFrames[i])
            frame->setVisible(i == tab);
}

void GalleryArea::SwitchLanguage() {
    // The index style list keeps its position; its rules for the other fields follow the position,
    // which has not changed.
    rebuildCombo(cboIndexStyle, {234, 104, 105, 106});
    // The first two tabs share one text and differ by their number; the blanks pad the captions.
    setTabText(0, QStringLiteral("   ") + GetLangText(60) + QStringLiteral(" 1  "));
    setTabText(1, QStringLiteral("   ") + GetLangText(60) + QStringLiteral(" 2   "));
    setTabText(2, QStringLiteral("   ") + GetLangText(77) + QStringLiteral("   "));
    m_buildTab->SwitchLanguage();
}

// window() is looked up at the click, so each dialog gets the top-level window the area belongs to
// at that moment.
void GalleryArea::connectLookDialogs() {
    connect(cmdColorDef_073, &kivA3DButton::Click, this, [this] { look::showColorDialog(window()); });
    connect(cmdIconDef_074, &kivA3DButton::Click, this, [this] { look::showIconDialog(window()); });
    connect(cmdFontDef_186, &kivA3DButton::Click, this, [this] { look::showFontDialog(window()); });
    connect(cmdScrollbar_076, &kivA3DButton::Click, this, [this] { look::showScrollbarDialog(window()); });
}
