#include "platform/FileBuffer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

} // namespace

TEST(FileBuffer, StoreReplacesTheWholeFileAndLoadReadsItBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath("a.jpg");
    const QByteArray bytes("\xFF\xD8\x00\x01 binary \r\n", 14);
    ASSERT_TRUE(imaging::storeFile(file, QByteArray(5000, 'x')));
    ASSERT_TRUE(imaging::storeFile(file, bytes));
    EXPECT_EQ(contents(file), bytes);
    EXPECT_EQ(imaging::loadFile(file), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.jpg"});
}

TEST(FileBuffer, FailuresLeaveEverythingAsItWas) {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(imaging::loadFile(dir.filePath("missing.jpg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(imaging::loadFile(dir.path()));
    EXPECT_FALSE(imaging::storeFile(dir.filePath("no/folder/a.jpg"), "x", &error));
    // A folder where the file should go stays a folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.jpg"));
    EXPECT_FALSE(imaging::storeFile(dir.filePath("taken.jpg"), "x"));
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.jpg")).isDir());
}

TEST(FileBuffer, CopyReplacesTheTargetAndLeavesAFileCopiedOntoItselfWhole) {
    QTemporaryDir dir;
    const QString source = dir.filePath("photo.jpeg");
    const QString target = dir.filePath("out.jpg");
    QByteArray big(3 << 20, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(imaging::storeFile(source, big));
    ASSERT_TRUE(imaging::storeFile(target, "old"));
    EXPECT_TRUE(imaging::copyFileReplacing(source, target));
    EXPECT_EQ(contents(target), big);

    EXPECT_TRUE(imaging::isSameFile(source, dir.filePath("./photo.jpeg")));
    EXPECT_FALSE(imaging::isSameFile(source, target));
    EXPECT_FALSE(imaging::isSameFile(source, dir.filePath("missing")));
    EXPECT_TRUE(imaging::copyFileReplacing(source, dir.filePath("./photo.jpeg")));
    EXPECT_EQ(contents(source), big);

    EXPECT_FALSE(imaging::copyFileReplacing(dir.filePath("missing"), target));
    EXPECT_EQ(contents(target), big);
}
