/*
 * Holds what dialogs with a gallery tree have in common. The constructor leaves the tree empty and
 * unplaced: the derived dialog positions and fills it.
 */
#include "gallery/ui/GalleryTreeDialog.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "gallery/ui/GalleryTreeView.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace gallery {

GalleryTreeDialog::GalleryTreeDialog(QWidget* parent, GalleryWindow& window, const char* name)
    : QDialog(parent), m_window(window) {
    setObjectName(QString::fromLatin1(name));
    setModal(true);
    controls::resetButtonsOnMouseMoves(this);
    tvwGalleries = new QTreeWidget(this);
    tvwGalleries->setObjectName(QStringLiteral("tvwGalleries"));
    tvwGalleries->setHeaderHidden(true);
    tvwGalleries->setColumnCount(1);
    tvwGalleries->setSelectionMode(QAbstractItemView::SingleSelection);
}

QString GalleryTreeDialog::selectedGallery() const {
    const QList<QTreeWidgetItem*> selected = tvwGalleries->selectedItems();
    // Single selection allows at most one node here, so the first is the whole selection;
    // treeNodeGallery gives an empty name for a category.
    return selected.isEmpty() ? QString() : treeNodeGallery(selected.first());
}

} // namespace gallery
