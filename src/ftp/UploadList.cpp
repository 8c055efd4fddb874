/*
 * Turns the files found below a gallery folder into entries whose text is a path relative to that
 * folder. That relative path ties the rest together: it is joined to the gallery folder again for
 * reading, matched by its file name against a selection type, and split into the folders an upload
 * walks through. Remote paths are cut down to the same form, so both sides can be compared as
 * keys. Nothing is kept between calls.
 */
#include "ftp/UploadList.h"

#include "core/Numbers.h"
#include "core/modFile.h"
#include "platform/FileBuffer.h"

#include <QDir>

namespace ftp {

QList<UploadEntry> GalleryFiles(const QString& galleryFolder) {
    QList<modFile::FileEntry> found;
    long count = 0;
    modFile::FindFiles(galleryFolder, found, count, QString(), true, QStringLiteral("_vti_cnf"));
    // The closing "/" keeps a sibling such as "/g/trip2" from passing as part of "/g/trip".
    const QString root = QDir::cleanPath(QDir(galleryFolder).absolutePath()) + QLatin1Char('/');
    QList<UploadEntry> entries;
    entries.reserve(found.size());
    for (const modFile::FileEntry& file : found) {
        // A writer's temporary file is no part of the gallery, even when a crash left it behind.
        if (platform::isPendingFileName(file.Name))
            continue;
        const QString full = QDir::cleanPath(QDir(file.Path).absoluteFilePath(file.Name));
        UploadEntry entry;
        entry.Text = full.startsWith(root) ? full.mid(root.size()) : file.Name;
        entry.Key = entry.Text;
        entry.Size = static_cast<qint64>(file.Size);
        entries.append(entry);
    }
    return entries;
}

QString LocalPath(const QString& galleryFolder, const UploadEntry& entry) {
    return QDir(galleryFolder).filePath(entry.Text);
}

SelectionType SelectionOfType(int index, const QString& thumbPrefix, const QString& fileMask) {
    const QString htm = QStringLiteral("htm");
    const QString jpg = QStringLiteral("jpg");
    switch (index) {
    case 1:
        return {QStringLiteral("index"), htm};
    case 2:
        return {QStringLiteral("page"), htm};
    case 3:
        return {thumbPrefix, jpg};
    case 4: {
        // "img#" gives "img"; a mask that begins with "#" gives an empty part, which every name
        // contains.
        const qsizetype hash = fileMask.indexOf(QLatin1Char('#'));
        return {hash >= 0 ? fileMask.left(hash) : modFile::StripFileExt(fileMask), jpg};
    }
    default:
        return {};
    }
}

bool SelectionMatches(const QString& entryText, const SelectionType& type) {
    return modFile::GetFileName(entryText).contains(type.NamePart) &&
           modFile::ExtensionMatches(modFile::GetFileExt(entryText), type.Extension);
}

QString RemoteKey(const QString& folder, const QString& name, const QString& baseFolder) {
    const QString path = folder + QLatin1Char('/') + name;
    const QString front = baseFolder + QLatin1Char('/');
    // With base "/www/site", "/www/site/img" and "a.jpg" give "img/a.jpg"; a path outside the base
    // stays whole.
    return path.startsWith(front) ? path.mid(front.size()) : path;
}

QStringList FolderLevels(const QString& baseFolder, const QString& entryText) {
    QStringList folders = entryText.trimmed().split(QLatin1Char('/'));
    // split() yields at least one part, so there is always a file name to remove.
    folders.removeLast();
    if (folders.isEmpty())
        return {};
    // "/www/site" with "img/a.jpg" gives "site", "img".
    folders.prepend(baseFolder.mid(baseFolder.lastIndexOf(QLatin1Char('/')) + 1));
    return folders;
}

int PercentDone(int done, int total) {
    if (total <= 0)
        return 100;
    // 1 of 8 is 12.5 and gives 12; 3 of 8 is 37.5 and gives 38.
    return static_cast<int>(core::roundHalfEven(static_cast<double>(done) / total * 100.0));
}

} // namespace ftp
