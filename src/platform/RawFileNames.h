#pragma once
// File names that are not valid UTF-8. Qt decodes file names as UTF-8 and leaves an entry whose
// bytes it cannot decode out of every folder listing (the decoded text would not find the file
// again), so such a file is in no list of the program. They are found here by their bytes, to be
// named to the user rather than passed over in silence.
#include <QString>
#include <QStringList>

namespace platform {

// The plain files of folder (links to plain files included, hidden files not) whose names are not
// valid UTF-8, each as readable text: every byte that does not decode shows as U+FFFD. Sorted
// without regard to letter case; empty when the folder cannot be read.
QStringList filesNamedOutsideUtf8(const QString& folder);

} // namespace platform
