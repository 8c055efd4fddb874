#include "gallery/ui/frmImportSettings.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "core/ui/BusyPointer.h"
#include "core/ui/TranslateForm.h"
#include "gallery/ui/GalleryTreeView.h"
#include "gallery/ui/GalleryWindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>

namespace {

// A look button's caption as a check box caption: without its "~" marks and its dots.
QString groupCaption(int textId) {
    return modTools::GetLangText(textId).remove(u'~').remove(u'.');
}

} // namespace

frmImportSettings::frmImportSettings(QWidget* parent, gallery::GalleryWindow& window)
    : GalleryTreeDialog(parent, window, "frmImportSettings") {
    controls::placed(tvwGalleries, "tvwGalleries", 120, 120, 3600, 3900);
    // Room for two lines above the first check box: a longer caption wraps.
    lblAdd_198 = controls::placed(new QLabel(this), "lblAdd_198", 3960, 45, 2640, 435);
    lblAdd_198->setWordWrap(true);
    const char* const boxes[] = {"chkImpColor", "chkImpIcon", "chkImpFont", "chkImpScrollbar", "chkImpFTP"};
    QCheckBox** members[] = {&chkImpColor, &chkImpIcon, &chkImpFont, &chkImpScrollbar, &chkImpFTP};
    for (int i = 0; i < 5; ++i)
        *members[i] = controls::placed(new QCheckBox(this), boxes[i], 3960, 480 + i * 330, 2640, 285);
    cmdOK_908 = controls::makeButton(this, "cmdOK_908", 4080, 3645, 1215, 375);
    cmdCancel_909 = controls::makeButton(this, "cmdCancel_909", 5385, 3645, 1215, 375);
    controls::fixSizeTwips(this, 6720, 4140);

    connect(cmdOK_908, &kivA3DButton::Click, this, &frmImportSettings::cmdOK_908_Click);
    connect(cmdCancel_909, &kivA3DButton::Click, this, &QDialog::reject);
    // A double click on the tree only expands or collapses a category: it imports nothing.
    Form_Load();
}

void frmImportSettings::Form_Load() {
    modTools::TranslateForm(this, 59);
    chkImpColor->setText(groupCaption(73));
    chkImpIcon->setText(groupCaption(74));
    chkImpScrollbar->setText(groupCaption(76));
    chkImpFTP->setText(modTools::GetLangText(199));
    chkImpFont->setText(groupCaption(186));
    for (QCheckBox* box : {chkImpColor, chkImpIcon, chkImpFont, chkImpScrollbar, chkImpFTP})
        box->setChecked(true);
    modMain::FillGalleryTree(tvwGalleries);
}

QList<gallery::ImportGroup> frmImportSettings::tickedGroups() const {
    using G = gallery::ImportGroup;
    QList<G> groups;
    const std::pair<QCheckBox*, G> boxes[] = {{chkImpColor, G::Colours},
                                              {chkImpIcon, G::Icons},
                                              {chkImpScrollbar, G::Scrollbar},
                                              {chkImpFTP, G::Ftp},
                                              {chkImpFont, G::Fonts}};
    for (const auto& [box, group] : boxes)
        if (box->isChecked())
            groups.append(group);
    return groups;
}

void frmImportSettings::cmdOK_908_Click() {
    const QString source = selectedGallery();
    if (source.isEmpty())
        return;
    modTools::BusyPointer busy;
    // The look settings are read before the save: when the source is the open gallery and its title
    // was edited, the save moves its section to the new title, and reading afterwards would find
    // nothing under the old name.
    const QList<gallery::ImportedSetting> settings = gallery::readImportedSettings(source, tickedGroups());
    m_window.showPage(gallery::importedPage(source, m_window.page()));
    // A save that failed has said why; the dialog stays for another try, and the look settings are
    // not stored on their own.
    if (!m_window.SaveGallery())
        return;
    // Into the open gallery's section under the title the save stored it at.
    gallery::storeImportedSettings(settings);
    accept();
}
