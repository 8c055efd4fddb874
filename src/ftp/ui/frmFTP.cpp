#include "ftp/ui/frmFTP.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/ProgressBox.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modFile.h"
#include "core/ui/BusyPointer.h"
#include "core/ui/TranslateForm.h"
#include "core/ui/modSupport.h"
#include "core/ui/modToolsUi.h"
#include "ftp/clsFTP.h"
#include "ftp/modCrypt.h"
#include "ftp/ui/frmFTPChooseFolder.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/FtpSession.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

using modTools::GetLangText;

using modTools::BusyPointer;

namespace {

// The row of an entry in the list, kept on its item: the list's own lookup of an item's row walks
// the list.
constexpr int kRowRole = Qt::UserRole;

} // namespace

// Draws the entries with or without their pictures: the list with its picture list attached or
// detached, at once for every entry.
class FileIconDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setShown(bool shown) { m_shown = shown; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_shown) {
            option->features &= ~QStyleOptionViewItem::HasDecoration;
            option->icon = QIcon();
        }
    }

private:
    bool m_shown = true;
};

frmFTP::frmFTP(QWidget* parent, const QString& galleryFolder, const QString& thumbPrefix,
               const QString& fileMask)
    : QDialog(parent), m_galleryFolder(galleryFolder), m_thumbPrefix(thumbPrefix), m_fileMask(fileMask) {
    BusyPointer busy;
    core::OneErrorBox oneBox;
    buildControls();
    modTools::TranslateForm(this, 200);
    lsvGalleryFiles->setHeaderLabels({GetLangText(210), GetLangText(211)});
    // The account as stored, written back as every read of a look setting is; the window opens all
    // the same when that write fails, and the user hears why.
    QString error;
    if (!modMain::ReadGallerySettings(
            [this] {
                // The server first: a new server name empties the folder field.
                txtFTPServer->setText(modMain::GetGallerySetting(gallery::kFTPServer));
                txtFTPUser->setText(modMain::GetGallerySetting(gallery::kFTPUser));
                txtFTPFolder->setText(modMain::GetGallerySetting(gallery::kFTPFolder));
                txtFTPKennwort->setText(
                    modCrypt::Decrypt(modMain::GetGallerySetting(gallery::kFTPPassword), QString()));
            },
            &error))
        core::showFileAccessError(error);
    for (int id = 220; id <= 224; ++id)
        cboSelectType->addItem(GetLangText(id));
    cboSelectType->setCurrentIndex(0);
    mFTP = std::make_unique<clsFTP>();
    FillGalleryFiles();
    cmdDisconnect_206_Click();
    // F1 and the focus of the account fields are seen before the controls see them.
    qApp->installEventFilter(this);
}

frmFTP::~frmFTP() {
    qApp->removeEventFilter(this);
}

