#include "gallery/ui/GalleryTreeView.h"

#include "gallery/GalleryTree.h"

#include <QApplication>
#include <QHash>
#include <QStyle>
#include <QTreeWidget>

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kCategoryRole = Qt::UserRole + 1;

// The two pictures of the tree: "TREE" for a category, "ITEM" for a gallery.
QIcon nodeIcon(bool category) {
    return QApplication::style()->standardIcon(category ? QStyle::SP_DirIcon : QStyle::SP_FileIcon);
}

} // namespace

namespace modMain {

void FillGalleryTree(QTreeWidget* tree) {
    const gallery::GalleryTree model = gallery::galleryTree();
    if (model.nodes().isEmpty())
        return;
    tree->clear();
    // Keys match without letter case, as the model keeps them.
    QHash<QString, QTreeWidgetItem*> items;
    for (const gallery::TreeNode& node : model.nodes()) {
        QTreeWidgetItem* parent = items.value(node.parentKey.toCaseFolded());
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.text);
        item->setIcon(0, nodeIcon(node.category));
        item->setData(0, kKeyRole, node.key);
        item->setData(0, kCategoryRole, node.category);
        items.insert(node.key.toCaseFolded(), item);
    }
    QTreeWidgetItem* first = tree->topLevelItem(0);
    tree->setCurrentItem(first);
    first->setExpanded(true);
    tree->scrollToItem(first);
}

} // namespace modMain

namespace gallery {

QString treeNodeGallery(const QTreeWidgetItem* item) {
    return item && !item->data(0, kCategoryRole).toBool() ? item->data(0, kKeyRole).toString() : QString();
}

} // namespace gallery
