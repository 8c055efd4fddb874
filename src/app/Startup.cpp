/*
 * Takes the lock, loads the language and shows the splash, whose mainFormRequested signal later
 * opens the main window. Both windows sit in guarded pointers that turn null once a window is
 * destroyed, so the accessors and EndProgram work at any stage.
 */
#include "app/Startup.h"

#include "core/Startup.h"
#include "core/ui/frmSplash.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/SingleInstance.h"

#include <QPointer>

namespace modMain {
namespace {
QPointer<frmSplash> gSplash;
QPointer<frmMain> gMain;
} // namespace

StartResult Main(platform::SingleInstance& instance) {
    if (!instance.acquire())
        return StartResult::AlreadyRunning;
    if (!SetUpLanguage())
        return StartResult::NoLanguage;
    gSplash = new frmSplash();
    QObject::connect(gSplash, &frmSplash::mainFormRequested, &ShowMainForm);
    gSplash->show();
    return StartResult::Started;
}

void ShowMainForm() {
    // A repeated request shows the existing window again without a second Form_Load.
    if (!gMain) {
        gMain = new frmMain();
        gMain->Form_Load();
    }
    gMain->show();
    if (gSplash)
        gSplash->close();
}

frmMain* mainForm() {
    return gMain;
}
frmSplash* splashForm() {
    return gSplash;
}

void EndProgram() {
    delete gSplash.data();
    delete gMain.data();
}

} // namespace modMain
