#pragma once
// Renaming several pictures at once: the new names from a numbered template or from a running
// number put in front of the old name, and the renaming itself with each picture's caption moving
// along. The rename dialog shows the rows and calls these.
#include <QList>
#include <QString>

#include <functional>

namespace picture {

// One picture of the batch.
struct RenameRow {
    QString shown;   // the list's name in lower case: what the row shows
    QString onDisk;  // the file's name as the folder spells it: what gets renamed, with its caption
    QString newName; // the preview; empty until a preview reached the row
};

// The boxes of one mode. Start and step are the boxes' texts as typed.
struct TemplateMasks {
    QString templ; // "#" marks the number
    QString start;
    QString step;
};
struct NumberMasks {
    QString mask; // the number with its separator, "#" marking the number
    QString start;
    QString step;
    bool cutAtEnd = false; // which end of the old name loses characters
    QString cut;           // how many characters; its leading number counts
};

// Fill the rows' new names in order. A start or step that is no whole number, or more characters to
// cut than a name has, ends the preview at that row: the rows before show their new names, the
// others keep theirs.
void UpdateTemplateNames(QList<RenameRow>& rows, const TemplateMasks& masks);
void UpdateNumberNames(QList<RenameRow>& rows, const NumberMasks& masks);

// The settings kept per gallery, with their defaults when unset.
struct KeptMasks {
    QString renameMask; // LastRenameMask
    QString numberMask; // LastNumberMask
    QString startNr;    // LastRenameStartNr
    QString step;       // LastRenameStep
};
KeptMasks readKeptMasks(const QString& gallery);
// Stores the four in the settings file in one replacement. False when the file could not be
// replaced: it stays as it was, and error (when given) names the file and the system's reason.
bool storeKeptMasks(const QString& gallery, const KeptMasks& masks, QString* error = nullptr);

enum class RenameOutcome {
    Done,      // every row was renamed or skipped by the user
    Cancelled, // the user stopped at the question; rows before keep their new names
    Failed,    // a rename was refused; rows before keep their new names
};

// How a batch ended; for Failed, the error number and text to report.
struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Done;
    int errorNumber = 0;
    QString errorText;
};

// The user's answer when a row's new name exists in the folder already.
enum class ExistingName {
    Rename, // rename anyway (only the picture itself may hold the name)
    Skip,   // leave this row as it is and go on
    Cancel, // stop the batch here
};
// Asked with the row's new name.
using AskExistingName = std::function<ExistingName(const QString& newName)>;

// Renames the rows' files in folder, in order, each caption of textFile moving from the picture's
// name to its new name (no caption file: captions are left alone). Before any file is
// touched, a row without a usable new name (see usablePictureName) fails the batch and nothing
// happens. A new name that exists in the folder, letter case aside, is asked about first; an
// existing file other than the picture itself is never replaced: the rename is refused and the
// batch fails there.
RenameResult renamePictures(const QString& folder, const QList<RenameRow>& rows, const QString& textFile,
                            const AskExistingName& askExisting);

// A name a rename may give a picture: something before the extension, no separator (the picture
// never leaves its folder) and no "." in front (a hidden file drops out of the list and the gallery).
bool usablePictureName(const QString& name);

// A typed name as a picture's new name: its extension replaced by ".jpg". Empty when the typed name
// or the new one is no usable name.
QString jpegPictureName(const QString& typed);

} // namespace picture
