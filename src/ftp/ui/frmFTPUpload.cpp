// The upload window's two walks over the server: the only-new comparison and the upload run.
#include "controls/ui/ProgressBox.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/modFile.h"
#include "core/ui/BusyPointer.h"
#include "ftp/clsFTP.h"
#include "ftp/ui/frmFTP.h"
#include "platform/Dialogs.h"
#include "platform/FtpSession.h"

#include <QLineEdit>
#include <QSet>
#include <QStatusBar>
#include <QTreeWidget>

using modTools::GetLangText;

using modTools::BusyPointer;

void frmFTP::CompareRemoteFolder(const QString& sDir) {
    if (!sDir.isEmpty() && !mFTP->SetFTPDirectory(sDir)) {
        // The chosen folder itself is gone: it is cleared for a new choice. A folder below it that
        // the server will not let us into is passed over; the chosen folder stays.
        if (sDir == txtFTPFolder->text()) {
            txtFTPFolder->clear();
            showFolderControls();
        }
        return;
    }
    BusyPointer busy;
    sbrFTP->showMessage(GetLangText(226).replace(QLatin1String("%var%"), txtFTPServer->text()) +
                        QStringLiteral("... ") + sDir);
    mFTP->GetDirectoryListing(QStringLiteral("*.*"));
    // The walk below lists other folders, which replaces the client's list.
    const clsFTPList listing = mFTP->Directory();
    for (const clsFTPItem& remote : listing) {
        if (remote.Directory) {
            if (!remote.Filename.startsWith(QLatin1Char('.')) &&
                !remote.Filename.startsWith(QLatin1Char('_')))
                CompareRemoteFolder(sDir + QLatin1Char('/') + remote.Filename);
            continue;
        }
        const QString key = ftp::RemoteKey(sDir, remote.Filename, txtFTPFolder->text());
        const int row = m_rowByKey.value(key, -1);
        if (row < 0)
            continue;
        QTreeWidgetItem* item = lsvGalleryFiles->topLevelItem(row);
        if (item->checkState(0) != Qt::Checked)
            continue;
        sbrFTP->showMessage(GetLangText(225) + QStringLiteral(": ") + item->text(0));
        if (m_files.at(row).Size == remote.FileSize) {
            m_counting = false;
            item->setCheckState(0, Qt::Unchecked);
            m_counting = true;
        }
    }
    sbrFTP->clearMessage();
}

frmFTP::Step frmFTP::stepResult(bool ok) {
    if (ok)
        return Step::Done;
    if (mFTP->GetLastErrorCode() == QString::number(platform::kFtpServerReply))
        return Step::PassedOver;
    m_failure = mFTP->GetLastErrorMessage();
    return Step::Failed;
}

bool frmFTP::walkToFolder(const QString& entryText) {
    const QStringList levels = ftp::FolderLevels(txtFTPFolder->text(), entryText);
    QString path = txtFTPFolder->text();
    for (int level = 0; level < levels.size(); ++level) {
        if (level > 0)
            path += QLatin1Char('/') + levels.at(level);
        if (path == mFTP->GetFTPDirectory() || mFTP->SetFTPDirectory(path))
            continue;
        // A folder that is not there yet is made inside the level above. A refusal of either step is
        // passed over: the file then goes into the remote current folder.
        if (stepResult(mFTP->CreateFTPDirectory(levels.at(level))) == Step::Failed)
            return false;
        if (stepResult(mFTP->SetFTPDirectory(levels.at(level))) == Step::Failed)
            return false;
    }
    return true;
}

void frmFTP::cmdTransfer_212_Click() {
    if (pbolRunning || !m_connected || txtFTPFolder->text().isEmpty())
        return;
    if (lsvGalleryFiles->topLevelItemCount() == 0) {
        platform::dialogs().messageBox(GetLangText(815) + QStringLiteral("\r\n") + GetLangText(817),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
        return;
    }
    BusyPointer busy;
    pbolRunning = true;
    cmdClose_906->setCaption(GetLangText(909));
    runUpload();
    UnlockControls();
    pbolBreak = false;
    pbolRunning = false;
    cmdClose_906->setCaption(GetLangText(906));
    showFolderControls();
}

void frmFTP::runUpload() {
    const int total = CountSelectedFiles();
    m_failure.clear();
    QSet<int> refused;
    // A refused base folder: the files go into the remote current folder.
    if (stepResult(mFTP->SetFTPDirectory(txtFTPFolder->text())) == Step::Failed) {
        sbrFTP->showMessage(m_failure);
        return;
    }
    LockControls();
    int done = 0;
    QString lastFolder;
    for (int row = 0; row < m_files.size(); ++row) {
        if (lsvGalleryFiles->topLevelItem(row)->checkState(0) == Qt::Checked) {
            const QString text = entryText(row);
            const int percent = ftp::PercentDone(done, total);
            ShowProgress(percent, GetLangText(218) + QLatin1Char(' ') + text.toUpper() +
                                      QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)"));
            const QString folder = modFile::GetFilePath(text);
            if (!folder.isEmpty() && folder != lastFolder) {
                if (!walkToFolder(text)) {
                    sbrFTP->showMessage(m_failure);
                    return;
                }
                lastFolder = folder;
            }
            LocalFileError localError;
            const bool sent = mFTP->FTPUploadFile(ftp::LocalPath(m_galleryFolder, m_files.at(row)),
                                                  modFile::GetFileName(text), &localError);
            if (!sent && localError.Number != 0) {
                sbrFTP->showMessage(localError.Description);
                return;
            }
            const Step step = stepResult(sent);
            if (step == Step::Failed) {
                sbrFTP->showMessage(m_failure);
                return;
            }
            if (step == Step::PassedOver)
                refused.insert(row);
            ++done;
        }
        if (pbolBreak)
            return;
    }
    const int percent = ftp::PercentDone(done, total);
    ShowProgress(percent,
                 GetLangText(218) + QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)"));
    // What the server refused stays checked, so the user sees what did not arrive.
    m_counting = false;
    for (int row = 0; row < m_files.size(); ++row)
        lsvGalleryFiles->topLevelItem(row)->setCheckState(0, refused.contains(row) ? Qt::Checked
                                                                                   : Qt::Unchecked);
    m_counting = true;
    CountSelectedFiles();
    if (!refused.isEmpty())
        sbrFTP->showMessage(
            GetLangText(875).replace(QLatin1String("%var%"), QString::number(refused.size())));
}
