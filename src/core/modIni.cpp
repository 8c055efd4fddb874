/*
 * Passes reads and writes on to the platform's INI functions once an empty file name has been
 * resolved to the program settings file. That path is kept in gProgramIniFile, while the values
 * read are not kept here. GetGalleryList builds the path itself and neither uses nor sets the kept
 * one.
 */
#include "core/modIni.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

QString gProgramIniFile;

namespace modIni {
namespace {

// A path already in gProgramIniFile wins over the built one, so setting it before the first access
// redirects every call made with an empty file name.
QString resolve(const QString& file) {
    if (!file.isEmpty())
        return file;
    if (gProgramIniFile.isEmpty())
        gProgramIniFile = ProgramIniPath();
    return gProgramIniFile;
}

} // namespace

QString ProgramIniPath() {
    return platform::joinPath(platform::programFolder(), platform::programName() + QStringLiteral(".ini"));
}

QString ReadIni(const QString& section, const QString& key, const QString& def, const QString& file) {
    return platform::readIniValue(resolve(file), section, key, def);
}

QStringList ReadIniValues(const QStringList& sections, const QString& key, const QString& def,
                          const QString& file) {
    return platform::readIniValues(resolve(file), sections, key, def);
}

QStringList ReadIniValues(const QList<platform::IniKey>& keys, const QString& def, const QString& file) {
    return platform::readIniValues(resolve(file), keys, def);
}

QStringList ReadIniKeys(const QString& section, const QString& file) {
    return platform::iniKeyNames(resolve(file), section);
}

long WriteIni(const QString& section, const QString& key, const QString& value, const QString& file,
              QString* error) {
    const QString path = resolve(file);
    // The key is tested before the value, so an empty key removes the whole section whatever value
    // is passed.
    const bool ok = key.isEmpty() ? platform::deleteIniSection(path, section, error)
                                  : platform::writeIniKey(path, section, key, value, error);
    return ok ? 1 : 0;
}

long RenameSection(const QString& section, const QString& newName, const QString& file) {
    return platform::renameIniSection(resolve(file), section, newName) ? 1 : 0;
}

QString GetGalleryList() {
    // Only section headers can start with "[".
    QStringList lines;
    // A failed read gives the same empty text as a file without galleries.
    if (!platform::readIniHeaderLines(ProgramIniPath(), lines))
        return {};
    QStringList names;
    for (QString line : lines) {
        // Only "[Main]" in exactly this case is the program's own section; "[MAIN]" typed by hand is a
        // gallery, and so is anything after the closing bracket.
        if (!line.startsWith(u'[') || line.contains(QStringLiteral("[Main]")))
            continue;
        // Every bracket goes, not just the outer pair: "[Trip [2]]" becomes "Trip 2".
        line.remove(u'[');
        line.remove(u']');
        names.append(line);
    }
    return names.join(u'|');
}

} // namespace modIni
