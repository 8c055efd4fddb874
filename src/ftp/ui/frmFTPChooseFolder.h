#pragma once
// The remote folder chooser: walks the server's folders over the upload window's open connection,
// creates folders, and hands the remote current folder back as the upload's base folder.
#include <QDialog>
#include <QIcon>

class QLabel;
class QListWidget;
class frmFTP;
class kivA3DButton;

class frmFTPChooseFolder : public QDialog {
    Q_OBJECT
public:
    explicit frmFTPChooseFolder(frmFTP& owner);

    QLabel* Label1 = nullptr;
    QLabel* lblDir = nullptr;
    QListWidget* lsvFTP = nullptr;
    kivA3DButton* cmdNewFolder_207 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;
    bool mbolNewFolder = false;

    // When shown: the remote folder of the upload window, or where the server is, listed.
    void Form_Activate();
    void RefreshFolderList();
    void lsvFTP_DblClick();
    void cmdNewFolder_207_Click();
    void cmdOK_908_Click();
    void cmdCancel_909_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    frmFTP& m_owner;
    QIcon m_folderIcon;
    bool m_activated = false;
};
