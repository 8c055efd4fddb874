/*
 * Turns a gallery title and an ending into a file name, and that into a path in the program
 * folder, where an existing file with other letter case takes precedence over the built name.
 */
#include "core/GalleryFiles.h"

#include "core/modTools.h"
#include "platform/CaseBlind.h"
#include "platform/ProgramFolder.h"

namespace core {

QString galleryFileName(const QString& galleryName, const char* suffix) {
    return modTools::SafeFileName(galleryName) + QString::fromLatin1(suffix);
}

QString galleryFile(const QString& galleryName, const char* suffix) {
    const QString name = galleryFileName(galleryName, suffix);
    const QString found = platform::findCaseBlind(platform::programFolder(), name, platform::EntryKind::File);
    return found.isEmpty() ? platform::joinPath(platform::programFolder(), name) : found;
}

} // namespace core
