#pragma once
// The picture page of the main window: the picture list, the splitter, the file name header, the
// picture tool bar, the preview, the three information frames with the buttons that choose between
// them, and the hidden holder of the working picture. Everything inside the page is placed in twips.
// The page's commands are run by the main window's command table, which finds them by key.
//
// The list is the gallery's pictures in their order; its current item is the shown picture. Every
// way of making an entry current (a click, a key, a selection from code) shows it through one
// routine, filPictureList_Click. The caption box remembers the caption file and the picture it was
// filled for, so a typed caption always goes where it was shown, whatever changed since.
//
// The preview of a newly current picture is decoded on the next turn of the event loop, and only
// when the picture is still the current one then: a held arrow key moves through the list as fast as
// its presses come, each picture passed gets its file information, status text and caption, and only
// the picture where the key stops is decoded. Whatever needs the picture itself (a command, the
// full-screen viewer) has the pending decode done first.
#include "gallery/PictureText.h"
#include "picture/BalanceValues.h"
#include "picture/clsPictureEx.h"
#include "picture/ui/LabelPictureBox.h"
#include "platform/FileBuffer.h"

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class frmEXIFList;
class frmFull;
class kivA3DButton;

class PicturePage : public QWidget {
    Q_OBJECT
public:
    // balanceHost: where the balance window sends its previews and its cancel. galleryFolder: the
    // gallery folder, where the folder dialog of copy and move starts.
    PicturePage(QWidget* parent, picture::BalanceHost& balanceHost, std::function<QString()> galleryFolder);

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
    // Shows the information buttons and shows the first picture; false when the list is empty.
    bool showPage();
    QStringList pictureNames() const;

    // Makes the entry current and shows it, once, also when it already was current. With
    // keepSelection the entry is added to the selection, else it becomes the only selected one.
    // Does nothing for a row outside the list.
    void selectEntry(int row, bool keepSelection);
    // Shows exactly one frame: 0 file information, 1 EXIF summary, 2 caption; other indexes do nothing.
    void cmdPicButton_Click(int index);
    // Stores the caption box's text when it differs from what was shown, under the picture and in
    // the caption file it was shown for (every line break becomes a blank, an empty text deletes
    // the key). Called when the box loses the focus, before another picture is shown or the list is
    // read again, and by the main window before the gallery changes and at shut-down.
    void commitCaption();
    // After the gallery's caption file was renamed: a caption shown from the old file goes to the new.
    void captionFileMoved(const QString& from, const QString& to);

    // The working picture, bound to picLoad: the whole shown picture, decoded now if the preview was
    // made without it.
    clsPictureEx& workingPicture() { return working(); }
    // The image the SAVE button shows, by name: "save_grey" without an unsaved edit, "save" after one.
    QString saveImage() const;
    void setSaveImage(const QString& imageName);

    // The splitter's left edge in twips inside the page.
    double splitterLeft() const { return m_splitterLeft; }
    // Back to the start: at 2000 twips with the list shown.
    void resetSplitter();

    // Picture tool bar buttons by key ("FULLSCREEN", ..., "SAVE").
    QAction* tbrPicButton(const QString& key) const;

    // The file commands (PictureCommands.cpp). Each works on the selected pictures in list order (or
    // on the shown one), reports a failure in one error box and stops there; what was done before
    // stays done. Copies, moves and deletes leave the captions as they are.
    //
    // Opens every selected picture with the desktop's program for it.
    void EditPictures();
    // Asks, deletes the selected pictures and reads the list again at the same position.
    void DeletePictures();
    // One selected picture: asks for its new name (always ".jpg"), renames it and moves its caption.
    // Two or more: the batch rename.
    void RenamePicture();
    // mode 0 flips (direction 1 left-right, 0 top-bottom), mode 1 turns a quarter (direction 1
    // clockwise, 0 counter-clockwise). Edits add up in the working picture until it is saved or
    // shown again.
    void RotateFlipPicture(int mode, int direction);
    // UNDO and Esc: the current picture again from its file, without its unsaved edits.
    void ShowPictureAgain();
    // Codes what the preview shows as a JPEG at the best quality into the picture folder under a
    // name the user gives (asked before an existing file is replaced), then reads the list again.
    void SavePictureAs();
    void ShowBalance();
    // The balance dialog's preview: type 0 brightness, 1 contrast, 2 gamma; channel 0 all, 1 red,
    // 2 green, 3 blue; amount 0 to 100 with 50 unchanged. Previews do not add up: each is drawn from
    // the working picture.
    void DoPicBalance(int idx, int clrIdx, int nValue);
    // The balance dialog's cancel: every unsaved edit is dropped.
    void EndPicBalance();
    void ShowFullScreen();
    // Moves the selection and shows the target: 1 first, 2 previous, 3 next, 4 last; previous stays
    // on the first picture and next on the last. Nothing without a current item.
    void GotoPic(int lngMD);
    // Copies (or moves) the selected pictures into a folder the user chooses; an existing file there
    // is replaced only after a Yes. A picture is never copied onto itself.
    void CopyMovePictures(bool move);

    // Page state of the picture routines.
    bool SuppressListClick = false; // set while Ctrl+A selects every picture
    short ShownPictureIndex = 0;    // list position of the picture whose caption is shown

