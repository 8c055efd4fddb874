#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mirovant"));
    platform::installQtDialogs();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Mirovant"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
