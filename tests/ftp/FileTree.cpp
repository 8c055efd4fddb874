/*
 * Writes a map of files to disk and reads a folder back into one, so tests can compare whole
 * trees. Keys are relative to the folder, which lets trees under different roots match.
 */
#include "ftp/FileTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace testing_support {

FileTree readTree(const QString& folder) {
    FileTree tree;
    // Without QDir::Hidden dot files are skipped, and empty folders leave no entry.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        tree.insert(QDir(folder).relativeFilePath(path),
                    file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return tree;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

void writeTree(const QString& folder, const FileTree& files) {
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        writeFile(QDir(folder).filePath(it.key()), it.value());
}

void setModified(const QString& path, const QDateTime& when) {
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly alone would truncate the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime)) << path.toStdString();
}

} // namespace testing_support
