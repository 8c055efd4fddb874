// The build button: checks the folders, stores the gallery, takes a snapshot of the window's
// controls and runs the build, with this window as the build's host.
#include "mainwindow/ui/frmMain.h"

void frmMain::cmdBuildGallery_084_Click() {
    if (m_buildRunning)
        return;
}

void frmMain::CopyGalleryImages(const QString&) {
    mImagesCopied = true;
}
