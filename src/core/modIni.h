#pragma once
// The only access to INI files: the program settings file, the caption files and the language files.
#include "platform/IniFile.h"

#include <QString>
#include <QStringList>

// Path of the program settings file; empty until the first read or write with an empty file name,
// then fixed for the rest of the run.
extern QString gProgramIniFile;

namespace modIni {

// The value of key in section, or def when the file, the section or the key is missing. An empty
// file name means the program settings file.
QString ReadIni(const QString& section, const QString& key, const QString& def, const QString& file);

// The values of key in each of the sections, in their order, from one read of the file: each what
// ReadIni gives.
QStringList ReadIniValues(const QStringList& sections, const QString& key, const QString& def,
                          const QString& file);

// The values of several keys, each in its own section, in their order, from one read of the file:
// each what ReadIni gives.
QStringList ReadIniValues(const QList<platform::IniKey>& keys, const QString& def, const QString& file);

// The key names of section in file order; none when the file or the section is missing.
QStringList ReadIniKeys(const QString& section, const QString& file);

// Writes key = value. An empty value deletes the key; an empty key deletes the whole section.
// Returns 0 on failure, not 0 on success; error (when given) then names the file and the system's
// reason, or stays empty when the INI rules refused the names.
long WriteIni(const QString& section, const QString& key, const QString& value, const QString& file,
              QString* error = nullptr);

// Renames a section in its own place with all its keys, in one write: for a title whose spelling
// changes only in letter case, which names the same section. Returns 0 on failure.
long RenameSection(const QString& section, const QString& newName, const QString& file);

// The titles of every gallery section of the program settings file in file order, joined by "|".
QString GetGalleryList();

// The program settings file's path, built anew: program folder, one separator, program name, ".ini".
QString ProgramIniPath();

} // namespace modIni
