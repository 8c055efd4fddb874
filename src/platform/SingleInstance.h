#pragma once
// Only one copy of the program runs at a time. The running copy holds a lock file in the temporary
// folder; a copy that crashed leaves a lock whose process is gone, which the next start recognises
// as stale and takes over. A refused start creates, changes and deletes no file.
#include <QString>

#include <memory>

class QLockFile;

namespace platform {

class SingleInstance {
public:
    // name: the lock's name (the program's name); the lock file lives in tempFolder() and is
    // per user, so two users on one machine do not block each other.
    explicit SingleInstance(const QString& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy now holds the lock (or already held it); false when another running copy
    // holds it. Never waits.
    bool acquire();
    bool held() const;

    // Full path of the lock file for a name.
    static QString lockPath(const QString& name);

private:
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
