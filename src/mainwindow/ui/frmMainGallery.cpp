// The open gallery on the gallery page: open, save, new and delete, the recent-gallery menu under
// OPEN, the category, rows and pictures-per-row lists, and the rules that the ASP box, the
// scrollbar box and the index style apply to other fields. The section keys, the look settings, the
// recent list and the title checks live in the gallery logic; this file only moves values between
// the controls and that logic.
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryLifecycle.h"
#include "gallery/GalleryPage.h"
#include "gallery/GallerySave.h"
#include "gallery/GalleryState.h"
#include "gallery/RecentGalleries.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>

namespace {

// The hourglass for the length of a routine, restored on every way out.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

int boxValue(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}

// A list that does not hold the wanted text keeps its choice, as the original list refused it.
void selectEntry(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text, Qt::MatchExactly);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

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
    colours.setColor(QPalette::Base,
                     QApplication::palette().color(active ? QPalette::Base : QPalette::Button));
    field->setPalette(colours);
}

} // namespace

gallery::GalleryPage frmMain::pageFromControls() const {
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

void frmMain::showPageFields(const gallery::GalleryPage& page) {
    txtFileMask->setText(page.fileMask);
    txtThumbPrefix->setText(page.thumbPrefix);
    txtTargetFrame->setText(page.targetFrame);
    txtPicFolder->setText(page.picFolder);
    txtASPFunctionFile->setText(page.aspFunctionFile);
    chkASPGallery_071->setChecked(page.aspGallery == 1);
    chkASPGallery_071_Click();

    chkShowTitle_069->setChecked(page.showTitle == 1);
    chkShowIEScrollbar->setChecked(page.showIEScrollbar == 1);
    chkShowIEScrollbar_Click();

    selectEntry(cboIntervalDiashow, page.intervalDiashow);
    if (page.indexStyle >= 0 && page.indexStyle < cboIndexStyle->count())
        cboIndexStyle->setCurrentIndex(page.indexStyle);
    cboIndexStyle_Click();

    txtPicResolutionX->setText(page.resolutionX);
    txtPicResolutionY->setText(page.resolutionY);
    refill(cboPixPerRow, gallery::pixPerRowEntries(), page.pixPerRow);
    refill(cboRows, gallery::rowsEntries(), page.indexRows);

    cboKategorie->setCurrentText(page.category);
    chkCenter_187->setChecked(page.center == 1);
    txtBackImage->setText(page.backImage);
    chkShowPicNrs_232->setChecked(page.picNrs == 1);
    chkShowPicBorder_233->setChecked(page.picBorder == 1);
    chkShowTopLine_236->setChecked(page.topLine == 1);
    chkShowPicTextAbove_237->setChecked(page.picTextAbove == 1);
}

void frmMain::openStartGallery() {
    gCurrentGallery =
        modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("LastGallery1"), QString(), QString());
    if (gCurrentGallery.isEmpty())
        gCurrentGallery = gallery::GetFirstGallery();
    if (!gCurrentGallery.isEmpty()) {
        BuildSubMenuLastGalleries();
        FillCboKategorie();
        ShowBuild();
    } else {
        // A new gallery keeps what the page shows, and at the first start the page still has no
        // index style, rows or resolution: it starts from what a gallery without stored keys opens
        // with instead, so the first gallery is stored with usable values.
        showPageFields(gallery::readGalleryPage(gallery::newGalleryTitle(), pageFromControls()));
        NewGallery();
    }
    // A name whose section has gone still opens, with the defaults in its fields.
    if (!gCurrentGallery.isEmpty())
        Browse(gCurrentGallery);
}

void frmMain::Browse(const QString& strGallery) {
    BusyPointer busy;
    // The globals first: the title box's change rule compares against gCurrentGallery, so setting
    // the title below marks no rename.
    const gallery::GalleryPage page = gallery::openGallery(strGallery, pageFromControls());
    OldGalleryName.clear();

    txtGalleryTitle->setText(gCurrentGallery);
    txtGalleryFolder->setText(page.galleryFolder);
    setWindowTitle(gallery::windowCaption(gGalleryDisplayName));
    showPageFields(page);
    FillCboPixPerRow(gCurrentGallery);

    // A missing picture folder leaves the list showing what it showed.
    if (gallery::usablePictureFolder(txtPicFolder->text())) {
        SetPictureListPath(txtPicFolder->text());
        if (filPictureList->count() > 0)
            filPictureList->setCurrentRow(0);
    }
    // The rows list belongs to this gallery even when the list kept another folder.
    FillCboRows(gCurrentGallery);
    CheckGalleryFolders();
}

