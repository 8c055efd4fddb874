// The open dialog (OPEN button) and the import dialog (BUILD menu, "ImportPref") on a started main
// window: the gallery tree, opening by OK and by double click, and the import of the page fields and
// of each group of look settings, checked in the whole settings file.
#include "MainWindowFixture.h"

#include "controls/ui/kivA3DButton.h"
#include "gallery/ui/frmImportSettings.h"
#include "gallery/ui/frmOpenGallery.h"
#include "support/FileSizeLimit.h"
#include "support/FindControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

#include <cerrno>
#include <functional>
#include <map>
#include <system_error>

using testing_support::control;

namespace {

using mainwindow_testing::MainWindowTest;

// Helpers for working a modal dialog from inside a test. The command that opens it does not return
// until the dialog closes, so everything done to the dialog is passed in as a function and run by
// a timer meanwhile. ImportTest builds on the same helpers.
class GalleryDialogsTest : public MainWindowTest {
protected:
    // Runs a command that opens a dialog modally; act gets the dialog once it is up. A dialog still
    // open afterwards is cancelled; the result says whether it was.
    template <typename Dialog>
    bool whileOpen(const std::function<void()>& command, const std::function<void(Dialog&)>& act) {
        // Both flags are written by the timer while command() is still waiting in the dialog's
        // event loop, and read after it has returned.
        bool seen = false;
        bool stayedOpen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null for no modal window or one of another type; the timer then
            // simply tries again 10 ms later.
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before act runs, because simulated input can process events, and another
            // tick would run act a second time.
            poll.stop();
            seen = true;
            act(*dialog);
            // Still visible means act did not close it. Rejecting it lets command() return;
            // otherwise the test would hang here.
            if (dialog->isVisible()) {
                stayedOpen = true;
                dialog->reject();
            }
        });
        poll.start();
        command();
        // The timer is still running when no dialog appeared, and it must not catch one later.
        poll.stop();
        EXPECT_TRUE(seen) << "the dialog did not open";
        return stayedOpen;
    }
    // Opens frmOpenGallery with the OPEN button; true means the dialog was still open after act
    // and had to be cancelled.
    bool whileOpenDialog(const std::function<void(frmOpenGallery&)>& act) {
        return whileOpen<frmOpenGallery>([this] { clickButton("OPEN"); }, act);
    }
    // The same for frmImportSettings, reached through the ImportPref entry of the BUILD menu.
    bool whileImportDialog(const std::function<void(frmImportSettings&)>& act) {
        return whileOpen<frmImportSettings>([this] { clickEntry("BUILD", "ImportPref"); }, act);
    }

    // The tree's texts: each node, its children in brackets.
    static QString describe(const QTreeWidgetItem* item) {
        QString text = item->text(0);
        if (item->childCount() > 0) {
            QStringList children;
            for (int i = 0; i < item->childCount(); ++i)
                children << describe(item->child(i));
            text += u'(' + children.join(u',') + u')';
        }
        return text;
    }
    static QString describe(const QTreeWidget* tree) {
        QStringList nodes;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            nodes << describe(tree->topLevelItem(i));
        return nodes.join(u',');
    }

    // The node at a path of texts ("Reisen/Italien/Rom"), made visible.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& path) {
        QTreeWidgetItem* item = nullptr;
        for (const QString& text : path.split(u'/')) {
            QTreeWidgetItem* found = nullptr;
            // While item is null the search is at the top level, where the tree itself holds the
            // nodes.
            const int count = item ? item->childCount() : tree->topLevelItemCount();
            for (int i = 0; i < count && !found; ++i) {
                QTreeWidgetItem* candidate = item ? item->child(i) : tree->topLevelItem(i);
                if (candidate->text(0) == text)
                    found = candidate;
            }
            if (!found)
                return nullptr;
            // Each parent is expanded on the way down, because a node in a collapsed branch has no
            // rectangle to click on.
            if (item)
                item->setExpanded(true);
            item = found;
        }
        // A node scrolled out of view has its rectangle outside the viewport, where a click would
        // miss it. The path has at least one part, so item is set here.
        tree->scrollToItem(item);
        return item;
    }
    static void clickNode(QTreeWidget* tree, const QString& path, bool twice = false) {
        QTreeWidgetItem* item = node(tree, path);
        // A failure leaves only this helper; the calling test goes on with nothing clicked.
        ASSERT_NE(item, nullptr) << path.toStdString();
        // visualItemRect() is in viewport coordinates, so the clicks go to the viewport and not to
        // the tree widget.
        const QPoint at = tree->visualItemRect(item).center();
        // Sent in both cases: the plain click selects the node, and a double click then follows on
        // the selected one.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
};

