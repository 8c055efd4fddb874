// The gallery page's own field handlers: the folder and file choosers, the folder viewers, the
// coupled resolution boxes, the width box's key filter and select-all on focus.
#include "mainwindow/ui/GalleryArea.h"

#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/modBrowseForFolder.h"
#include "core/ui/modToolsUi.h"
#include "gallery/ResolutionBoxes.h"
#include "mainwindow/ui/UpDown.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <initializer_list>

using modTools::GetLangText;

namespace {

constexpr const char* kSelectOnFocus = "selectOnFocus";
constexpr const char* kKeepSelectionOnFocus = "keepSelectionOnFocus";

// Dialog titles are label texts without their colons.
QString withoutColons(QString text) {
    text.remove(u':');
    return text;
}

// A chosen name loses the blanks around it (blanks only: they are what a typed name picks up).
QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// The folder dialog opens at the box's folder, or at the top of the file system when it is empty.
QString startFolder(const QLineEdit* box) {
    return box->text().isEmpty() ? QDir::rootPath() : box->text();
}

// Keys that reach a text box without being typed characters: moving the focus and deleting forward.
bool isCharacterKey(const QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    default:
        return !key->text().isEmpty();
    }
}

} // namespace

void GalleryArea::connectFields() {
    connect(cmdPicFolder_904, &kivA3DButton::Click, this, &GalleryArea::cmdPicFolder_904_Click);
    connect(cmdGalleryFolder_904, &kivA3DButton::Click, this, &GalleryArea::cmdGalleryFolder_904_Click);
    connect(cmdViewPicFolder, &kivA3DButton::Click, this, &GalleryArea::cmdViewPicFolder_Click);
    connect(cmdViewGalleryFolder, &kivA3DButton::Click, this, &GalleryArea::cmdViewGalleryFolder_Click);
    connect(cmdBackImage_904, &kivA3DButton::Click, this, &GalleryArea::cmdBackImage_904_Click);
    connect(cmdBackImageDelete, &kivA3DButton::Click, this, &GalleryArea::cmdBackImageDelete_Click);
    connect(cmdASPFunctionFile_904, &kivA3DButton::Click, this, &GalleryArea::cmdASPFunctionFile_904_Click);
    connect(updPicResolutionX, &UpDown::Change, this, &GalleryArea::updPicResolutionX_Change);
    connect(updPicResolutionY, &UpDown::Change, this, &GalleryArea::updPicResolutionY_Change);

    for (QLineEdit* box : {txtGalleryTitle, txtPicFolder, txtGalleryFolder, txtFileMask, txtThumbPrefix,
                           txtTargetFrame, txtPicResolutionX, txtPicResolutionY}) {
        box->setProperty(kSelectOnFocus, true);
        box->installEventFilter(this);
    }
    // These boxes keep their selection however the focus arrives, also by Tab.
    for (QWidget* box : std::initializer_list<QWidget*>{txtBackImage, txtASPFunctionFile, cboKategorie}) {
        box->setProperty(kKeepSelectionOnFocus, true);
        box->installEventFilter(this);
    }
}

void GalleryArea::cmdPicFolder_904_Click() {
    const QString chosen = modBrowseForFolder::BrowseForFolder(GetLangText(802), startFolder(txtPicFolder));
    if (!chosen.isEmpty()) {
        txtPicFolder->setText(chosen);
        emit pictureFolderChosen(chosen);
    }
    emit folderCheckWanted();
}

void GalleryArea::cmdGalleryFolder_904_Click() {
    const QString chosen =
        modBrowseForFolder::BrowseForFolder(GetLangText(801), startFolder(txtGalleryFolder));
    if (!chosen.isEmpty())
        txtGalleryFolder->setText(chosen);
    emit folderCheckWanted();
}

void GalleryArea::cmdViewPicFolder_Click() {
    platform::shell().explore(txtPicFolder->text());
}

void GalleryArea::cmdViewGalleryFolder_Click() {
    platform::shell().explore(txtGalleryFolder->text());
}

void GalleryArea::cmdBackImage_904_Click() {
    const QString chosen = platform::dialogs().openFileName(
        withoutColons(GetLangText(197)), QString(), QStringLiteral("Bilddateien (*.jpg *.gif *.png)"));
    if (!chosen.isEmpty())
        txtBackImage->setText(chosen);
    colourBackImage();
}

void GalleryArea::cmdBackImageDelete_Click() {
    txtBackImage->clear();
}

void GalleryArea::cmdASPFunctionFile_904_Click() {
    // Only an existing file can be chosen, so the open dialog serves.
    const QString chosen =
        trimBlanks(platform::dialogs().openFileName(withoutColons(GetLangText(72)), platform::programFolder(),
                                                    GetLangText(99) + QStringLiteral(" (*.asp)")));
    if (!chosen.isEmpty())
        txtASPFunctionFile->setText(chosen);
}

void GalleryArea::txtPicResolutionX_LostFocus() {
    const gallery::Resolution r = gallery::leaveResolutionX(txtPicResolutionX->text());
    txtPicResolutionX->setText(r.x);
    txtPicResolutionY->setText(r.y);
}

void GalleryArea::txtPicResolutionY_LostFocus() {
    const gallery::Resolution r = gallery::leaveResolutionY(txtPicResolutionY->text());
    txtPicResolutionY->setText(r.y);
    txtPicResolutionX->setText(r.x);
}

void GalleryArea::updPicResolutionX_Change() {
    txtPicResolutionY->setText(gallery::resolutionYForX(txtPicResolutionX->text()));
}

void GalleryArea::updPicResolutionY_Change() {
    txtPicResolutionX->setText(gallery::resolutionXForY(txtPicResolutionY->text()));
}

bool GalleryArea::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The width box takes digits and the few signs of a number; a refused key is dropped.
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == txtPicResolutionX && isCharacterKey(key) &&
            modTools::FilterKeyPress(true, txtPicResolutionX, key->text().at(0).unicode(), 0) == 0)
            return true;
        break;
    }
    case QEvent::FocusIn: {
        if (watched->property(kSelectOnFocus).toBool())
            modTools::SelectActiveText();
        // Qt's text boxes select their whole text when the focus comes by key; delivered as a plain
        // focus change, the box keeps its caret.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (watched->property(kKeepSelectionOnFocus).toBool() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
             reason == Qt::ShortcutFocusReason)) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            static_cast<QObject*>(watched)->event(&plain);
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        // Switching to another window or opening a menu does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        if (watched == txtPicResolutionX)
            txtPicResolutionX_LostFocus();
        else if (watched == txtPicResolutionY)
            txtPicResolutionY_LostFocus();
        break;
    }
    default:
        break;
    }
    return QTabWidget::eventFilter(watched, event);
}
