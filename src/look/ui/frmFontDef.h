#pragma once
// The font dialog: the open gallery's font face and its five font sizes, each picked from a list.
// OK stores them; Default puts back the defaults and stores them at once; Cancel stores nothing more.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class kivA3DButton;

class frmFontDef : public QDialog {
    Q_OBJECT
public:
    explicit frmFontDef(QWidget* parent = nullptr);

    QLabel* lblType_195 = nullptr;
    QComboBox* cboType = nullptr;
    QGroupBox* fraFontSizes_196 = nullptr;
    QLabel* lblTitle_061 = nullptr;
    QComboBox* cboTitle = nullptr;
    QLabel* lblSubTitle_190 = nullptr;
    QComboBox* cboSubTitle = nullptr;
    QLabel* lblText_191 = nullptr;
    QComboBox* cboText = nullptr;
    QLabel* lblNavText_192 = nullptr;
    QComboBox* cboNavText = nullptr;
    QLabel* lblPicText_193 = nullptr;
    QComboBox* cboPicText = nullptr;
    kivA3DButton* cmdDefault_138 = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

private:
    // The list of a look setting (30 to 35).
    QComboBox* listOf(int setting) const;
    // Selects the entry equal to the value without regard to letter case.
    void select(int setting, const QString& value);
    void cmdDefault_Click();
    void cmdOK_Click();
};