// Oma without a category; Rom in Reisen.Italien; Paris in "+Reisen", which is Reisen; "paris" differs
// from Paris only in letter case and is left out of the tree.
const QByteArray kGalleries = "[Main]\r\nActualLanguage=EN\r\nLastGallery1=Oma\r\n"
                              "[Oma]\r\nFileMask=o#.jpg\r\n"
                              "[Rom]\r\nCategory=Reisen.Italien\r\nFileMask=r#.jpg\r\n"
                              "[Paris]\r\nCategory=+Reisen\r\nFileMask=p#.jpg\r\n"
                              "[paris]\r\nCategory=Reisen\r\nFileMask=q#.jpg\r\n";

TEST_F(GalleryDialogsTest, OpenDialogShowsTheTreeAndOpensAGalleryByOkOrDoubleClick) {
    struct Case {
        const char* node;
        bool doubleClick;
        const char* gallery;
        const char* mask;
    };
    const Case cases[] = {
        {"Reisen/Italien/Rom", false, "Rom", "r#.jpg"},
        {"Reisen/Paris", true, "Paris", "p#.jpg"},
    };
    for (const Case& c : cases) {
        // The file is written before the start, which opens Oma because LastGallery1 names it.
        setIni(kGalleries);
        frmMain& w = start();
        // An unsaved edit of the open gallery is dropped by the open.
        QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtFileMask"), QStringLiteral("x"));
        // Puts the picture view in front, so that the visible gallery page checked below is the
        // work of the open.
        w.ShowPictures();
        const bool stayed = whileOpenDialog([&](frmOpenGallery& d) {
            EXPECT_EQ(d.windowTitle(), modTools::GetLangText(238));
            // A gallery stands before a subcategory, so Paris comes ahead of Italien although Rom
            // is earlier in the file. The group for galleries without a category comes last.
            EXPECT_EQ(describe(d.tvwGalleries),
                      QStringLiteral("Reisen(Paris,Italien(Rom)),<ohne Kategorie>(Oma)"));
            // The first node is selected and expanded.
            ASSERT_EQ(d.tvwGalleries->selectedItems().size(), 1);
            EXPECT_EQ(d.tvwGalleries->selectedItems().first(), d.tvwGalleries->topLevelItem(0));
            EXPECT_TRUE(d.tvwGalleries->topLevelItem(0)->isExpanded());
            clickNode(d.tvwGalleries, QString::fromLatin1(c.node), c.doubleClick);
            // A single click only selects, so it needs OK; the double click has to open the
            // gallery and close the dialog by itself.
            if (!c.doubleClick)
                QTest::mouseClick(d.cmdOK_050, Qt::LeftButton);
        });
        EXPECT_FALSE(stayed) << c.gallery;
        EXPECT_EQ(gCurrentGallery, QString::fromLatin1(c.gallery));
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QString::fromLatin1(c.gallery));
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QString::fromLatin1(c.mask));
        EXPECT_TRUE(w.tabMain->isVisible()) << "the gallery page is shown";
        // The opened gallery moves to the front of the recent list and Oma drops to second place.
        EXPECT_EQ(recentMenuTexts(), QStringList({QStringLiteral("1   ") + QString::fromLatin1(c.gallery),
                                                  QStringLiteral("2   Oma")}));
        // Only the recent list changed: the edit of Oma was not stored.
        QByteArray expected = kGalleries;
        // For Rom this gives LastGallery1=Rom followed by LastGallery2=Oma. Everything else has to
        // match byte for byte, so Oma's mask is still o#.jpg without the typed x.
        expected.replace("LastGallery1=Oma\r\n",
                         "LastGallery1=" + QByteArray(c.gallery) + "\r\nLastGallery2=Oma\r\n");
        EXPECT_EQ(ini(), expected) << c.gallery;
        // The window goes before the state is reset, so that the next case begins like a fresh
        // start of the program.
        m_window.reset();
        resetState();
    }
}

