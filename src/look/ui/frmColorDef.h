#pragma once
// The colour dialog: the open gallery's background, text, hover and line colours in four colour
// fields, beside a mock index page painted with them. OK stores them; Default puts back the default
// colours and stores them at once; Cancel stores nothing more.
#include <QDialog>
#include <QList>

class QLabel;
class kivA3DButton;
class kivColorPicker;

class frmColorDef : public QDialog {
    Q_OBJECT
public:
    explicit frmColorDef(QWidget* parent = nullptr);

    // Paints the mock page with the four fields' colours.
    void ShowPreview();

    QLabel* lblBackcolor_132 = nullptr;
    QLabel* lblTextcolor_133 = nullptr;
    QLabel* lblHovercolor_134 = nullptr;
    QLabel* lblLinecolor_135 = nullptr;
    kivColorPicker* cpkBack = nullptr;
    kivColorPicker* cpkText = nullptr;
    kivColorPicker* cpkHover = nullptr;
    kivColorPicker* cpkLine = nullptr;
    kivA3DButton* cmdDefault_138 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

    // The mock index page and its parts.
    QWidget* picSample = nullptr;
    QLabel* lblTitle_137 = nullptr;
    QList<QWidget*> picHeaderLine;
    QList<QLabel*> lblNavAct;
    QList<QLabel*> lblNavNext;
    QList<QLabel*> lblNavInactive;
    QList<QWidget*> picRec;
    QList<QWidget*> linRec;
    QList<QLabel*> lblPicNo;
    QLabel* lblFooter1_170 = nullptr;
    QLabel* lblFooter2_176 = nullptr;
    QLabel* lblFooter3 = nullptr;

private:
    void createSample();
    QList<kivColorPicker*> fields() const;
    void cmdDefault_Click();
    void cmdOK_Click();
};
