#pragma once
// The icon dialog: the open gallery's eleven navigation icons in a list; the selected one shows its
// file and picture, and a file chosen for it is stored at once. Only Close ends it.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class kivA3DButton;

class frmIconDef : public QDialog {
    Q_OBJECT
public:
    explicit frmIconDef(QWidget* parent = nullptr);

    // The folder in which the file dialog opens: the file system's root at every opening, then the
    // folder of the file chosen last.
    QString mstrLastDir;

    QLabel* lblIconList_116 = nullptr;
    QListWidget* lstIcons = nullptr;
    QLabel* picIcon = nullptr;
    QGroupBox* fraIcon = nullptr;
    QPlainTextEdit* txtIcon = nullptr;
    kivA3DButton* cmdChoose_904 = nullptr;
    kivA3DButton* cmdClose_906 = nullptr;

private:
    void lstIcons_Click();
    void cmdChoose_Click();
    // Shows the picture of a file; one that cannot be loaded leaves the picture as it was.
    void showPicture(const QString& path);
    int selectedSetting() const;
};
