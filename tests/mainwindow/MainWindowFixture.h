#pragma once
// A started main window on a temporary program folder with the shipped data, scripted message boxes
// and a recording shell, and the ways a user reaches its commands: tool-bar buttons and the entries
// of their menus, clicked with the mouse.
#include "core/AboutState.h"
#include "core/Language.h"
#include "core/Startup.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "mainwindow/ui/BuildTab.h"
#include "mainwindow/ui/GalleryArea.h"
#include "mainwindow/ui/PicturePage.h"
#include "mainwindow/ui/ProgressStrip.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/Clock.h"
#include "platform/Screen.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace mainwindow_testing {

class MainWindowTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        platform::setScreenOverride(QSize(1280, 1024), 15);
        // The start-up sets up the language before the window exists; that stores the language.
        ASSERT_TRUE(modMain::SetUpLanguage());
        platform::setNowOverride(QDateTime(QDate(2024, 3, 9), QTime(10, 0)));
        resetState();
    }
    void TearDown() override {
        m_window.reset();
        resetState();
        platform::setNowOverride(QDateTime());
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }
    static void resetState() {
        gCurrentGallery.clear();
        gPicTextFile.clear();
        gGalleryDisplayName.clear();
        gAboutStartTab = 0;
    }

    frmMain& start() {
        m_window = std::make_unique<frmMain>();
        m_window->Form_Load();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }

    QByteArray ini() const { return readBytes(QStringLiteral("Mirovant.ini")); }
    void setIni(const QByteArray& bytes) const { writeBytes(QStringLiteral("Mirovant.ini"), bytes); }
    static QString value(const QString& section, const char* key) {
        return modIni::ReadIni(section, QString::fromLatin1(key), QString(), QString());
    }

    // The title of a gallery made today by NewGallery.
    static QString newTitle() {
        return modTools::GetLangText(235) + QStringLiteral(" (") +
               QLocale::system().toString(QDate(2024, 3, 9), QLocale::ShortFormat) + u')';
    }

    void clickButton(const char* key) {
        QAction* button = m_window->tbrMainButton(QString::fromLatin1(key));
        ASSERT_NE(button, nullptr) << key;
        QWidget* face = m_window->tbrMain->widgetForAction(button);
        ASSERT_NE(face, nullptr) << key;
        // The left part of a button with a menu is the button itself.
        QTest::mouseClick(face, Qt::LeftButton, {}, QPoint(6, face->height() / 2));
    }

    // Opens the button's menu and clicks the entry with the mouse.
    void clickEntry(const char* buttonKey, QAction* entry) {
        QMenu* menu = m_window->tbrMainMenu(QString::fromLatin1(buttonKey));
        ASSERT_NE(menu, nullptr) << buttonKey;
        ASSERT_NE(entry, nullptr) << buttonKey;
        menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        QCoreApplication::processEvents();
    }
    void clickEntry(const char* buttonKey, const char* entryKey) {
        clickEntry(buttonKey, m_window->tbrMainMenuEntry(QString::fromLatin1(entryKey)));
    }
    // The OPEN menu's entry of a recent gallery.
    QAction* recentEntry(const QString& gallery) const {
        const QList<QAction*> entries = m_window->tbrMainMenu(QStringLiteral("OPEN"))->actions();
        for (QAction* e : entries)
            if (e->property(frmMain::kRecentGalleryProperty).toString() == gallery)
                return e;
        return nullptr;
    }
    QStringList recentMenuTexts() const {
        QStringList texts;
        const QList<QAction*> entries = m_window->tbrMainMenu(QStringLiteral("OPEN"))->actions();
        for (QAction* e : entries)
            texts << e->text();
        return texts;
    }

    testing_support::ScriptedDialogs m_dialogs;
    testing_support::RecordingShell m_shell;
    std::unique_ptr<frmMain> m_window;
};

} // namespace mainwindow_testing
