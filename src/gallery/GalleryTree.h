#pragma once
// The stored galleries as a tree of their category paths, without any widget: category nodes nest
// by the "." of a path, each gallery is a leaf under the deepest node of its category. The open and
// the import dialogs show it.
#include <QList>
#include <QSet>
#include <QString>

namespace gallery {

// The category of a gallery stored without one (a fixed text, not a language text).
inline const QString kNoCategory = QStringLiteral("<ohne Kategorie>");

struct TreeNode {
    QString key;           // a category: "+" and its level, nested ones after their parent's key and
                           // "."; a gallery: its name
    QString text;          // what the tree shows
    QString parentKey;     // empty: a top-level node
    bool category = false; // image "TREE" for a category, "ITEM" for a gallery

    bool operator==(const TreeNode&) const = default;
};

// The nodes of a tree in the order they were added. Keys are unique without regard to letter case:
// adding a node whose key is there already adds nothing.
class GalleryTree {
public:
    bool contains(const QString& key) const;
    // False when the key is there already.
    bool add(const TreeNode& node);
    // Makes sure the category nodes of a dotted path exist and returns the key of the deepest one. A
    // node whose key exists already is used as it is.
    QString AddCategoryNodes(const QString& categoryPath);

    const QList<TreeNode>& nodes() const { return m_nodes; }

private:
    QList<TreeNode> m_nodes;
    QSet<QString> m_keys; // folded keys
};

// Every gallery of the settings file, ordered by category path and then name (exact character
// order, so "<ohne Kategorie>" sorts after digits and before letters, and "." before "@"). A "+" in
// a category is dropped, so "+Reisen" shares the node of "Reisen". A gallery whose key is in the tree
// already (a name that differs from another only in letter case, or equal to a category's key) is
// left out. No gallery: no node.
GalleryTree galleryTree();

} // namespace gallery
