#include "platform/SingleInstance.h"

#include "platform/ProgramFolder.h"

#include <QLockFile>

#include <unistd.h>

namespace platform {

SingleInstance::SingleInstance(const QString& name) : m_lock(std::make_unique<QLockFile>(lockPath(name))) {
    // A lock is stale only when its process is gone (or the number now belongs to another program),
    // never because it is old: the program may run for days.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default; // QLockFile removes a held lock when it goes

bool SingleInstance::acquire() {
    if (m_lock->isLocked())
        return true;
    return m_lock->tryLock(0);
}

bool SingleInstance::held() const {
    return m_lock->isLocked();
}

QString SingleInstance::lockPath(const QString& name) {
    return joinPath(tempFolder(),
                    name + QStringLiteral("-") + QString::number(::getuid()) + QStringLiteral(".lock"));
}

} // namespace platform
