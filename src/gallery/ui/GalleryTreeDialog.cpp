#include "gallery/ui/GalleryTreeDialog.h"

#include "controls/ui/DialogLayout.h"
#include "controls/ui/kivA3DButton.h"
#include "gallery/ui/GalleryTreeView.h"
#include "platform/Twips.h"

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

kivA3DButton* GalleryTreeDialog::makeButton(const char* name, int left, int top, int width, int height) {
    auto* button = place(new kivA3DButton(this), name, left, top, width, height);
    button->setWidth(width);
    button->setHeight(height);
    return button;
}

QString GalleryTreeDialog::selectedGallery() const {
    const QList<QTreeWidgetItem*> selected = tvwGalleries->selectedItems();
    return selected.isEmpty() ? QString() : treeNodeGallery(selected.first());
}

void GalleryTreeDialog::setInnerSizeTwips(int width, int height) {
    setFixedSize(platform::twipsToPixelsX(width), platform::twipsToPixelsY(height));
}

void GalleryTreeDialog::placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left, top, width, height));
}

} // namespace gallery
