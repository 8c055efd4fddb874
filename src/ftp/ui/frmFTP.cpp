#include "ftp/ui/frmFTP.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/ProgressBox.h"
#include "controls/ui/kivA3DButton.h"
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
#include <QTimer>
#include <QTreeWidget>

using modTools::GetLangText;

using modTools::BusyPointer;

frmFTP::frmFTP(QWidget* parent, const QString& galleryFolder, const QString& thumbPrefix,
               const QString& fileMask)
    : QDialog(parent), m_galleryFolder(galleryFolder), m_thumbPrefix(thumbPrefix), m_fileMask(fileMask) {
    BusyPointer busy;
    buildControls();
    modTools::TranslateForm(this, 200);
    lsvGalleryFiles->setHeaderLabels({GetLangText(210), GetLangText(211)});
    // The server first: a new server name empties the folder field.
    txtFTPServer->setText(modMain::GetGallerySetting(gallery::kFTPServer));
    txtFTPUser->setText(modMain::GetGallerySetting(gallery::kFTPUser));
    txtFTPFolder->setText(modMain::GetGallerySetting(gallery::kFTPFolder));
    txtFTPKennwort->setText(modCrypt::Decrypt(modMain::GetGallerySetting(gallery::kFTPPassword), QString()));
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
    connect(lsvGalleryFiles, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (m_counting && column == 0)
            CountSelectedFiles();
    });
}

void frmFTP::txtFTPServer_Change() {
    // A new server needs a new folder choice.
    txtFTPFolder->clear();
    showFolderControls();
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
    if (!mFTP->OpenConnection(txtFTPServer->text(), txtFTPUser->text(), txtFTPKennwort->text())) {
        sbrFTP->showMessage(mFTP->GetLastErrorMessage());
        return;
    }
    m_connected = true;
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
        if (!CompareRemoteFolder(txtFTPFolder->text()))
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
    cmdDisconnect_206_Click();
    SaveFTPSettings();
    accept();
}

void frmFTP::SelectFiles(bool checked) {
    const ftp::SelectionType type =
        ftp::SelectionOfType(cboSelectType->currentIndex(), m_thumbPrefix, m_fileMask);
    m_counting = false;
    for (int row = 0; row < lsvGalleryFiles->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lsvGalleryFiles->topLevelItem(row);
        const bool on = checked && ftp::SelectionMatches(entryText(row), type);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    m_counting = true;
    CountSelectedFiles();
}

int frmFTP::CountSelectedFiles() {
    const int all = lsvGalleryFiles->topLevelItemCount();
    int checked = 0;
    for (int row = 0; row < all; ++row) {
        if (lsvGalleryFiles->topLevelItem(row)->checkState(0) == Qt::Checked)
            ++checked;
    }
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
    m_files = ftp::GalleryFiles(m_galleryFolder);
    m_counting = false;
    QList<QTreeWidgetItem*> items;
    items.reserve(m_files.size());
    for (const ftp::UploadEntry& entry : m_files) {
        auto* item = new QTreeWidgetItem({entry.Text, QString::number(entry.Size)});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    lsvGalleryFiles->addTopLevelItems(items);
    m_counting = true;
    if (!m_files.isEmpty())
        LoadFileIcons();
}

void frmFTP::LoadFileIcons() {
    QFileIconProvider provider;
    for (const ftp::UploadEntry& entry : m_files) {
        const QString extension = modFile::GetFileExt(entry.Text);
        if (!imlIcons.contains(extension))
            imlIcons.insert(extension, provider.icon(QFileInfo(ftp::LocalPath(m_galleryFolder, entry))));
    }
    SetFileIcons();
}

void frmFTP::SetFileIcons() {
    for (int row = 0; row < lsvGalleryFiles->topLevelItemCount(); ++row)
        lsvGalleryFiles->topLevelItem(row)->setIcon(0, imlIcons.value(modFile::GetFileExt(entryText(row))));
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
    for (int row = 0; row < lsvGalleryFiles->topLevelItemCount(); ++row)
        lsvGalleryFiles->topLevelItem(row)->setIcon(0, QIcon());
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
    modMain::SetGallerySetting(gallery::kFTPServer, txtFTPServer->text());
    modMain::SetGallerySetting(gallery::kFTPUser, txtFTPUser->text());
    modMain::SetGallerySetting(gallery::kFTPFolder, txtFTPFolder->text());
    const QString password = txtFTPKennwort->text();
    modMain::SetGallerySetting(gallery::kFTPPassword,
                               password.isEmpty() ? QString() : modCrypt::Encrypt(password, QString()));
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
