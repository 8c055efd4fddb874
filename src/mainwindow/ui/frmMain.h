#pragma once
// The main window: the program's driver, open for the whole run. It is a frame around three page
// widgets: the gallery area (GalleryArea: the tabs with the gallery's settings, look and build), the
// picture page (PicturePage) and the progress strip of a build (ProgressStrip). Both pages share the
// place between the main tool bar and the status bar. The frame keeps what spans the pages: the tool
// bar, the status bar, the command table, the gallery commands, the build, the start and the close.
//
// frmMain.cpp holds the frame, its start, layout and close; frmMainCommands.cpp the command table
// and the commands behind it.
//
// Units: the window's own inner coordinates (tool bars, status bar, pages) are pixels; the window's
// position and size and everything inside the pages are twips.
#include "picture/BalanceValues.h"

#include <QIcon>
#include <QMainWindow>
#include <QString>

#include <functional>

namespace gallery {
struct GalleryPage;
}

class GalleryArea;
class PicturePage;
class ProgressStrip;
class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;

class frmMain : public QMainWindow, public picture::BalanceHost {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The program's icon (compiled in), the window's icon; the start-up gives it to every window.
    static QIcon programIcon();

    // The window's start, before it is first shown: version text, texts, splitter, stored position
    // and state, the slide-show intervals, the start gallery, the build button's animation, the
    // caption, then the first layout.
    void Form_Load();
    // The window layout on every change of size or state; does nothing before the start finished.
    void Form_Resize();
    // Applies every text of the window from the current language file.
    void SwitchLanguage();

    // Brings the gallery area to the front.
    void ShowBuild();
    // Brings the picture page to the front.
    void ShowPictures();
    // The folder check of the gallery area, with the tool-bar buttons that need the folders; true
    // when the gallery folder is an existing folder.
    bool CheckGalleryFolders();
    // The picture list's folder: the list shows its JPEG files; the status bar shows the folder and
    // the rows list is refilled.
    void SetPictureListPath(const QString& folder);
    void RereadPictures();

    // The open gallery (frmMainCommands.cpp). Opens a gallery (empty: [Main] LastGallery1); the
    // page's unsaved fields are dropped without a question.
    void Browse(const QString& strGallery);
    // Stores the page under its title. False when nothing was stored: a refused title (the user is
    // told why and the page stays unsaved) or a failed write.
    bool SaveGallery();
    // Creates, stores and shows a new gallery; fields that a new gallery does not reset keep what
    // the page showed.
    void NewGallery();
    // Asks, deletes the open gallery's section and opens the first gallery of the file (or a new one).
    void DeleteGallery();
    // The OPEN button's menu from the recent list; each entry keeps its gallery's name in the property
    // kRecentGalleryProperty, apart from the command keys of the other menus.
    void BuildSubMenuLastGalleries();
    static constexpr const char* kRecentGalleryProperty = "recentGallery";
    void OpenRecentGallery(const QString& name);
    // The balance dialog's preview and cancel, passed to the picture page.
    void DoPicBalance(int idx, int clrIdx, int nValue) override;
    void EndPicBalance() override;
    // Refills the rows list for a gallery and puts the picture count into the LIST button's caption.
    void FillCboRows(const QString& strGallery);

    // The build run; a click while a build is under way does nothing.
    void cmdBuildGallery_084_Click();
    bool buildRunning() const { return m_buildRunning; }
    // True while a build shows its progress strip: the window then keeps the size that
    // holdSizeForBuild took.
    bool progressVisible() const;
    // Takes the window's size as the one to keep while the progress strip shows.
    void holdSizeForBuild();

    // Commands, each found by where it was given and its key.
    enum class CommandSource { Button, MenuEntry, PictureButton, ContextMenu };
    // Runs the command; false when there is none of that key there.
    bool RunCommand(CommandSource source, const QString& key);
    void tbrMain_ButtonClick(const QString& key);
    // buttonKey names the button whose menu holds the entry: entries of the OPEN menu always open
    // their gallery.
    void tbrMain_ButtonMenuClick(const QString& buttonKey, QAction* entry);
    // VIEW: opens the built gallery's first page with the desktop's handler.
    void ViewGallery();
    // CLOSE: stores the gallery, then ends the program.
    void CloseCommand();
    // Commands that open their windows modally: open gallery, upload, program settings, about box,
    // help page, import of another gallery's settings.
    void ShowOpenGallery();
    void ShowFTP();
    void ShowPreferences();
    void ShowAbout();
    void ShowHelp();
    void ShowImportSettings();

    bool Loaded() const { return m_loaded; }
    // While blocked, the close box is refused: work that yields to the event loop must not have the
    // window go away under it.
    void setCloseBlocked(bool blocked) { m_closeBlocked = blocked; }
    bool closeBlocked() const { return m_closeBlocked; }

    // Main tool bar buttons and their menu entries by key ("OPEN", "BUILD", ..., "NewGal", ...).
    QAction* tbrMainButton(const QString& key) const;
    QMenu* tbrMainMenu(const QString& key) const;
    QAction* tbrMainMenuEntry(const QString& key) const;

    // Called for F1 released anywhere in the window; tests replace it to watch the calls.
    std::function<void()> contextHelp;

    // Window state of the gallery and build commands.
    QString OldGalleryName; // rename marker: the title the page was loaded under
    bool mImagesCopied = false;
    bool mGalleryCreated = false;

    // The frame.
    QToolBar* tbrMain = nullptr;
    QStatusBar* sbrMain = nullptr;
    QLabel* sbrMainPanel1 = nullptr; // status bar panel 1: picture path or picture folder
    QWidget* picVersion = nullptr;
    QLabel* lblVersion = nullptr;
    // The pages.
    GalleryArea* tabMain = nullptr;
    PicturePage* picPictures = nullptr;
    ProgressStrip* picProgress = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createToolBar();
    void createStatusBar();
    void connectPages();
    void connectCommands();
    void watchMouseMoves();
    void applyStoredPlacement();
    void openStartGallery();
    void tabMain_Click();
    void txtGalleryTitle_Change();
    // SaveGallery with the reason it stored nothing: a refused title (the user was told and the
    // page stays unsaved) or a failed write.
    enum class Saved { Stored, TitleRefused, WriteFailed };
    Saved storeGallery(const gallery::GalleryPage& page);
    // Shut-down: stores the window's place and ends the program.
    void Form_Unload();

    bool m_loaded = false;
    bool m_closeBlocked = false;
    bool m_buildRunning = false;
    // The window's size in twips when the build started, rounded to whole twips.
    long gBuildHeight = 0;
    long gBuildWidth = 0;
};
