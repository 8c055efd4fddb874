#pragma once
// The ways a file the program replaces can refuse the replacement that a test can make as an
// ordinary user: a full disk (a file-size limit stands in for it), a folder in the file's place, and
// a link into a folder that is not there.
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <system_error>

namespace testing_support {

enum class Unwritable { FullDisk, Folder, LinkToMissingFolder };

inline constexpr Unwritable kUnwritableKinds[] = {Unwritable::FullDisk, Unwritable::Folder,
                                                  Unwritable::LinkToMissingFolder};

// Where the link of LinkToMissingFolder points: into a folder beside file that does not exist.
inline QString missingFolderTarget(const QString& file) {
    const QFileInfo info(file);
    return info.path() + QStringLiteral("/missing/") + info.fileName();
}

// The text a failed replacement of file gives in that case: the file and the system's reason.
inline QString unwritableError(Unwritable kind, const QString& file) {
    const auto reason = [](int code) {
        return QString::fromStdString(std::generic_category().message(code));
    };
    switch (kind) {
    case Unwritable::FullDisk:
        return QStringLiteral("\"%1\" cannot be written: %2").arg(file, reason(EFBIG));
    case Unwritable::Folder:
        return QStringLiteral("\"%1\" cannot be read: %2").arg(file, reason(EISDIR));
    case Unwritable::LinkToMissingFolder:
        return QStringLiteral("\"%1\" cannot be written: %2").arg(missingFolderTarget(file), reason(ENOENT));
    }
    return {};
}

// Runs act while the existing file cannot be replaced in that way, then puts it back. On the full
// disk a file may still grow to room bytes. The folder or the link must come through act unchanged.
template <class Act> void whileUnwritable(Unwritable kind, const QString& file, rlim_t room, Act act) {
    if (kind == Unwritable::FullDisk) {
        FileSizeLimit full(room);
        ASSERT_TRUE(full.active());
        act();
        return;
    }
    const QString kept = file + QStringLiteral(".kept");
    const QString target = missingFolderTarget(file);
    ASSERT_TRUE(QFile::rename(file, kept));
    ASSERT_TRUE(kind == Unwritable::Folder ? QDir().mkdir(file) : QFile::link(target, file));
    act();
    EXPECT_EQ(QFileInfo(file).isDir(), kind == Unwritable::Folder);
    EXPECT_EQ(QFileInfo(file).symLinkTarget(), kind == Unwritable::Folder ? QString() : target);
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_TRUE(QDir().rmdir(file) || QFile::remove(file));
    ASSERT_TRUE(QFile::rename(kept, file));
}

} // namespace testing_support
