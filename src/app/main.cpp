#include "app/Startup.h"
#include "mainwindow/ui/frmMain.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/ui/ProgramLook.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirovant"));
    // The desktop entry that an install writes: desktops that match windows to entries by this name
    // (Wayland's application id) show the entry's icon and name for the running program.
    QGuiApplication::setDesktopFileName(QStringLiteral("mirovant"));
    QApplication::setWindowIcon(frmMain::programIcon());
    platform::setProgramLook();
    platform::installQtDialogs();
    const auto qtTexts = platform::installQtTexts(QLocale::system());

    platform::SingleInstance instance(platform::programName());
    switch (modMain::Main(instance)) {
    case modMain::StartResult::AlreadyRunning:
        return 0;
    case modMain::StartResult::NoLanguage:
        return 1;
    case modMain::StartResult::Started:
        break;
    }
    const int status = QApplication::exec();
    modMain::EndProgram();
    return status;
}
