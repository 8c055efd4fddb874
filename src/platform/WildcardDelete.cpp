#include "platform/WildcardDelete.h"

#include "platform/FolderEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // The folder's names as the system lists them; only an entry whose name matches and is not kept
    // is looked at. Every name is listed before any goes.
    FolderEntries entries(folder);
    if (!entries.isOpen()) {
        result.ok = false;
        return result;
    }
    std::vector<QByteArray> doomed;
    while (const char* raw = entries.next()) {
        const QString name = QFile::decodeName(raw);
        // A name that is not valid UTF-8 has no text of its own: no listing shows it, so no pattern
        // reaches it.
        if (std::any_of(raw, raw + std::strlen(raw),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
            QFile::encodeName(name) != raw)
            continue;
        if (!matchesWildcard(name, pattern) || kept.contains(name))
            continue;
        // A folder, or a link to one, stays (the link is followed); so do pipes, sockets and devices.
        struct stat target {};
        if (fstatat(entries.fd(), raw, &target, 0) == 0 && S_ISDIR(target.st_mode))
            continue;
        struct stat self {};
        if (fstatat(entries.fd(), raw, &self, AT_SYMLINK_NOFOLLOW) != 0 ||
            (!S_ISLNK(self.st_mode) && !S_ISREG(self.st_mode)))
            continue;
        doomed.emplace_back(raw);
    }
    // The entry itself goes; a link's target is never touched.
    for (const QByteArray& raw : doomed) {
        if (unlinkat(entries.fd(), raw.constData(), 0) == 0)
            ++result.deleted;
        else
            result.ok = false;
    }
    return result;
}

} // namespace platform
