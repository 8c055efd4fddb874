// The commands of the main window: the main tool bar's buttons and button menus, the picture tool
// bar and the picture list's context menu, each found by where it was given and its key in one
// table (keys compare exactly; a key that the table does not hold does nothing); the gallery
// commands that move the gallery page's fields to and from the gallery logic; and the build button,
// which runs the build with this window as its host.
#include "controls/ui/kivA3DButton.h"
#include "core/AboutState.h"
#include "core/Errors.h"
#include "core/Language.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "core/ui/frmAbout.h"
#include "core/ui/frmEinstellungen.h"
#include "core/ui/frmHelp.h"
#include "core/ui/modToolsUi.h"
#include "ftp/ui/frmFTP.h"
#include "gallery/GalleryLifecycle.h"
#include "gallery/GalleryPage.h"
#include "gallery/GallerySave.h"
#include "gallery/GalleryState.h"
#include "gallery/RecentGalleries.h"
#include "gallery/ui/GalleryWindow.h"
#include "gallery/ui/frmImportSettings.h"
#include "gallery/ui/frmOpenGallery.h"
#include "generator/BuildRun.h"
#include "generator/GalleryImages.h"
#include "mainwindow/ProgressMeasures.h"
#include "mainwindow/ui/BuildReport.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/Controls.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {

struct Command {
    frmMain::CommandSource source;
    const char* key;
    void (*run)(frmMain&);
};

// The window as the build sees it.
class WindowBuildHost : public generator::BuildHost {
public:
    WindowBuildHost(frmMain& w, bool aspGallery) : m_window(w), m_aspGallery(aspGallery) {}
    ~WindowBuildHost() override {
        if (m_frozen)
            setRunning(false);
    }

    void setRunning(bool running) override {
        if (running == m_frozen)
            return;
        m_frozen = running;
        if (running) {
            // The window keeps this size while the progress strip shows.
            m_window.holdSizeForBuild();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
        m_window.tbrMain->setEnabled(!running);
        m_window.tabMain->setFramesEnabled(!running);
    }
    void startProgress() override {
        m_pacer.restart();
        m_window.picProgress->StartProgress();
    }
    void updateProgress(int percent, const QString& caption) override {
        if (m_pacer.drawNow(m_clock.elapsed()))
            m_window.picProgress->UpdateProgress(percent, caption);
        else
            platform::yieldToEventLoop();
    }
    void hideProgress() override { m_window.picProgress->HideProgress(); }
    void setStatusText(const QString& text) override { m_window.sbrMainPanel1->setText(text); }
    void yield() override { platform::yieldToEventLoop(); }
    bool cancelRequested() override { return m_window.picProgress->cancelRequested(); }
    void clearBuildTasks() override { m_window.tabMain->buildTab()->clearTasksAndPresets(); }
    bool copyGalleryImages(const QString& galleryFolder, QString* backImageUrl, QString* error) override {
        // The place pictures follow the ASP box as it stood when the build began, as the pages
        // that show them do; the box stays clickable on its tab while the build runs.
        m_window.mImagesCopied = true;
        return generator::CopyGalleryImages(galleryFolder, m_aspGallery, backImageUrl, error);
    }

private:
    frmMain& m_window;
    bool m_aspGallery;
    bool m_frozen = false;
    QElapsedTimer m_clock = startedClock();
    mainwindow::ProgressPacer m_pacer;

    static QElapsedTimer startedClock() {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }
};

// The window as the gallery dialogs see it.
class WindowGalleryHost : public gallery::GalleryWindow {
public:
    explicit WindowGalleryHost(frmMain& w) : m_window(w) {}

    void Browse(const QString& name) override { m_window.Browse(name); }
    QString galleryTitle() const override { return m_window.tabMain->galleryTitle(); }
    void BuildSubMenuLastGalleries() override { m_window.BuildSubMenuLastGalleries(); }
    void ShowBuild() override { m_window.ShowBuild(); }
    gallery::GalleryPage page() const override { return m_window.tabMain->page(); }
    void showPage(const gallery::GalleryPage& page) override { m_window.tabMain->showPage(page); }
    bool SaveGallery() override { return m_window.SaveGallery(); }

private:
    frmMain& m_window;
};

} // namespace

