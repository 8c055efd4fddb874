#pragma once
// A program folder with the language texts loaded and an empty picture folder "pics" in it, whose
// pictures each hold their own name, so a test sees which file ended up where.
#include "core/Language.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QDir>
#include <QMap>
#include <QStringList>

namespace testing_support {

class PictureFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(modMain::InitLanguageFile());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("pics")));
        m_folder = path(QStringLiteral("pics"));
    }

    void addPictures(const QStringList& names) const {
        for (const QString& name : names)
            writeBytes(QStringLiteral("pics/") + name, name.toUtf8());
    }
    // The picture folder as name -> content.
    QMap<QString, QByteArray> folder() const {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(m_folder).entryList(QDir::Files))
            files.insert(name, readBytes(QStringLiteral("pics/") + name));
        return files;
    }

    QString m_folder;
    ScriptedDialogs m_dialogs;
};

} // namespace testing_support
