#pragma once
// The picture page of the main window: the picture list, the splitter, the file name header, the
// picture tool bar, the preview, the three information frames with the buttons that choose between
// them, and the hidden holder of the working picture. Everything inside the page is placed in twips.
// The page's commands are run by the main window's command table, which finds them by key.
#include <QString>
#include <QWidget>

#include <array>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class kivA3DButton;

class PicturePage : public QWidget {
    Q_OBJECT
public:
    explicit PicturePage(QWidget* parent);

    // The page layout (twips); every step that cannot be done is skipped.
    void picPictures_Resize();
    // The texts of the picture tool bar, the context menu and the frame buttons.
    void SwitchLanguage();

    // The folder the list shows: its JPEG files by name, letter case aside. An empty folder shows
    // nothing.
    QString pictureListPath() const { return m_pictureListPath; }
    void SetPictureListPath(const QString& folder);
    // Reads the folder again, keeping the list position where it still exists.
    void RereadPictures();
    // Shows the information buttons and selects the first picture.
    void showPage();
    QStringList pictureNames() const;

    // The splitter's left edge in twips inside the page.
    double splitterLeft() const { return m_splitterLeft; }
    // Back to the start: at 2000 twips with the list shown.
    void resetSplitter();

    // Picture tool bar buttons by key ("FULLSCREEN", ..., "SAVE").
    QAction* tbrPicButton(const QString& key) const;
    // The SAVE button's picture: "save" while the shown picture has an unsaved edit, else "save_grey".
    void showSaveImage(bool unsavedEdit);

    // The picture commands; their windows and picture routines come later, each does nothing yet.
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

    // Page state of the picture routines.
    bool SuppressListClick = false; // set while Ctrl+A selects every picture
    short ShownPictureIndex = 0;    // list position of the picture whose caption is shown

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
    // The picture list's context menu.
    QMenu* mnuContext = nullptr;
    QAction* mnuContext_Edit = nullptr;
    QAction* mnuContext_Delete = nullptr;
    QAction* mnuContext_Rename = nullptr;
    QAction* mnuContext_Copy = nullptr;
    QAction* mnuContext_Move = nullptr;

signals:
    // A picture tool bar button or a context menu entry, by key or entry name.
    void pictureButtonClicked(const QString& key);
    void contextEntryClicked(const QString& entryName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createList();
    void createPreview();
    void createInformationFrames();
    void createContextMenu();
    void refreshPictureList();

    void moveSplitter(double xTwips);
    void spltVertical_MouseDown(Qt::MouseButton button, double xTwips);
    void spltVertical_MouseMove(double xTwips);
    void spltVertical_MouseUp(double xTwips);
    void spltVertical_DblClick();
    void setSplitterDragColour(bool dragging);

    QString m_pictureListPath;
    bool m_splitterDragging = false;
    bool m_splitterToggled = false;
    double m_splitterLeft = 2000;
};
