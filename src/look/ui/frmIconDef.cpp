/*
 * Lists the navigation icons and lets the user choose a picture file for the selected one. Each
 * list item carries its setting number, and the read-only text box holds the path being shown,
 * which is also the value that gets stored. Selecting a row reads the stored path into the box and
 * then loads the picture; choosing a file puts its path there, loads it and stores it at once.
 */
#include "look/ui/frmIconDef.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/modFile.h"
#include "core/ui/TranslateForm.h"
#include "gallery/GallerySettings.h"
#include "look/LookTables.h"
#include "look/ui/LookDialogs.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>

using controls::placed;

namespace {

constexpr int kCaptionText = 120;
// Fixed texts of the file dialog, not language texts.
const char* const kFileTitle = "Dateiauswahl";
const char* const kFileFilter = "GIF-Bilddatei (*.gif);;JPG-Bilddatei (*.jpg)";

QString entryText(const look::IconEntry& entry) {
    QStringList parts;
    for (int id : entry.textIds)
        parts.append(modTools::GetLangText(id));
    return parts.join(QStringLiteral(", "));
}

} // namespace

frmIconDef::frmIconDef(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmIconDef"));
    controls::makeFixedDialog(this, 6690, 5220);

    lblIconList_116 = placed(new QLabel(this), "lblIconList_116", 225, 240, 3405, 255);
    lstIcons = placed(new QListWidget(this), "lstIcons", 225, 525, 3405, 2400);
    picIcon = placed(new QLabel(this), "picIcon", 4755, 1155, 1005, 945);
    picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picIcon->setAutoFillBackground(true);
    QPalette window = picIcon->palette();
    // A QLabel fills its background with the Window role, and only when autoFillBackground is on,
    // so it is that role which gets the Base colour.
    window.setColor(QPalette::Window, QApplication::palette().color(QPalette::Base));
    picIcon->setPalette(window);

    fraIcon = placed(new QGroupBox(this), "fraIcon", 240, 3045, 6300, 1425);
    txtIcon = placed(new QPlainTextEdit(fraIcon), "txtIcon", 180, 285, 5925, 510);
    txtIcon->setReadOnly(true);
    QPalette face = txtIcon->palette();
    face.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
    txtIcon->setPalette(face);
    cmdChoose_904 = controls::makeButton(fraIcon, "cmdChoose_904", 180, 900, 1395, 405);
    cmdClose_906 = controls::makeButton(this, "cmdClose_906", 4770, 4590, 1395, 450);
    connect(cmdChoose_904, &kivA3DButton::Click, this, &frmIconDef::cmdChoose_Click);
    connect(cmdClose_906, &kivA3DButton::Click, this, &QDialog::accept);
    controls::resetButtonsOnMouseMoves(this, {fraIcon});

    modTools::TranslateForm(this, kCaptionText);
    for (const look::IconEntry& entry : look::iconEntries()) {
        auto* item = new QListWidgetItem(entryText(entry), lstIcons);
        // The setting travels with the item, so the rows may be reordered without touching the
        // click code.
        item->setData(Qt::UserRole, entry.setting);
    }
    // Connected before row 0 is selected, so that selection runs lstIcons_Click and fills the box
    // and the picture; the other way round the dialog would open with both empty.
    connect(lstIcons, &QListWidget::currentRowChanged, this, [this] { lstIcons_Click(); });
    lstIcons->setCurrentRow(0);
    mstrLastDir = QDir::rootPath();
}

int frmIconDef::selectedSetting() const {
    const QListWidgetItem* item = lstIcons->currentItem();
    // 0 stands for no current item; lstIcons_Click leaves the display alone then.
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void frmIconDef::lstIcons_Click() {
    const int setting = selectedSetting();
    if (setting == 0)
        return;
    look::readSettings([&] { txtIcon->setPlainText(modMain::GetGallerySetting(setting)); });
    showPicture(txtIcon->toPlainText());
}

void frmIconDef::cmdChoose_Click() {
    const QString chosen = platform::dialogs().openFileName(QString::fromLatin1(kFileTitle), mstrLastDir,
                                                            QString::fromLatin1(kFileFilter));
    // An empty name means the choice was cancelled: path and folder stay, and the old picture is
    // simply loaded again.
    if (!chosen.isEmpty()) {
        txtIcon->setPlainText(chosen);
        mstrLastDir = modFile::GetFilePath(chosen);
    }
    showPicture(txtIcon->toPlainText());
    // Stored at once; after a cancelled choice this is the path already stored. A store that failed
    // says why; the path stays shown.
    look::storeSettings({{selectedSetting(), txtIcon->toPlainText()}});
}

void frmIconDef::showPicture(const QString& path) {
    QPixmap picture;
    // Loaded into a local pixmap first, so a failed load never reaches the label.
    if (picture.load(path))
        picIcon->setPixmap(picture);
}
