#pragma once
// What the upload window works on, without its widgets: the files below a built gallery folder,
// which of them a selection type picks, where a remote file of the only-new comparison belongs in
// the list, and the remote folders a file's upload walks through.
#include <QList>
#include <QString>
#include <QStringList>

namespace ftp {

// One file below the gallery folder.
struct UploadEntry {
    QString Text; // the path below the gallery folder, folders joined by "/", no leading "/"
    QString Key;  // the same path as the server writes it; the only-new comparison finds entries by it
    qint64 Size = 0;
};

// Every file below galleryFolder, a folder's own files before its sub-folders, names containing
// "_vti_cnf" (and everything under such a folder) and the writers' temporary files left out.
QList<UploadEntry> GalleryFiles(const QString& galleryFolder);

// The local path of an entry.
QString LocalPath(const QString& galleryFolder, const UploadEntry& entry);

// A selection type of the window's drop-down list: files whose name contains NamePart (letter case
// counting; empty: every name) and whose extension is Extension (empty: every extension).
struct SelectionType {
    QString NamePart;
    QString Extension;
};

// Type 0 all files, 1 index pages, 2 photo pages, 3 thumbnails (by the thumbnail prefix), 4 pictures
// (by the file mask up to its "#"; a mask without one by its name without extension). Any other
// index picks like type 0.
SelectionType SelectionOfType(int index, const QString& thumbPrefix, const QString& fileMask);

bool SelectionMatches(const QString& entryText, const SelectionType& type);

// The key of a remote file named name in the remote folder folder, below the base folder.
QString RemoteKey(const QString& folder, const QString& name, const QString& baseFolder);

// The remote folders of an entry's upload: the last name of the base folder, then the folders of
// the entry's path. Empty for an entry directly in the gallery folder.
QStringList FolderLevels(const QString& baseFolder, const QString& entryText);

// The percentage of done in total as a whole number, halves to even; 100 when total is 0.
int PercentDone(int done, int total);

} // namespace ftp