TEST_F(GalleryDialogsTest, CategoryNodeOrCancelOpensOrImportsNothing) {
    struct Case {
        const char* what;
        bool import;
        const char* node;
        const char* button; // clicked after the node; nullptr: a double click on the node instead
        // Whether the dialog is still open after the click; whileOpen then cancels it, so nothing
        // may be opened or imported in that case either.
        bool stays;
    };
    // The two dialogs differ on a double click: on a gallery it opens in the open dialog, but in
    // the import dialog it does nothing and the dialog stays. OK on a category keeps both open.
    const Case cases[] = {
        {"OK on a category", false, "Reisen/Italien", "cmdOK_050", true},
        {"double click on a category", false, "Reisen", nullptr, true},
        {"Cancel on a gallery", false, "Reisen/Paris", "cmdCancel_906", false},
        {"import OK on a category", true, "Reisen", "cmdOK_908", true},
        {"import double click on a gallery", true, "Reisen/Paris", nullptr, true},
        {"import Cancel on a gallery", true, "Reisen/Paris", "cmdCancel_909", false},
    };
    for (const Case& c : cases) {
        setIni(kGalleries);
        frmMain& w = start();
        // Written against the common base class, so that the same steps serve both dialogs.
        const auto act = [&](gallery::GalleryTreeDialog& d) {
            clickNode(d.tvwGalleries, QString::fromLatin1(c.node), c.button == nullptr);
            if (c.button)
                QTest::mouseClick(d.findChild<kivA3DButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
        };
        const bool stayed = c.import ? whileImportDialog(act) : whileOpenDialog(act);
        EXPECT_EQ(stayed, c.stays) << c.what;
        // Title and mask are those of Oma, the gallery the start opened, so neither the selected
        // node nor the cancel changed the page.
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("Oma")) << c.what;
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("o#.jpg")) << c.what;
        // The whole file is compared, so not even the recent list may have been written.
        EXPECT_EQ(ini(), kGalleries) << c.what;
        m_window.reset();
        resetState();
    }
}

// Import: gallery A is open, every key stored, in the order a save writes them; B holds other values
// for every key.
class ImportTest : public GalleryDialogsTest {
protected:
    using Keys = std::vector<std::pair<QByteArray, QByteArray>>;

