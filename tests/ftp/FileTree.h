#pragma once
// Files of a local folder or of the test server's root, as the upload tests write and compare them.
#include <QByteArray>
#include <QDateTime>
#include <QMap>
#include <QString>

namespace testing_support {

// Every file below a folder by its path below it, with its bytes.
using FileTree = QMap<QString, QByteArray>;

FileTree readTree(const QString& folder);

// Writes a file, making its folders; a failure fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
// Writes every file of files below folder.
void writeTree(const QString& folder, const FileTree& files);
// Gives a file another modification time; a failure fails the test.
void setModified(const QString& path, const QDateTime& when);

} // namespace testing_support
