#pragma once
// Small routines that every window and page writer shares.
#include <QString>
#include <QStringList>
#include <QVariant>

namespace modTools {

// def when value is null or the empty text, else value unchanged.
QString IfEmpty(const QString& value, const QString& def);
inline QString IfEmpty(const char* value, const char* def) {
    return IfEmpty(QString::fromUtf8(value), QString::fromUtf8(def));
}
// def when value is absent, null or the empty text; a number (0 included) is returned unchanged.
QVariant IfEmpty(const QVariant& value, const QVariant& def);

// A colour value (red in the lowest byte, then green, then blue) as "#RRGGBB" in upper case.
QString ColorToHtml(qint64 color);

// The text without / \ : * ? < > | . ' and the double quote.
QString SafeFileName(const QString& text);

// The template with its first run of mask characters replaced by the number, zero-padded to the
// run's length: "pic###" with 5 gives "pic005".
QString FillNumberMask(const QString& templ, QChar maskChar, qint64 number);

// Key filter of the number boxes, on the box's state: its text and selection. Returns the key code
// to let through or 0 to swallow the key. limit 0 means no length limit.
int FilterKeyPress(bool numbersOnly, const QString& text, int selStart, int selLength, int keyAscii, int limit);

// Sorts arr[first..last] in place by exact character codes (upper case before lower case); a range
// outside the array or with last < first leaves it untouched.
void SortStrings(QStringList& arr, int first, int last, bool descending);
void BubbleSortStrings(QStringList& arr, int first, int last, bool descending);

// The text before its first NUL character.
QString TrimNull(const QString& text);

// A short size text: "532 bytes", "1.20 KB", "45.6 MB" (three significant figures, cut, not rounded).
QString FormatByteSize(qint64 size);

// kind 3: the temporary folder in its own letter case, ending with the separator. This host has no
// Windows or system folder: kinds 1 and 2 give the empty text.
QString GetSystemFolder(int kind);

// The primary screen's size in pixels.
void GetScreenSize(int& width, int& height);

// Opens a file or web address with the desktop's handler; failures are not reported.
void ShellOpen(const QString& target);

} // namespace modTools
