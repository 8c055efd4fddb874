#pragma once
// The language part of the program's start: the stored language code and its language file are
// settled before any window exists.
namespace modMain {

// Reads [Main] ActualLanguage (writing "EN" first when it is empty), keeps it in gLanguageCode in
// the letter case in which it is stored, and sets the language file (falling back to English). A
// settings file that cannot be replaced is reported once (box 75) and the start goes on.
// False when no language file can be used: the error box has been shown and the program must end.
bool SetUpLanguage();

} // namespace modMain
