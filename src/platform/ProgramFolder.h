#pragma once
// Where the program lives: the folder of the executable holds the settings file, the caption files
// and the shipped data. Tests point it at a temporary folder.
#include <QString>

namespace platform {

// The program folder, without a trailing separator.
QString programFolder();

// The executable's file name without its extension ("Mirovant").
QString programName();

// Points the program folder elsewhere (tests). An empty folder returns to the executable's folder.
void setProgramFolder(const QString& folder, const QString& name = QStringLiteral("Mirovant"));

// The temporary folder, in its own letter case, ending with the separator.
QString tempFolder();

// The folder with a separator at its end (an empty folder stays empty).
QString withTrailingSeparator(const QString& folder);

// Appends a name to a folder with exactly one separator between them.
QString joinPath(const QString& folder, const QString& name);

} // namespace platform
