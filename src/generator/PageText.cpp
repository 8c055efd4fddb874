/*
 * Joins a page's collected lines into bytes, stores them or compares them with a file, and turns a
 * failed store into the number and text that the page writers report.
 */
#include "generator/PageText.h"

#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"

#include <QFileInfo>

namespace modHTML {

bool PageText::save(const QString& path, PageError* error) const {
    QString reason;
    if (platform::storeBuildOutput(path, platform::joinLines(m_lines), &reason))
        return true;
    if (error) {
        // A missing folder (76) is told apart from a folder that refuses the page (75).
        failWith(error,
                 QFileInfo(QFileInfo(path).absolutePath()).isDir() ? core::kErrFileAccess
                                                                   : core::kErrPathNotFound,
                 reason);
    }
    return false;
}

// The number comes back even when error is null, so a writer can report and return in one
// statement.
int failWith(PageError* error, int number, const QString& reason) {
    if (error)
        *error = {number, reason.isEmpty() ? core::errorText(number) : core::errorText(number, reason)};
    return number;
}

int PageText::saveResult(const QString& path, PageError* error) const {
    // A local error supplies the number to return when the caller passed null.
    PageError failed;
    if (save(path, &failed))
        return 0;
    if (error)
        *error = failed;
    return failed.number;
}

bool PageText::sameAsFile(const QString& path) const {
    const std::optional<QByteArray> bytes = platform::loadFile(path);
    // A file that cannot be loaded counts as different.
    return bytes && *bytes == platform::joinLines(m_lines);
}

} // namespace modHTML
