/*
 * Clicks four look buttons of the gallery area in turn and checks, by object name, that the
 * matching modal dialog comes up.
 */
#include "controls/ui/kivA3DButton.h"
#include "look/LookFixture.h"
#include "mainwindow/ui/GalleryArea.h"
#include "support/FindControl.h"
#include "support/ModalScript.h"

#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using testing_support::control;

namespace {

using LookButtonsTest = look_testing::LookTest;

TEST_F(LookButtonsTest, EachLookButtonOpensItsDialog) {
    GalleryArea area(nullptr);
    area.show();
    area.setCurrentIndex(1);
    // Enabled by hand so that the click in the loop can take effect.
    control<kivA3DButton>(area, "cmdScrollbar_076")->setButtonEnabled(true);
    const std::pair<kivA3DButton*, const char*> buttons[] = {
        {control<kivA3DButton>(area, "cmdColorDef_073"), "frmColorDef"},
        {control<kivA3DButton>(area, "cmdIconDef_074"), "frmIconDef"},
        {control<kivA3DButton>(area, "cmdFontDef_186"), "frmFontDef"},
        {control<kivA3DButton>(area, "cmdScrollbar_076"), "frmScrollbarDef"},
    };
    for (const auto& [button, dialog] : buttons) {
        QString opened;
        // The handler is set before the click, because a modal dialog holds up the click until it
        // is closed; reject() ends it and lets the loop go on.
        testing_support::whenModal([&opened](QWidget* modal) {
            opened = modal->objectName();
            static_cast<QDialog*>(modal)->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(opened, QString::fromLatin1(dialog));
    }
}

} // namespace
