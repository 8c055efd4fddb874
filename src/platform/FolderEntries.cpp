/*
 * Walks one directory stream, held from constructor to destructor; a failed open leaves it null,
 * which reads as an empty folder.
 */
#include "platform/FolderEntries.h"

#include <QFile>

#include <cstring>

namespace platform {

FolderEntries::FolderEntries(const QString& folder) {
    if (!folder.isEmpty())
        m_dir = opendir(QFile::encodeName(folder).constData());
}

FolderEntries::~FolderEntries() {
    if (m_dir)
        closedir(m_dir);
}

const char* FolderEntries::next() {
    if (!m_dir)
        return nullptr;
    while (const dirent* entry = readdir(m_dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            return entry->d_name;
    }
    return nullptr;
}

// The descriptor still belongs to the stream: closing it elsewhere would break next() and the
// destructor's closedir.
int FolderEntries::fd() const {
    return m_dir ? dirfd(m_dir) : -1;
}

} // namespace platform
