/*
 * Checks a lock that lets one holder at a time run under a given name, backed by a file at
 * lockPath(name). A refused second holder must leave that file and its neighbours as they were.
 * The file disappears when the holder is destroyed, but stays when a process dies without cleaning
 * up, and the next acquire must then succeed. Each test makes up its own name, so no two tests
 * compete for a lock.
 */
#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString uniqueName() {
    return QStringLiteral("MirovantTest-") + QUuid::createUuid().toString(QUuid::Id128);
}

// Gives empty bytes both for an empty file and for one that can't be opened, so the caller asserts
// that the first reading is not empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(SingleInstanceTest, SecondCopyIsRefusedAndTouchesNothing) {
    const QString name = uniqueName();
    const QString path = platform::SingleInstance::lockPath(name);
    {
        platform::SingleInstance first(name);
        ASSERT_TRUE(first.acquire());
        const QByteArray before = fileBytes(path);
        const QDateTime modified = QFileInfo(path).lastModified();
        ASSERT_FALSE(before.isEmpty());

        // Listing by name prefix would also reveal a temporary file left beside the lock by the
        // refused attempt.
        const QStringList tempBefore = QDir(QFileInfo(path).path()).entryList({name + QStringLiteral("*")});
        platform::SingleInstance second(name);
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.held());
        EXPECT_EQ(fileBytes(path), before);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList({name + QStringLiteral("*")}), tempBefore);
        EXPECT_TRUE(first.acquire()); // asking again keeps it
    }
    // The first copy ended: its lock went with it and the next start runs.
    EXPECT_FALSE(QFileInfo::exists(path));
    platform::SingleInstance third(name);
    EXPECT_TRUE(third.acquire());
}

TEST(SingleInstanceTest, LockOfACrashedCopyIsTakenOver) {
    const QString name = uniqueName();
    const QString path = platform::SingleInstance::lockPath(name);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The "crashed" copy: takes the lock and dies without releasing it.
        platform::SingleInstance crashed(name);
        // _exit runs no destructors, so crashed never gives up its lock; the exit code tells the
        // parent whether the lock was taken at all.
        _exit(crashed.acquire() ? 0 : 1);
    }
    int status = 0;
    // Waiting also reaps the child, so its process ID no longer belongs to a process when next
    // tries the lock.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFileInfo::exists(path)); // left behind

    platform::SingleInstance next(name);
    EXPECT_TRUE(next.acquire());
}

} // namespace
