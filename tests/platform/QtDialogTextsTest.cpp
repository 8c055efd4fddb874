// Qt's own texts in the system's boxes follow the system's language.
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// Standard buttons get their texts when they are made, so a new box on each call shows whichever
// translation is installed at that moment. The order Yes, No, Cancel matters: a test below picks
// No by its index.
QStringList buttonTexts() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return {box.button(QMessageBox::Yes)->text(), box.button(QMessageBox::No)->text(),
            box.button(QMessageBox::Cancel)->text()};
}

// For "de" this looks for qtbase_de.qm in Qt's translations folder, so a machine without it skips
// the test instead of failing.
bool qtTranslates(const char* language) {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") +
                         QLatin1String(language) + QStringLiteral(".qm"));
}

TEST(QtDialogTextsTest, QtsButtonsSpeakTheGivenLanguageWhileItsTextsAreInstalled) {
    if (!qtTranslates("de"))
        GTEST_SKIP() << "Qt's German texts are not installed (Debian package qt6-translations-l10n)";
    const QStringList english = buttonTexts();
    ASSERT_EQ(english, QStringList({"&Yes", "&No", "Cancel"}));
    {
        // The inner block ends the life of texts before the final comparison, which expects
        // English back.
        const auto texts = platform::installQtTexts(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(buttonTexts(), QStringList({"&Ja", "&Nein", "Abbrechen"}));
    }
    EXPECT_EQ(buttonTexts(), english) << "the texts go with their translator";
}

TEST(QtDialogTextsTest, ARightToLeftLanguageLeavesTheWindowsLeftToRight) {
    if (!qtTranslates("he"))
        GTEST_SKIP() << "Qt's Hebrew texts are not installed (Debian package qt6-translations-l10n)";
    const auto texts = platform::installQtTexts(QLocale(QLocale::Hebrew, QLocale::Israel));
    ASSERT_NE(texts, nullptr);
    // Proves that the Hebrew texts are in use; otherwise the direction check below would pass
    // without testing anything.
    EXPECT_NE(buttonTexts().value(1), QStringLiteral("&No"));
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

} // namespace
