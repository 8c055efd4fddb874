#pragma once
// The main window: the program's driver, open for the whole run. Two pages share the place between
// the main tool bar and the status bar: the gallery page (tabMain: settings, look, build) and the
// picture page (picPictures: list, splitter, preview, picture information).
//
// Units: the window's own inner coordinates (tool bars, status bar, pages) are pixels; the window's
// position and size and everything inside the picture page and the tab pages are twips.
//
// The construction of the pages is spread over several files: frmMainGalleryPage.cpp (tabs 0 and 1),
// frmMainBuildTab.cpp (tab 2 and the progress strip), frmMainPicturePage.cpp (the picture page and
// its splitter), frmMainLayout.cpp (the layout on every size change) and frmMainTexts.cpp (texts).
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QScrollBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class kivA3DButton;
namespace gallery {
struct GalleryPage;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's start, before it is first shown: version text, texts, splitter, stored position
    // and state, the slide-show intervals, the start gallery, the build button's animation, the
    // caption, then the first layout.
    void Form_Load();

    // The window layout on every change of size or state; does nothing before the start finished.
    void Form_Resize();
    // The picture page layout (twips inside picPictures); every step that cannot be done is skipped.
    void picPictures_Resize();
    // Applies every text of the window from the current language file.
    void SwitchLanguage();

    // The build tab, the folder check and the progress strip (frmMainBuildTab.cpp, frmMainBuild.cpp).
    // Brings the gallery area to the front.
    void ShowBuild();
    // Colours the picture and gallery folder fields and shows what of the gallery area is usable;
    // true when the gallery folder is an existing folder.
    bool CheckGalleryFolders();
    // Unticks the seven task boxes; the presets stay as they are.
    void ClearBuildTasks();
    // Places and shows the progress strip and its cancel button over the status bar.
    void StartProgress();
    // Draws the progress and its caption, then yields to the event loop once.
    void UpdateProgress(int iPercent, const QString& sCaption);
    // Hides the progress strip and its cancel button.
    void HideProgress();
    // Fills the built gallery's images folder (galleryFolder ends with a separator).
    void CopyGalleryImages(const QString& galleryFolder);
    // Rules of the task boxes and presets; call them wherever a box changes, by click or by code.
    void chkDoThumbs_078_Click();
    void chkDoPhotos_079_Click();
    void chkDoPages_082_Click();
    void chkCheckAll_227_MouseUp();
    void chkCheckHTML_228_MouseUp();
    void chkCheckPictures_229_MouseUp();
    // The build run; a click while a build is under way does nothing.
    void cmdBuildGallery_084_Click();
    void cmdCancelCreation_909_Click();
    bool buildRunning() const { return m_buildRunning; }

    // The open gallery on the gallery page (frmMainGallery.cpp). Opens a gallery (empty: [Main]
    // LastGallery1); the page's unsaved fields are dropped without a question.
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
    void FillCboKategorie();
    // Refill the rows and pictures-per-row lists and select a gallery's stored value; the rows list
    // also puts the picture count into the LIST button's caption.
    void FillCboRows(const QString& strGallery);
    void FillCboPixPerRow(const QString& strGallery);
    // Rules of the page's boxes; run by a click and by every routine that sets the box.
    void chkASPGallery_071_Click();
    void chkShowIEScrollbar_Click();
    void cboIndexStyle_Click();
    // The title box's change rule: keeps the rename marker OldGalleryName.
    void txtGalleryTitle_Change();
    // The picture list's folder: the list shows its JPEG files; the status bar shows the folder and
    // the rows list is refilled.
    QString pictureListPath() const;
    void SetPictureListPath(const QString& folder);

    // Commands (frmMainCommands.cpp), each found by where it was given and its key.
    enum class CommandSource { Button, MenuEntry, PictureButton, ContextMenu };
    // Runs the command; false when there is none of that key there.
    bool RunCommand(CommandSource source, const QString& key);
    void tbrMain_ButtonClick(const QString& key);
    // buttonKey names the button whose menu holds the entry: entries of the OPEN menu always open
    // their gallery.
    void tbrMain_ButtonMenuClick(const QString& buttonKey, QAction* entry);
    void tbrPic_ButtonClick(const QString& key);
    void mnuContext_Click(const QString& entryName);
    void OpenRecentGallery(const QString& name);
    // VIEW: opens the built gallery's first page with the desktop's handler.
    void ViewGallery();
    // CLOSE: stores the gallery, then ends the program.
    void CloseCommand();
    void ShowPictures();
    void RereadPictures();
    // Commands whose windows or picture routines come later; each does nothing yet.
    void ShowOpenGallery();
    void ShowFTP();
    void ShowPreferences();
    void ShowAbout();
    void ShowHelp();
    void ShowImportSettings();
    void EditPictures();
    void DeletePictures();
    void RenamePicture();
    void RotateFlipPicture(int mode, int direction);
    void ShowPictureAgain();
    void SavePictureAs();
    void ShowBalance();
    void ShowFullScreen();
    void GotoPic(int lngMD);
    void CopyMovePictures(bool move);