    // The icons have to exist on disk, as an import replaces a missing one by its default. The
    // file for B's IconPause, gone.gif, is not created here.
    void SetUp() override {
        GalleryDialogsTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("iconsB"))));
        for (const char* icon : {"i5.gif", "i6.gif", "i7.gif", "i8.gif", "i9.gif", "i21.gif", "i22.gif",
                                 "i23.gif", "i24.gif", "i25.gif"})
            writeBytes(QStringLiteral("iconsB/") + QLatin1String(icon), "GIF89a");
    }

    // An absolute path below the program folder, in the local 8-bit encoding in which the settings
    // are compared.
    QByteArray p(const char* name) const { return path(QString::fromLatin1(name)).toLocal8Bit(); }

    Keys sectionA() const {
        // A key that a save newly writes has to be added here at the place where the save puts it,
        // or the comparisons of the whole file fail.
        return {{"GalleryFolder", p("webA")},
                {"PicFolder", p("picsA")},
                {"FileMask", "a#.jpg"},
                {"ThumbPrefix", "ta_"},
                {"IndexRows", "3"},
                {"TargetFrame", "frameA"},
                {"ASPGallery", "1"},
                {"ASPFunctionFile", p("kivRYXFunctions.asp")},
                {"ShowTitle", "1"},
                {"ShowIEScrollbar", "0"},
                {"IntervalDiashow", "4"},
                {"IndexStyle", "1"},
                {"ResolutionX", "800"},
                {"ResolutionY", "600"},
                {"PixPerRow", "4"},
                {"Category", "Fam"},
                {"Center", "0"},
                {"BackImage", p("backA.jpg")},
                {"PicNrs", "1"},
                {"PicBorder", "1"},
                {"TopLine", "1"},
                {"PicTextAbove", "0"},
                {"ColorBack", "1"},
                {"ColorText", "2"},
                {"ColorHover", "3"},
                {"ColorLine", "4"},
                {"IconIndex", p("GalleryImages/gindex.gif")},
                {"IconNextActive", p("GalleryImages/gnext.gif")},
                {"IconNextInactive", p("GalleryImages/gnextwhite.gif")},
                {"IconPrevActive", p("GalleryImages/gprev.gif")},
                {"IconPrevInactive", p("GalleryImages/gprevwhite.gif")},
                {"IconFirstActive", p("GalleryImages/gfirst.gif")},
                {"IconFirstInactive", p("GalleryImages/gfirstwhite.gif")},
                {"IconLastActive", p("GalleryImages/glast.gif")},
                {"IconLastInactive", p("GalleryImages/glastwhite.gif")},
                {"IconStart", p("GalleryImages/gstart.gif")},
                {"IconPause", p("GalleryImages/gpause.gif")},
                {"ScrollbarArrow", "10"},
                {"Scrollbar3DLight", "11"},
                {"ScrollbarHighlight", "12"},
                {"ScrollbarFace", "13"},
                {"ScrollbarShadow", "14"},
                {"ScrollbarDarkshadow", "15"},
                {"ScrollbarTrack", "16"},
                {"FTPFolder", "/a"},
                {"FTPPassword", "0A0A"},
                {"FTPServer", "ftp.a"},
                {"FTPUser", "anna"},
                {"FontTitle", "20pt"},
                {"FontSubTitle", "19pt"},
                {"FontText", "18pt"},
                {"FontNavText", "17pt"},
                {"FontPicText", "16pt"},
                {"FontType", "arial"}};
    }
    // B's keys; its icon IconPause names a file that is not there, its ColorLine is no clean number.
    Keys sectionB() const {
        // An import only reads B, so expected files repeat this section unchanged, "77x" and the
        // missing icon included. For the same reason its order is free, and the FTP keys stand in
        // another order than in A. It has no ASPGallery key.
        return {{"GalleryFolder", p("webB")},
                {"PicFolder", p("picsB")},
                {"FileMask", "b#.jpg"},
                {"ThumbPrefix", "tb_"},
                {"IndexRows", "7"},
                {"TargetFrame", "frameB"},
                {"ASPFunctionFile", p("b.asp")},
                {"ShowTitle", "0"},
                {"ShowIEScrollbar", "1"},
                {"IntervalDiashow", "9"},
                {"IndexStyle", "3"},
                {"ResolutionX", "1024"},
                {"ResolutionY", "768"},
                {"PixPerRow", "6"},
                {"Category", "Reise"},
                {"Center", "1"},
                {"BackImage", p("backB.jpg")},
                {"PicNrs", "0"},
                {"PicBorder", "0"},
                {"TopLine", "0"},
                {"PicTextAbove", "1"},
                {"ColorBack", "255"},
                {"ColorText", "65280"},
                {"ColorHover", "16711680"},
                {"ColorLine", "77x"},
                {"IconIndex", p("iconsB/i5.gif")},
                {"IconNextActive", p("iconsB/i6.gif")},
                {"IconNextInactive", p("iconsB/i7.gif")},
                {"IconPrevActive", p("iconsB/i8.gif")},
                {"IconPrevInactive", p("iconsB/i9.gif")},
                {"IconFirstActive", p("iconsB/i21.gif")},
                {"IconFirstInactive", p("iconsB/i22.gif")},
                {"IconLastActive", p("iconsB/i23.gif")},
                {"IconLastInactive", p("iconsB/i24.gif")},
                {"IconStart", p("iconsB/i25.gif")},
                {"IconPause", p("iconsB/gone.gif")},
                {"ScrollbarArrow", "110"},
                {"Scrollbar3DLight", "111"},
                {"ScrollbarHighlight", "112"},
                {"ScrollbarFace", "113"},
                {"ScrollbarShadow", "114"},
                {"ScrollbarDarkshadow", "115"},
                {"ScrollbarTrack", "116"},
                {"FTPServer", "ftp.b"},
                {"FTPUser", "bert"},
                {"FTPFolder", "/b"},
                {"FTPPassword", "0B0B"},
                {"FontTitle", "30pt"},
                {"FontSubTitle", "29pt"},
                {"FontText", "28pt"},
                {"FontNavText", "27pt"},
                {"FontPicText", "26pt"},
                {"FontType", "tahoma"}};
    }

    static QByteArray section(const char* name, const Keys& keys) {
        // Keys with an empty value are left out altogether: TargetFrame with "" gives no line, not
        // "TargetFrame=".
        QByteArray out = "[" + QByteArray(name) + "]\r\n";
        for (const auto& [key, value] : keys)
            if (!value.isEmpty())
                out += key + '=' + value + "\r\n";
        return out;
    }
    // A's keys with some values replaced; an empty value has no line.
    Keys changedA(const std::map<QByteArray, QByteArray>& changes) const {
        // Only keys that A has can change, and they keep their place. A name in changes that A
        // lacks is ignored without notice, so a misspelt one shows up only as a failed comparison.
        Keys keys = sectionA();
        for (auto& [key, value] : keys)
            if (const auto it = changes.find(key); it != changes.end())
                value = it->second;
        return keys;
    }
    // The whole settings file with one gallery open. B follows as the source of imports, and C is
    // a section without keys, for an import that finds no values.
    QByteArray file(const char* openName, const Keys& open) const {
        return "[Main]\r\nActualLanguage=EN\r\nLastGallery1=" + QByteArray(openName) + "\r\n" +
               section(openName, open) + section("B", sectionB()) + "[C]\r\n";
    }

    // Opens the import dialog, leaves only the boxes named in ticked ticked, imports from the gallery
    // at a node path.
    bool import(const QStringList& ticked, const QString& source) {
        // The result is that of whileOpen: false when the import closed the dialog, true when it
        // stayed and was cancelled.
        return whileImportDialog([&](frmImportSettings& d) {
            // The captions are joined into one string, so a single comparison covers all five and
            // a failure shows them together.
            EXPECT_EQ(QStringList({d.chkImpColor->text(), d.chkImpIcon->text(), d.chkImpFont->text(),
                                   d.chkImpScrollbar->text(), d.chkImpFTP->text()})
                          .join(u',')
                          .toStdString(),
                      "Colours,Icons,Fonts,Scrollbars,FTP account");
            // Every group starts out ticked, so the loop only has to click away those the caller
            // did not name.
            for (QCheckBox* box :
                 {d.chkImpColor, d.chkImpIcon, d.chkImpFont, d.chkImpScrollbar, d.chkImpFTP}) {
                EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
                if (!ticked.contains(box->objectName()))
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
            clickNode(d.tvwGalleries, source);
            // Needed after the node is selected, as a double click in this dialog does not import.
            QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
        });
    }
};

