#pragma once
// The folder dialog of the gallery page's folder buttons and of the copy and move commands.
#include <QString>

namespace modBrowseForFolder {

// Shows the folder dialog with title, opened at startFolder; root, when given, is the top the user
// can reach. Returns the chosen folder's path, or the empty text when the user cancels or the
// choice is not an existing folder.
QString BrowseForFolder(const QString& title, const QString& startFolder = QString(),
                        const QString& root = QString());

} // namespace modBrowseForFolder
