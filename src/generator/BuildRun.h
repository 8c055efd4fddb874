#pragma once
// The build run: turns the open gallery into its built gallery folder. The main window takes a
// snapshot of its controls right after storing the gallery and hands it here; everything the run
// needs from the window goes through BuildHost, so the run can be driven without any window.
#include "gallery/GalleryPage.h"
#include "generator/PageValues.h"

#include <QString>
#include <QStringList>

namespace generator {

class BuildRecord;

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
    NoTask,           // nothing ticked: nothing changed
    FolderRefused,    // the picture folder is one the build empties: nothing changed
    Finished,         // task boxes cleared
    Cancelled,        // the cancel request was seen
    PhotoPagesFailed, // a photo page could not be created
    Error,            // a writer or a copy failed: errorNumber and errorText say which and why
};

// What a build did, for the window to tell the user.
struct BuildOutcome {
    BuildEnd end = BuildEnd::Finished;
    int errorNumber = 0;
    QString errorText;
    QString refusedFolder; // FolderRefused: "pictures" or "thumbs", the gallery's folder it is
    // Pictures of which a step made nothing, in list order, then those left out of the list because
    // their names are not valid UTF-8 (with a word saying so).
    QStringList failedPictures;
    bool pagesWritten = false; // index or photo pages were written
    // The window was frozen and the progress strip shown: closeBuild frees it.
    bool ran() const { return end != BuildEnd::NoTask && end != BuildEnd::FolderRefused; }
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
    // The cancel request: true once the user has asked the build to stop. Polled after each picture
    // and by the index and photo page writers after each page.
    virtual bool cancelRequested() = 0;
    // Unticks the task boxes and the presets after a finished build.
    virtual void clearBuildTasks() = 0;
    // Fills the gallery's images folder and sets backImageUrl to the background picture's address for
    // the pages. False when a file could not be written; error says which and why.
    virtual bool copyGalleryImages(const QString& galleryFolder, QString* backImageUrl, QString* error) = 0;
};

// The page writers, in the order the run calls them, each with the build's page values. Results as
// the writers give them: 0, core::kCancelled when cancelled, core::kErrPathNotFound when a photo
// page cannot be created, any other number for an error.
class PageWriters {
public:
    virtual ~PageWriters() = default;
    // The index page writers poll the cancel request through the host, without yielding.
    virtual int indexPages(const BuildSnapshot& s, const modHTML::PageValues& v, BuildHost& host) = 0;
    virtual int diaShow(const BuildSnapshot& s, const modHTML::PageValues& v) = 0;
    virtual int statsPage(const BuildSnapshot& s, const modHTML::PageValues& v) = 0;
    // The photo page writer shows the progress strip again and yields per page through the host. It
    // notes in the record what each page it makes was made from, and with only new photos passes over
    // the pages the record vouches for.
    virtual int photoPages(const BuildSnapshot& s, const modHTML::PageValues& v, BuildHost& host,
                           BuildRecord& record) = 0;
    virtual int styleSheet(const BuildSnapshot& s, const modHTML::PageValues& v) = 0;
    // The error text of the last result that was neither 0 nor core::kCancelled.
    virtual QString lastErrorText() const = 0;
};

// The writers that really write the pages.
PageWriters& galleryPageWriters();

// Runs every ticked task from the "no task" check on. The caller has checked the folders and stored
// the gallery before taking the snapshot. lookahead is how many worker threads decode and scale
// pictures ahead of the one in hand (0: one picture at a time on this thread; -1: one per core);
// files are still written in list order and nothing after a cancelled picture is written.
// A build that ran leaves the window frozen with its progress strip, so that the window can tell the
// user how it ended first; closeBuild then frees it.
BuildOutcome runBuild(const BuildSnapshot& snapshot, BuildHost& host, PageWriters& writers,
                      int lookahead = -1);

// The closing steps of a build that ran: status text cleared, progress strip hidden, window freed.
void closeBuild(BuildHost& host);

// The page a finished build offers to open: the first index page, or photo page number 1.
QString firstPagePath(const QString& galleryFolder, bool hasIndexPages, bool aspFunctionFileSet);

} // namespace generator
