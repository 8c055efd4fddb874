#include "core/modFile.h"

#include "core/modTools.h"
#include "platform/EventLoop.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace modFile {
namespace {

// Listings are in the order of names without regard to letter case; names that differ only in case
// are put in a fixed order so a listing never depends on the disk.
bool listingOrder(const QString& a, const QString& b) {
    const int blind = a.compare(b, Qt::CaseInsensitive);
    if (blind != 0)
        return blind < 0;
    return a < b;
}

bool extensionWanted(const QString& name, const QString& filter) {
    return filter.isEmpty() || filter.contains(GetFileExt(name), Qt::CaseSensitive);
}

} // namespace

void FindFiles(const QString& folder, QList<FileEntry>& entries, long& count, const QString& extensionFilter,
               bool recursive, const QString& excluded) {
    if (folder.isEmpty())
        return; // no folder named: nothing to list (never the root or the working folder)
    const QString base = platform::withTrailingSeparator(folder);
    const QString entryPath = base.trimmed();

    QStringList names = QDir(base).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    std::sort(names.begin(), names.end(), listingOrder);

    QStringList subFolders;
    for (const QString& name : std::as_const(names)) {
        if (!excluded.isEmpty() && name.contains(excluded, Qt::CaseSensitive)) {
            platform::yieldToEventLoop();
            continue;
        }
        const QFileInfo info(base + name);
        if (info.isDir()) {
            // A link to a folder may lead out of the tree or back into it: never followed.
            if (!info.isSymLink())
                subFolders.append(name);
        } else if (info.isFile() && extensionWanted(name, extensionFilter)) {
            FileEntry entry;
            entry.Path = entryPath;
            entry.Name = name;
            entry.Modified = info.lastModified();
            entry.Size = static_cast<double>(info.size());
            entries.append(entry);
            ++count;
        }
        platform::yieldToEventLoop();
    }

    if (!recursive)
        return;
    for (const QString& sub : std::as_const(subFolders)) {
        FindFiles(base + sub + u'/', entries, count, extensionFilter, recursive, excluded);
        platform::yieldToEventLoop();
    }
}

QVariant GetFileLength(const QString& path, bool asText) {
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    const qint64 size = info.isFile() ? info.size() : 0;
    if (!asText)
        return size;
    // The byte count with the reader's digit grouping; 0 is written as "0", not left empty.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return QString(modTools::FormatByteSize(size) + QStringLiteral(" (") + locale.toString(size) +
                   QStringLiteral(" Bytes)"));
}

QString GetFilePath(const QString& path) {
    const qsizetype pos = path.lastIndexOf(u'/');
    return pos < 0 ? QString() : path.left(pos + 1);
}

QString GetFileName(const QString& path) {
    const qsizetype pos = path.lastIndexOf(u'/');
    return pos < 0 ? path : path.mid(pos + 1);
}

QString GetFileExt(const QString& name) {
    const qsizetype pos = name.lastIndexOf(u'.');
    return pos < 0 ? name : name.mid(pos + 1);
}

QString StripFileExt(const QString& name) {
    const qsizetype pos = name.lastIndexOf(u'.');
    return pos < 0 ? name : name.left(pos);
}

bool ExtensionMatches(const QString& extension, const QString& wanted) {
    return wanted.isEmpty() || extension == wanted;
}

} // namespace modFile
