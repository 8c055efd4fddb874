// The commands of the main window: the main tool bar's buttons and button menus, the picture tool
// bar and the picture list's context menu. Every command is found by where it was given and its
// key in one table; keys compare exactly, and a key that the table does not hold does nothing.
#include "core/AboutState.h"
#include "core/Language.h"
#include "core/modTools.h"
#include "core/ui/modToolsUi.h"
#include "gallery/GallerySave.h"
#include "gallery/GalleryState.h"
#include "gallery/RecentGalleries.h"
#include "generator/BuildRun.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

namespace {

struct Command {
    frmMain::CommandSource source;
    const char* key;
    void (*run)(frmMain&);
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
        {S::PictureButton, "EDIT", [](frmMain& w) { w.EditPictures(); }},
        {S::PictureButton, "DELETE", [](frmMain& w) { w.DeletePictures(); }},
        {S::PictureButton, "RENAME", [](frmMain& w) { w.RenamePicture(); }},
        {S::PictureButton, "MIRROR", [](frmMain& w) { w.RotateFlipPicture(0, 1); }},
        {S::PictureButton, "FLIP", [](frmMain& w) { w.RotateFlipPicture(0, 0); }},
        {S::PictureButton, "ROTATERIGHT", [](frmMain& w) { w.RotateFlipPicture(1, 1); }},
        {S::PictureButton, "ROTATELEFT", [](frmMain& w) { w.RotateFlipPicture(1, 0); }},
        {S::PictureButton, "UNDO", [](frmMain& w) { w.ShowPictureAgain(); }},
        {S::PictureButton, "SAVE", [](frmMain& w) { w.SavePictureAs(); }},
        {S::PictureButton, "BALANCE", [](frmMain& w) { w.ShowBalance(); }},
        {S::PictureButton, "FULLSCREEN", [](frmMain& w) { w.ShowFullScreen(); }},
        {S::PictureButton, "PICFIRST", [](frmMain& w) { w.GotoPic(1); }},
        {S::PictureButton, "PICPREV", [](frmMain& w) { w.GotoPic(2); }},
        {S::PictureButton, "PICNEXT", [](frmMain& w) { w.GotoPic(3); }},
        {S::PictureButton, "PICLAST", [](frmMain& w) { w.GotoPic(4); }},
        // The picture list's context menu, by entry name.
        {S::ContextMenu, "mnuContext_Edit", [](frmMain& w) { w.EditPictures(); }},
        {S::ContextMenu, "mnuContext_Delete", [](frmMain& w) { w.DeletePictures(); }},
        {S::ContextMenu, "mnuContext_Rename", [](frmMain& w) { w.RenamePicture(); }},
        {S::ContextMenu, "mnuContext_Copy", [](frmMain& w) { w.CopyMovePictures(false); }},
        {S::ContextMenu, "mnuContext_Move", [](frmMain& w) { w.CopyMovePictures(true); }},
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

void frmMain::tbrPic_ButtonClick(const QString& key) {
    RunCommand(CommandSource::PictureButton, key);
}

void frmMain::mnuContext_Click(const QString& entryName) {
    RunCommand(CommandSource::ContextMenu, entryName);
}

void frmMain::OpenRecentGallery(const QString& name) {
    // The page's unsaved fields are dropped, as with every open.
    Browse(name);
    gallery::SaveLastGalleries(txtGalleryTitle->text(), QString());
    BuildSubMenuLastGalleries();
    ShowBuild();
    txtGalleryTitle->setFocus();
    modTools::SelectActiveText();
    tabMain->setCurrentIndex(0);
}

void frmMain::ViewGallery() {
    const QString folder = txtGalleryFolder->text();
    const bool asp = !txtASPFunctionFile->text().isEmpty();
    const QString indexPage = buildrun::firstPagePath(folder, true, asp);
    const QString photoPage = buildrun::firstPagePath(folder, false, asp);
    if (!QFileInfo::exists(indexPage) && !QFileInfo::exists(photoPage))
        platform::dialogs().messageBox(modTools::GetLangText(816) + QStringLiteral("\r\n") +
                                           modTools::GetLangText(817),
                                       platform::MsgIcon::Warning, platform::MsgButtons::Ok);
    // A page that is not there is handed over all the same; the shell's failure is not reported.
    modTools::ShellOpen(cboIndexStyle->currentIndex() != 0 ? indexPage : photoPage);
}

void frmMain::CloseCommand() {
    // A refused title leaves the page unsaved; closing now would lose it, so the window stays open
    // for the user to correct the title. A save that failed for any other reason told the user
    // nothing and cannot be mended here: the program ends as asked.
    if (!SaveGallery() && gallery::checkTitle(txtGalleryTitle->text(),
                                              OldGalleryName.isEmpty() ? gCurrentGallery : OldGalleryName) !=
                              gallery::TitleProblem::None)
        return;
    close();
}

void frmMain::ShowPictures() {
    tabMain->hide();
    picPictures->show();
    fraPicButtons->show();
    if (QAction* readPic = tbrMainMenuEntry(QStringLiteral("ReadPic")))
        readPic->setEnabled(true);
    if (filPictureList->count() > 0)
        filPictureList->setCurrentRow(0);
}

void frmMain::RereadPictures() {
    const int position = filPictureList->currentRow();
    refreshPictureList();
    if (position >= 0 && position < filPictureList->count())
        filPictureList->setCurrentRow(position);
    FillCboRows(gCurrentGallery);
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
    const QList<QAction*> pictureButtons = tbrPic->actions();
    for (QAction* button : pictureButtons) {
        const QString key = button->data().toString();
        connect(button, &QAction::triggered, this, [this, key] { tbrPic_ButtonClick(key); });
    }
    for (QAction* entry :
         {mnuContext_Edit, mnuContext_Delete, mnuContext_Rename, mnuContext_Copy, mnuContext_Move}) {
        const QString name = entry->objectName();
        connect(entry, &QAction::triggered, this, [this, name] { mnuContext_Click(name); });
    }
}

// The windows and picture commands behind these keys come with their own parts of the program;
// until then each command is here, named, and does nothing.
void frmMain::ShowOpenGallery() {}
void frmMain::ShowFTP() {}
void frmMain::ShowPreferences() {}
void frmMain::ShowAbout() {}
void frmMain::ShowHelp() {}
void frmMain::ShowImportSettings() {}
void frmMain::EditPictures() {}
void frmMain::DeletePictures() {}
void frmMain::RenamePicture() {}
void frmMain::RotateFlipPicture(int, int) {}
void frmMain::ShowPictureAgain() {}
void frmMain::SavePictureAs() {}
void frmMain::ShowBalance() {}
void frmMain::ShowFullScreen() {}
void frmMain::GotoPic(int) {}
void frmMain::CopyMovePictures(bool) {}
