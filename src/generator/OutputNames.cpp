/*
 * Forms file names from zero-padded numbers, using plain string work without touching the disk.
 */
#include "generator/OutputNames.h"

namespace generator {

QString NumberText(long long n) {
    return QString::number(n).rightJustified(4, u'0');
}

QString OutputName(const QString& fileMask, long long n) {
    QString out = fileMask;
    return out.replace(u'#', NumberText(n));
}

QString ThumbnailName(const QString& prefix, const QString& fileMask, long long n) {
    return prefix + OutputName(fileMask, n);
}

QString PhotoPageName(long long n, bool asp) {
    return QStringLiteral("page_") + NumberText(n) + (asp ? QStringLiteral(".asp") : QStringLiteral(".htm"));
}

QString IndexPageName(long long k) {
    // Numbers below 1 also give the first page's name.
    if (k <= 1)
        return QStringLiteral("index.htm");
    return QStringLiteral("index") + QString::number(k).rightJustified(2, u'0') + QStringLiteral(".htm");
}

long long IndexPageCount(long long pictures, long long rows, long long perRow) {
    const long long perPage = rows * perRow;
    if (pictures <= 0 || perPage <= 0)
        return 0;
    // Adding perPage - 1 rounds the division up: 25 pictures at 12 per page give 36 / 12 = 3.
    return (pictures + perPage - 1) / perPage;
}

MaskParts SplitMask(const QString& fileMask) {
    // A second "#" stays in the part after, whereas OutputName replaces them all.
    const qsizetype at = fileMask.indexOf(u'#');
    if (at < 0)
        return {fileMask, QString()};
    return {fileMask.left(at), fileMask.mid(at + 1)};
}

} // namespace generator
