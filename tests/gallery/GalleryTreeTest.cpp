// The gallery tree from the settings file: categories nested by their dots, galleries under the
// deepest one, in exact character order, keys unique without letter case.
#include "GalleryFixture.h"

#include "gallery/GalleryTree.h"

#include <gtest/gtest.h>

namespace {

using gallery_testing::GalleryTest;

// One node a line: its parent's key (or "-" at the top), " > ", its key, its text in quotes when
// it differs from the key, and "/" after a category.
std::string describe(const gallery::GalleryTree& tree) {
    QStringList lines;
    for (const gallery::TreeNode& n : tree.nodes()) {
        QString line =
            (n.parentKey.isEmpty() ? QStringLiteral("-") : n.parentKey) + QStringLiteral(" > ") + n.key;
        if (n.text != n.key)
            line += QStringLiteral(" '") + n.text + u'\'';
        if (n.category)
            line += u'/';
        lines << line;
    }
    return lines.join(u'\n').toStdString();
}

TEST_F(GalleryTest, TreeGroupsGalleriesByCategoryInCharacterOrder) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* tree;
    };
    const Case cases[] = {
        {"categories nest by their dots; '.' sorts before '@', '<' before letters",
         "[Main]\r\nLastGallery1=Rom\r\n[Rom]\r\nCategory=Reisen.Italien\r\n[Paris]\r\nCategory=Reisen\r\n"
         "[Oma]\r\n",
         "- > +<ohne Kategorie> '<ohne Kategorie>'/\n"
         "+<ohne Kategorie> > Oma\n"
         "- > +Reisen 'Reisen'/\n"
         "+Reisen > +Reisen.+Italien 'Italien'/\n"
         "+Reisen.+Italien > Rom\n"
         "+Reisen > Paris"},
        {"a '+' in a category is dropped: one node for Reisen and +Reisen",
         "[A]\r\nCategory=+Reisen\r\n[B]\r\nCategory=Reisen\r\n[C]\r\nCategory=+Reisen.+Alpen\r\n",
         "- > +Reisen 'Reisen'/\n"
         "+Reisen > +Reisen.+Alpen 'Alpen'/\n"
         "+Reisen.+Alpen > C\n"
         "+Reisen > A\n"
         "+Reisen > B"},
        {"names and categories that differ only in letter case: the first in character order",
         "[rom]\r\n[Rom]\r\n[x]\r\nCategory=reisen\r\n[y]\r\nCategory=Reisen\r\n",
         "- > +<ohne Kategorie> '<ohne Kategorie>'/\n"
         "+<ohne Kategorie> > Rom\n"
         "- > +Reisen 'Reisen'/\n"
         "+Reisen > y\n"
         "+reisen > x"},
        {"a gallery named like a category's key is left out",
         "[X]\r\nCategory=Alpen\r\n[+Alpen]\r\nCategory=Zoo\r\n",
         "- > +Alpen 'Alpen'/\n"
         "+Alpen > X\n"
         "- > +Zoo 'Zoo'/"},
        {"a category of '+' only leaves the gallery at the top; an '@' stays in its part",
         "[A]\r\nCategory=+\r\n[B]\r\nCategory=me@home\r\n",
         "- > A\n"
         "- > +me@home 'me@home'/\n"
         "+me@home > B"},
        {"no gallery, no node", "[Main]\r\nActualLanguage=EN\r\n", ""},
    };
    for (const Case& c : cases) {
        setIni(c.file);
        EXPECT_EQ(describe(gallery::galleryTree()), c.tree) << c.what;
    }
}

} // namespace