bool frmMain::SaveGallery() {
    const gallery::SaveOutcome outcome = gallery::saveGallery(pageFromControls(), OldGalleryName);
    if (outcome.refused != gallery::TitleProblem::None) {
        // Nothing was written: the user corrects the title and saves again.
        platform::dialogs().messageBox(modTools::GetLangText(gallery::titleProblemTextId(outcome.refused)),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
        return false;
    }
    if (!outcome.written)
        return false;
    BuildSubMenuLastGalleries();
    FillCboKategorie();
    cboKategorie->setCurrentText(
        modIni::ReadIni(gCurrentGallery, QStringLiteral("Category"), QString(), QString()));
    OldGalleryName.clear();
    return true;
}

void frmMain::NewGallery() {
    tabMain->setCurrentIndex(0);
    ShowBuild();

    const gallery::GalleryPage page = gallery::newGalleryPage(pageFromControls());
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
    CheckGalleryFolders();

    // The title edit above is no rename of the gallery shown before.
    gCurrentGallery = page.galleryTitle;
    OldGalleryName.clear();
    SaveGallery();
    BuildSubMenuLastGalleries();
}

void frmMain::DeleteGallery() {
    if (platform::dialogs().messageBox(modTools::GetLangText(800), platform::MsgIcon::Question,
                                       platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    BusyPointer busy;
    const QString deleted = gCurrentGallery;
    if (gallery::deleteOpenGallery().isEmpty()) {
        ShowBuild();
        NewGallery();
    }
    Browse(gCurrentGallery);
    gallery::SaveLastGalleries(QString(), deleted);
    BuildSubMenuLastGalleries();
}

void frmMain::BuildSubMenuLastGalleries() {
    QMenu* menu = tbrMainMenu(QStringLiteral("OPEN"));
    if (!menu)
        return;
    // The entry that was just clicked may be the one being replaced: it goes once its click is over.
    const QList<QAction*> old = menu->actions();
    for (QAction* entry : old) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    for (const gallery::RecentMenuEntry& e : gallery::recentMenuEntries()) {
        // A menu takes "&" as the mark of a shortcut letter; the gallery's name is shown as it is.
        QAction* entry = menu->addAction(QString(e.text).replace(u'&', QStringLiteral("&&")));
        // The gallery's name is kept apart from the command keys of the other menus, so a gallery
        // titled like a command is only ever opened.
        entry->setProperty(kRecentGalleryProperty, e.key);
    }
}

void frmMain::FillCboKategorie() {
    cboKategorie->clear();
    cboKategorie->addItems(gallery::categoryList());
    cboKategorie->clearEditText();
}

void frmMain::FillCboRows(const QString& strGallery) {
    if (QAction* list = tbrMainButton(QStringLiteral("LIST")))
        list->setText(gallery::listButtonCaption(filPictureList->count()));
    refill(cboRows, gallery::rowsEntries(), gallery::rowsEntryOf(strGallery));
}

void frmMain::FillCboPixPerRow(const QString& strGallery) {
    refill(cboPixPerRow, gallery::pixPerRowEntries(), gallery::pixPerRowEntryOf(strGallery));
}

void frmMain::chkASPGallery_071_Click() {
    const gallery::AspBoxState state =
        gallery::aspBoxRule(chkASPGallery_071->isChecked(), txtASPFunctionFile->text());
    txtASPFunctionFile->setText(state.path);
    showFieldActive(txtASPFunctionFile, state.pathEnabled);
    cmdASPFunctionFile_904->setButtonEnabled(state.pathEnabled);
}

void frmMain::chkShowIEScrollbar_Click() {
    cmdScrollbar_076->setButtonEnabled(gallery::scrollbarButtonEnabled(boxValue(chkShowIEScrollbar)));
}

void frmMain::cboIndexStyle_Click() {
    const bool enabled = gallery::indexListsEnabled(cboIndexStyle->currentIndex());
    showFieldActive(cboRows, enabled);
    showFieldActive(cboPixPerRow, enabled);
    // The task keeps its tick; only whether it can be ticked follows the style.
    chkDoIndex_081->setEnabled(enabled);
}

void frmMain::txtGalleryTitle_Change() {
    OldGalleryName = gallery::trackTitleEdit(txtGalleryTitle->text(), OldGalleryName);
}

QString frmMain::pictureListPath() const {
    return m_pictureListPath;
}

void frmMain::SetPictureListPath(const QString& folder) {
    m_pictureListPath = folder;
    refreshPictureList();
    sbrMainPanel1->setText(platform::withTrailingSeparator(folder));
    FillCboRows(gCurrentGallery);
}

void frmMain::refreshPictureList() {
    filPictureList->clear();
    if (m_pictureListPath.isEmpty())
        return;
    // The list shows the folder's JPEG files by name, letter case aside, as the original listed them.
    const QDir folder(m_pictureListPath);
    filPictureList->addItems(folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                              QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmMain::connectGalleryPage() {
    connect(txtGalleryTitle, &QLineEdit::textChanged, this, [this] { txtGalleryTitle_Change(); });
    connect(chkASPGallery_071, &QCheckBox::clicked, this, [this] { chkASPGallery_071_Click(); });
    connect(chkShowIEScrollbar, &QCheckBox::clicked, this, [this] { chkShowIEScrollbar_Click(); });
    connect(cboIndexStyle, &QComboBox::activated, this, [this] { cboIndexStyle_Click(); });
}
