#pragma once
// A folder's entries as the system lists them: the bytes of their names, in no order, without "."
// and "..". Nothing is looked up per entry unless the caller asks (fstatat on fd()), so a folder of
// many thousand files is gone through without a system call for each, where a listing with file
// information costs one or two.
#include <QString>

#include <dirent.h>

namespace platform {

class FolderEntries {
public:
    explicit FolderEntries(const QString& folder);
    ~FolderEntries();
    FolderEntries(const FolderEntries&) = delete;
    FolderEntries& operator=(const FolderEntries&) = delete;

    // False when the folder cannot be listed (missing, not a folder, no right to read it).
    bool isOpen() const { return m_dir != nullptr; }
    // The next entry's name; nullptr after the last. Valid until the next call.
    const char* next();
    // The open folder, for the *at calls on an entry's name.
    int fd() const;

private:
    DIR* m_dir = nullptr;
};

} // namespace platform
