#pragma once
// The batch rename dialog: gives the pictures selected in the picture list new file names, from a
// numbered template or by a running number in front of the (shortened) old name, with a preview
// column; OK renames the files and moves their captions. The masks, start and step are kept in the
// open gallery's section.
#include "picture/BatchRename.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QWidget;
class kivA3DButton;

class frmRename : public QDialog {
    Q_OBJECT
public:
    // folder: the picture list's folder; pictures: the selected entries' names as the folder spells
    // them, in list order.
    frmRename(QWidget* parent, const QString& folder, const QStringList& pictures);

    QTreeWidget* lsvFiles = nullptr;
    QRadioButton* optTemplate_309 = nullptr;
    QRadioButton* optNumber_310 = nullptr;
    QWidget* fraTemplate = nullptr;
    QLabel* lblTemplate_302 = nullptr;
    QLineEdit* txtTemplate = nullptr;
    QLabel* lblInfo_303 = nullptr;
    QLabel* lblStartNr_304 = nullptr;
    QLineEdit* txtStartNr_Template = nullptr;
    QLabel* lblStep_305 = nullptr;
    QLineEdit* txtStep_Template = nullptr;
    QWidget* fraSeperator = nullptr;
    QLabel* lblNumber_307 = nullptr;
    QLineEdit* txtNumber = nullptr;
    QLabel* lblInfo2_303 = nullptr;
    QLabel* lblOldName_308 = nullptr;
    QComboBox* cboCutDirection = nullptr;
    QLineEdit* txtCutNumber = nullptr;
    QLabel* lblCutName_311 = nullptr;
    QLabel* lblStartNr2_304 = nullptr;
    QLineEdit* txtStartNr_Number = nullptr;
    QLabel* lblStep2_305 = nullptr;
    QLineEdit* txtStep_Number = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

    void optTemplate_309_Click();
    void optNumber_310_Click();
    void UpdateTemplateNames();
    void UpdateNumberNames();
    void cmdOK_908_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTemplateFrame();
    void createNumberFrame();
    void Form_Load(const QStringList& pictures);
    void showNewNames();
    // The question before a row takes a name that exists in the folder: Yes renames, No skips the row,
    // Cancel stops the batch.
    static picture::ExistingName askExistingName(const QString& newName);

    QString m_folder;
    QList<picture::RenameRow> m_rows;
};
