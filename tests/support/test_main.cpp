#include <gtest/gtest.h>

// Tests of logic link no widgets and run under a QGuiApplication (screens, fonts, images); window
// tests link QtWidgets, which defines QT_WIDGETS_LIB, and get the QApplication that widgets need.
#ifdef QT_WIDGETS_LIB
#include "platform/ui/ProgramLook.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <QTimer>

namespace {

// The main window ends the program with QCoreApplication::exit when it is closed. Without a running
// application loop that exit stays pending, and every later modal window of the same process would
// return at once; a short application loop after each test takes it up. (CTest runs each test in a
// process of its own; a test program run whole must give the same results.)
class PendingExitClearer : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    // CTest sets the offscreen platform; listing the tests at discovery time needs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("Mirovant"));
#ifdef QT_WIDGETS_LIB
    // The program's own font and frames, as its start-up sets them: windows are tested as users see them.
    platform::setProgramLook();
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new PendingExitClearer);
    return RUN_ALL_TESTS();
}
