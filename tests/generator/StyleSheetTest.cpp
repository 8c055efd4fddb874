#include "PagesFixture.h"

#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/StyleSheet.h"

#include <QDir>
#include <QFileInfo>

namespace {

using pages_test::PagesTest;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

TEST_F(PagesTest, StyleSheetMatchesTheExpectedSheet) {
    setPageValues({}, QString());
    ASSERT_TRUE(modHTML::CreateStyleSheet(m_values, galleryFolder(), false));
    expectSameAsGolden(galleryFolder() + q("/gallery.css"), q("gallery_plain.css"));

    // A second build with the scroll-bar colours and other fonts replaces the whole sheet.
    modIni::WriteIni(gCurrentGallery, q("FontType"), q("Times New Roman"), QString());
    modIni::WriteIni(gCurrentGallery, q("FontTitle"), q("18pt"), QString());
    modIni::WriteIni(gCurrentGallery, q("ScrollbarArrow"), q("255"), QString());
    ASSERT_TRUE(modHTML::CreateStyleSheet(m_values, galleryFolder(), true));
    expectSameAsGolden(galleryFolder() + q("/gallery.css"), q("gallery_scrollbar.css"));
}

TEST_F(PagesTest, StyleSheetThatCannotBeWrittenKeepsTheOldOne) {
    setPageValues({}, QString());
    EXPECT_FALSE(modHTML::CreateStyleSheet(m_values, path(q("missing")), false));

    // A folder in the sheet's place: nothing is replaced, nothing is left half written.
    ASSERT_TRUE(QDir().mkpath(galleryFolder() + q("/gallery.css")));
    EXPECT_FALSE(modHTML::CreateStyleSheet(m_values, galleryFolder(), false));
    EXPECT_TRUE(QFileInfo(galleryFolder() + q("/gallery.css")).isDir());
    EXPECT_EQ(QDir(galleryFolder()).entryList(QDir::Files), QStringList());
}

} // namespace
