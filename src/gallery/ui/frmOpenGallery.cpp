/*
 * Opens a stored gallery picked from a tree. The constructor places the controls and Form_Load
 * fills them; the OK button and a double click share cmdOK_050_Click, which closes the dialog only
 * after a gallery was opened.
 */
#include "gallery/ui/frmOpenGallery.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "core/Errors.h"
#include "core/ui/TranslateForm.h"
#include "gallery/RecentGalleries.h"
#include "gallery/ui/GalleryTreeView.h"
#include "gallery/ui/GalleryWindow.h"

#include <QLabel>
#include <QTreeWidget>

frmOpenGallery::frmOpenGallery(QWidget* parent, gallery::GalleryWindow& window)
    : GalleryTreeDialog(parent, window, "frmOpenGallery") {
    lblHeader_239 = controls::placed(new QLabel(this), "lblHeader_239", 120, 120, 4440, 255);
    controls::placed(tvwGalleries, "tvwGalleries", 120, 420, 4440, 3900);
    cmdOK_050 = controls::makeButton(this, "cmdOK_050", 2040, 4440, 1215, 375);
    cmdCancel_906 = controls::makeButton(this, "cmdCancel_906", 3345, 4440, 1215, 375);
    controls::fixSizeTwips(this, 4680, 4935);

    connect(cmdOK_050, &kivA3DButton::Click, this, &frmOpenGallery::cmdOK_050_Click);
    connect(cmdCancel_906, &kivA3DButton::Click, this, &QDialog::reject);
    // The tree's own expand and collapse of a category happens as well.
    connect(tvwGalleries, &QTreeWidget::itemDoubleClicked, this, [this] { cmdOK_050_Click(); });
    Form_Load();
}

void frmOpenGallery::Form_Load() {
    modTools::TranslateForm(this, 238);
    modMain::FillGalleryTree(tvwGalleries);
}

void frmOpenGallery::cmdOK_050_Click() {
    const QString name = selectedGallery();
    if (name.isEmpty())
        return;
    core::OneErrorBox oneBox;
    m_window.Browse(name);
    // The gallery is open all the same; the user hears that the list could not be stored.
    QString error;
    // The title is read after Browse, when the page shows the opened gallery. The empty old name
    // counts as the new one, so a listed gallery moves up instead of appearing twice: opening B
    // with A, B, C stored gives B, A, C.
    if (!gallery::SaveLastGalleries(m_window.galleryTitle(), QString(), &error))
        core::showFileAccessError(error);
    // Comes after the list is stored, because the menu is built from it.
    m_window.BuildSubMenuLastGalleries();
    m_window.ShowBuild();
    accept();
}
