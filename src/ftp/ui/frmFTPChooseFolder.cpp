#include "ftp/ui/frmFTPChooseFolder.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/BusyPointer.h"
#include "core/ui/TranslateForm.h"
#include "ftp/clsFTP.h"
#include "ftp/ui/frmFTP.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTimer>

using modTools::GetLangText;

using modTools::BusyPointer;

namespace {
const QString kUp = QStringLiteral("..");
}

frmFTPChooseFolder::frmFTPChooseFolder(frmFTP& owner) : QDialog(&owner), m_owner(owner) {
    setObjectName(QStringLiteral("frmFTPChooseFolder"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    controls::resetButtonsOnMouseMoves(this);
    controls::fixSizeTwips(this, 5760, 4275);
    Label1 = controls::makeLabel(this, "Label1", 90, 90, 5580, 255);
    Label1->setText(QStringLiteral("Bitte wählen Sie einen Ordner:"));
    lblDir = controls::makeLabel(this, "lblDir", 90, 405, 5580, 255);
    QFont bold = lblDir->font();
    bold.setBold(true);
    lblDir->setFont(bold);
    lsvFTP = new QListWidget(this);
    lsvFTP->setObjectName(QStringLiteral("lsvFTP"));
    // Every row is a folder's icon and name: one height for all, so a folder of a hundred thousand
    // entries is laid out without measuring each.
    lsvFTP->setUniformItemSizes(true);
    controls::placeTwips(lsvFTP, 90, 735, 5580, 2910);
    cmdNewFolder_207 = controls::makeButton(this, "cmdNewFolder_207", 90, 3750, 1500, 375);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 2610, 3750, 1440, 375);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 4230, 3750, 1440, 375);
    m_folderIcon = style()->standardIcon(QStyle::SP_DirIcon);

    connect(lsvFTP, &QListWidget::itemDoubleClicked, this, &frmFTPChooseFolder::lsvFTP_DblClick);
    connect(cmdNewFolder_207, &kivA3DButton::Click, this, &frmFTPChooseFolder::cmdNewFolder_207_Click);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmFTPChooseFolder::cmdOK_908_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &frmFTPChooseFolder::cmdCancel_909_Click);
    modTools::TranslateForm(this, 208);
}

void frmFTPChooseFolder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        QTimer::singleShot(0, this, &frmFTPChooseFolder::Form_Activate);
    }
}

void frmFTPChooseFolder::Form_Activate() {
    platform::yieldToEventLoop();
    // Every server call yields; a chooser closed meanwhile starts no further one.
    if (!isVisible())
        return;
    // An empty or missing folder leaves the server where it is: on a first use, where the login put
    // the user.
    m_owner.mFTP->SetFTPDirectory(m_owner.txtFTPFolder->text());
    RefreshFolderList();
}

void frmFTPChooseFolder::RefreshFolderList() {
    if (!isVisible())
        return;
    BusyPointer busy;
    lblDir->setText(m_owner.mFTP->GetFTPDirectory().trimmed());
    m_owner.mFTP->GetDirectoryListing(QStringLiteral("*.*"));
    // A listing that failed is no empty folder: the user is told why (for a refusal, the server's
    // reply). A chooser closed meanwhile has stopped the listing itself.
    if (m_owner.mFTP->ListingFailed() && isVisible())
        platform::dialogs().messageBox(m_owner.mFTP->GetLastErrorMessage(), platform::MsgIcon::None,
                                       platform::MsgButtons::Ok);
    lsvFTP->clear();
    lsvFTP->addItem(new QListWidgetItem(m_folderIcon, kUp));
    for (const clsFTPItem& entry : m_owner.mFTP->Directory()) {
        if (entry.Directory)
            lsvFTP->addItem(new QListWidgetItem(m_folderIcon, entry.Filename));
    }
}

void frmFTPChooseFolder::lsvFTP_DblClick() {
    // While a folder is read, the chooser takes no second step; only Cancel acts.
    if (m_owner.mFTP->callRunning())
        return;
    {
        BusyPointer busy;
        const QListWidgetItem* item = lsvFTP->currentItem();
        if (item && item->text() == kUp) {
            m_owner.mFTP->SetFTPDirectory(kUp);
        } else if (item) {
            const clsFTPItem* entry = m_owner.mFTP->Directory().Item(item->text());
            if (entry && entry->Directory)
                m_owner.mFTP->SetFTPDirectory(entry->Filename);
        }
    }
    RefreshFolderList();
}

void frmFTPChooseFolder::cmdNewFolder_207_Click() {
    if (m_owner.mFTP->callRunning())
        return;
    QString answer;
    if (!platform::dialogs().inputBox(GetLangText(209), QString(), answer))
        return;
    answer = answer.trimmed();
    if (answer.isEmpty())
        return;
    if (m_owner.mFTP->CreateFTPDirectory(answer)) {
        RefreshFolderList();
        mbolNewFolder = true;
    } else {
        platform::dialogs().messageBox(m_owner.mFTP->GetLastErrorMessage(), platform::MsgIcon::None,
                                       platform::MsgButtons::Ok);
    }
}

void frmFTPChooseFolder::cmdOK_908_Click() {
    if (m_owner.mFTP->callRunning())
        return;
    m_owner.pbolNewFTPFolder = mbolNewFolder;
    m_owner.txtFTPFolder->setText(lblDir->text());
    accept();
}

void frmFTPChooseFolder::cmdCancel_909_Click() {
    reject();
}

void frmFTPChooseFolder::done(int result) {
    m_owner.mFTP->stopCall();
    QDialog::done(result);
}
