/*
 * Prepares the settings that the page tests share and compares written pages with expected ones.
 * SetUp saves two global variables, points them at the test's language file and gallery, and
 * stores colours and icons; TearDown puts the globals back. Between the two, a test calls
 * setPageValues before it hands m_values to a writer.
 */
#include "PagesFixture.h"

#include "core/Language.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/PageFrame.h"

#include <QDir>
#include <QFile>

namespace pages_test {

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

void PagesTest::SetUp() {
    ProgramFolderTest::SetUp();
    // Saved before the first ASSERT below can leave this function, because TearDown also runs
    // after a failed SetUp and restores whatever was saved.
    m_savedLanguageFile = gLanguageFile;
    m_savedGallery = gCurrentGallery;
    gLanguageFile = q(MIROVANT_TEST_DATA_DIR "/pages/pages.lng");
    gCurrentGallery = q("Sommerfest");
    // Colours that differ in every part, so a swapped colour shows in the pages.
    const struct {
        const char* key;
        // Colours are stored as decimal numbers with red in the lowest byte: 15754340 is F06464 in
        // hexadecimal, which reads #6464F0 on a page.
        const char* value;
    } settings[] = {
        {"ColorBack", "14741744"},  // #F0F0E0
        {"ColorText", "2105376"},   // #202020
        {"ColorHover", "15754340"}, // #6464F0
        {"ColorLine", "12632256"},  // #C0C0C0
        {"IconFirstActive", "/opt/mirovant/GalleryImages/gfirst.gif"},
        {"IconFirstInactive", "/opt/mirovant/GalleryImages/gfirstwhite.gif"},
        {"IconPrevActive", "/home/anna/icons/arrow_left.gif"},
        {"IconPrevInactive", "/opt/mirovant/GalleryImages/gprevwhite.gif"},
        {"IconNextActive", "/opt/mirovant/GalleryImages/gnext.gif"},
        {"IconNextInactive", "/opt/mirovant/GalleryImages/gnextwhite.gif"},
        {"IconLastActive", "/opt/mirovant/GalleryImages/glast.gif"},
        {"IconLastInactive", "/opt/mirovant/GalleryImages/glastwhite.gif"},
    };
    // WriteIni returns 0 on failure. An ASSERT that fails in SetUp keeps the test body from
    // running on incomplete settings.
    for (const auto& s : settings)
        ASSERT_NE(modIni::WriteIni(gCurrentGallery, q(s.key), q(s.value), QString()), 0);
    ASSERT_TRUE(QDir().mkpath(galleryFolder()));
}

void PagesTest::TearDown() {
    gLanguageFile = m_savedLanguageFile;
    gCurrentGallery = m_savedGallery;
    ProgramFolderTest::TearDown();
}

void PagesTest::setPageValues(const modHTML::PageSwitches& switches, const QString& showFooter) {
    // Stored before the read below, which takes the footer setting from there.
    modIni::WriteIni(q("Main"), q("ShowFooter"), showFooter, QString());
    m_values = modHTML::ReadPageValues(switches);
}

QByteArray PagesTest::golden(const QString& name) {
    QFile f(q(MIROVANT_TEST_DATA_DIR "/pages/") + name);
    // An unreadable file gives an empty result, which expectSameAsGolden reports as a failure
    // under the page's name.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    bytes.replace("@CREDIT_URL@", modHTML::CreditUrl().toLatin1());
    return bytes;
}

void PagesTest::expectSameAsGolden(const QString& writtenPath, const QString& goldenName) const {
    const QByteArray expected = golden(goldenName);
    // Leaves only this helper; the calling test goes on to its next page.
    ASSERT_FALSE(expected.isEmpty()) << goldenName.toStdString();
    const QByteArray written = readBytes(writtenPath);
    if (written == expected)
        return;
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = written.split('\n');
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QByteArray w = i < want.size() ? want[i] : QByteArray("<end of file>");
        const QByteArray g = i < got.size() ? got[i] : QByteArray("<end of file>");
        if (w != g) {
            ADD_FAILURE() << goldenName.toStdString() << " line " << i + 1
                          << "\n  expected: " << w.toStdString() << "\n  written:  " << g.toStdString();
            return;
        }
    }
}

} // namespace pages_test
