#pragma once
// The scrollbar colour dialog: the open gallery's seven scroll bar colours in colour fields beside a
// preview. Every change writes the preview page anew into a private temporary folder and shows the
// colours in the preview. OK stores the colours; Default puts back the defaults and stores them at
// once; Cancel stores nothing more.
#include <QDialog>
#include <QList>
#include <QString>
#include <QTemporaryDir>

class QLabel;
class ScrollbarPreview;
class kivA3DButton;
class kivColorPicker;

class frmScrollbarDef : public QDialog {
    Q_OBJECT
public:
    explicit frmScrollbarDef(QWidget* parent = nullptr);

    // Writes the preview page with the seven colours and shows them.
    void ShowPreview();
    // Where the preview page is written; empty when no temporary folder could be made.
    QString previewPath() const;

    // In the order of the page's style lines: arrow, 3-D light, highlight, face, shadow, dark
    // shadow, track.
    QList<kivColorPicker*> cpk;
    QList<QLabel*> labels;
    ScrollbarPreview* WebBrowser1 = nullptr;
    QWidget* picSample = nullptr;
    kivA3DButton* cmdDefault_138 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

private:
    void cmdDefault_Click();
    void cmdOK_Click();

    QTemporaryDir m_previewFolder;
};
