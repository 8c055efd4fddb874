#pragma once
// The text of one generated page, line by line, and the one place that puts it on disk: every line
// ends with CR LF, the text is Windows-1252, and the file is replaced whole or not at all.
#include "core/Errors.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <type_traits>

namespace modHTML {

// Why a page could not be written, as the build reports it: the error number (core/Errors.h) and its
// text.
struct PageError {
    int number = 0;
    QString text;
};

// Sets error (when given) to the number with its text from the table, followed by the system's reason
// when there is one, and returns the number: the writers' way to report a failure.
int failWith(PageError* error, int number, const QString& reason = QString());

class PageText {
public:
    // One line made of the pieces joined with nothing between them. Numbers are written as plain
    // decimal numbers.
    template <typename... Pieces> void line(const Pieces&... pieces) {
        QString text;
        (append(text, pieces), ...);
        m_lines.append(text);
    }
    // A bare CR LF.
    void blank() { m_lines.append(QString()); }
    void add(const QStringList& lines) { m_lines.append(lines); }

    const QStringList& lines() const { return m_lines; }

    // Writes the page as a whole new file. On failure the old file stays as it was, nothing is left
    // half written, and error (when given) says why.
    bool save(const QString& path, PageError* error = nullptr) const;

    // The same, as a writer's result: 0, or the error number.
    int saveResult(const QString& path, PageError* error) const;

    // Whether the file at path holds exactly the bytes save would write.
    bool sameAsFile(const QString& path) const;

private:
    // A page is thousands of pieces: the fixed texts and numbers go into the line as they are,
    // without a text made for each of them first.
    static void append(QString& text, const QString& piece) { text += piece; }
    static void append(QString& text, const char* piece) {
        const std::size_t size = std::strlen(piece);
        if (std::all_of(piece, piece + size, [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            text.append(QLatin1StringView(piece, static_cast<qsizetype>(size)));
        else
            text += QString::fromUtf8(piece, static_cast<qsizetype>(size));
    }
    template <std::integral N> static void append(QString& text, N number) {
        char digits[24];
        const auto end =
            std::is_signed_v<N>
                ? std::to_chars(digits, digits + sizeof digits, static_cast<long long>(number)).ptr
                : std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(number)).ptr;
        text.append(QLatin1StringView(digits, end - digits));
    }

    QStringList m_lines;
};

} // namespace modHTML
