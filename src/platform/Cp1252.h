#pragma once
// Every text file of the program (settings, captions, language files, pages) is Windows-1252 with
// CR LF line ends. This is the one place that turns such bytes into text and back.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

// Bytes to text. Every byte maps to one character, so decode followed by encode gives the bytes back.
QString decodeCp1252(const QByteArray& bytes);

// Text to bytes; a character the code page cannot hold becomes "?".
QByteArray encodeCp1252(const QString& text);

// True when every character of the text can be stored in the code page.
bool canEncodeCp1252(const QString& text);

// Splits decoded text into lines at CR LF, a lone CR or a lone LF. A final line break does not give
// an empty last line.
QStringList splitLines(const QString& text);

// Joins lines with CR LF after each one and encodes them.
QByteArray joinLines(const QStringList& lines);

// Appends what joinLines gives for the lines to out. False when a character had to become "?".
bool appendLines(QByteArray& out, const QStringList& lines);

// Replaces "\r\n", a lone "\r" and a lone "\n" each by one blank: for values that live on one line.
QString oneLine(const QString& text);

} // namespace platform