void frmFTP::buildControls() {
    setObjectName(QStringLiteral("frmFTP"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    controls::resetButtonsOnMouseMoves(this);
    controls::fixSizeTwips(this, 9030, 6585);

    lblServer_201 = controls::makeLabel(this, "lblServer_201", 195, 165, 1575, 255);
    txtFTPServer = controls::makeTextBox(this, "txtFTPServer", 1860, 120, 2760, 315);
    lblUser_202 = controls::makeLabel(this, "lblUser_202", 195, 585, 1575, 255);
    txtFTPUser = controls::makeTextBox(this, "txtFTPUser", 1860, 540, 2760, 315);
    lblPassword_203 = controls::makeLabel(this, "lblPassword_203", 195, 1005, 1575, 255);
    txtFTPKennwort = controls::makeTextBox(this, "txtFTPKennwort", 1860, 960, 2760, 315);
    txtFTPKennwort->setEchoMode(QLineEdit::Password);
    txtFTPKennwort->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // Two lines high around its box's middle: a caption longer than the column wraps.
    lblFolder_204 = controls::makeLabel(this, "lblFolder_204", 195, 1335, 1575, 420);
    lblFolder_204->setWordWrap(true);
    txtFTPFolder = controls::makeTextBox(this, "txtFTPFolder", 1860, 1380, 4950, 315);
    txtFTPFolder->setReadOnly(true);
    QFont bold = txtFTPFolder->font();
    bold.setBold(true);
    txtFTPFolder->setFont(bold);
    controls::setBackground(txtFTPFolder, QPalette::Button);

    cmdConnect_205 = controls::makeButton(this, "cmdConnect_205", 6945, 120, 1935, 375);
    cmdDisconnect_206 = controls::makeButton(this, "cmdDisconnect_206", 6945, 585, 1935, 375);
    lblDir = controls::makeLabel(this, "lblDir", 6945, 1050, 1935, 600);
    lblDir->setWordWrap(true);

    lsvGalleryFiles = new QTreeWidget(this);
    lsvGalleryFiles->setObjectName(QStringLiteral("lsvGalleryFiles"));
    lsvGalleryFiles->setColumnCount(2);
    lsvGalleryFiles->setRootIsDecorated(false);
    lsvGalleryFiles->setUniformRowHeights(true);
    lsvGalleryFiles->header()->setStretchLastSection(false);
    lsvGalleryFiles->header()->resizeSection(0, platform::twipsToPixelsX(4900));
    controls::placeTwips(lsvGalleryFiles, 120, 1950, 6690, 4170);

    cmdChooseFTPFolder_904 = controls::makeButton(this, "cmdChooseFTPFolder_904", 6945, 1950, 1935, 375);
    cboSelectType = new QComboBox(this);
    cboSelectType->setObjectName(QStringLiteral("cboSelectType"));
    controls::placeTwips(cboSelectType, 6945, 2445, 1935, 315);
    cmdSelectAll_213 = controls::makeButton(this, "cmdSelectAll_213", 6945, 2865, 1935, 375);
    cmdSelectNew_215 = controls::makeButton(this, "cmdSelectNew_215", 6945, 3330, 1935, 375);
    cmdSelectNone_214 = controls::makeButton(this, "cmdSelectNone_214", 6945, 3795, 1935, 375);
    lblCountFiles = controls::makeLabel(this, "lblCountFiles", 6945, 4260, 1935, 600);
    lblCountFiles->setWordWrap(true);
    cmdTransfer_212 = controls::makeButton(this, "cmdTransfer_212", 6945, 5130, 1935, 375);
    cmdClose_906 = controls::makeButton(this, "cmdClose_906", 6945, 5640, 1935, 375);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{cmdChooseFTPFolder_904, cboSelectType, cmdSelectAll_213,
                                         cmdSelectNew_215, cmdSelectNone_214, lblCountFiles, cmdTransfer_212})
        hidden->hide();

    sbrFTP = new QStatusBar(this);
    sbrFTP->setObjectName(QStringLiteral("sbrFTP"));
    sbrFTP->setSizeGripEnabled(false);
    controls::placeTwips(sbrFTP, 0, 6210, 9030, 375);
    picProgress = new ProgressBox(this);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    controls::placeTwips(picProgress, 30, 6240, 6750, 315);
    picProgressSlide = new ProgressBox(picProgress);
    picProgressSlide->setObjectName(QStringLiteral("picProgressSlide"));
    picProgress->hide();

    connect(cmdConnect_205, &kivA3DButton::Click, this, &frmFTP::cmdConnect_205_Click);
    connect(cmdDisconnect_206, &kivA3DButton::Click, this, &frmFTP::cmdDisconnect_206_Click);
    connect(cmdChooseFTPFolder_904, &kivA3DButton::Click, this, &frmFTP::cmdChooseFTPFolder_904_Click);
    connect(cmdSelectAll_213, &kivA3DButton::Click, this, &frmFTP::cmdSelectAll_213_Click);
    connect(cmdSelectNew_215, &kivA3DButton::Click, this, &frmFTP::cmdSelectNew_215_Click);
    connect(cmdSelectNone_214, &kivA3DButton::Click, this, &frmFTP::cmdSelectNone_214_Click);
    connect(cmdTransfer_212, &kivA3DButton::Click, this, &frmFTP::cmdTransfer_212_Click);
    connect(cmdClose_906, &kivA3DButton::Click, this, &frmFTP::cmdClose_906_Click);
    connect(txtFTPServer, &QLineEdit::textChanged, this, &frmFTP::txtFTPServer_Change);
    connect(txtFTPUser, &QLineEdit::textChanged, this, &frmFTP::accountEdited);
    lsvGalleryFiles->setItemDelegate(m_iconDelegate = new FileIconDelegate(lsvGalleryFiles));
    connect(lsvGalleryFiles, &QTreeWidget::itemChanged, this, &frmFTP::lsvGalleryFiles_ItemChanged);
}

void frmFTP::lsvGalleryFiles_ItemChanged(QTreeWidgetItem* item, int column) {
    if (column != 0)
        return;
    // The running count follows every change of a check box, the user's and the code's alike, so that
    // no change needs a walk over the list to be counted.
    const int row = item->data(0, kRowRole).toInt();
    const bool on = item->checkState(0) == Qt::Checked;
    if (row < 0 || row >= m_checked.size() || m_checked.at(row) == on)
        return;
    m_checked[row] = on;
    m_checkedCount += on ? 1 : -1;
    if (m_counting)
        CountSelectedFiles();
}

void frmFTP::setEntryChecked(int row, bool on) {
    if (m_checked.at(row) != on)
        lsvGalleryFiles->topLevelItem(row)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
}

void frmFTP::txtFTPServer_Change() {
    // A new server needs a new folder choice.
    txtFTPFolder->clear();
    showFolderControls();
    accountEdited();
}

void frmFTP::accountEdited() {
    // The connection belongs to the account it was opened with: once the fields name another server,
    // port or user, nothing more goes over it, and the user sees that it ended.
    if (!m_connected)
        return;
    cmdDisconnect_206_Click();
    tellConnectionEnded();
}

void frmFTP::tellConnectionEnded() {
    sbrFTP->showMessage(GetLangText(217));
}

void frmFTP::showFolderControls() {
    if (pbolRunning)
        return;
    const bool shown = m_connected && !txtFTPFolder->text().isEmpty();
    for (QWidget* control : std::initializer_list<QWidget*>{cmdSelectAll_213, cboSelectType, cmdSelectNew_215,
                                                            cmdSelectNone_214, cmdTransfer_212})
        control->setVisible(shown);
}

void frmFTP::cmdConnect_205_Click() {
    // A click that comes while a server call yields waits for no second call.
    if (workRunning())
        return;
    BusyPointer busy;
    const QString server = txtFTPServer->text();
    const QString user = txtFTPUser->text();
    if (!mFTP->OpenConnection(server, user, txtFTPKennwort->text())) {
        sbrFTP->showMessage(mFTP->GetLastErrorMessage());
        return;
    }
    // The account was edited while the login went on: the connection is not the one the fields name.
    if (txtFTPServer->text() != server || txtFTPUser->text() != user) {
        mFTP->CloseConnection();
        tellConnectionEnded();
        return;
    }
    m_connected = true;
    m_account = {server, user};
    cmdConnect_205->setButtonEnabled(false);
    cmdDisconnect_206->setButtonEnabled(true);
    cmdChooseFTPFolder_904->show();
    const QString state = GetLangText(216) + QLatin1Char(' ') + txtFTPServer->text();
    lblDir->setText(state);
    sbrFTP->showMessage(state);
    showFolderControls();
    CountSelectedFiles();
}

void frmFTP::cmdDisconnect_206_Click() {
    cmdDisconnect_206->setButtonEnabled(false);
    cmdConnect_205->setButtonEnabled(true);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdChooseFTPFolder_904, cmdSelectAll_213, cboSelectType,
                                         cmdSelectNew_215, cmdSelectNone_214, cmdTransfer_212})
        control->hide();
    mFTP->CloseConnection();
    m_connected = false;
    m_account = {};
    SelectFiles(false);
    lblDir->setText(GetLangText(217));
    // The status of the connection that was ("Connected to ...") no longer holds.
    sbrFTP->clearMessage();
    lblCountFiles->hide();
}

