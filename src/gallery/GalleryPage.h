#pragma once
// The gallery page's field values and their section keys, without any widget: the main window
// copies its controls into a GalleryPage and back; reading and writing the section happens here.
#include <QString>
#include <QStringList>

namespace gallery {

// Every field of the gallery page. Check boxes hold 0 or 1; lists hold the chosen entry's text
// (empty: no entry chosen); the index style holds the list position (-1: none chosen).
struct GalleryPage {
    QString galleryTitle;    // txtGalleryTitle: the section name
    QString galleryFolder;   // txtGalleryFolder, key GalleryFolder
    QString picFolder;       // txtPicFolder, key PicFolder
    QString fileMask;        // txtFileMask, key FileMask
    QString thumbPrefix;     // txtThumbPrefix, key ThumbPrefix
    QString indexRows;       // cboRows, key IndexRows
    QString targetFrame;     // txtTargetFrame, key TargetFrame
    int aspGallery = 0;      // chkASPGallery_071, key ASPGallery (written, never read back)
    QString aspFunctionFile; // txtASPFunctionFile, key ASPFunctionFile
    int showTitle = 1;       // chkShowTitle_069, key ShowTitle
    int showIEScrollbar = 0; // chkShowIEScrollbar, key ShowIEScrollbar
    QString intervalDiashow; // cboIntervalDiashow, key IntervalDiashow
    int indexStyle = 1;      // cboIndexStyle, key IndexStyle
    QString resolutionX;     // txtPicResolutionX, key ResolutionX
    QString resolutionY;     // txtPicResolutionY, key ResolutionY
    QString pixPerRow;       // cboPixPerRow, key PixPerRow
    QString category;        // cboKategorie, key Category
    int center = 0;          // chkCenter_187, key Center
    QString backImage;       // txtBackImage, key BackImage
    int picNrs = 1;          // chkShowPicNrs_232, key PicNrs
    int picBorder = 1;       // chkShowPicBorder_233, key PicBorder
    int topLine = 1;         // chkShowTopLine_236, key TopLine
    int picTextAbove = 0;    // chkShowPicTextAbove_237, key PicTextAbove

    bool operator==(const GalleryPage&) const = default;
};

// The page keys in the order a save writes them.
QStringList pageKeys();

// The entries of the fixed lists.
QStringList rowsEntries();      // cboRows: "1".."20"
QStringList pixPerRowEntries(); // cboPixPerRow: "2".."8"
QStringList intervalEntries();  // cboIntervalDiashow: "3".."10"

// The entry that the rows list selects for a stored IndexRows value: missing gives "5", a value
// that is no number or outside 1..20 gives "20".
QString rowsEntryFor(const QString& stored);
// The same for PixPerRow: missing gives "8", anything not in the list gives "8".
QString pixPerRowEntryFor(const QString& stored);
// FillCboRows / FillCboPixPerRow: the entry to select for a gallery's stored value.
QString rowsEntryOf(const QString& galleryName);
QString pixPerRowEntryOf(const QString& galleryName);

// The LIST button's caption: language text 52, " (", the number of pictures, ")".
QString listButtonCaption(int pictureCount);

// Click rule of the ASP box. Ticked: the path box and its chooser are enabled, and when the program
// folder holds the ASP functions file its full path replaces the box's text. Unticked: both are
// disabled and the path is emptied.
struct AspBoxState {
    bool pathEnabled;
    QString path;
};
AspBoxState aspBoxRule(bool ticked, const QString& currentPath);

// Click rule of the scrollbar box: the scrollbar colour button is enabled exactly when ticked.
inline bool scrollbarButtonEnabled(int showIEScrollbar) {
    return showIEScrollbar == 1;
}

// Click rule of the index style list: without index pages (position 0) the rows list, the
// pictures-per-row list and the index-pages task are disabled; any other position enables them.
inline bool indexListsEnabled(int indexStyle) {
    return indexStyle != 0;
}

// Reads a gallery section into a page, starting from the page as it is now: a stored value that its
// field would not take (a box other than 0 or 1, an index style outside 0..3, an interval that is
// not in its list) leaves that field as it was. Missing keys give their defaults. The title is the
// gallery's name; the ASP box is derived from the stored path and its click rule applied; rows and
// pictures per row as FillCboRows and FillCboPixPerRow select them. Nothing is written.
GalleryPage readGalleryPage(const QString& galleryName, const GalleryPage& current);

// The fields that an import takes from another gallery (everything but the title, the folders, the
// category and the ASP settings), read from a section into page as an open reads them. Only the
// defaults of the title line and the index style differ between an open and an import.
struct TakenFieldDefaults {
    int showTitle;
    int indexStyle;
};
void readTakenFields(const QString& section, GalleryPage& page, const GalleryPage& current,
                     TakenFieldDefaults defaults);

// The ASP box and path for a stored functions file: ticked only while that file exists, then the
// box's click rule.
void setAspFromStored(GalleryPage& page, const QString& storedPath);

// Writes the page keys into a section, in their order, each as its field holds it; an empty text
// deletes its key, an index style without a choice is written as "-1". False at the first write that
// fails (the keys before it stay written).
bool writePageKeys(const QString& section, const GalleryPage& page);

// The gallery display name: its category (".." when it has none), ".", the name.
QString galleryDisplayName(const QString& galleryName);

// The main window's caption for the open gallery.
QString windowCaption(const QString& displayName);

// Whether the picture folder text names an existing folder that the picture list can show.
bool usablePictureFolder(const QString& picFolder);

} // namespace gallery
