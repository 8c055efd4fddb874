#pragma once
// The start-up window: the program's name line, rights and version, shown for about one second while
// the main window gets ready. When its one-shot timer ends it asks for the main window; the start-up
// that made the splash opens it.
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

signals:
    // The splash has been up long enough: the main window is to be opened now.
    void mainFormRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void timStart_Timer();
};
