#include "gallery/GalleryTree.h"

#include "core/modIni.h"
#include "core/modTools.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <vector>

namespace gallery {

bool GalleryTree::contains(const QString& key) const {
    return m_keys.contains(key.toCaseFolded());
}

bool GalleryTree::add(const TreeNode& node) {
    if (contains(node.key))
        return false;
    m_keys.insert(node.key.toCaseFolded());
    m_nodes.append(node);
    return true;
}

QString GalleryTree::AddCategoryNodes(const QString& categoryPath) {
    QString key;
    const QStringList levels = categoryPath.split(u'.');
    for (const QString& level : levels) {
        const QString parent = key;
        key = parent.isEmpty() ? u'+' + level : parent + QStringLiteral(".+") + level;
        add({key, level, parent, true});
    }
    return key;
}

GalleryTree galleryTree() {
    struct Entry {
        QByteArray order; // category, "@", name, as the settings file's bytes
        QString category;
        QString name;
    };
    std::vector<Entry> entries;
    const QStringList names = modIni::GetGalleryList().split(u'|', Qt::SkipEmptyParts);
    const QStringList categories =
        modIni::ReadIniValues(names, QStringLiteral("Category"), QString(), QString());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString category = modTools::IfEmpty(categories[i], kNoCategory);
        entries.push_back({platform::encodeCp1252(category + u'@' + names[i]), category, names[i]});
    }
    // Sorted as the joined texts, but the parts are kept apart: a category or name with an "@" in it
    // is shown whole.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });

    GalleryTree tree;
    for (const Entry& e : entries) {
        QString path = e.category;
        path.remove(u'+');
        // A category of nothing but "+" signs leaves no level: the gallery stands at the top.
        const QString parent = path.isEmpty() ? QString() : tree.AddCategoryNodes(path);
        tree.add({e.name, e.name, parent, false});
    }
    return tree;
}

} // namespace gallery
