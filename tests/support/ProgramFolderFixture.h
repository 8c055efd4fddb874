#pragma once
// A fresh program folder for each test: a temporary folder with the shipped data copied in, used as
// the program folder (settings file, caption files, language files) for the test's duration.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Full path of a file in the program folder.
    QString path(const QString& name) const;
    // The program settings file's path.
    QString iniPath() const;

    QByteArray readBytes(const QString& name) const;
    void writeBytes(const QString& name, const QByteArray& bytes) const;

    QTemporaryDir m_dir;
};

// Copies a folder tree; false when something could not be copied.
bool copyTree(const QString& from, const QString& to);

} // namespace testing_support
