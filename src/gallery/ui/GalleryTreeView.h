#pragma once
// The gallery tree in a tree control, shared by the open and the import dialogs.
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace modMain {

// Fills the tree with every stored gallery (see gallery::galleryTree), selects the first node,
// expands it and scrolls it into view. Without any gallery the tree is left as it is.
void FillGalleryTree(QTreeWidget* tree);

} // namespace modMain

namespace gallery {

// The gallery that a node stands for; empty for a category node and for no node.
QString treeNodeGallery(const QTreeWidgetItem* item);

} // namespace gallery
