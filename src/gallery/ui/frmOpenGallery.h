#pragma once
// The open dialog: every stored gallery in its category tree; OK or a double click on a gallery opens
// it on the main window's page (its unsaved fields dropped, as with every open), puts it on top of
// the recent list and shows the gallery page. A category opens nothing.
#include "gallery/ui/GalleryTreeDialog.h"

class QLabel;
class QTreeWidgetItem;

class frmOpenGallery : public gallery::GalleryTreeDialog {
    Q_OBJECT
public:
    frmOpenGallery(QWidget* parent, gallery::GalleryWindow& window);

    QLabel* lblHeader_239 = nullptr;
    kivA3DButton* cmdOK_050 = nullptr;
    kivA3DButton* cmdCancel_906 = nullptr;

    void cmdOK_050_Click();

private:
    void Form_Load();
};
