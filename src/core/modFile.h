#pragma once
// Listing a folder tree into file records, and the path and size routines that the build, the
// picture page, the rename dialog and the upload window share.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace modFile {

// One found file.
struct FileEntry {
    QString Path;       // the folder that holds the file, ending with the separator
    QString Name;       // the file name without folder
    QString Reserved;   // kept for the record's layout; nothing sets or reads it
    QDateTime Modified; // last change, local time; invalid when it could not be read
    double Size = 0;    // bytes
};

// Appends one entry per matching file of folder (and, when recursive, of its sub-folders) to
// entries and raises count by one for each, so one list can collect several folders.
// A file matches when extensionFilter is empty or its extension (the text after its last ".", the
// whole name when it has none) occurs anywhere in extensionFilter, letter case counting: with "lng"
// "a.lng" and "a.ng" match, "a.LNG" does not. Every name containing excluded (letter case counting)
// is skipped, a folder so named with everything under it; a null or empty excluded skips nothing.
// Each folder lists its own files first, by name without regard to case, then its sub-folders in
// the same order. Symbolic links to folders are not followed. Failures skip the entry.
void FindFiles(const QString& folder, QList<FileEntry>& entries, long& count, const QString& extensionFilter,
               bool recursive, const QString& excluded = QString());

// asText: the size as "532 bytes (532 Bytes)" (short size, then the byte count with digit grouping);
// otherwise the size as a qint64. A missing file counts as 0 bytes; a folder gives an invalid value.
QVariant GetFileLength(const QString& path, bool asText);

// The text up to and including the last separator; empty when there is none.
QString GetFilePath(const QString& path);
// The text after the last separator; the whole text when there is none.
QString GetFileName(const QString& path);
// The text after the last "." anywhere in the text; the whole text when there is none.
QString GetFileExt(const QString& name);
// The text before the last "."; the whole text when there is none.
QString StripFileExt(const QString& name);
// True when wanted is empty or equal to extension, letter case counting ("JPG" is not "jpg").
bool ExtensionMatches(const QString& extension, const QString& wanted);

} // namespace modFile
