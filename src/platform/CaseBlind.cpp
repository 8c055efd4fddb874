#include "platform/CaseBlind.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

bool hasKind(const QFileInfo& info, EntryKind kind) {
    switch (kind) {
    case EntryKind::File:
        return info.isFile();
    case EntryKind::Folder:
        return info.isDir();
    case EntryKind::Any:
        break;
    }
    return info.exists();
}

} // namespace

QString findCaseBlind(const QString& folder, const QString& name, EntryKind kind) {
    // Only a plain name inside the folder is looked up: never a path that leads elsewhere.
    if (name.isEmpty() || name == u'.' || name == QStringLiteral("..") || name.contains(u'/'))
        return {};
    const QString exact = joinPath(folder, name);
    if (hasKind(QFileInfo(exact), kind))
        return exact;

    const QDir dir(folder);
    const QStringList all =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QString best;
    for (const QString& candidate : all) {
        if (candidate.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (!hasKind(QFileInfo(joinPath(folder, candidate)), kind))
            continue;
        if (best.isNull() || candidate < best)
            best = candidate;
    }
    return best.isNull() ? QString() : joinPath(folder, best);
}

} // namespace platform
