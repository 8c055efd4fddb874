#pragma once
// The import dialog: copies the settings of another stored gallery into the open one and stores them
// at once. The page fields that describe how a gallery looks and is built always come along (never
// its title, folders or category); the look settings by group, as ticked.
#include "gallery/GalleryImport.h"
#include "gallery/ui/GalleryTreeDialog.h"

class QCheckBox;
class QLabel;

class frmImportSettings : public gallery::GalleryTreeDialog {
    Q_OBJECT
public:
    frmImportSettings(QWidget* parent, gallery::GalleryWindow& window);

    QLabel* lblAdd_198 = nullptr;
    QCheckBox* chkImpColor = nullptr;
    QCheckBox* chkImpIcon = nullptr;
    QCheckBox* chkImpFont = nullptr;
    QCheckBox* chkImpScrollbar = nullptr;
    QCheckBox* chkImpFTP = nullptr;
    kivA3DButton* cmdOK_908 = nullptr;
    kivA3DButton* cmdCancel_909 = nullptr;

    void cmdOK_908_Click();

private:
    void Form_Load();
    QList<gallery::ImportGroup> tickedGroups() const;
};