bool frmMain::RunCommand(CommandSource source, const QString& key) {
    using S = CommandSource;
    // The lambdas are written here so that they may reach the window's own routines.
    static const Command table[] = {
        // Main tool bar buttons.
        {S::Button, "OPEN",
         [](frmMain& w) {
             w.ShowOpenGallery();
             modTools::SelectActiveText();
             w.tabMain->setCurrentIndex(0);
         }},
        {S::Button, "BUILD", [](frmMain& w) { w.ShowBuild(); }},
        {S::Button, "LIST", [](frmMain& w) { w.ShowPictures(); }},
        {S::Button, "VIEW", [](frmMain& w) { w.ViewGallery(); }},
        {S::Button, "FTP", [](frmMain& w) { w.ShowFTP(); }},
        {S::Button, "PREFERENCES", [](frmMain& w) { w.ShowPreferences(); }},
        {S::Button, "INFO", [](frmMain& w) { w.ShowAbout(); }},
        {S::Button, "HELP", [](frmMain& w) { w.ShowHelp(); }},
        {S::Button, "CLOSE", [](frmMain& w) { w.CloseCommand(); }},
        // Entries of the BUILD, LIST and INFO menus.
        {S::MenuEntry, "NewGal", [](frmMain& w) { w.NewGallery(); }},
        {S::MenuEntry, "SaveGal", [](frmMain& w) { w.SaveGallery(); }},
        {S::MenuEntry, "DeleteGal",
         [](frmMain& w) {
             w.ShowBuild();
             w.DeleteGallery();
         }},
        {S::MenuEntry, "ImportPref", [](frmMain& w) { w.ShowImportSettings(); }},
        {S::MenuEntry, "ReadPic", [](frmMain& w) { w.RereadPictures(); }},
        {S::MenuEntry, "InfoAbout",
         [](frmMain& w) {
             gAboutStartTab = 1;
             w.ShowAbout();
         }},
        {S::MenuEntry, "InfoLic",
         [](frmMain& w) {
             gAboutStartTab = 2;
             w.ShowAbout();
         }},
        {S::MenuEntry, "InfoVersion",
         [](frmMain& w) {
             gAboutStartTab = 3;
             w.ShowAbout();
         }},
        // Picture tool bar.
        {S::PictureButton, "EDIT", [](frmMain& w) { w.picPictures->EditPictures(); }},
        {S::PictureButton, "DELETE", [](frmMain& w) { w.picPictures->DeletePictures(); }},
        {S::PictureButton, "RENAME", [](frmMain& w) { w.picPictures->RenamePicture(); }},
        {S::PictureButton, "MIRROR", [](frmMain& w) { w.picPictures->RotateFlipPicture(0, 1); }},
        {S::PictureButton, "FLIP", [](frmMain& w) { w.picPictures->RotateFlipPicture(0, 0); }},
        {S::PictureButton, "ROTATERIGHT", [](frmMain& w) { w.picPictures->RotateFlipPicture(1, 1); }},
        {S::PictureButton, "ROTATELEFT", [](frmMain& w) { w.picPictures->RotateFlipPicture(1, 0); }},
        {S::PictureButton, "UNDO", [](frmMain& w) { w.picPictures->ShowPictureAgain(); }},
        {S::PictureButton, "SAVE", [](frmMain& w) { w.picPictures->SavePictureAs(); }},
        {S::PictureButton, "BALANCE", [](frmMain& w) { w.picPictures->ShowBalance(); }},
        {S::PictureButton, "FULLSCREEN", [](frmMain& w) { w.picPictures->ShowFullScreen(); }},
        {S::PictureButton, "PICFIRST", [](frmMain& w) { w.picPictures->GotoPic(1); }},
        {S::PictureButton, "PICPREV", [](frmMain& w) { w.picPictures->GotoPic(2); }},
        {S::PictureButton, "PICNEXT", [](frmMain& w) { w.picPictures->GotoPic(3); }},
        {S::PictureButton, "PICLAST", [](frmMain& w) { w.picPictures->GotoPic(4); }},
        // The picture list's context menu, by entry name.
        {S::ContextMenu, "mnuContext_Edit", [](frmMain& w) { w.picPictures->EditPictures(); }},
        {S::ContextMenu, "mnuContext_Delete", [](frmMain& w) { w.picPictures->DeletePictures(); }},
        {S::ContextMenu, "mnuContext_Rename", [](frmMain& w) { w.picPictures->RenamePicture(); }},
        {S::ContextMenu, "mnuContext_Copy", [](frmMain& w) { w.picPictures->CopyMovePictures(false); }},
        {S::ContextMenu, "mnuContext_Move", [](frmMain& w) { w.picPictures->CopyMovePictures(true); }},
    };
    for (const Command& c : table) {
        if (c.source == source && key == QLatin1String(c.key)) {
            c.run(*this);
            return true;
        }
    }
    return false;
}

