#pragma once
// The start-up window: the program's name line, rights and version, shown for about one second while
// the main window gets ready. Its one-shot timer opens the main window.
#include <QWidget>

class QLabel;
class QTimer;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* lblRights_002 = nullptr;
    QLabel* lblLegalNotice = nullptr;
    QLabel* lblVersion = nullptr;
    QTimer* timStart = nullptr;

    // "Version 1.4", CR LF, "Build 10".
    static QString versionText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void timStart_Timer();
};
