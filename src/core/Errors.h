#pragma once
// The program's error numbers and their texts, in one table. Every outcome that carries an error
// number and every error box takes the number and its words from here, so a number always comes
// with the same text.
#include <QString>

namespace core {

enum ErrorNumber : int {
    kErrInvalidCall = 5,
    kErrOverflow = 6,
    kErrBadFileName = 52,
    kErrFileNotFound = 53,
    kErrDeviceIO = 57,
    kErrFileExists = 58,
    kErrFileAccess = 75,
    kErrPathNotFound = 76,
    kErrInvalidPicture = 481,
};

// The result of a run or a page writer that stopped on the cancel request: no error, never shown.
inline constexpr int kCancelled = 999;

// The text of a number in the table ("Path/File access error"); empty for any other number.
QString errorText(int number);

// The text followed by what the failure concerns: "Path/File access error: /photos/a.ini".
QString errorText(int number, const QString& detail);

// The error box: "75 - Path/File access error" with the critical icon and an OK button.
void showError(int number, const QString& text);
// An error box whose text needs no number (the system's own words about a file).
void showError(const QString& text);

// The box of a file that could not be read or replaced: "75 - Path/File access error: " and the
// failure's text (the file and the system's reason).
void showFileAccessError(const QString& failure);

// While one lives, the error boxes of one user action show only the first: a disk that refuses one
// write of the action refuses the next ones alike, and the user is told once. Scopes may nest; the
// outermost one counts.
class OneErrorBox {
public:
    OneErrorBox();
    ~OneErrorBox();
    OneErrorBox(const OneErrorBox&) = delete;
    OneErrorBox& operator=(const OneErrorBox&) = delete;
};

} // namespace core
