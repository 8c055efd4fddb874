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
    bool m_splitterDragging = false;
    bool m_splitterToggled = false;
    double m_splitterLeft = 2000;
    QList<QWidget*> m_tabFrames[3];
};
