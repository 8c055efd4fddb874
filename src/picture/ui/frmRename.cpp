/*
 * Lays out the batch rename dialog, keeps a live preview of the new names and starts the rename.
 * Both modes write to the new-name field of the same m_rows list, so the mode computed last
 * decides what the preview shows and what OK applies. Edits in a box run the update method of its
 * mode, which recomputes the rows and hands them to showNewNames. The constructor creates the
 * controls, connects them and then calls Form_Load, whose filling of the boxes already goes
 * through those connections. The dialog is accepted only when the whole batch is done.
 */
#include "picture/ui/frmRename.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/ui/TranslateForm.h"
#include "core/ui/modToolsUi.h"
#include "gallery/GalleryState.h"
#include "platform/Dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using controls::placed;

frmRename::frmRename(QWidget* parent, const QString& folder, const QStringList& pictures)
    : QDialog(parent), m_folder(folder) {
    setObjectName(QStringLiteral("frmRename"));
    controls::makeFixedDialog(this, 6975, 5535);
    setModal(true);

    lsvFiles = placed(new QTreeWidget(this), "lsvFiles", 120, 120, 6735, 2655);
    // Fixed headers: they are the same in every language.
    lsvFiles->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Neuer Name")});
    lsvFiles->setRootIsDecorated(false);
    // The list is a preview, not a choice: the batch works on the rows in m_rows, whatever the
    // user clicks here.
    lsvFiles->setSelectionMode(QAbstractItemView::NoSelection);
    lsvFiles->header()->resizeSection(0, lsvFiles->width() / 2 - 4);

    optTemplate_309 = placed(new QRadioButton(this), "optTemplate_309", 120, 2880, 3300, 285);
    optNumber_310 = placed(new QRadioButton(this), "optNumber_310", 3480, 2880, 3375, 285);
    // Both frames must exist before the connections below, which read their box pointers.
    createTemplateFrame();
    createNumberFrame();
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 4320, 5040, 1215, 375);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 5640, 5040, 1215, 375);

    connect(optTemplate_309, &QRadioButton::clicked, this, &frmRename::optTemplate_309_Click);
    connect(optNumber_310, &QRadioButton::clicked, this, &frmRename::optNumber_310_Click);
    for (QLineEdit* box : {txtTemplate, txtStartNr_Template, txtStep_Template})
        connect(box, &QLineEdit::textChanged, this, &frmRename::UpdateTemplateNames);
    for (QLineEdit* box : {txtNumber, txtStartNr_Number, txtStep_Number, txtCutNumber})
        connect(box, &QLineEdit::textChanged, this, &frmRename::UpdateNumberNames);
    connect(cboCutDirection, &QComboBox::currentIndexChanged, this, &frmRename::UpdateNumberNames);
    connect(cmdOK_908, &kivA3DButton::Click, this, &frmRename::cmdOK_908_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &QDialog::reject);
    for (QLineEdit* box :
         {txtTemplate, txtStartNr_Template, txtStep_Template, txtNumber, txtStartNr_Number, txtStep_Number})
        box->installEventFilter(this);
    controls::resetButtonsOnMouseMoves(this, {lsvFiles->viewport(), fraTemplate, fraSeperator});

    // Last, because it fills controls created above and relies on their signals being connected.
    Form_Load(pictures);
}

void frmRename::createTemplateFrame() {
    fraTemplate = placed(new QWidget(this), "fraTemplate", 120, 3240, 6735, 1680);
    lblTemplate_302 = placed(new QLabel(fraTemplate), "lblTemplate_302", 0, 60, 1800, 255);
    txtTemplate = placed(new QLineEdit(fraTemplate), "txtTemplate", 1920, 30, 2400, 315);
    lblInfo_303 = placed(new QLabel(fraTemplate), "lblInfo_303", 4440, 60, 2295, 255);
    lblStartNr_304 = placed(new QLabel(fraTemplate), "lblStartNr_304", 0, 480, 1800, 255);
    txtStartNr_Template = placed(new QLineEdit(fraTemplate), "txtStartNr_Template", 1920, 450, 900, 315);
    lblStep_305 = placed(new QLabel(fraTemplate), "lblStep_305", 0, 900, 1800, 255);
    txtStep_Template = placed(new QLineEdit(fraTemplate), "txtStep_Template", 1920, 870, 900, 315);
}

void frmRename::createNumberFrame() {
    // Same rectangle as fraTemplate: the two frames lie on top of each other, and the mode
    // handlers show one and hide the other.
    fraSeperator = placed(new QWidget(this), "fraSeperator", 120, 3240, 6735, 1680);
    lblNumber_307 = placed(new QLabel(fraSeperator), "lblNumber_307", 0, 60, 1800, 255);
    txtNumber = placed(new QLineEdit(fraSeperator), "txtNumber", 1920, 30, 2400, 315);
    lblInfo2_303 = placed(new QLabel(fraSeperator), "lblInfo2_303", 4440, 60, 2295, 255);
    lblOldName_308 = placed(new QLabel(fraSeperator), "lblOldName_308", 0, 480, 1800, 255);
    cboCutDirection = placed(new QComboBox(fraSeperator), "cboCutDirection", 1920, 450, 1500, 315);
    txtCutNumber = placed(new QLineEdit(fraSeperator), "txtCutNumber", 3540, 450, 600, 315);
    txtCutNumber->setAlignment(Qt::AlignCenter);
    lblCutName_311 = placed(new QLabel(fraSeperator), "lblCutName_311", 4260, 480, 2475, 255);
    lblStartNr2_304 = placed(new QLabel(fraSeperator), "lblStartNr2_304", 0, 900, 1800, 255);
    txtStartNr_Number = placed(new QLineEdit(fraSeperator), "txtStartNr_Number", 1920, 870, 900, 315);
    lblStep2_305 = placed(new QLabel(fraSeperator), "lblStep2_305", 0, 1320, 1800, 255);
    txtStep_Number = placed(new QLineEdit(fraSeperator), "txtStep_Number", 1920, 1290, 900, 315);
}

