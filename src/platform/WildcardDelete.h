#pragma once
// Deleting the files of one folder by a wildcard pattern ("*.jpg", "index*.htm", "*.*"), matched
// without regard to letter case as the gallery folders were always matched. Only the folder's own
// plain files are touched: never a folder, never anything a symbolic link points to.
#include <QString>
#include <QStringList>

namespace platform {

// True when the file name matches the pattern without regard to letter case. "*" stands for any run
// of characters (none included), "?" for exactly one; every other character, "[" included, stands for
// itself. A pattern ending in ".*" also matches a name without that extension, so "*.*" matches every
// name. "*.jpg" matches "OLD.JPG" but never "x.jpeg".
bool matchesWildcard(const QString& name, const QString& pattern);

struct DeleteResult {
    bool ok = true;  // false when the folder could not be listed or a matching file stayed
    int deleted = 0; // files removed
};

// Removes every entry of the folder whose name matches the pattern and which is a plain file or a
// symbolic link to something other than a folder (the link goes, its target stays). Folders and
// links to folders stay, whatever their names; nothing below the folder is looked at. A folder
// without matching files is no failure.
DeleteResult deleteMatchingFiles(const QString& folder, const QString& pattern);
// The same, sparing the files named exactly as one of keep (the pages a build has just written).
DeleteResult deleteMatchingFiles(const QString& folder, const QString& pattern, const QStringList& keep);

} // namespace platform
