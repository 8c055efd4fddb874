/*
 * Finds a folder entry whatever the letter case of its name, and widens file dialog patterns to
 * match both cases. The lookup tries the exact path first and lists the folder only when that
 * fails. Listed names that match are then checked for their kind, and a fixed order picks one of
 * them. Nothing is kept between calls.
 */
#include "platform/CaseBlind.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {

// QFileInfo follows symbolic links: a link counts as what it points to, and a dangling one fails
// even for Any.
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
        // A null best means nothing was found yet. With A.txt and A.TXT on disk and a.txt wanted,
        // A.TXT wins, as T (0x54) sorts before t (0x74).
        if (best.isNull() || candidate < best)
            best = candidate;
    }
    return best.isNull() ? QString() : joinPath(folder, best);
}

QString caseBlindNameFilter(const QString& filter) {
    QStringList entries = filter.split(QStringLiteral(";;"));
    for (QString& entry : entries) {
        // The patterns are the last parenthesised part; an entry without one is all patterns.
        const qsizetype open = entry.lastIndexOf(u'(');
        const qsizetype close = entry.lastIndexOf(u')');
        const bool named = open >= 0 && close > open;
        // For "Pictures (*.jpg)" first is 10 and end is 15, so both parentheses stay outside the
        // rewritten part.
        const qsizetype first = named ? open + 1 : 0;
        const qsizetype end = named ? close : entry.size();
        QString patterns;
        bool inSet = false;
        for (qsizetype i = first; i < end; ++i) {
            const QChar c = entry[i];
            if (c == u'[')
                inSet = true;
            else if (c == u']')
                inSet = false;
            const QChar lower = c.toLower();
            const QChar upper = c.toUpper();
            // Digits, dots and stars have no second case and are copied.
            if (inSet || lower == upper)
                patterns += c;
            else
                patterns += u'[' + QString(lower) + upper + u']';
        }
        entry = entry.left(first) + patterns + entry.mid(end);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace platform