// Fills the dialog once. Rows and list items are added in the same loop, so row i of m_rows
// belongs to item i of the list; showNewNames depends on that, so neither may be sorted or
// shortened alone.
void frmRename::Form_Load(const QStringList& pictures) {
    modTools::TranslateForm(this, 300);
    // The rows first, so that every box filled below shows its preview at once.
    for (const QString& name : pictures) {
        const QString shown = name.toLower();
        // The lower-case name is the one shown; the folder's own spelling is kept beside it, since
        // the lower-case form may not match the file on a case-sensitive file system.
        m_rows.append({shown, name, QString()});
        new QTreeWidgetItem(lsvFiles, {shown, QString()});
    }
    const picture::KeptMasks kept = picture::readKeptMasks(gCurrentGallery);
    txtTemplate->setText(kept.renameMask);
    txtNumber->setText(kept.numberMask);
    // One start number and one step are kept for both modes, so each value goes into two boxes.
    txtStartNr_Template->setText(kept.startNr);
    txtStartNr_Number->setText(kept.startNr);
    txtStep_Template->setText(kept.step);
    txtStep_Number->setText(kept.step);
    // The order matters: UpdateNumberNames tells the two directions apart by index, not by text.
    cboCutDirection->addItem(modTools::GetLangText(312));
    cboCutDirection->addItem(modTools::GetLangText(313));
    cboCutDirection->setCurrentIndex(0);
    txtCutNumber->setText(QStringLiteral("0"));
    UpdateNumberNames();
    optTemplate_309->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand. It hides the number
    // frame and recomputes the rows, replacing the number-mode names left by the steps above.
    optTemplate_309_Click();
}

void frmRename::optTemplate_309_Click() {
    fraTemplate->show();
    fraSeperator->hide();
    // Recomputed on every switch, because the rows may still hold the names of the other mode.
    UpdateTemplateNames();
}

void frmRename::optNumber_310_Click() {
    fraSeperator->show();
    fraTemplate->hide();
    UpdateNumberNames();
}

void frmRename::UpdateTemplateNames() {
    picture::UpdateTemplateNames(
        m_rows, {txtTemplate->text(), txtStartNr_Template->text(), txtStep_Template->text()});
    showNewNames();
}

void frmRename::UpdateNumberNames() {
    // Index 1, the second entry, gives true; the first entry, or no selection while the combo box
    // is still empty, gives false.
    picture::UpdateNumberNames(m_rows, {txtNumber->text(), txtStartNr_Number->text(), txtStep_Number->text(),
                                        cboCutDirection->currentIndex() == 1, txtCutNumber->text()});
    showNewNames();
}

// Copies the computed names into the second column. The double bound keeps the loop within both
// the rows and the items.
void frmRename::showNewNames() {
    for (int i = 0; i < m_rows.size() && i < lsvFiles->topLevelItemCount(); ++i)
        lsvFiles->topLevelItem(i)->setText(1, m_rows[i].newName);
}

// Stores the masks, then renames with the names already in m_rows; nothing is recomputed here, so
// the last preview is exactly what gets applied.
void frmRename::cmdOK_908_Click() {
    const bool templateMode = optTemplate_309->isChecked();
    // Masks that cannot be stored say why before any picture changes its name; the dialog stays open
    // with them, so the user may try again or cancel.
    QString error;
    // Both masks are stored whichever mode is active, but start and step come from the active one.
    // With start 5 in number mode and 1 in template mode, 5 is stored and both boxes show 5 at the
    // next opening.
    if (!picture::storeKeptMasks(gCurrentGallery,
                                 {txtTemplate->text(), txtNumber->text(),
                                  templateMode ? txtStartNr_Template->text() : txtStartNr_Number->text(),
                                  templateMode ? txtStep_Template->text() : txtStep_Number->text()},
                                 &error)) {
        core::showFileAccessError(error);
        return;
    }
    // A stop in the middle keeps the dialog open; the pictures done so far keep their new names.
    const picture::RenameResult result =
        picture::renamePictures(m_folder, m_rows, gPicTextFile, askExistingName);
    // An outcome that is neither Failed nor Done shows no message here and leaves the dialog open.
    if (result.outcome == picture::RenameOutcome::Failed)
        core::showError(result.errorNumber, result.errorText);
    if (result.outcome == picture::RenameOutcome::Done)
        accept();
}

picture::ExistingName frmRename::askExistingName(const QString& newName) {
    const QString question = modTools::GetLangText(818).replace(QStringLiteral("%var%"), newName);
    switch (platform::dialogs().messageBox(question, platform::MsgIcon::Warning,
                                           platform::MsgButtons::YesNoCancel)) {
    case platform::MsgAnswer::Yes:
        return picture::ExistingName::Rename;
    case platform::MsgAnswer::No:
        return picture::ExistingName::Skip;
    // Any answer other than Yes or No, not just the Cancel button, stops the batch, so an unclear
    // reply never renames a file.
    default:
        return picture::ExistingName::Cancel;
    }
}

// Selects the text of a number or mask box as it gains focus, so typing replaces the old value.
// The event is passed on to the base class rather than swallowed, as the box still needs it to
// show its cursor.
bool frmRename::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        modTools::SelectActiveText();
    return QDialog::eventFilter(watched, event);
}
