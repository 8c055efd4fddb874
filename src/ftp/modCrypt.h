#pragma once
// The FTP password is kept in the settings file enciphered, so the file does not show it as typed:
// every character becomes two upper-case hexadecimal digits. Both routines are pure functions of
// their two arguments.
#include <QString>

namespace modCrypt {

// The key the program enciphers stored passwords with, chosen when the program is built
// (MIROVANT_FTP_PASSWORD_KEY); values stored with one key read back only with the same key.
QString Key();

// Each character (by its code in the single-byte code page) combined with the next digit of the key
// stream, by exclusive or, as two hexadecimal digits. The stream is the key's character codes in
// decimal, run together, used over and over. An empty key stands for Key().
QString Encrypt(const QString& text, const QString& key);
// The reverse. An odd last digit is read alone; a pair that is no hexadecimal number is read by its
// leading hexadecimal digits, as 0 when it has none: a damaged value gives other text, not an error.
QString Decrypt(const QString& text, const QString& key);

} // namespace modCrypt