    // True while a build shows its progress strip: the window then keeps the size stored in
    // gBuildWidth and gBuildHeight.
    bool progressVisible() const;
    bool Loaded() const { return m_loaded; }

    // The splitter's left edge in twips inside the picture page.
    double splitterLeft() const;

    // While blocked, the close box is refused: work that yields to the event loop must not have the
    // window go away under it.
    void setCloseBlocked(bool blocked) { m_closeBlocked = blocked; }
    bool closeBlocked() const { return m_closeBlocked; }

    // Main tool bar buttons and their menu entries by key ("OPEN", "BUILD", ..., "NewGal", ...).
    QAction* tbrMainButton(const QString& key) const;
    QMenu* tbrMainMenu(const QString& key) const;
    QAction* tbrMainMenuEntry(const QString& key) const;
    // Picture tool bar buttons by key ("FULLSCREEN", ..., "SAVE").
    QAction* tbrPicButton(const QString& key) const;

    // Called for F1 released anywhere in the window; tests replace it to watch the calls.
    std::function<void()> contextHelp;

    // Window state shared by the gallery, picture and build routines of this window.
    QString OldGalleryName;         // rename marker: the title the page was loaded under
    bool SuppressListClick = false; // set while Ctrl+A selects every picture
    short ShownPictureIndex = 0;    // list position of the picture whose caption is shown
    bool mImagesCopied = false;
    bool mGalleryCreated = false;

    // Window-level frame.
    QToolBar* tbrMain = nullptr;
    QStatusBar* sbrMain = nullptr;
    QLabel* sbrMainPanel1 = nullptr; // status bar panel 1: picture path or picture folder
    QTabWidget* tabMain = nullptr;
    QWidget* picVersion = nullptr;
    QLabel* lblVersion = nullptr;
    QWidget* picProgress = nullptr;
    QWidget* picProgressSlide = nullptr;
    kivA3DButton* cmdCancelCreation_909 = nullptr;
    QList<QPixmap> imlDoAnim; // frames of the build button's animation
    QMenu* mnuContext = nullptr;
    QAction* mnuContext_Edit = nullptr;
    QAction* mnuContext_Delete = nullptr;
    QAction* mnuContext_Rename = nullptr;
    QAction* mnuContext_Copy = nullptr;
    QAction* mnuContext_Move = nullptr;

    // Gallery page, tab 0: the gallery's settings.
    QGroupBox* fraBuild_Config = nullptr;
    QLabel* lblTitel_061 = nullptr;
    QLineEdit* txtGalleryTitle = nullptr;
    QLabel* lblKategorie_185 = nullptr;
    QComboBox* cboKategorie = nullptr;
    QLabel* lblPicFolder_063 = nullptr;
    QLineEdit* txtPicFolder = nullptr;
    kivA3DButton* cmdViewPicFolder = nullptr;
    kivA3DButton* cmdPicFolder_904 = nullptr;
    QLabel* lblGalleryFolder_062 = nullptr;
    QLineEdit* txtGalleryFolder = nullptr;
    kivA3DButton* cmdViewGalleryFolder = nullptr;
    kivA3DButton* cmdGalleryFolder_904 = nullptr;
    QLabel* lblMask_064 = nullptr;
    QLineEdit* txtFileMask = nullptr;
    QLabel* lblWildcard_067 = nullptr;
    QLabel* lblThumbPrefix_065 = nullptr;
    QLineEdit* txtThumbPrefix = nullptr;
    QLabel* lblTargetFrame_066 = nullptr;
    QLineEdit* txtTargetFrame = nullptr;
    QLabel* lblBackImage_197 = nullptr;
    QLineEdit* txtBackImage = nullptr;
    kivA3DButton* cmdBackImageDelete = nullptr;
    kivA3DButton* cmdBackImage_904 = nullptr;
    QLabel* lblIndexStyle_103 = nullptr;
    QComboBox* cboIndexStyle = nullptr;
    QLabel* lblIndexRows_068 = nullptr;
    QComboBox* cboRows = nullptr;
    QLabel* lblPixPerRow_115 = nullptr;
    QComboBox* cboPixPerRow = nullptr;
    QLabel* lblPicResolution_119 = nullptr;
    QLineEdit* txtPicResolutionX = nullptr;
    QScrollBar* updPicResolutionX = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtPicResolutionY = nullptr;
    QScrollBar* updPicResolutionY = nullptr;
    QLabel* lblIntervalDiashow_101 = nullptr;
    QComboBox* cboIntervalDiashow = nullptr;
    QGroupBox* fraCheckControls = nullptr;
    QCheckBox* chkShowTitle_069 = nullptr;
    QCheckBox* chkCenter_187 = nullptr;
    QCheckBox* chkShowPicNrs_232 = nullptr;
    QCheckBox* chkShowPicBorder_233 = nullptr;
    QCheckBox* chkShowTopLine_236 = nullptr;
    QCheckBox* chkShowPicTextAbove_237 = nullptr;

