/*
 * Passes the request to the platform's dialog and vets the answer, so a caller needs only one
 * test, for empty.
 */
#include "core/modBrowseForFolder.h"

#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace modBrowseForFolder {

QString BrowseForFolder(const QString& title, const QString& startFolder, const QString& root) {
    const QString chosen = platform::dialogs().browseForFolder(title, startFolder, root);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return {};
    // A trailing separator is dropped here, except at a root.
    return QDir::cleanPath(chosen);
}

} // namespace modBrowseForFolder
