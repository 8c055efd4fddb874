// The picture page's file commands: rename, turn and flip, the balance preview, save, open with the
// desktop's program, delete, copy and move.
#include "mainwindow/ui/PicturePage.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "core/modBrowseForFolder.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "mainwindow/ui/Controls.h"
#include "picture/BatchRename.h"
#include "picture/ui/LabelPictureBox.h"
#include "picture/ui/PreviewPicture.h"
#include "picture/ui/frmBalance.h"
#include "platform/CaseBlind.h"
#include "platform/Dialogs.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/PhotoMetadata.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <vector>

using modTools::GetLangText;

namespace {

// "Replace the file %var%?": true on Yes.
bool mayReplace(const QString& name, platform::MsgIcon icon) {
    const QString text = GetLangText(818).replace(QStringLiteral("%var%"), name);
    return platform::dialogs().messageBox(text, icon, platform::MsgButtons::YesNo) ==
           platform::MsgAnswer::Yes;
}

// "The picture was saved without the photo's ICC, XMP data."
QString savedWithoutText(const std::vector<platform::MetadataBlock>& lost) {
    QStringList names;
    for (const platform::MetadataBlock block : lost)
        names << platform::metadataBlockName(block);
    return GetLangText(827).replace(QStringLiteral("%var%"), names.join(QStringLiteral(", ")));
}

void tellNameNeeded() {
    platform::dialogs().messageBox(GetLangText(819), platform::MsgIcon::Warning, platform::MsgButtons::Ok);
}

// A name in a folder is taken by any entry, a link that leads nowhere included.
bool taken(const QString& path) {
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// The name box of rename and save: prompt 306, title 301. False when cancelled.
bool askName(const QString& defaultName, QString& answer) {
    return platform::dialogs().inputBox(GetLangText(306), defaultName, answer, GetLangText(301));
}

} // namespace

QStringList PicturePage::selectedPictureNames() const {
    QStringList names;
    for (int i = 0; i < filPictureList->count(); ++i)
        if (filPictureList->item(i)->isSelected())
            names << filPictureList->item(i)->text();
    return names;
}

QString PicturePage::folderPath(const QString& name) const {
    return platform::joinPath(m_pictureListPath, name);
}

void PicturePage::refreshAt(int position) {
    refreshPictureList();
    selectEntry(std::min(position, filPictureList->count() - 1), false);
}

void PicturePage::showPreview(bool fit) {
    modMain::ShowPreviewPicture(working().shownPicture(), picShow, imgShow, fit);
    imgShow->update();
}

void PicturePage::RenamePicture() {
    const QStringList selected = selectedPictureNames();
    if (selected.isEmpty())
        return;
    const int position = filPictureList->currentRow();
    if (selected.size() >= 2) {
        // The list is read again also after Cancel: a batch stopped in the middle has renamed the
        // pictures before the stop.
        OpenBatchRename();
    } else if (!renameOnePicture(selected.constLast())) {
        return;
    }
    refreshAt(position);
    emit picturesChanged();
}

bool PicturePage::renameOnePicture(const QString& oldName) {
    // A caption typed for the shown picture belongs to it before it moves.
    commitCaption();
    QString typed;
    if (!askName(oldName, typed) || typed.trimmed().isEmpty())
        return false;
    const QString newName = picture::jpegPictureName(typed);
    if (newName.isEmpty()) {
        tellNameNeeded();
        return false;
    }
    const QString from = folderPath(oldName);
    const QString to = folderPath(newName);
    const bool replace = taken(to);
    // As in the batch rename, a picture holding the name in other letter case ("A.jpg" for "a.jpg")
    // is asked about too: only letter case would tell the two apart. Yes replaces it as it replaces
    // one of the very name. The picture itself in other letter case only changes its spelling.
    QString caseTwin;
    if (!replace) {
        caseTwin = platform::findCaseBlind(m_pictureListPath, newName, platform::EntryKind::File);
        if (QFileInfo(caseTwin).fileName() == oldName)
            caseTwin.clear();
    }
    if ((replace || !caseTwin.isEmpty()) && !mayReplace(newName, platform::MsgIcon::Warning))
        return false;
    // The picture under its own name: nothing to rename, and its caption stays.
    if (replace && platform::isSameFile(from, to))
        return true;
    const gallery::CaseTwins before(gallery::picturesIn(m_pictureListPath));
    int number = 0;
    QString error;
    if (!platform::renameFile(from, to, replace, &number, &error)) {
        core::showError(number, error);
        return false;
    }
    // The replaced twin goes only once the picture holds its new name, so a failure loses neither.
    QString removeError;
    if (QFile twin(caseTwin); !caseTwin.isEmpty() && !twin.remove())
        removeError = twin.errorString();
    // The caption goes with the picture; a replaced picture's caption goes with that picture. When it
    // cannot be written it stays under the old name, and the user is told.
    QString captionError;
    if (!gPicTextFile.isEmpty() &&
        !gallery::moveCaption(gPicTextFile, oldName, before, newName,
                              gallery::CaseTwins(gallery::picturesIn(m_pictureListPath)), &captionError))
        core::showError(core::kErrFileAccess, core::errorText(core::kErrFileAccess, captionError));
    if (!removeError.isEmpty())
        core::showError(removeError);
    return true;
}

void PicturePage::RotateFlipPicture(int mode, int direction) {
    mainwindow::BusyPointer busy;
    const bool done = mode == clsPictureEx::RotateImage
                          ? working().ProcessImage(clsPictureEx::RotateImage, 0, 0, direction)
                          : working().ProcessImage(clsPictureEx::FlipImage, 0, direction, 0);
    if (!done)
        return;
    showPreview(true);
    setSaveImage(QStringLiteral("save"));
}

// The balance window previews through the main window's DoPicBalance and cancels through its
// EndPicBalance.
void PicturePage::ShowBalance() {
    frmBalance dialog(window(), m_balanceHost);
    dialog.exec();
}

void PicturePage::DoPicBalance(int idx, int clrIdx, int nValue) {
    mainwindow::BusyPointer busy;
    if (!working().Balance(idx, nValue, clrIdx))
        return;
    // The preview keeps its size and place: a balance does not change the picture's shape.
    showPreview(false);
    setSaveImage(QStringLiteral("save"));
}

void PicturePage::EndPicBalance() {
    ShowPictureAgain();
}

void PicturePage::SavePictureAs() {
    const int position = filPictureList->currentRow();
    const QString shownName = position >= 0 ? filPictureList->item(position)->text() : QString();
    QString typed;
    if (!askName(shownName, typed))
        typed.clear();
    // Only the last part of a typed path counts: the picture always goes into the picture folder.
    typed = typed.mid(std::max(typed.lastIndexOf(u'/'), typed.lastIndexOf(u'\\')) + 1);
    const QString name = picture::jpegPictureName(typed);
    if (name.isEmpty()) {
        tellNameNeeded();
        return;
    }
    const QString target = folderPath(name);
    if (taken(target) && !mayReplace(name, platform::MsgIcon::Warning))
        return;

    // What the preview shows: the working picture with its turns and flips, or a balance preview.
    const platform::Picture& shown = working().shownPicture();
    QString error;
    std::optional<QByteArray> coded =
        platform::encodeJpeg(shown, {.quality = 100, .smoothing = 0, .optimizeCoding = true}, &error);
    // The photo's metadata (date taken, camera, position, colour profile, keywords, rating) goes with
    // the edited picture: the blocks read with the shown picture, from the same bytes, put into the
    // new file's bytes, so that the file is still written in one safe replacement.
    std::vector<platform::MetadataBlock> lost;
    if (coded) {
        platform::PictureWithMetadata withMetadata =
            platform::jpegWithMetadataOf(m_shownMetadata, *coded, shown.width(), shown.height());
        coded = std::move(withMetadata.jpeg);
        lost = std::move(withMetadata.lost);
    }
    // The file is replaced only once the new one is complete.
    if (!coded || !platform::storeFile(target, *coded, &error)) {
        core::showError(error);
        return;
    }
    setSaveImage(QStringLiteral("save_grey"));
    refreshAt(position);
    emit picturesChanged();
    // Said after the list shows the saved picture, whose path would take the status bar's place.
    if (!lost.empty())
        emit statusTextChanged(savedWithoutText(lost));
}

void PicturePage::EditPictures() {
    for (const QString& name : selectedPictureNames())
        platform::shell().open(folderPath(name));
}

void PicturePage::DeletePictures() {
    const int position = filPictureList->currentRow();
    if (platform::dialogs().messageBox(GetLangText(809), platform::MsgIcon::Question,
                                       platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    for (const QString& name : selectedPictureNames()) {
        QFile file(folderPath(name));
        if (!file.remove()) {
            core::showError(file.errorString());
            return;
        }
    }
    refreshAt(position);
    emit picturesChanged();
}

void PicturePage::CopyMovePictures(bool move) {
    const int position = filPictureList->currentRow();
    QString start = m_galleryFolder ? m_galleryFolder() : QString();
    if (start.isEmpty())
        start = QDir::rootPath();
    const QString chosen = modBrowseForFolder::BrowseForFolder(GetLangText(820), start);
    if (chosen.isEmpty())
        return;
    for (const QString& name : selectedPictureNames()) {
        const QString source = folderPath(name);
        const QString target = platform::joinPath(chosen, name);
        // A picture copied onto itself stays as it is, and a move onto itself must not delete it.
        if (platform::isSameFile(source, target))
            continue;
        if (taken(target) && !mayReplace(name, platform::MsgIcon::Question))
            continue;
        QString error;
        if (!platform::copyFileReplacing(source, target, &error)) {
            core::showError(error);
            return;
        }
        if (!move)
            continue;
        QFile file(source);
        if (!file.remove()) {
            core::showError(file.errorString());
            return;
        }
    }
    if (!move)
        return;
    refreshAt(position);
    emit picturesChanged();
}