void frmFTP::cmdChooseFTPFolder_904_Click() {
    if (workRunning())
        return;
    {
        frmFTPChooseFolder chooser(*this);
        chooser.exec();
    }
    showFolderControls();
}

void frmFTP::cmdSelectAll_213_Click() {
    SelectFiles(true);
    CountSelectedFiles();
}

void frmFTP::cmdSelectNew_215_Click() {
    if (workRunning())
        return;
    // A comparison the connection cut short says nothing about what is new, and one that was
    // stopped was not wanted: the ticks stay as they were before the click.
    const QList<bool> before = checkStates();
    SelectFiles(true);
    if (!txtFTPFolder->text().isEmpty()) {
        const bool complete = CompareRemoteFolder(txtFTPFolder->text());
        // An edit of the account ended the connection meanwhile: the list is as that end left it.
        if (!m_connected)
            return;
        if (!complete)
            setCheckStates(before);
        CountSelectedFiles();
    }
}

void frmFTP::cmdSelectNone_214_Click() {
    SelectFiles(false);
}

void frmFTP::cmdClose_906_Click() {
    if (pbolRunning) {
        pbolBreak = true;
        // A file that is nearly done still arrives; a server that does not answer is left.
        mFTP->stopCall();
        return;
    }
    // A comparison that yields meanwhile ends with the window, in silence.
    if (m_comparing)
        pbolBreak = true;
    core::OneErrorBox oneBox;
    cmdDisconnect_206_Click();
    SaveFTPSettings();
    accept();
}

