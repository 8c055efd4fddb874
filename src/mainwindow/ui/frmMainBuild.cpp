// The build button: checks the folders, stores the gallery, takes a snapshot of the window's
// controls and runs the build, with this window as the build's host.
#include "core/Numbers.h"
#include "gallery/GallerySave.h"
#include "gallery/GalleryState.h"
#include "generator/BuildRun.h"
#include "generator/BuildState.h"
#include "generator/GalleryImages.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/EventLoop.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolBar>

namespace {

// A control's text as a whole number: its leading number, rounded.
int wholeNumber(const QString& text) {
    return static_cast<int>(numbers::roundHalfEven(numbers::leadingNumber(text)));
}

// The window as the build sees it.
class WindowBuildHost : public buildrun::BuildHost {
public:
    WindowBuildHost(frmMain& w, bool aspGallery) : w_(w), aspGallery_(aspGallery) {}
    ~WindowBuildHost() override {
        if (frozen_)
            setRunning(false);
    }

    void setRunning(bool running) override {
        if (running == frozen_)
            return;
        frozen_ = running;
        if (running) {
            // The window keeps this size while the progress strip shows.
            gBuildHeight = platform::pixelsToTwipsY(w_.height());
            gBuildWidth = platform::pixelsToTwipsX(w_.width());
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
        w_.tbrMain->setEnabled(!running);
        w_.fraBuild_Config->setEnabled(!running);
        w_.fraBuild_Tasks->setEnabled(!running);
    }
    void startProgress() override { w_.StartProgress(); }
    void updateProgress(int percent, const QString& caption) override { w_.UpdateProgress(percent, caption); }
    void hideProgress() override { w_.HideProgress(); }
    void setStatusText(const QString& text) override { w_.sbrMainPanel1->setText(text); }
    void yield() override { platform::yieldToEventLoop(); }
    void clearBuildTasks() override {
        w_.ClearBuildTasks();
        for (QCheckBox* preset : {w_.chkCheckAll_227, w_.chkCheckHTML_228, w_.chkCheckPictures_229})
            preset->setChecked(false);
    }
    void copyGalleryImages(const QString& galleryFolder) override {
        // The place pictures follow the ASP box as it stood when the build began, as the pages
        // that show them do; the box stays clickable on its tab while the build runs.
        w_.mImagesCopied = true;
        galleryimages::CopyGalleryImages(galleryFolder, aspGallery_);
    }

private:
    frmMain& w_;
    bool aspGallery_;
    bool frozen_ = false;
};

// Every control value the build reads, as it stands now.
buildrun::BuildSnapshot takeSnapshot(const frmMain& w) {
    buildrun::BuildSnapshot s;
    s.galleryFolder = w.txtGalleryFolder->text();
    s.pictureFolder = w.pictureListPath();
    for (int i = 0; i < w.filPictureList->count(); ++i)
        s.pictures << w.filPictureList->item(i)->text();
    s.fileMask = w.txtFileMask->text();
    s.thumbPrefix = w.txtThumbPrefix->text();
    s.pixPerRow = wholeNumber(w.cboPixPerRow->currentText());
    s.rows = wholeNumber(w.cboRows->currentText());
    s.resX = wholeNumber(w.txtPicResolutionX->text());
    s.resY = wholeNumber(w.txtPicResolutionY->text());
    s.picCreateOption = w.cboPicCreateOptions->currentIndex();
    s.doThumbs = w.chkDoThumbs_078->isChecked();
    s.doPhotos = w.chkDoPhotos_079->isChecked();
    s.doPages = w.chkDoPages_082->isChecked();
    s.doIndex = w.chkDoIndex_081->isChecked();
    s.doCSS = w.chkDoCSS_083->isChecked();
    s.onlyNew = w.chkOnlyNew_080->isChecked();
    s.doDiaShow = w.chkDoDiaShow_100->isChecked();
    s.aspGallery = w.chkASPGallery_071->isChecked() ? 1 : 0;
    s.aspFunctionFile = w.txtASPFunctionFile->text();
    s.indexStyle = w.cboIndexStyle->currentIndex();
    s.title = w.txtGalleryTitle->text();
    s.targetFrame = w.txtTargetFrame->text();
    s.intervalDiashow = wholeNumber(w.cboIntervalDiashow->currentText());
    s.showTitle = w.chkShowTitle_069->isChecked();
    s.center = w.chkCenter_187->isChecked();
    s.showPicNrs = w.chkShowPicNrs_232->isChecked();
    s.showPicBorder = w.chkShowPicBorder_233->isChecked();
    s.showTopLine = w.chkShowTopLine_236->isChecked();
    s.showPicTextAbove = w.chkShowPicTextAbove_237->isChecked();
    s.showIEScrollbar = w.chkShowIEScrollbar->isChecked();
    return s;
}

} // namespace

void frmMain::cmdBuildGallery_084_Click() {
    // The build button stays enabled while the build yields: a second click must not start a build
    // inside the first, and the window must not close under it.
    if (m_buildRunning)
        return;
    struct Running {
        frmMain& w;
        bool wasBlocked;
        explicit Running(frmMain& window) : w(window), wasBlocked(window.closeBlocked()) {
            w.m_buildRunning = true;
            w.setCloseBlocked(true);
        }
        ~Running() {
            w.m_buildRunning = false;
            w.setCloseBlocked(wasBlocked);
        }
    } running(*this);

    mGalleryCreated = false;
    if (!CheckGalleryFolders()) {
        // The check has coloured the bad folder field; that says enough.
        tabMain->setCurrentIndex(0);
        ShowBuild();
        return;
    }
    if (!SaveGallery() && gallery::checkTitle(txtGalleryTitle->text(),
                                              OldGalleryName.isEmpty() ? gCurrentGallery : OldGalleryName) !=
                              gallery::TitleProblem::None) {
        // The refused title was shown; nothing is built under a title that cannot be stored. A save
        // that failed for another reason does not stop the build: it works from the stored section.
        return;
    }

    const buildrun::BuildSnapshot snapshot = takeSnapshot(*this);
    mImagesCopied = false;
    // A cancel request belongs to the build it was made in: one that came too late for the last
    // build to see (during its style sheet, say) must not stop this one at its first picture.
    gCancelCreation = false;
    WindowBuildHost host(*this, snapshot.aspGallery == 1);
    const buildrun::BuildEnd end = buildrun::runBuild(snapshot, host, buildrun::galleryPageWriters());
    if (end == buildrun::BuildEnd::Finished)
        mGalleryCreated = snapshot.doIndex || snapshot.doPages;
}

void frmMain::CopyGalleryImages(const QString& galleryFolder) {
    mImagesCopied = true;
    galleryimages::CopyGalleryImages(galleryFolder, chkASPGallery_071->isChecked());
}
