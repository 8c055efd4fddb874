#include "controls/ui/kivA3DButton.h"
#include "look/LookFixture.h"
#include "mainwindow/ui/GalleryArea.h"
#include "support/ModalScript.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using LookButtonsTest = look_testing::LookTest;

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
