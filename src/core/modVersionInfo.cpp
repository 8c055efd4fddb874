/*
 * Finds out whether a newer program version exists by fetching a small text file and comparing the
 * number in it with the built-in one. CheckVersion drives the rest: GetVersionInfo fetches and
 * decodes the file, ValueOfKey cuts one value out of it, and CompareVersion judges that value.
 * Nothing is kept between calls, so the file is fetched a second time when the download address is
 * wanted.
 */
#include "core/modVersionInfo.h"

#include "core/Numbers.h"
#include "core/Version.h"
#include "platform/Cp1252.h"

#include <QUrl>

#ifndef MIROVANT_VERSION_FILE_URL
#define MIROVANT_VERSION_FILE_URL "https://www.mirovant.example/kiv/download/pad/ryx.xml"
#endif

namespace modVersionInfo {
namespace {

// A text that begins (after blanks) with a number, as the leading-number rule reads one.
bool beginsWithNumber(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        ++i;
    if (i < text.size() && text.at(i) == u'.')
        ++i;
    // A digit must follow the optional sign and point: "  -.5" passes, while "v1.5", "-" and the
    // empty text fail.
    return i < text.size() && text.at(i).isDigit();
}

} // namespace

QString VersionFileAddress() {
    return QStringLiteral(MIROVANT_VERSION_FILE_URL);
}

QString ValueOfKey(const QString& text, const QString& key) {
    const QStringList lines = text.split(u'\n');
    for (const QString& line : lines) {
        // The first line holding the key decides the result, even when that line is malformed;
        // later lines are not tried.
        if (!line.contains(key, Qt::CaseSensitive))
            continue;
        const qsizetype open = line.indexOf(u'<');
        if (open < 0)
            return {};
        const qsizetype nextOpen = line.indexOf(u'<', open + 1);
        // For "<A>1.5</A>" the piece is "A>1.5", from which the last step keeps "1.5". A length of
        // -1 takes the rest of the line.
        const QString piece = line.mid(open + 1, nextOpen < 0 ? -1 : nextOpen - open - 1);
        const qsizetype close = piece.indexOf(u'>');
        if (close < 0)
            return {};
        const qsizetype nextClose = piece.indexOf(u'>', close + 1);
        return piece.mid(close + 1, nextClose < 0 ? -1 : nextClose - close - 1);
    }
    return {};
}

QString GetVersionInfo(const QString& address, const QString& key, QString* readError,
                       const platform::HttpLimits& limits, const std::function<bool()>& cancel) {
    const platform::HttpAnswer answer = platform::httpGet(address, QString(), limits, cancel);
    if (readError)
        *readError = answer.errorText;
    if (!answer.ok)
        return {};
    return ValueOfKey(platform::decodeCp1252(answer.body).trimmed(), key);
}

Outcome CompareVersion(int major, int minor, const QString& latest) {
    if (!beginsWithNumber(latest))
        return Outcome::Unreadable;
    const double current = core::leadingNumber(QString::number(major) + u'.' + QString::number(minor));
    const double newest = core::leadingNumber(latest);
    // Equal numbers count as up to date.
    return current >= newest ? Outcome::UpToDate : Outcome::Newer;
}

bool IsDownloadAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https");
}

CheckResult CheckVersion(const QString& address, const platform::HttpLimits& limits,
                         const std::function<bool()>& cancel) {
    CheckResult result;
    result.latest =
        GetVersionInfo(address, QStringLiteral("Program_Version"), &result.readError, limits, cancel);
    // The outcome is still Unreadable here, its default, so a failed read needs no further
    // marking.
    if (!result.readError.isEmpty())
        return result;
    result.outcome = CompareVersion(core::kVersionMajor, core::kVersionMinor, result.latest);
    if (result.outcome != Outcome::Newer)
        return result;
    // A failure of this second read is not reported: the outcome stays Newer and the address stays
    // empty.
    const QString download =
        GetVersionInfo(address, QStringLiteral("Application_Info_URL"), nullptr, limits, cancel);
    if (IsDownloadAddress(download))
        result.downloadAddress = download;
    return result;
}

} // namespace modVersionInfo
