#pragma once
// Language texts: every caption, tool tip and message is a numbered text of the current language file.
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
