#pragma once
// Language texts: every caption, tool tip and message is a numbered text of the current language file.
// Language files are named "kivryx_" + code in lower case + ".lng" and lie in the program folder;
// "kivryx_en.lng" is the fallback that must exist and hold texts.
#include <QString>

// The current language code as stored in [Main] ActualLanguage (normally upper case) and the full path
// of its language file.
extern QString gLanguageCode;
extern QString gLanguageFile;

namespace modTools {

// The text with that number from the current language file, "???" when it is missing or empty.
// Nothing is cached: every call reads the file.
QString GetLangText(int number);

} // namespace modTools

namespace modMain {

// Sets gLanguageFile from gLanguageCode. When that file is missing, or holds no text (empty, or no
// numbered text with a value in [Translations]), falls back to English: code "EN", stored as [Main]
// ActualLanguage (a store that fails shows box 75 with the file and the system's reason, and English
// is used all the same). When the English file is missing or without texts too, shows the fatal
// error box and returns false: the program cannot run without texts and must end.
bool InitLanguageFile();

// The file names (without folder) of the language files in the program folder, joined by "|":
// every file whose extension occurs in "lng", letter case counting, listed by name without regard
// to case.
QString GetLanguageFiles();

// The language code of a language file name: the text between its first "_" and its first ".", in
// upper case ("kivryx_pt_br.lng" gives "PT_BR"). Without "_", or with the first "." before the first
// "_", the text before the first "." ("english.lng" gives "ENGLISH").
QString LanguageCodeOfFile(const QString& fileName);

// The flag picture of a code: the code itself when it has a flag of its own, else "XX".
QString FlagOfLanguageCode(const QString& code);

} // namespace modMain