    // Gallery page, tab 1: the look.
    QGroupBox* fraASP_070 = nullptr;
    QCheckBox* chkASPGallery_071 = nullptr;
    QLabel* lblASPFile_072 = nullptr;
    QLineEdit* txtASPFunctionFile = nullptr;
    kivA3DButton* cmdASPFunctionFile_904 = nullptr;
    QWidget* picButtonFrame = nullptr;
    kivA3DButton* cmdColorDef_073 = nullptr;
    kivA3DButton* cmdIconDef_074 = nullptr;
    kivA3DButton* cmdFontDef_186 = nullptr;
    kivA3DButton* cmdScrollbar_076 = nullptr;
    QCheckBox* chkShowIEScrollbar = nullptr;
    QLabel* lblShowIEScrollbar_075 = nullptr;

    // Gallery page, tab 2: the build.
    QGroupBox* fraBuild_Tasks = nullptr;
    QCheckBox* chkDoThumbs_078 = nullptr;
    QCheckBox* chkDoPhotos_079 = nullptr;
    QLabel* lblPicCreateOptions_096 = nullptr;
    QComboBox* cboPicCreateOptions = nullptr;
    QCheckBox* chkDoPages_082 = nullptr;
    QCheckBox* chkOnlyNew_080 = nullptr;
    QCheckBox* chkDoIndex_081 = nullptr;
    QCheckBox* chkDoDiaShow_100 = nullptr;
    QCheckBox* chkDoCSS_083 = nullptr;
    QCheckBox* chkCheckAll_227 = nullptr;
    QCheckBox* chkCheckHTML_228 = nullptr;
    QCheckBox* chkCheckPictures_229 = nullptr;
    kivA3DButton* cmdBuildGallery_084 = nullptr;

    // Picture page.
    QWidget* picPictures = nullptr;
    QListWidget* filPictureList = nullptr;
    QFrame* spltVertical = nullptr;
    QWidget* picHeader = nullptr;
    QLabel* lblHeader = nullptr;
    QToolBar* tbrPic = nullptr;
    QWidget* picShow = nullptr;
    QLabel* imgShow = nullptr;
    QLabel* picLoad = nullptr; // hidden: holds the working picture
    QGroupBox* fraPicInfo_091 = nullptr;
    QLabel* lblPath_242 = nullptr;
    QLabel* lblWidth_092 = nullptr;
    QLabel* lblHeight_093 = nullptr;
    QLabel* lblSize_113 = nullptr;
    QLabel* lblColorDepth_114 = nullptr;
    QLabel* lblInfo_Path = nullptr;
    QLabel* lblInfo_Width = nullptr;
    QLabel* lblInfo_Height = nullptr;
    QLabel* lblInfo_Size = nullptr;
    QLabel* lblInfo_ColorDepth = nullptr;
    QGroupBox* fraPicEXIF_241 = nullptr;
    QLabel* lblEXIF_244 = nullptr;
    QLabel* lblEXIF_245 = nullptr;
    QLabel* lblEXIF_246 = nullptr;
    QLabel* lblEXIF_247 = nullptr;
    QLabel* lblEXIF_248 = nullptr;
    QLabel* lblEXIFManufact = nullptr;
    QLabel* lblEXIFModel = nullptr;
    QLabel* lblEXIFResolution = nullptr;
    QLabel* lblEXIFDateGen = nullptr;
    QLabel* lblEXIFDateDigi = nullptr;
    QLabel* lblEXIFNotFound_249 = nullptr;
    kivA3DButton* cmdExifMore_243 = nullptr;
    QGroupBox* fraPicText_164 = nullptr;
    QPlainTextEdit* txtPicText = nullptr;
    QWidget* fraPicButtons = nullptr;
    std::array<kivA3DButton*, 3> cmdPicButton{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction, one file each.
    void createFrame();
    void createGalleryPage();
    void createSettingsTab();
    void createLookTab();
    void createBuildTab();
    void createProgressStrip();
    void createPicturePage();
    void createAnimationFrames();
    void watchMouseMoves();

    // Start steps that other parts of the window provide.
    void openStartGallery();
    void applyStoredPlacement();

    // Gallery page and commands.
    gallery::GalleryPage pageFromControls() const;
    void showPageFields(const gallery::GalleryPage& page);
    void refreshPictureList();
    void connectGalleryPage();
    void connectCommands();

    // Layout pieces.
    void layoutTab(int tab);
    void showFramesOfTab(int tab);
    void tabMain_Click();

    // Splitter.
    void moveSplitter(double xTwips);
    void spltVertical_MouseDown(Qt::MouseButton button, double xTwips);
    void spltVertical_MouseMove(double xTwips);
    void spltVertical_MouseUp(double xTwips);
    void spltVertical_DblClick();
    void setSplitterDragColour(bool dragging);

    // Shut-down: stores the window's place and ends the program.
    void Form_Unload();

    bool m_loaded = false;
    bool m_closeBlocked = false;
    QString m_pictureListPath;
    bool m_buildRunning = false;
    bool m_splitterDragging = false;
    bool m_splitterToggled = false;
    double m_splitterLeft = 2000;
    QList<QWidget*> m_tabFrames[3];
};