    // The number of pictures the list shows.
    int pictureCount() const;
    // Makes the list's first entry current (which shows it) when the list is not empty.
    void showFirstPicture();

signals:
    // A picture tool bar button or a context menu entry, by key or entry name.
    void pictureButtonClicked(const QString& key);
    void contextEntryClicked(const QString& entryName);
    // The text for the status bar's first panel: the shown picture's path.
    void statusTextChanged(const QString& text);
    // The list was read again after a save, delete or move: the picture count may have changed.
    void picturesChanged();
    // The picture file was decoded for the preview (also when it could not be read): the preview
    // and the working picture are now that file's.
    void previewDecoded(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the list's current item: preview, file information, EXIF summary, header, caption; the
    // working picture starts again from the preview, so every unsaved edit is gone. A changed
    // caption is stored first. With no current item, the preview, the information, the header, the
    // caption box and the working picture are emptied. Does nothing while SuppressListClick is set.
    void filPictureList_Click();
    // Ctrl+A: selects every entry and shows the last one, once.
    void selectAllPictures();
    // With two or more pictures selected: the batch rename dialog (the caller reads the list again).
    // False, and nothing happens, with fewer selected.
    bool OpenBatchRename();
    // The EXIF list window of the shown picture, modeless; an open one is only brought forward.
    void cmdExifMore_243_Click();
    void createList();
    void createPreview();
    void createInformationFrames();
    void createContextMenu();
    void refreshPictureList();
    void connectList();
    bool filPictureList_KeyUp(int key, Qt::KeyboardModifiers shift);
    bool filPictureList_MouseEvent(QEvent* event);
    // The deferred part of showing a picture: the preview decoded, fitted into its box, and made the
    // working picture. Does nothing when no decode is pending, or when the picture it was asked for
    // is no longer the current one.
    void showPendingPreview();
    void showFileInformation(const QString& path);
    void showExifSummary(const QString& path);
    void clearShownPicture();
    // The memory of the picture dropped last, for the next picture to be decoded into.
    platform::Picture takeSpareBuffer();
    // The working picture, with the whole shown picture decoded first when only its preview was.
    clsPictureEx& working();
    void showCaption(const QString& pictureName);
    // Reads the folder again and shows the entry at position, or the last one when the list got
    // shorter; an empty list shows nothing.
    void refreshAt(int position);
    QStringList selectedPictureNames() const;
    QString folderPath(const QString& name) const;
    // Renames one picture and moves its caption; false (the user was told why, or answered No)
    // when nothing was renamed.
    bool renameOnePicture(const QString& oldName);
    // The preview takes what the working picture shows (a balance preview, else the picture); fit
    // places it in its box again (a turn changes its shape, the box changes its size).
    void showPreview(bool fit);

    void moveSplitter(double xTwips);
    void spltVertical_MouseDown(Qt::MouseButton button, double xTwips);
    void spltVertical_MouseMove(double xTwips);
    void spltVertical_MouseUp(double xTwips);
    void spltVertical_DblClick();
    void setSplitterDragColour(bool dragging);

    picture::BalanceHost& m_balanceHost;
    std::function<QString()> m_galleryFolder;
    QString m_pictureListPath;
    // The pictures of the list whose names differ only in letter case: their captions are kept apart.
    gallery::CaseTwins m_pictureTwins;
    QPointer<frmFull> m_fullScreen;
    QPointer<frmEXIFList> m_exifList;
    std::unique_ptr<picture::LabelPictureBox> m_loadBox;
    clsPictureEx m_workingPicture;
    // The shown photo's file while only its preview is decoded (a photo of twice the preview's
    // size or more, decoded at a reduced scale): working() makes the whole picture from it when a
    // command first needs it. Empty once the working picture holds the whole picture.
    platform::FileSnapshot m_wholeBytes;
    // The shown photo's metadata blocks, read with its picture: what a save of the edited picture
    // keeps of the photo (the file may have been replaced since).
    QByteArray m_shownMetadata;
    // The buffer of the working picture dropped when nothing was left to show, kept for the next
    // picture: a photo decoded into memory already in use is shown without the page faults of fresh
    // memory, which on a large photo take longer than the decode. At most one picture's memory.
    platform::Picture m_spareBuffer;
    // The same for the bytes of the photo dropped when nothing was left to show.
    platform::FileSnapshot m_spareBytes;
    // The picture whose preview is still to be decoded (its row and full path), and whether the step
    // that decodes it is queued. The path is empty when nothing is pending.
    int m_pendingRow = -1;
    QString m_pendingPath;
    bool m_previewQueued = false;
    // The caption box's origin: file and picture name, and the text as shown (or last stored).
    QString m_captionFile;
    QString m_captionName;
    QString m_captionShown;
    // The text whose write failed and was reported: each text is reported once, however often the
    // focus changes and the write is tried again.
    std::optional<QString> m_captionReported;
    bool m_listUpdating = false;
    bool m_selecting = false;
    bool m_splitterDragging = false;
    bool m_splitterToggled = false;
    // Makes the preview afresh at the box's size once a resize has settled; meanwhile the preview in
    // hand is stretched to its new place.
    QTimer m_previewRescale;
    QSize m_previewMadeFor; // the box's size at the last resize that placed the preview
    double m_splitterLeft = 2000;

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
};
