#include <gtest/gtest.h>

// Tests of logic link no widgets and run under a QGuiApplication (screens, fonts, images); window
// tests link QtWidgets, which defines QT_WIDGETS_LIB, and get the QApplication that widgets need.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
    // CTest sets the offscreen platform; listing the tests at discovery time needs it too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("Mirovant"));
    return RUN_ALL_TESTS();
}