// The page fields that an import takes from B.
std::map<QByteArray, QByteArray> pageOfB(const QByteArray& backB) {
    // Folders, ASPGallery, ASPFunctionFile and Category are not in the list, so they have to keep
    // A's values. B's background image is passed in because its path depends on the fixture's
    // program folder.
    return {{"FileMask", "b#.jpg"},    {"ThumbPrefix", "tb_"}, {"IndexRows", "7"},
            {"TargetFrame", "frameB"}, {"ShowTitle", "0"},     {"ShowIEScrollbar", "1"},
            {"IntervalDiashow", "9"},  {"IndexStyle", "3"},    {"ResolutionX", "1024"},
            {"ResolutionY", "768"},    {"PixPerRow", "6"},     {"Center", "1"},
            {"BackImage", backB},      {"PicNrs", "0"},        {"PicBorder", "0"},
            {"TopLine", "0"},          {"PicTextAbove", "1"}};
}

TEST_F(ImportTest, PageFieldsAlwaysAndEachTickedGroupComeFromTheChosenGallery) {
    // B's ColorLine is "77x"; the import reads the number in front and stores 77. The other three
    // colours pass through unchanged.
    const std::map<QByteArray, QByteArray> colours = {
        {"ColorBack", "255"}, {"ColorText", "65280"}, {"ColorHover", "16711680"}, {"ColorLine", "77"}};
    const std::map<QByteArray, QByteArray> icons = {
        {"IconIndex", p("iconsB/i5.gif")},           {"IconNextActive", p("iconsB/i6.gif")},
        {"IconNextInactive", p("iconsB/i7.gif")},    {"IconPrevActive", p("iconsB/i8.gif")},
        {"IconPrevInactive", p("iconsB/i9.gif")},    {"IconFirstActive", p("iconsB/i21.gif")},
        {"IconFirstInactive", p("iconsB/i22.gif")},  {"IconLastActive", p("iconsB/i23.gif")},
        {"IconLastInactive", p("iconsB/i24.gif")},   {"IconStart", p("iconsB/i25.gif")},
        {"IconPause", p("GalleryImages/gpause.gif")}}; // B's file has gone: the default
    const std::map<QByteArray, QByteArray> scrollbar = {
        {"ScrollbarArrow", "110"}, {"Scrollbar3DLight", "111"}, {"ScrollbarHighlight", "112"},
        {"ScrollbarFace", "113"},  {"ScrollbarShadow", "114"},  {"ScrollbarDarkshadow", "115"},
        {"ScrollbarTrack", "116"}};
    const std::map<QByteArray, QByteArray> ftp = {
        {"FTPServer", "ftp.b"}, {"FTPUser", "bert"}, {"FTPFolder", "/b"}, {"FTPPassword", "0B0B"}};
    const std::map<QByteArray, QByteArray> fonts = {{"FontTitle", "30pt"},   {"FontSubTitle", "29pt"},
                                                    {"FontText", "28pt"},    {"FontNavText", "27pt"},
                                                    {"FontPicText", "26pt"}, {"FontType", "tahoma"}};
    struct Case {
        // Object names of the boxes left ticked. With an empty list only the page fields are
        // imported.
        QStringList ticked;
        // The maps expected from those boxes, held as pointers to the constants above, which
        // outlive the cases.
        std::vector<const std::map<QByteArray, QByteArray>*> groups;
    };
    const Case cases[] = {
        {{}, {}},
        {{"chkImpColor"}, {&colours}},
        {{"chkImpIcon"}, {&icons}},
        {{"chkImpScrollbar"}, {&scrollbar}},
        {{"chkImpFTP"}, {&ftp}},
        {{"chkImpFont"}, {&fonts}},
        {{"chkImpColor", "chkImpIcon", "chkImpFont", "chkImpScrollbar", "chkImpFTP"},
         {&colours, &icons, &scrollbar, &ftp, &fonts}},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the import before it changed A.
        setIni(file("A", sectionA()));
        frmMain& w = start();
        // False means that OK imported and closed the dialog by itself.
        EXPECT_FALSE(import(c.ticked, QStringLiteral("Reise/B")));
        std::map<QByteArray, QByteArray> changes = pageOfB(p("backB.jpg"));
        // insert() does not overwrite a key already present, which does not matter here because
        // the groups and the page fields share no key.
        for (const auto* group : c.groups)
            changes.insert(group->begin(), group->end());
        const std::string what = c.ticked.join(u' ').toStdString();
        // Groups that were not ticked are checked as well, because their keys stay at A's values
        // in the expected file. Plain strings make a difference readable in the failure output.
        EXPECT_EQ(ini().toStdString(), file("A", changedA(changes)).toStdString()) << what;
        // The page shows what was stored; the open gallery keeps its own title and category.
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("b#.jpg")) << what;
        EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtGalleryTitle")->text(), QStringLiteral("A")) << what;
        m_window.reset();
        resetState();
    }
}

