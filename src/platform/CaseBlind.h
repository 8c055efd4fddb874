#pragma once
// Names the program builds itself (a language file from its code, a help page, a shipped picture)
// find their file whatever the letter case of its name on disk: a file copied in other letter case
// is still the one meant. Linux file names keep their case, so these lookups go through here.
#include <QString>

namespace platform {

enum class EntryKind { Any, File, Folder };

// The full path of the entry of folder whose name equals name without regard to letter case, or the
// empty text when there is none. An entry with exactly that name wins; among several that differ
// only in case the first by character codes is taken, so the answer does not depend on the order
// of the folder listing. kind limits the answer to plain files or folders. A name holding a
// separator, "." or ".." finds nothing.
QString findCaseBlind(const QString& folder, const QString& name, EntryKind kind = EntryKind::Any);

// A file dialog's filter ("Pictures (*.jpg *.png)", entries joined by ";;") whose patterns match
// without regard to letter case: every letter of a pattern becomes the set of its two cases
// ("*.[jJ][pP][gG]"). The names before the patterns and sets already in a pattern stay as they are.
QString caseBlindNameFilter(const QString& filter);

} // namespace platform
