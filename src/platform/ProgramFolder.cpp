/*
 * Answers which folder and name the program goes by and joins paths with '/'; two file-wide
 * override strings, set together, replace the executable's own values.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {
namespace {
QString gFolderOverride;
QString gNameOverride;
} // namespace

QString programFolder() {
    if (!gFolderOverride.isEmpty())
        return gFolderOverride;
    return QCoreApplication::applicationDirPath();
}

QString programName() {
    // The folder override decides here too, so a name set along with an empty folder has no
    // effect.
    if (!gFolderOverride.isEmpty())
        return gNameOverride;
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void setProgramFolder(const QString& folder, const QString& name) {
    gFolderOverride = folder;
    // Stopping at one character keeps the root "/" intact, while "/tmp//" becomes "/tmp".
    while (gFolderOverride.size() > 1 && gFolderOverride.endsWith(u'/'))
        gFolderOverride.chop(1);
    gNameOverride = name;
}

QString tempFolder() {
    return withTrailingSeparator(QDir::tempPath());
}

QString withTrailingSeparator(const QString& folder) {
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace platform