TEST_F(ImportTest, FromAGalleryWithoutKeysTheImportDefaultsArriveAndAnFtpAccountGoes) {
    setIni(file("A", sectionA()));
    frmMain& w = start();
    // C has no Category key, so it hangs below the group for galleries without one.
    EXPECT_FALSE(import({QStringLiteral("chkImpFTP")}, QStringLiteral("<ohne Kategorie>/C")));
    // No title line and no index pages, unlike an open of such a gallery; no FTP account.
    const std::map<QByteArray, QByteArray> changes = {
        {"FileMask", "pic#.jpg"}, {"ThumbPrefix", "th_"},   {"IndexRows", "5"},       {"TargetFrame", ""},
        {"ShowTitle", "0"},       {"ShowIEScrollbar", "0"}, {"IntervalDiashow", "3"}, {"IndexStyle", "0"},
        {"ResolutionX", "640"},   {"ResolutionY", "480"},   {"PixPerRow", "8"},       {"Center", "0"},
        {"BackImage", ""},        {"PicNrs", "1"},          {"PicBorder", "1"},       {"TopLine", "1"},
        {"PicTextAbove", "0"},    {"FTPServer", ""},        {"FTPUser", ""},          {"FTPFolder", ""},
        {"FTPPassword", ""}};
    EXPECT_EQ(ini().toStdString(), file("A", changedA(changes)).toStdString());
    // The page has to show the imported style 0 as well, where A had 1.
    EXPECT_EQ(control<QComboBox>(w.tabMain, "cboIndexStyle")->currentIndex(), 0);
}

