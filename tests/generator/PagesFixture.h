#pragma once
// A program folder with a gallery whose look settings and icons are stored, a small language file of
// our own (so the pages do not change when the shipped texts are edited) and a gallery folder.
#include "support/ProgramFolderFixture.h"

#include "generator/PageValues.h"

#include <QByteArray>
#include <QString>

namespace pages_test {

class PagesTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the page values as a build would, with [Main] ShowFooter stored as given ("" removes it).
    void setPageValues(const modHTML::PageSwitches& switches, const QString& showFooter);
    // The page values the writers are handed: those of the last setPageValues.
    modHTML::PageValues m_values;

    QString galleryFolder() const { return path(QStringLiteral("gallery")); }

    // An expected page from tests/data/pages, with the credit addresses of this build filled in.
    static QByteArray golden(const QString& name);

    // The written file equals the expected page byte for byte; on a difference, names the first line
    // that differs.
    void expectSameAsGolden(const QString& writtenPath, const QString& goldenName) const;

private:
    QString m_savedLanguageFile;
    QString m_savedGallery;
};

} // namespace pages_test