void frmMain::tbrMain_ButtonClick(const QString& key) {
    RunCommand(CommandSource::Button, key);
}

void frmMain::tbrMain_ButtonMenuClick(const QString& buttonKey, QAction* entry) {
    if (!entry)
        return;
    // The OPEN menu lists galleries only: its entries open, whatever the gallery is called.
    if (buttonKey == QLatin1String("OPEN")) {
        OpenRecentGallery(entry->property(kRecentGalleryProperty).toString());
        return;
    }
    RunCommand(CommandSource::MenuEntry, entry->data().toString());
}

void frmMain::connectCommands() {
    const QList<QAction*> buttons = tbrMain->actions();
    for (QAction* button : buttons) {
        const QString key = button->data().toString();
        connect(button, &QAction::triggered, this, [this, key] { tbrMain_ButtonClick(key); });
        if (QMenu* menu = button->menu())
            connect(menu, &QMenu::triggered, this,
                    [this, key](QAction* entry) { tbrMain_ButtonMenuClick(key, entry); });
    }
}

void frmMain::OpenRecentGallery(const QString& name) {
    core::OneErrorBox oneBox;
    // The page's unsaved fields are dropped, as with every open.
    Browse(name);
    // The gallery is open all the same; the user hears that the list could not be stored.
    QString error;
    if (!gallery::SaveLastGalleries(tabMain->galleryTitle(), QString(), &error))
        core::showFileAccessError(error);
    BuildSubMenuLastGalleries();
    ShowBuild();
    tabMain->focusGalleryTitle();
    modTools::SelectActiveText();
    tabMain->setCurrentIndex(0);
}

