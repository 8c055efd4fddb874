#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "gallery/GalleryState.h"
#include "mainwindow/ui/GalleryArea.h"
#include "platform/Screen.h"
#include "support/ModalScript.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class LookButtonsTest : public testing_support::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        platform::setScreenOverride(QSize(1024, 768), 15);
        gLanguageFile = path(QStringLiteral("kivryx_en.lng"));
        gCurrentGallery = QStringLiteral("Alpha");
    }
    void TearDown() override {
        gCurrentGallery.clear();
        gLanguageFile.clear();
        platform::clearScreenOverride();
        ProgramFolderTest::TearDown();
    }
    testing_support::ScriptedDialogs m_dialogs;
};

TEST_F(LookButtonsTest, EachLookButtonOpensItsDialog) {
    GalleryArea area(nullptr);
    area.show();
    area.setCurrentIndex(1);
    area.cmdScrollbar_076->setButtonEnabled(true);
    const std::pair<kivA3DButton*, const char*> buttons[] = {
        {area.cmdColorDef_073, "frmColorDef"},
        {area.cmdIconDef_074, "frmIconDef"},
        {area.cmdFontDef_186, "frmFontDef"},
        {area.cmdScrollbar_076, "frmScrollbarDef"},
    };
    for (const auto& [button, dialog] : buttons) {
        QString opened;
        testing_support::whenModal([&opened](QWidget* modal) {
            opened = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(opened, QString::fromLatin1(dialog));
    }
}

} // namespace
