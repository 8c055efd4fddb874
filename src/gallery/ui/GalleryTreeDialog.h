#pragma once
// What the open and the import dialogs share: the gallery tree tvwGalleries, the main window they
// act on, and the mouse move over the dialog that takes the hover look off its 3-D buttons. Their
// controls are placed with the program's builders (controls/ui/DialogLayout.h).
#include <QDialog>

class QTreeWidget;
class kivA3DButton;

namespace gallery {

class GalleryWindow;

class GalleryTreeDialog : public QDialog {
    Q_OBJECT
public:
    GalleryTreeDialog(QWidget* parent, GalleryWindow& window, const char* name);

    QTreeWidget* tvwGalleries = nullptr;

protected:
    // The gallery of the selected node; empty when no node is selected or it is a category.
    QString selectedGallery() const;

    GalleryWindow& m_window;
};

} // namespace gallery
