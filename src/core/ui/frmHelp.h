#pragma once
// The help window: the help page of the current language in a browser that never reaches the
// network, opened at the top of the page or at the anchor of a help topic.
#include <QDialog>
#include <QString>

class QTextBrowser;
class QUrl;
class kivA3DButton;

class frmHelp : public QDialog {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // The anchor for the next opening of the window, empty for the top of the page. Set it before
    // the window is made; the window uses it and clears it.
    static QString HelpTag;

    QTextBrowser* WebBrowser1 = nullptr;
    kivA3DButton* cmdCancel_906 = nullptr;

private:
    void Form_Load();
    void followLink(const QUrl& link);

    QString m_page;
};
