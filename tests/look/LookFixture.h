#pragma once
// A program folder with the shipped data, the shipped English texts and an open gallery "Alpha",
// for the look dialogs and the buttons that open them.
#include "core/Language.h"
#include "gallery/GalleryState.h"
#include "platform/Screen.h"
#include "support/ProgramFolderFixture.h"
#include "support/ScriptedHost.h"

namespace look_testing {

class LookTest : public testing_support::ProgramFolderTest {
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

} // namespace look_testing
