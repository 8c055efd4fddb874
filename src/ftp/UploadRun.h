#pragma once
// The upload of a built gallery's checked files and the only-new comparison, over an open
// connection and without a window. The window hands in the entries with their check states and
// gets back how the run ended and what stays checked; progress, status texts and the stop request
// go through UploadHost, so both can be driven without any window.
#include "ftp/UploadList.h"
#include "ftp/UploadRecord.h"

#include <QList>
#include <QString>

class clsFTP;

namespace ftp {

// What the upload and the comparison need from the window.
class UploadHost {
public:
    virtual ~UploadHost() = default;
    // Draws the progress strip at percent with its caption, then yields to the event loop once.
    virtual void showProgress(int percent, const QString& caption) = 0;
    // Shows a text in the status bar; the empty text clears it.
    virtual void setStatusText(const QString& text) = 0;
    // The user asked to stop the run. It is read after each entry, and a failure that comes while
    // it is set counts as the stop (the request may have cut the call in hand short).
    virtual bool stopRequested() const = 0;
    // The only-new comparison starts (true) and ends (false) reading local files, a step that may
    // take long: the progress strip shows it meanwhile, and a stop may be asked for.
    virtual void readingFiles(bool) {}
};

// What became of one entry in a run.
enum class FileResult { NotSent, Sent, Refused };

// How a run ended.
enum class UploadEnd {
    Finished, // every checked entry was dealt with; only the refused ones stay checked
    Stopped,  // the stop request was seen; the check states are as they were
    Failed,   // a failure ended the run (text); the check states are as they were
};

struct UploadOutcome {
    UploadEnd end = UploadEnd::Finished;
    QString text;              // Failed: the failure's text (for a refusal, the server's reply)
    QString firstRefusal;      // the server's reply to the first file it refused; empty: none
    QList<FileResult> results; // per entry, in list order
    QList<bool> checked;       // the check states after the run, per entry
    QString recordFailure;     // why the record of what was sent could not be written; empty: it was

    int refused() const { return static_cast<int>(results.count(FileResult::Refused)); }
};

// Sends every checked entry (checked[i] belongs to entries[i]) into baseFolder on the server,
// creating the folders below it on the way. A base folder that cannot be entered ends the run
// before anything is written; below it a refusal by the server (of a folder or a file) is passed
// over, and any other failure ends the run. Each file the server took goes into the record (when
// given) as it was when it was sent; the record is written as the run goes and when it ends,
// however it ends.
UploadOutcome runUpload(clsFTP& ftp, const QString& galleryFolder, const QString& baseFolder,
                        const QList<UploadEntry>& entries, const QList<bool>& checked, UploadHost& host,
                        UploadRecord* record = nullptr);

struct CompareOutcome {
    bool folderEntered = true; // false: baseFolder itself cannot be entered (gone, or closed to us)
    QList<bool> checked;       // the check states after the comparison, per entry
    // The text of a failure of the connection (neither a refusal nor a stop) that kept a folder
    // from being entered: the comparison is incomplete. Empty: none.
    QString failure;
    // The stop request ended the comparison: checked holds what it found until then (every entry
    // not yet compared stays checked).
    bool stopped = false;
    QString recordFailure; // why the record's new times could not be written; empty: they were
};

// The only-new comparison: unchecks every checked entry of which a file of the same path below
// baseFolder and the same size is on the server, unless the local file changed since: since it was
// sent, by the record (its size or its bytes differ); without a record of it, when the server's copy
// is older than the local file by the server's own time to the second (a listing without such times
// tells nothing). The local files are read from galleryFolder (empty: sizes alone count). Folders
// whose names begin with "." or "_" are not walked, nor those that can hold no checked entry; a
// folder below baseFolder that cannot be entered is passed over, and so is a listing that fails (its
// text is the status when the walk ends). Each folder is entered and listed once, and the walk never
// asks the server where it is. serverName goes into the status texts.
//
// The local files whose bytes must be compared with the record's (same size, another time: a
// rebuild wrote them again) are read after the walk, in its order, with the progress strip
// (readingFiles) and the stop request read after every piece. Where the bytes are the same, the
// record takes the file's new time and is written when the comparison ends, however it ends, so
// the next comparison needs no byte of that file.
CompareOutcome compareRemoteFolder(clsFTP& ftp, const QString& serverName, const QString& baseFolder,
                                   const QList<UploadEntry>& entries, const QList<bool>& checked,
                                   UploadHost& host, const QString& galleryFolder = QString(),
                                   UploadRecord* record = nullptr);

} // namespace ftp
