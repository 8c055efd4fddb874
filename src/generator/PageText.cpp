#include "generator/PageText.h"

#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"

#include <QFileInfo>

namespace modHTML {

bool PageText::save(const QString& path, PageError* error) const {
    if (platform::storeBuildOutput(path, platform::joinLines(m_lines)))
        return true;
    if (error) {
        // A missing folder is told apart from a folder we may not write into, as the build's error
        // box has always done.
        failWith(error, QFileInfo(QFileInfo(path).absolutePath()).isDir() ? core::kErrFileAccess
                                                                          : core::kErrPathNotFound);
    }
    return false;
}

int failWith(PageError* error, int number) {
    if (error)
        *error = {number, core::errorText(number)};
    return number;
}

int PageText::saveResult(const QString& path, PageError* error) const {
    PageError failed;
    if (save(path, &failed))
        return 0;
    if (error)
        *error = failed;
    return failed.number;
}

} // namespace modHTML
