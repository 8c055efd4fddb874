#pragma once
// The program's own settings as the settings dialog shows and stores them: the JPEG quality and extra
// optimisation of the resized pictures and the thumbnails, the credit footer of the gallery pages,
// and what the language list shows of the language files in the program folder.
#include <QList>
#include <QString>

namespace core {

struct ProgramSettings {
    // Slider positions as read; the slider keeps them within 0 to 100.
    int compressPicture = 100;
    int compressThumbnail = 100;
    bool optimizePicture = false;
    bool optimizeThumbnail = false;
    bool showFooter = true;
};

// [Main] CompressPicture, CompressThumbnail (default "100"), OptimizePicture, OptimizeThumbnail
// (default "0") and ShowFooter (default "1"). A box counts as ticked when its value's leading number
// is not 0, which is how the build reads it.
ProgramSettings readProgramSettings();
// Writes [Main] ActualLanguage = language (unless it is empty), then the five keys in that order,
// the boxes as "1" or "0", in one replacement of the settings file. False when the file could not be
// replaced: it stays as it was, and error (when given) names it and the system's reason.
bool storeProgramSettings(const ProgramSettings& settings, const QString& language = QString(),
                          QString* error = nullptr);

// A quality box's text as a slider position: its leading number, rounded with halves to even.
int qualityOfText(const QString& text);

// [Language] of a language file: read with empty defaults, all empty when the file or the section
// is missing.
struct LanguageFileInfo {
    QString name;
    QString version;
    QString lastUpdate;
    QString translationBy;
};
// The information of "kivryx_" + code + ".lng" in the program folder, its name matched without
// regard to letter case (the upper-case code finds the lower-case file).
LanguageFileInfo languageFileInfo(const QString& code);

// One entry of the language list: the code of a language file's name, the [Language] Name of that
// file and the code's flag picture.
struct LanguageListEntry {
    QString code;
    QString text;
    QString flag;
};
// An entry per language file of the program folder, in the order of the folder listing. The code is
// the list's key: a second file of a code already listed is left out.
QList<LanguageListEntry> languageList();

// Makes a stored code the program's language: gLanguageCode and the language file (a code without a
// usable file falls back to English, which is stored). False when no language file can be used at
// all: the error box has been shown and the program must end.
bool applyLanguage(const QString& code);

} // namespace core
