#pragma once
// Names of every file a build writes into the gallery folder. Every writer, VIEW and the upload
// window form their names here so that they agree.
#include <QString>

namespace generator {

// The picture number with at least four digits: 12 gives "0012", 12345 gives "12345".
QString NumberText(long long n);

// The file mask with every "#" replaced by the number text: ("pic#.jpg", 12) gives "pic0012.jpg".
QString OutputName(const QString& fileMask, long long n);

// The thumbnail prefix followed by the output name: "th_pic0012.jpg".
QString ThumbnailName(const QString& prefix, const QString& fileMask, long long n);

// "page_0012.htm", or "page_0012.asp" for an ASP gallery.
QString PhotoPageName(long long n, bool asp);

// Index page k (1, 2, ...): "index.htm" for the first, then "index02.htm", ..., "index100.htm".
QString IndexPageName(long long k);

// Index pages needed for N pictures at rows x perRow thumbnails per page (rounded up; none for 0).
long long IndexPageCount(long long pictures, long long rows, long long perRow);

// The file mask split at its first "#": the part before and the part after it. Without "#" the whole
// mask is the part before and the part after is empty.
struct MaskParts {
    QString before;
    QString after;
};
MaskParts SplitMask(const QString& fileMask);

} // namespace generator
