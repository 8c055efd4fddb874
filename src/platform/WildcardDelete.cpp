#include "platform/WildcardDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace platform {

namespace {

bool sameChar(QChar a, QChar b) {
    return a == b || a.toCaseFolded() == b.toCaseFolded();
}

// Greedy match with one backtrack point: the last "*" seen. Linear in practice and never exponential,
// whatever the pattern.
bool globMatch(const QString& name, const QString& pattern) {
    qsizetype n = 0, p = 0;
    qsizetype starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || sameChar(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

bool matchesWildcard(const QString& name, const QString& pattern) {
    if (globMatch(name, pattern)) {
        return true;
    }
    return pattern.endsWith(QLatin1String(".*")) && globMatch(name, pattern.chopped(2));
}

DeleteResult deleteMatchingFiles(const QString& folder, const QString& pattern) {
    return deleteMatchingFiles(folder, pattern, QStringList());
}

DeleteResult deleteMatchingFiles(const QString& folder, const QString& pattern, const QStringList& keep) {
    DeleteResult result;
    const QFileInfo folderInfo(folder);
    if (folder.isEmpty() || !folderInfo.isDir()) {
        result.ok = false;
        return result;
    }
    // A set: a build keeps thousands of names.
    const QSet<QString> kept(keep.begin(), keep.end());
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (!matchesWildcard(entry.fileName(), pattern) || kept.contains(entry.fileName())) {
            continue;
        }
        // isDir() follows a link: a link to a folder counts as a folder and stays.
        if (entry.isDir()) {
            continue;
        }
        if (!entry.isSymLink() && !entry.isFile()) {
            continue; // pipes, sockets, devices
        }
        // QFile::remove unlinks the entry itself; a link's target is never touched.
        if (QFile::remove(entry.absoluteFilePath())) {
            ++result.deleted;
        } else {
            result.ok = false;
        }
    }
    return result;
}

} // namespace platform
