#pragma once
// The build run: turns the open gallery into its built gallery folder. The main window takes a
// snapshot of its controls right after storing the gallery and hands it here; everything the run
// needs from the window goes through BuildHost, so the run can be driven without any window.
#include "gallery/GalleryPage.h"

#include <QString>
#include <QStringList>

namespace generator {

// The task boxes of the build tab.
struct BuildTasks {
    bool doThumbs = false;
    bool doPhotos = false;
    bool doPages = false;
    bool doIndex = false;
    bool doCSS = false;
    bool onlyNew = false;
    bool doDiaShow = false;
    int picCreateOption = 0; // 0 resize, 1 copy unchanged
};

// Everything the run reads from the window, as it stood when the build button was clicked: the
// gallery page's fields as the save stored them, the tasks and the picture list.
struct BuildSnapshot {
    gallery::GalleryPage page;
    BuildTasks tasks;
    QString pictureFolder; // the picture list's folder
    QStringList pictures;  // the picture list's entries, in list order

    // The page's numbers as the run uses them: each field's leading number, rounded.
    int pixPerRow() const;
    int rows() const;
    int resX() const;
    int resY() const;
    int intervalDiashow() const;
};

// How a build ended.
enum class BuildEnd {
    NoTask,           // nothing ticked: the note was shown, nothing changed
    FolderRefused,    // the picture folder is one the build empties: the note was shown, nothing changed
    Finished,         // task boxes cleared, question asked when pages were written
    Cancelled,        // the cancel request was seen
    PhotoPagesFailed, // a photo page could not be created
    Error,            // the error box was shown
};

// What the run needs from the main window.
class BuildHost {
public:
    virtual ~BuildHost() = default;
    // Freezes the window (tool bar and build frames disabled, size held, busy pointer) or frees it.
    virtual void setRunning(bool running) = 0;
    virtual void startProgress() = 0;
    // Draws the progress and its caption, then yields to the event loop once.
    virtual void updateProgress(int percent, const QString& caption) = 0;
    virtual void hideProgress() = 0;
    virtual void setStatusText(const QString& text) = 0;
    // Yields to the event loop once.
    virtual void yield() = 0;
    // Unticks the task boxes and the presets after a finished build.
    virtual void clearBuildTasks() = 0;
    // Fills the gallery's images folder and sets the background picture's address for the pages.
    // False when a file could not be written; error says which and why.
    virtual bool copyGalleryImages(const QString& galleryFolder, QString* error) = 0;
};

// The page writers, in the order the run calls them. Results as the writers give them: 0,
// core::kCancelled when cancelled, core::kErrPathNotFound when a photo page cannot be created, any
// other number for an error.
class PageWriters {
public:
    virtual ~PageWriters() = default;
    virtual int indexPages(const BuildSnapshot& s) = 0;
    virtual int diaShow(const BuildSnapshot& s) = 0;
    virtual int statsPage(const BuildSnapshot& s) = 0;
    // The photo page writer shows the progress strip again and yields per page through the host.
    virtual int photoPages(const BuildSnapshot& s, BuildHost& host) = 0;
    virtual int styleSheet(const BuildSnapshot& s) = 0;
    // The error text of the last result that was neither 0 nor core::kCancelled.
    virtual QString lastErrorText() const = 0;
};

// The writers that really write the pages.
PageWriters& galleryPageWriters();

// Runs every ticked task from the "no task" check on. The caller has checked the folders and stored
// the gallery before taking the snapshot. lookahead is how many worker threads decode and scale
// pictures ahead of the one in hand (0: one picture at a time on this thread; -1: one per core);
// files are still written in list order and nothing after a cancelled picture is written.
BuildEnd runBuild(const BuildSnapshot& snapshot, BuildHost& host, PageWriters& writers, int lookahead = -1);

// The page a finished build offers to open: the first index page, or photo page number 1.
QString firstPagePath(const QString& galleryFolder, bool hasIndexPages, bool aspFunctionFileSet);

} // namespace generator
