/*
 * Text is turned into single bytes, each combined with a repeating stream made from the key and
 * written as hexadecimal; the way back parses the pairs and applies the same stream, since a
 * second exclusive or restores the byte. Both directions start at stream position 0 and step once
 * per byte, which keeps them aligned.
 */
#include "ftp/modCrypt.h"

#include "platform/Cp1252.h"

namespace modCrypt {

namespace {

// Key "AZ" has the codes 65 and 90, so the stream is "6590", used as the ASCII characters of the
// digits and not as their values.
QByteArray keyStream(const QString& key) {
    QByteArray stream;
    for (const char c : platform::encodeCp1252(key.isEmpty() ? Key() : key))
        stream += QByteArray::number(static_cast<unsigned char>(c));
    return stream;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of the leading hexadecimal digits of the pair; 0 when it begins with none.
int pairValue(QByteArrayView pair) {
    // "1F" gives 1 * 16 + 15 = 31, "7G" gives 7.
    int value = 0;
    for (const char c : pair) {
        const int digit = hexDigit(c);
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString Key() {
    return QStringLiteral(MIROVANT_FTP_PASSWORD_KEY);
}

QString Encrypt(const QString& text, const QString& key) {
    const QByteArray stream = keyStream(key);
    QByteArray cipher;
    qsizetype position = 0;
    for (const char c : platform::encodeCp1252(text)) {
        // "A" (0x41) against stream character "6" (0x36) gives 0x77, written "77".
        const int value = static_cast<unsigned char>(c) ^ static_cast<unsigned char>(stream[position]);
        position = (position + 1) % stream.size();
        // A result below 16 needs its leading zero, because Decrypt cuts the text at fixed pairs.
        cipher += QByteArray::number(value, 16).toUpper().rightJustified(2, '0');
    }
    return QString::fromLatin1(cipher);
}

QString Decrypt(const QString& text, const QString& key) {
    const QByteArray stream = keyStream(key);
    const QByteArray cipher = platform::encodeCp1252(text);
    QByteArray plain;
    qsizetype position = 0;
    for (qsizetype at = 0; at < cipher.size(); at += 2) {
        const int value =
            pairValue(QByteArrayView(cipher).sliced(at, qMin<qsizetype>(2, cipher.size() - at)));
        plain += static_cast<char>(value ^ static_cast<unsigned char>(stream[position]));
        position = (position + 1) % stream.size();
    }
    return platform::decodeCp1252(plain);
}

} // namespace modCrypt
