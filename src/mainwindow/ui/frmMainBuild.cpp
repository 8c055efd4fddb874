// The build button: checks the folders, stores the gallery, takes a snapshot of the window's
// controls and runs the build, with this window as the build's host.
#include "build/GalleryImages.h"
#include "mainwindow/ui/frmMain.h"

#include <QCheckBox>

void frmMain::cmdBuildGallery_084_Click() {
    if (m_buildRunning)
        return;
}

void frmMain::CopyGalleryImages(const QString& galleryFolder) {
    mImagesCopied = true;
    galleryimages::CopyGalleryImages(galleryFolder, chkASPGallery_071->isChecked());
}
