/*
 * Gives each test its own copy of the data folder and makes that copy the program folder while the
 * test runs, so files can be changed freely. gProgramIniFile is emptied before and after, so no
 * value carries over between tests. The temporary folder is a member and outlives TearDown, which
 * first points the program elsewhere.
 */
#include "support/ProgramFolderFixture.h"

#include "core/modIni.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

bool copyTree(const QString& from, const QString& to) {
    QDir src(from);
    if (!src.exists())
        return false;
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + src.relativeFilePath(file);
        // Each call stands left of "&& ok", so one failure makes the result false but the
        // remaining entries are still copied. QFile::copy does not overwrite, so a file already in
        // the target counts as a failure.
        if (QFileInfo(file).isDir())
            ok = QDir().mkpath(target) && ok;
        else
            ok = QFile::copy(file, target) && ok;
    }
    return ok;
}

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    ASSERT_TRUE(copyTree(QStringLiteral(MIROVANT_DATA_DIR), m_dir.path()));
    platform::setProgramFolder(m_dir.path());
    gProgramIniFile.clear();
}

void ProgramFolderTest::TearDown() {
    platform::setProgramFolder(QString());
    gProgramIniFile.clear();
}

QString ProgramFolderTest::path(const QString& name) const {
    return m_dir.path() + u'/' + name;
}

QString ProgramFolderTest::iniPath() const {
    return path(QStringLiteral("Mirovant.ini"));
}

QByteArray ProgramFolderTest::readBytes(const QString& name) const {
    QFile f(QFileInfo(name).isAbsolute() ? name : path(name));
    // A file that cannot be opened and an empty file both give an empty array.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void ProgramFolderTest::writeBytes(const QString& name, const QByteArray& bytes) const {
    QFile f(QFileInfo(name).isAbsolute() ? name : path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace testing_support