void frmFTP::SelectFiles(bool checked) {
    const ftp::SelectionType type =
        ftp::SelectionOfType(cboSelectType->currentIndex(), m_thumbPrefix, m_fileMask);
    m_counting = false;
    for (int row = 0; row < m_checked.size(); ++row)
        setEntryChecked(row, checked && ftp::SelectionMatches(entryText(row), type));
    m_counting = true;
    CountSelectedFiles();
}

int frmFTP::CountSelectedFiles() {
    const int all = lsvGalleryFiles->topLevelItemCount();
    const int checked = m_checkedCount;
    QString text = GetLangText(219);
    text.replace(QLatin1String("%var1%"), QString::number(checked));
    text.replace(QLatin1String("%var2%"), QString::number(all));
    lblCountFiles->setText(text);
    lblCountFiles->show();
    return checked;
}

QString frmFTP::entryText(int row) const {
    return m_files.at(row).Text;
}

void frmFTP::FillGalleryFiles() {
    lsvGalleryFiles->clear();
    m_files = ftp::GalleryFiles(m_galleryFolder);
    m_checked = QList<bool>(m_files.size(), false);
    m_checkedCount = 0;
    // The pictures are found first, so that every entry is made whole (text, size, check box, picture)
    // before the list holds it: a change of an entry in the list is a change the list must tell.
    if (!m_files.isEmpty())
        LoadFileIcons();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_files.size());
    for (int row = 0; row < m_files.size(); ++row) {
        const ftp::UploadEntry& entry = m_files.at(row);
        auto* item = new QTreeWidgetItem({entry.Text, QString::number(entry.Size)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(0, imlIcons.value(modFile::GetFileExt(entry.Text)));
        item->setData(0, kRowRole, row);
        items.append(item);
    }
    lsvGalleryFiles->addTopLevelItems(items);
    if (!m_files.isEmpty())
        SetFileIcons();
}

void frmFTP::LoadFileIcons() {
    QFileIconProvider provider;
    for (const ftp::UploadEntry& entry : m_files) {
        const QString extension = modFile::GetFileExt(entry.Text);
        if (!imlIcons.contains(extension))
            imlIcons.insert(extension, provider.icon(QFileInfo(ftp::LocalPath(m_galleryFolder, entry))));
    }
}

void frmFTP::SetFileIcons() {
    // Every entry holds the picture of its extension since the list was filled; the pictures are
    // shown again as a whole, never entry by entry.
    showFileIcons(true);
}

void frmFTP::showFileIcons(bool shown) {
    m_iconDelegate->setShown(shown);
    lsvGalleryFiles->viewport()->update();
}

void frmFTP::setInputsEnabled(bool enabled) {
    const QPalette::ColorRole background = enabled ? QPalette::Base : QPalette::Button;
    for (QWidget* input :
         std::initializer_list<QWidget*>{txtFTPKennwort, txtFTPServer, txtFTPUser, lsvGalleryFiles}) {
        input->setEnabled(enabled);
        controls::setBackground(input, background);
    }
}

void frmFTP::LockControls() {
    setInputsEnabled(false);
    showFileIcons(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cboSelectType, cmdSelectAll_213, cmdSelectNew_215, cmdSelectNone_214,
                                         cmdChooseFTPFolder_904, cmdTransfer_212, lblCountFiles})
        control->hide();
    cmdDisconnect_206->setButtonEnabled(false);
    picProgress->setColours(palette().color(QPalette::Button), palette().color(QPalette::ButtonText));
    picProgress->clearCaption();
    picProgressSlide->setColours(QColor(0x64, 0x64, 0xF0), palette().color(QPalette::HighlightedText));
    picProgressSlide->clearCaption();
    picProgressSlide->setGeometry(0, 0, 1, picProgress->height());
    picProgress->show();
    picProgress->raise();
}

