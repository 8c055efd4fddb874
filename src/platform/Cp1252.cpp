/*
 * Turns Windows-1252 bytes into text and back, and splits and joins lines. Both directions share
 * one table for the bytes 0x80 to 0x9F; outside that range byte and character code are equal. All
 * encoding goes through encodeChar, whose -1 its callers turn into "?" or a false result.
 */
#include "platform/Cp1252.h"

namespace platform {
namespace {

// Bytes 0x80..0x9F; the five unassigned ones keep their own code, as the host platform maps them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Searches the table backwards: 0x20AC is entry 0 and gives 0x80. The range test leaves out 0x80
// to 0x9F because most of those codes, such as 0x80 itself, are in no entry and must give -1.
int encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString decodeCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character and becomes one "?".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        // After a skipped pair c is still its high half, which no table entry holds, so the pair
        // gives one -1.
        const int b = encodeChar(c);
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool canEncodeCp1252(const QString& text) {
    for (const QChar ch : text)
        if (encodeChar(ch.unicode()) < 0)
            return false;
    return true;
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Only text after the last break is added here: "a\n\nb" gives "a", "" and "b", while empty
    // text gives no lines at all.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray joinLines(const QStringList& lines) {
    QByteArray out;
    // The result is dropped, so a caller who must know about replaced characters uses appendLines
    // itself.
    appendLines(out, lines);
    return out;
}

bool appendLines(QByteArray& out, const QStringList& lines) {
    qsizetype most = 0;
    for (const QString& line : lines)
        most += line.size() + 2;
    // One byte per UTF-16 unit plus two for the line end is the most that can be written, so the
    // loop below needs no bounds checks.
    const qsizetype start = out.size();
    out.resize(start + most);
    char* d = out.data() + start;
    bool exact = true;
    for (const QString& line : lines) {
        const QChar* s = line.constData();
        const qsizetype n = line.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = s[i].unicode();
            // A surrogate pair is one character and becomes one "?".
            if (QChar::isHighSurrogate(c) && i + 1 < n && s[i + 1].isLowSurrogate())
                ++i;
            const int b = encodeChar(c);
            exact = exact && b >= 0;
            *d++ = b < 0 ? '?' : static_cast<char>(b);
        }
        *d++ = '\r';
        *d++ = '\n';
    }
    // Each surrogate pair took two units but wrote one byte; the unused tail is cut off here.
    out.truncate(d - out.constData());
    return exact;
}

QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append(u' ');
        } else {
            out.append(c);
        }
    }
    return out;
}

} // namespace platform
