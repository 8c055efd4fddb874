#pragma once
// The about box: the maker's contact page, the licence agreement and the online version check, one
// tab each. It opens on the tab that gAboutStartTab names and resets it.
#include "platform/HttpGet.h"

#include <QDialog>
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTabBar;
class kivA3DButton;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // versionFileAddress empty: the address the program was built with.
    explicit frmAbout(QWidget* parent = nullptr, const QString& versionFileAddress = QString());

    // How long and how much the version check may read.
    void setReadLimits(const platform::HttpLimits& limits) { m_limits = limits; }
    // True while the version check waits for the maker's server.
    bool checking() const { return m_checking; }
    // The download page of the newer version found, empty when none.
    QString downloadAddress() const { return m_downloadAddress; }

    QTabBar* TabStrip1 = nullptr;
    QList<QFrame*> fraAbout; // the pages of tabs 1 to 3, at 0 to 2
    // About.
    QLabel* lblTel1_004 = nullptr;
    QLabel* lblFax1_005 = nullptr;
    QLabel* lblInternet = nullptr;
    QLabel* lblLegalNotice = nullptr;
    // Licence agreement: element 1 German, element 2 English; only one is shown.
    QPlainTextEdit* txtLizenz[3] = {};
    // Version check.
    QLabel* lblVersionCurrent_031 = nullptr;
    QLabel* lblVersionCurrent = nullptr;
    kivA3DButton* cmdCheck_035 = nullptr;
    QLabel* lblVersionLatest_032 = nullptr;
    QLabel* lblVersionLatest = nullptr;
    QLabel* lblVersionText = nullptr;
    kivA3DButton* cmdDownload = nullptr;

    void cmdCheck_035_Click();
    void cmdDownload_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    QFrame* makeAboutPage();
    QFrame* makeLicencePage();
    QFrame* makeVersionPage();
    void Form_Load();
    void TabStrip1_Click(int index);

    QString m_versionFileAddress;
    platform::HttpLimits m_limits;
    QString m_downloadAddress;
    bool m_checking = false;
    bool m_closed = false;
};