// An import whose save cannot replace the settings file says why once and stays open, so the user
// can make room and import again; none of it is stored on its own.
TEST_F(ImportTest, AnImportThatCannotBeStoredSaysWhyOnceAndStaysOpen) {
    setIni(file("A", sectionA()));
    start();
    // Taken after the start, so that anything the start itself writes is not blamed on the import.
    const QByteArray before = ini();
    // Only messages from the import may count in the check for exactly one.
    m_dialogs.messages.clear();
    // True means the dialog was still open after the failed import. The import() helper is not
    // used, because the limit has to begin between choosing the node and pressing OK.
    EXPECT_TRUE(whileImportDialog([&](frmImportSettings& d) {
        clickNode(d.tvwGalleries, QStringLiteral("Reise/B"));
        // With a limit of 0 bytes no file can grow, so the save fails. The limit ends with this
        // function, before the settings file is read again below.
        testing_support::FileSizeLimit full(0);
        ASSERT_TRUE(full.active());
        QTest::mouseClick(d.cmdOK_908, Qt::LeftButton);
    }));
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
    // Only the end of the message is compared: the system's own text for "file too large", which
    // is the error a write gets at such a limit.
    EXPECT_TRUE(
        m_dialogs.messages[0].text.endsWith(QString::fromStdString(std::generic_category().message(EFBIG))))
        << m_dialogs.messages[0].text.toStdString();
    // Byte for byte the old file, so a failed import leaves neither part of the new values nor a
    // shortened file.
    EXPECT_EQ(ini(), before);
}

TEST_F(ImportTest, FromTheOpenGalleryWithAPendingRenameKeepsEveryLookSetting) {
    setIni(file("A", sectionA()));
    frmMain& w = start();
    // Leaves an unsaved change in the mask field, which the import has to replace with the stored
    // value.
    QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtFileMask"), QStringLiteral("x"));
    // Selecting all first makes the typed text replace the title, giving "A2" and not "AA2".
    control<QLineEdit>(w.tabMain, "txtGalleryTitle")->selectAll();
    QTest::keyClicks(control<QLineEdit>(w.tabMain, "txtGalleryTitle"), QStringLiteral("A2"));
    // Source and target are the same gallery here, and it is being renamed. The tree still lists
    // it under its stored name A, so that is the node to choose.
    EXPECT_FALSE(
        import({QStringLiteral("chkImpColor"), QStringLiteral("chkImpIcon"), QStringLiteral("chkImpFont"),
                QStringLiteral("chkImpScrollbar"), QStringLiteral("chkImpFTP")},
               QStringLiteral("Fam/A")));
    // The unsaved mask went back to the stored one; the section moved to the new title with all of A.
    EXPECT_EQ(ini().toStdString(), ("[Main]\r\nActualLanguage=EN\r\nLastGallery1=A2\r\n" +
                                    section("B", sectionB()) + "[C]\r\n" + section("A2", sectionA()))
                                       .toStdString());
    EXPECT_EQ(control<QLineEdit>(w.tabMain, "txtFileMask")->text(), QStringLiteral("a#.jpg"));
    // The global name has to follow the rename, just as LastGallery1 does in the file.
    EXPECT_EQ(gCurrentGallery, QStringLiteral("A2"));
}

} // namespace