void frmFTP::ShowProgress(int percent, const QString& text) {
    const int width = picProgress->width();
    picProgressSlide->setGeometry(0, 0, static_cast<int>(percent / 100.0 * width), picProgress->height());
    const int top = static_cast<int>(
        core::roundHalfEven((picProgress->height() - picProgress->fontMetrics().height() - 1) / 2.0));
    picProgress->setCaption(text, top);
    picProgressSlide->setCaption(text, top);
    platform::yieldToEventLoop();
}

void frmFTP::UnlockControls() {
    setInputsEnabled(true);
    SetFileIcons();
    cmdChooseFTPFolder_904->show();
    lblCountFiles->show();
    cmdDisconnect_206->setButtonEnabled(true);
    picProgress->hide();
}

void frmFTP::SaveFTPSettings() {
    const QString password = txtFTPKennwort->text();
    QString error;
    // The window closes all the same when the account cannot be stored; the user hears why.
    if (!modMain::SetGallerySettings(
            {{gallery::kFTPServer, txtFTPServer->text()},
             {gallery::kFTPUser, txtFTPUser->text()},
             {gallery::kFTPFolder, txtFTPFolder->text()},
             {gallery::kFTPPassword,
              password.isEmpty() ? QString() : modCrypt::Encrypt(password, QString())}},
            &error))
        core::showFileAccessError(error);
}

bool frmFTP::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F1 && !key->isAutoRepeat() && !pbolRunning)
            modSupport::ShowContextHelp();
    } else if (event->type() == QEvent::FocusIn &&
               (watched == txtFTPServer || watched == txtFTPUser || watched == txtFTPKennwort)) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, [] { modTools::SelectActiveText(); });
    }
    return QDialog::eventFilter(watched, event);
}

void frmFTP::closeEvent(QCloseEvent* event) {
    // The run is still on the stack: the window waits for its end (Close stops it).
    if (pbolRunning) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmFTP::reject() {
    if (pbolRunning)
        return;
    // A server call that still waits (a connection being made, the only-new walk) is left with the
    // window, and the walk reads no further folder.
    pbolBreak = true;
    mFTP->stopCall();
    QDialog::reject();
}
