#pragma once
// The upload window: the gallery's FTP account, the connection, the files of the built gallery
// folder with their check boxes and the ways to check them (by kind, only those the server lacks),
// and the upload of the checked files with progress and a stop. Closing it with its Close button
// stores the account in the gallery's section; the close box leaves without storing.
#include "ftp/UploadList.h"
#include "ftp/UploadRun.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>

#include <memory>

class ProgressBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class FileIconDelegate;
class clsFTP;
class kivA3DButton;

class frmFTP : public QDialog, private ftp::UploadHost {
    Q_OBJECT
public:
    // The gallery folder, thumbnail prefix and file mask as the main window's fields hold them.
    frmFTP(QWidget* parent, const QString& galleryFolder, const QString& thumbPrefix,
           const QString& fileMask);
    ~frmFTP() override;

    // The connection, shared with the remote folder chooser.
    std::unique_ptr<clsFTP> mFTP;
    bool pbolRunning = false;
    bool pbolBreak = false;
    bool pbolNewFTPFolder = false; // the chooser created a folder

    QLabel* lblServer_201 = nullptr;
    QLineEdit* txtFTPServer = nullptr;
    QLabel* lblUser_202 = nullptr;
    QLineEdit* txtFTPUser = nullptr;
    QLabel* lblPassword_203 = nullptr;
    QLineEdit* txtFTPKennwort = nullptr;
    QLabel* lblFolder_204 = nullptr;
    QLineEdit* txtFTPFolder = nullptr;
    kivA3DButton* cmdConnect_205 = nullptr;
    kivA3DButton* cmdDisconnect_206 = nullptr;
    QLabel* lblDir = nullptr;
    kivA3DButton* cmdChooseFTPFolder_904 = nullptr;
    QTreeWidget* lsvGalleryFiles = nullptr;
    QComboBox* cboSelectType = nullptr;
    kivA3DButton* cmdSelectAll_213 = nullptr;
    kivA3DButton* cmdSelectNew_215 = nullptr;
    kivA3DButton* cmdSelectNone_214 = nullptr;
    QLabel* lblCountFiles = nullptr;
    kivA3DButton* cmdTransfer_212 = nullptr;
    kivA3DButton* cmdClose_906 = nullptr;
    QStatusBar* sbrFTP = nullptr;
    ProgressBox* picProgress = nullptr;
    ProgressBox* picProgressSlide = nullptr;

    void cmdConnect_205_Click();
    void cmdDisconnect_206_Click();
    void cmdChooseFTPFolder_904_Click();
    void cmdSelectAll_213_Click();
    void cmdSelectNew_215_Click();
    void cmdSelectNone_214_Click();
    void cmdTransfer_212_Click();
    void cmdClose_906_Click();

    void SelectFiles(bool checked);
    int CountSelectedFiles();
    void LockControls();
    void ShowProgress(int percent, const QString& text);
    void UnlockControls();
    // False when the comparison is incomplete: the connection failed (reported to the user), or it
    // was stopped.
    bool CompareRemoteFolder(const QString& sDir);
    void FillGalleryFiles();
    void LoadFileIcons();
    void SetFileIcons();
    void SaveFTPSettings();

    bool connected() const { return m_connected; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void showProgress(int percent, const QString& caption) override;
    void setStatusText(const QString& text) override;
    bool stopRequested() const override;
    void readingFiles(bool starts) override;
    // A click that would start other work while the only-new comparison yields is not taken.
    bool workRunning() const;

    void buildControls();
    void txtFTPServer_Change();
    // An edit of the server (with its port) or the user name ends the connection opened for another.
    void accountEdited();
    // The status after a connection ended without the Disconnect button.
    void tellConnectionEnded();
    // The selection controls and Transfer show only while connected with a remote folder.
    void showFolderControls();
    // The account fields and the file list, with the background that shows whether they take input.
    void setInputsEnabled(bool enabled);
    QString entryText(int row) const;
    void lsvGalleryFiles_ItemChanged(QTreeWidgetItem* item, int column);
    // Sets an entry's check box; an entry already so is left alone, so that it tells no change.
    void setEntryChecked(int row, bool on);
    // Attaches or detaches the pictures of the entries, for the whole list at once.
    void showFileIcons(bool shown);
    // The list's check boxes as values for the comparison and the run, and back.
    QList<bool> checkStates() const;
    void setCheckStates(const QList<bool>& checked);
    // What was sent of the open gallery's files to the connection's account and that remote folder.
    ftp::UploadRecord uploadRecord(const QString& folder) const;
    // The status after a run in which the server refused count files, the first with reply.
    QString refusalStatus(int count, const QString& reply) const;

    QString m_galleryFolder;
    QString m_thumbPrefix;
    QString m_fileMask;
    QList<ftp::UploadEntry> m_files;
    QHash<QString, QIcon> imlIcons; // by extension, letter case counting
    FileIconDelegate* m_iconDelegate = nullptr;
    bool m_connected = false;
    // The server (with its port) and the user the connection logged in with, as the fields held them.
    struct Account {
        QString server;
        QString user;
    } m_account;
    // The list's check boxes, per entry, and how many are checked: kept as each box changes.
    QList<bool> m_checked;
    int m_checkedCount = 0;
    bool m_counting = true; // a check box change shows the count; off while code changes many at once
    bool m_comparing = false; // the only-new comparison runs (and yields)
};