void frmMain::ViewGallery() {
    const gallery::GalleryPage page = tabMain->page();
    const QString& folder = page.galleryFolder;
    const bool asp = !page.aspFunctionFile.isEmpty();
    const QString indexPage = generator::firstPagePath(folder, true, asp);
    const QString photoPage = generator::firstPagePath(folder, false, asp);
    if (!QFileInfo::exists(indexPage) && !QFileInfo::exists(photoPage))
        platform::dialogs().messageBox(modTools::GetLangText(816) + QStringLiteral("\r\n") +
                                           modTools::GetLangText(817),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    // A page that is not there is handed over all the same; the shell's failure is not reported.
    modTools::ShellOpen(page.indexStyle != 0 ? indexPage : photoPage);
}

void frmMain::CloseCommand() {
    // A refused title or a failed write leaves the page unsaved; closing now would lose it, so the
    // window stays open for the user to correct the title or make room and close again. The
    // window's close box still ends the program without a save.
    if (storeGallery(tabMain->page()) != Saved::Stored)
        return;
    close();
}

void frmMain::openStartGallery() {
    gCurrentGallery =
        modIni::ReadIni(QStringLiteral("Main"), QStringLiteral("LastGallery1"), QString(), QString());
    if (gCurrentGallery.isEmpty())
        gCurrentGallery = gallery::GetFirstGallery();
    if (!gCurrentGallery.isEmpty()) {
        BuildSubMenuLastGalleries();
        tabMain->FillCboKategorie();
        ShowBuild();
    } else {
        // A new gallery keeps what the page shows, and at the first start the page still has no
        // index style, rows or resolution: it starts from what a gallery without stored keys opens
        // with instead, so the first gallery is stored with usable values.
        tabMain->showPage(gallery::readGalleryPage(gallery::newGalleryTitle(), tabMain->page()));
        NewGallery();
    }
    // A name whose section has gone still opens, with the defaults in its fields.
    if (!gCurrentGallery.isEmpty())
        Browse(gCurrentGallery);
}

void frmMain::Browse(const QString& strGallery) {
    mainwindow::BusyPointer busy;
    // A caption being typed belongs to the gallery open so far.
    picPictures->commitCaption();
    // The globals first: the title box's change rule compares against gCurrentGallery, so setting
    // the title below marks no rename.
    const gallery::GalleryPage page = gallery::openGallery(strGallery, tabMain->page());
    OldGalleryName.clear();

    tabMain->showTitleAndFolder(gCurrentGallery, page.galleryFolder);
    setWindowTitle(gallery::windowCaption(gGalleryDisplayName));
    tabMain->showPage(page);
    tabMain->FillCboPixPerRow(gCurrentGallery);

    // A missing picture folder leaves the list showing what it showed.
    const QString picFolder = tabMain->page().picFolder;
    if (gallery::usablePictureFolder(picFolder)) {
        SetPictureListPath(picFolder);
        picPictures->showFirstPicture();
    }
    // The rows list belongs to this gallery even when the list kept another folder.
    FillCboRows(gCurrentGallery);
    CheckGalleryFolders();
}

frmMain::Saved frmMain::storeGallery(const gallery::GalleryPage& page) {
    // A caption being typed goes into the caption file before a rename moves that file.
    picPictures->commitCaption();
    const QString captionFile = gPicTextFile;
    const gallery::SaveOutcome outcome = gallery::saveGallery(page, OldGalleryName);
    if (outcome.refused != gallery::TitleProblem::None) {
        // Nothing was written: the user corrects the title and saves again.
        platform::dialogs().messageBox(modTools::GetLangText(gallery::titleProblemTextId(outcome.refused)),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
        return Saved::TitleRefused;
    }
    if (!outcome.written) {
        // The page is not stored, and the user must not believe it is.
        core::showFileAccessError(outcome.error);
        return Saved::WriteFailed;
    }
    if (outcome.renamed && outcome.textFile != gallery::TextFileRename::TargetTaken &&
        outcome.textFile != gallery::TextFileRename::Failed)
        picPictures->captionFileMoved(captionFile, gPicTextFile);
    BuildSubMenuLastGalleries();
    tabMain->showCategory(modIni::ReadIni(gCurrentGallery, QStringLiteral("Category"), QString(), QString()));
    OldGalleryName.clear();
    return Saved::Stored;
}

bool frmMain::SaveGallery() {
    return storeGallery(tabMain->page()) == Saved::Stored;
}

void frmMain::NewGallery() {
    tabMain->setCurrentIndex(0);
    ShowBuild();

    const gallery::GalleryPage page = gallery::newGalleryPage(tabMain->page());
    tabMain->showNewGallery(page);
    CheckGalleryFolders();

    // The title edit above is no rename of the gallery shown before.
    gCurrentGallery = page.galleryTitle;
    OldGalleryName.clear();
    SaveGallery();
    BuildSubMenuLastGalleries();
}

void frmMain::DeleteGallery() {
    if (platform::dialogs().messageBox(modTools::GetLangText(800), platform::MsgIcon::Question,
                                       platform::MsgButtons::YesNo) != platform::MsgAnswer::Yes)
        return;
    mainwindow::BusyPointer busy;
    core::OneErrorBox oneBox;
    const QString deleted = gCurrentGallery;
    QString error;
    const QString next = gallery::deleteOpenGallery(&error);
    if (!error.isEmpty()) {
        // Nothing was deleted: the gallery stays open as it was, unsaved fields and all.
        core::showFileAccessError(error);
        return;
    }
    if (next.isEmpty()) {
        ShowBuild();
        NewGallery();
    }
    Browse(gCurrentGallery);
    if (!gallery::SaveLastGalleries(QString(), deleted, &error))
        core::showFileAccessError(error);
    BuildSubMenuLastGalleries();
}

void frmMain::BuildSubMenuLastGalleries() {
    QMenu* menu = tbrMainMenu(QStringLiteral("OPEN"));
    if (!menu)
        return;
    // The entry that was just clicked may be the one being replaced: it goes once its click is over.
    const QList<QAction*> old = menu->actions();
    for (QAction* entry : old) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    for (const gallery::RecentMenuEntry& e : gallery::recentMenuEntries()) {
        // A menu takes "&" as the mark of a shortcut letter; the gallery's name is shown as it is.
        QAction* entry = menu->addAction(QString(e.text).replace(u'&', QStringLiteral("&&")));
        // The gallery's name is kept apart from the command keys of the other menus, so a gallery
        // titled like a command is only ever opened.
        entry->setProperty(kRecentGalleryProperty, e.key);
    }
}

void frmMain::txtGalleryTitle_Change() {
    OldGalleryName = gallery::trackTitleEdit(tabMain->galleryTitle(), OldGalleryName);
}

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
    // The page is read once: the save stores it and the build works from it. Nothing is built under
    // a title that cannot be stored; a save that failed for another reason does not stop the build.
    generator::BuildSnapshot snapshot;
    snapshot.page = tabMain->page();
    if (storeGallery(snapshot.page) == Saved::TitleRefused)
        return;
    snapshot.tasks = tabMain->buildTab()->tasks();
    snapshot.pictureFolder = picPictures->pictureListPath();
    snapshot.pictures = picPictures->pictureNames();
    mImagesCopied = false;
    // A cancel request belongs to the build it was made in: one that came too late for the last
    // build to see (during its style sheet, say) must not stop this one at its first picture.
    picProgress->clearCancelRequest();
    WindowBuildHost host(*this, snapshot.page.aspGallery == 1);
    const generator::BuildOutcome outcome =
        generator::runBuild(snapshot, host, generator::galleryPageWriters());
    mGalleryCreated = outcome.pagesWritten;
    // The user hears how the build ended while the window is still frozen with its progress strip.
    mainwindow::tellBuildOutcome(outcome, snapshot);
    if (outcome.end == generator::BuildEnd::Cancelled)
        picProgress->clearCancelRequest(); // the request has been answered
    if (outcome.ran())
        generator::closeBuild(host);
}

void frmMain::ShowOpenGallery() {
    WindowGalleryHost host(*this);
    frmOpenGallery dialog(this, host);
    dialog.exec();
}

void frmMain::ShowImportSettings() {
    WindowGalleryHost host(*this);
    frmImportSettings dialog(this, host);
    dialog.exec();
}

// PREFERENCES: the program's settings; a newly applied language re-texts this window at once.
void frmMain::ShowPreferences() {
    frmEinstellungen preferences(this, [this] { SwitchLanguage(); });
    preferences.exec();
}

void frmMain::ShowFTP() {
    const gallery::GalleryPage page = tabMain->page();
    frmFTP window(this, page.galleryFolder, page.thumbPrefix, page.fileMask);
    window.exec();
}

// INFO: the about box opens on the tab that gAboutStartTab names.
void frmMain::ShowAbout() {
    frmAbout about(this);
    about.exec();
}

// HELP: the help page at its top.
void frmMain::ShowHelp() {
    frmHelp::HelpTag.clear();
    frmHelp help(this);
    help.exec();
}
