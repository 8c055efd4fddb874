/*
 * Lists a folder's regular files whose names change when decoded as UTF-8 and encoded again,
 * sorted without regard to case; a folder that cannot be opened gives an empty list.
 */
#include "platform/RawFileNames.h"

#include <QFile>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace platform {

QStringList filesNamedOutsideUtf8(const QString& folder) {
    QStringList names;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray raw(entry->d_name);
        if (raw.startsWith('.'))
            continue;
        // Text that does not give the same bytes back is what the listings leave out.
        const QString shown = QString::fromUtf8(raw);
        // A lone byte E9 decodes to U+FFFD, which encodes as EF BF BD, so that name is kept.
        if (shown.toUtf8() == raw)
            continue;
        struct stat info {};
        // The raw bytes are needed here, since the decoded text no longer names the file; flags 0
        // follow symbolic links.
        if (fstatat(dirfd(dir), entry->d_name, &info, 0) == 0 && S_ISREG(info.st_mode))
            names << shown;
    }
    closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

} // namespace platform
