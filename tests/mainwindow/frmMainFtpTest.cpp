// The main window's FTP command opens the upload window over the gallery's built folder.
#include "MainWindowFixture.h"
#include "ftp/ui/frmFTP.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

using mainwindow_testing::MainWindowTest;

TEST_F(MainWindowTest, FtpOpensTheUploadWindowOverTheGalleryFolder) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("web/images"))));
    writeBytes(QStringLiteral("web/index.htm"), "<html>");
    writeBytes(QStringLiteral("web/images/next.gif"), "GIF89a");
    setIni("[Main]\r\nActualLanguage=EN\r\nLastGallery1=G\r\n[G]\r\nGalleryFolder=" +
           path(QStringLiteral("web")).toLocal8Bit() + "\r\nFileMask=a#.jpg\r\nThumbPrefix=th_\r\n");
    start();

    QStringList listed;
    bool modal = false;
    // The window is looked for until it is up; a window that never comes ends the wait.
    QTimer poll;
    int attempts = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* window = qobject_cast<frmFTP*>(QApplication::activeModalWidget());
        if (!window) {
            if (++attempts > 200) {
                poll.stop();
                QApplication::closeAllWindows();
            }
            return;
        }
        poll.stop();
        modal = window->isModal();
        for (int row = 0; row < window->lsvGalleryFiles->topLevelItemCount(); ++row)
            listed << window->lsvGalleryFiles->topLevelItem(row)->text(0);
        window->close();
    });
    poll.start(20);
    clickButton("FTP");
    EXPECT_TRUE(modal);
    EXPECT_EQ(listed, QStringList({QStringLiteral("index.htm"), QStringLiteral("images/next.gif")}));
}

} // namespace
