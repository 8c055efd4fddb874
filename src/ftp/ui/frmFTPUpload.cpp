// The upload window's side of the only-new comparison and the upload run: it hands the list's check
// states to the run, shows its progress and applies what comes back.
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/BusyPointer.h"
#include "ftp/clsFTP.h"
#include "ftp/ui/frmFTP.h"
#include "gallery/GalleryState.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>

using modTools::GetLangText;

void frmFTP::showProgress(int percent, const QString& caption) {
    ShowProgress(percent, caption);
}

void frmFTP::setStatusText(const QString& text) {
    if (text.isEmpty())
        sbrFTP->clearMessage();
    else
        sbrFTP->showMessage(text);
}

bool frmFTP::stopRequested() const {
    return pbolBreak;
}

bool frmFTP::workRunning() const {
    return m_comparing || mFTP->callRunning();
}

void frmFTP::readingFiles(bool starts) {
    // The reading runs as an upload does: the list and the inputs locked, the progress strip shown
    // and Close asking for the stop.
    if (starts) {
        pbolRunning = true;
        cmdClose_906->setCaption(GetLangText(909));
        LockControls();
        return;
    }
    UnlockControls();
    pbolRunning = false;
    cmdClose_906->setCaption(GetLangText(906));
    showFolderControls();
}

QList<bool> frmFTP::checkStates() const {
    return m_checked;
}

void frmFTP::setCheckStates(const QList<bool>& checked) {
    m_counting = false;
    for (int row = 0; row < checked.size() && row < m_checked.size(); ++row)
        setEntryChecked(row, checked.at(row));
    m_counting = true;
}

QString frmFTP::refusalStatus(int count, const QString& reply) const {
    QString text = GetLangText(875).replace(QLatin1String("%var1%"), QString::number(count));
    // The status bar shows one line: a reply of several lines is joined, and one too long for the
    // bar is cut at its end, so that the count and the start of the reason stay in view.
    const QFontMetrics metrics = sbrFTP->fontMetrics();
    constexpr int kMessageMargins = 18; // the status bar's own space left and right of a message
    const QString around = QString(text).remove(QLatin1String("%var2%"));
    const int room = sbrFTP->width() - kMessageMargins - metrics.horizontalAdvance(around);
    return text.replace(QLatin1String("%var2%"),
                        metrics.elidedText(reply.simplified(), Qt::ElideRight, room));
}

ftp::UploadRecord frmFTP::uploadRecord(const QString& folder) const {
    // A big record is read in slices; the window's stop ends the reading.
    return ftp::UploadRecord(ftp::uploadRecordFile(gCurrentGallery),
                             {m_account.server, m_account.user, folder}, [this] {
                                 platform::yieldToEventLoop();
                                 return !pbolBreak;
                             });
}

bool frmFTP::CompareRemoteFolder(const QString& sDir) {
    modTools::BusyPointer busy;
    pbolBreak = false;
    m_comparing = true;
    ftp::UploadRecord record = uploadRecord(sDir);
    if (record.stopped()) {
        m_comparing = false;
        return false;
    }
    const ftp::CompareOutcome compared = ftp::compareRemoteFolder(
        *mFTP, txtFTPServer->text(), sDir, m_files, checkStates(), *this, m_galleryFolder, &record);
    m_comparing = false;
    // The connection was ended meanwhile by an edit of the account: what it found no longer counts,
    // and the end of the walk does not hide that the connection ended.
    if (!m_connected) {
        tellConnectionEnded();
        return false;
    }
    setCheckStates(compared.checked);
    if (!compared.folderEntered) {
        txtFTPFolder->clear();
        showFolderControls();
    }
    if (compared.stopped) {
        pbolBreak = false;
        sbrFTP->clearMessage();
        return false;
    }
    // The ticks are right; only the next comparison will read the files again.
    if (compared.failure.isEmpty() && !compared.recordFailure.isEmpty())
        sbrFTP->showMessage(compared.recordFailure);
    if (compared.failure.isEmpty())
        return true;
    // Told as the folder chooser tells it, and left in the status bar.
    sbrFTP->showMessage(compared.failure);
    platform::dialogs().messageBox(compared.failure, platform::MsgIcon::None, platform::MsgButtons::Ok);
    return false;
}

void frmFTP::cmdTransfer_212_Click() {
    if (pbolRunning || !m_connected || txtFTPFolder->text().isEmpty() || workRunning())
        return;
    if (lsvGalleryFiles->topLevelItemCount() == 0) {
        platform::dialogs().messageBox(GetLangText(815) + QStringLiteral("\r\n") + GetLangText(817),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
        return;
    }
    modTools::BusyPointer busy;
    pbolRunning = true;
    cmdClose_906->setCaption(GetLangText(909));
    LockControls();
    ftp::UploadRecord record = uploadRecord(txtFTPFolder->text());
    // Stopped while the record was read: nothing is sent.
    ftp::UploadOutcome outcome;
    if (record.stopped()) {
        outcome.end = ftp::UploadEnd::Stopped;
        outcome.checked = checkStates();
    } else {
        outcome = ftp::runUpload(*mFTP, m_galleryFolder, txtFTPFolder->text(), m_files, checkStates(), *this,
                                 &record);
    }
    setCheckStates(outcome.checked);
    CountSelectedFiles();
    if (outcome.end == ftp::UploadEnd::Stopped)
        sbrFTP->showMessage(GetLangText(892));
    else if (outcome.end == ftp::UploadEnd::Failed)
        sbrFTP->showMessage(outcome.text);
    else if (outcome.refused() > 0)
        sbrFTP->showMessage(refusalStatus(outcome.refused(), outcome.firstRefusal));
    else if (!outcome.recordFailure.isEmpty()) // everything went, but the next comparison will not know
        sbrFTP->showMessage(outcome.recordFailure);
    else // everything went: what an earlier run or step left in the bar is no longer true
        sbrFTP->clearMessage();
    UnlockControls();
    pbolBreak = false;
    pbolRunning = false;
    cmdClose_906->setCaption(GetLangText(906));
    showFolderControls();
}
