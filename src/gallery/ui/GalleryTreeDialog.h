#pragma once
// What the open and the import dialogs share: the gallery tree tvwGalleries, the main window they
// act on, controls placed in twips under their program names, and the mouse move over the dialog
// that takes the hover look off its 3-D buttons.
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

    // A control named name, placed at a rectangle in twips of the dialog.
    template <typename T> T* place(T* control, const char* name, int left, int top, int width, int height) {
        control->setObjectName(QString::fromLatin1(name));
        placeTwips(control, left, top, width, height);
        return control;
    }
    kivA3DButton* makeButton(const char* name, int left, int top, int width, int height);
    // The dialog's inner size in twips; it cannot be resized.
    void setInnerSizeTwips(int width, int height);

    GalleryWindow& m_window;

private:
    static void placeTwips(QWidget* control, int left, int top, int width, int height);
};

} // namespace gallery
