#pragma once
// The recent-gallery list, [Main] LastGallery1..LastGallery8, most recent first, and the entries of
// the OPEN button's menu built from it. Gallery names compare exactly here (letter case counts).
#include <QList>
#include <QString>

namespace gallery {

constexpr int kRecentGalleryLimit = 8;

// Rewrites the recent list: newFirst (when not empty) goes on top, every entry equal to newFirst
// or to oldName leaves the list, the rest shift up behind it; nothing past the eighth place is
// kept. An empty oldName counts as newFirst. For a removal (empty newFirst, oldName given) the key
// freed at the end of the shortened list is deleted. The list is stored in one replacement of the
// settings file; false when that failed (the file stays as it was), and error (when given) then names
// the file and the system's reason.
bool SaveLastGalleries(const QString& newFirst, const QString& oldName, QString* error = nullptr);

// The recent list as stored: LastGallery1, 2, ... up to the first missing or empty one.
QStringList recentGalleries();

struct RecentMenuEntry {
    QString key;  // the gallery name
    QString text; // its list number, three blanks, the name
};

// The OPEN button's menu: one entry per recent gallery. An entry whose key is already in the menu
// is left out, and its number is not handed on to the next entry.
QList<RecentMenuEntry> recentMenuEntries();

} // namespace gallery
