/*
 * Runs frmRename on real files in a test folder and checks the preview list, the names on disk,
 * the captions and the masks kept for the gallery. Input goes in through the dialog's boxes and
 * buttons; OK stores the masks and renames the files one after another. Questions and error boxes
 * land in m_dialogs, which also supplies the scripted answers. The failure tests pin down what has
 * already changed, and what has not, when OK cannot finish.
 */
#include "picture/ui/frmRename.h"

#include "controls/ui/kivA3DButton.h"
#include "core/Language.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "picture/BatchRename.h"
#include "picture/PictureFolderFixture.h"
#include "support/UnwritableFile.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>

namespace {

// The current gallery and its caption file are globals, so they are set for each test after the
// base class has prepared its folder and cleared before the base class tears it down.
class frmRenameTest : public testing_support::PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        gCurrentGallery = QStringLiteral("Holiday");
        gPicTextFile = gallery::pictureTextFile(gCurrentGallery);
    }
    void TearDown() override {
        gCurrentGallery.clear();
        gPicTextFile.clear();
        PictureFolderTest::TearDown();
    }

    // Lists the names with their case as on disk. The sort is case-sensitive, so "PIC002.JPG"
    // comes before "b.jpg".
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }

    // Reads one column of the preview list from top to bottom: 0 holds the present names, 1 the
    // new ones.
    static QStringList column(const frmRename& d, int col) {
        QStringList texts;
        for (int i = 0; i < d.lsvFiles->topLevelItemCount(); ++i)
            texts.append(d.lsvFiles->topLevelItem(i)->text(col));
        return texts;
    }
    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }
};

TEST_F(frmRenameTest, PreviewFollowsTheBoxesAndOkRenamesWithTheKeptMasks) {
    addPictures({"DSC01.JPG", "dsc02.jpeg"});
    gallery::storeCaption(gPicTextFile, QStringLiteral("DSC01.JPG"), {}, QStringLiteral("Beach"));
    // The values are the template mask, the number mask, the start and the step. With "img_##", 3
    // and 2, the two files become img_03 and img_05, the number padded to the count of # signs.
    picture::storeKeptMasks(gCurrentGallery, {"img_##", "#-", "3", "2"});

    frmRename d(nullptr, m_folder, {"DSC01.JPG", "dsc02.jpeg"});
    d.show();
    EXPECT_EQ(d.windowTitle(), modTools::GetLangText(300));
    // The list shows names in lower case, although the first file is DSC01.JPG on disk.
    EXPECT_EQ(column(d, 0), (QStringList{"dsc01.jpg", "dsc02.jpeg"}));
    EXPECT_EQ(column(d, 1), (QStringList{"img_03.jpg", "img_05.jpeg"}));
    EXPECT_TRUE(d.fraTemplate->isVisible());
    EXPECT_FALSE(d.fraSeperator->isVisible());
    EXPECT_EQ(d.cboCutDirection->itemText(1), modTools::GetLangText(313));

    click(d.optNumber_310);
    EXPECT_TRUE(d.fraSeperator->isVisible());
    EXPECT_FALSE(d.fraTemplate->isVisible());
    // In number mode the filled mask goes in front of the old name, so "#-" with 3 gives "3-" and
    // then dsc01.
    EXPECT_EQ(column(d, 1), (QStringList{"3-dsc01.jpg", "5-dsc02.jpeg"}));
    // Entry 1 cuts from the end of the old name: two characters off "dsc01" leave "dsc". Both
    // names are then equal, and only the numbers 3 and 4 keep them apart.
    d.cboCutDirection->setCurrentIndex(1);
    d.txtCutNumber->setText(QStringLiteral("2"));
    d.txtStep_Number->setText(QStringLiteral("1"));
    EXPECT_EQ(column(d, 1), (QStringList{"3-dsc.jpg", "4-dsc.jpeg"}));

    click(d.cmdOK_908);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(files(), (QStringList{"3-dsc.jpg", "4-dsc.jpeg"}));
    // The content is the name the picture was created under, which proves that this file is the
    // former DSC01.JPG.
    EXPECT_EQ(readBytes(QStringLiteral("pics/3-dsc.jpg")), QByteArray("DSC01.JPG"));
    EXPECT_EQ(gallery::readCaption(gPicTextFile, QStringLiteral("3-dsc.jpg"), {}), QStringLiteral("Beach"));
    // The caption has moved with the picture, so nothing is left under the old name.
    EXPECT_EQ(gallery::readCaption(gPicTextFile, QStringLiteral("dsc01.jpg"), {}), QString());

    // The next opening starts from what OK kept: the number mode's start and step for both modes.
    frmRename again(nullptr, m_folder, {"3-dsc.jpg", "4-dsc.jpeg"});
    EXPECT_EQ(again.txtTemplate->text(), QStringLiteral("img_##"));
    EXPECT_EQ(again.txtNumber->text(), QStringLiteral("#-"));
    EXPECT_EQ(again.txtStartNr_Template->text(), QStringLiteral("3"));
    EXPECT_EQ(again.txtStep_Template->text(), QStringLiteral("1"));
    // The mode itself is not carried over: OK was pressed in number mode, but the dialog opens in
    // template mode.
    EXPECT_TRUE(again.optTemplate_309->isChecked());
}

TEST_F(frmRenameTest, CancelRenamesAndKeepsNothing) {
    addPictures({"a.jpg", "b.jpg"});
    frmRename d(nullptr, m_folder, {"a.jpg", "b.jpg"});
    d.show();
    d.txtTemplate->setText(QStringLiteral("x#"));
    click(d.cmdCancel_909);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(files(), (QStringList{"a.jpg", "b.jpg"}));
    // Nothing was stored for this gallery, so reading gives the default mask "pic###" and not the
    // typed "x#".
    EXPECT_EQ(picture::readKeptMasks(gCurrentGallery).renameMask, QStringLiteral("pic###"));
}

// With the default mask a.jpg becomes pic001.jpg first, then b.jpg asks for pic002.jpg, which
// PIC002.JPG already holds despite the different case. Either answer stops the batch there, and
// the first rename is not undone.
TEST_F(frmRenameTest, ANameInUseIsAskedAboutAndAStoppedBatchKeepsTheDialogOpen) {
    struct Case {
        const char* what;
        platform::MsgAnswer answer;
        const char* error; // the error box after the question; null: none
        QStringList files;
    };
    const Case cases[] = {
        {"cancel", platform::MsgAnswer::Cancel, nullptr, {"PIC002.JPG", "b.jpg", "pic001.jpg"}},
        {"yes over another file",
         platform::MsgAnswer::Yes,
         "58 - File already exists",
         {"PIC002.JPG", "b.jpg", "pic001.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Files renamed in the previous round would otherwise still be in the folder. files()
        // returns a finished list, so removing entries while looping over it is fine.
        for (const QString& name : files())
            QFile::remove(m_folder + u'/' + name);
        addPictures({"a.jpg", "b.jpg", "PIC002.JPG"});
        m_dialogs.messages.clear();
        m_dialogs.answers = {c.answer};
        frmRename d(nullptr, m_folder, {"a.jpg", "b.jpg"});
        d.show();
        click(d.cmdOK_908);
        EXPECT_TRUE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(files(), c.files);
        // ASSERT leaves the test on a wrong count, so the indexing below cannot run past the end
        // of the list.
        ASSERT_EQ(m_dialogs.messages.size(), c.error ? 2 : 1);
        EXPECT_EQ(m_dialogs.messages[0].text, modTools::GetLangText(818).replace("%var%", "pic002.jpg"));
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Warning);
        EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MsgButtons::YesNoCancel);
        if (c.error) {
            EXPECT_EQ(m_dialogs.messages[1].text, QString::fromLatin1(c.error));
            EXPECT_EQ(m_dialogs.messages[1].icon, platform::MsgIcon::Critical);
        }
    }
}

TEST_F(frmRenameTest, AnUnusableNewNameIsReportedAndNothingIsRenamed) {
    addPictures({"a.jpg", "b.jpg"});
    frmRename d(nullptr, m_folder, {"a.jpg", "b.jpg"});
    d.show();
    // The slash would put the new name into a subfolder. The error names the first picture, a.jpg,
    // and the batch ends before any rename.
    d.txtTemplate->setText(QStringLiteral("sub/x#"));
    click(d.cmdOK_908);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(files(), (QStringList{"a.jpg", "b.jpg"}));
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("52 - Bad file name or number (a.jpg)"));
    EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
}

// OK when the kept masks cannot be stored (a full disk, a folder in the settings file's place, a link
// into a folder that is not there): one box says why, no picture changes its name, and the dialog
// stays open with what was typed, so the next OK stores the masks and renames.
TEST_F(frmRenameTest, MasksThatCannotBeStoredSayWhyOnceAndRenameNothing) {
    using testing_support::Unwritable;
    const QByteArray file = "[Main]\r\nActualLanguage=EN\r\n[Holiday]\r\nLastRenameMask=old#\r\n";
    for (const Unwritable kind : testing_support::kUnwritableKinds) {
        SCOPED_TRACE(std::to_string(int(kind)));
        for (const QString& name : files())
            QFile::remove(m_folder + u'/' + name);
        addPictures({"a.jpg", "b.jpg"});
        // Written afresh for each kind, because the second OK of the previous round stored "new#"
        // in this file.
        writeBytes(QStringLiteral("Mirovant.ini"), file);
        m_dialogs.messages.clear();
        frmRename d(nullptr, m_folder, {"a.jpg", "b.jpg"});
        d.show();
        d.txtTemplate->setText(QStringLiteral("new#"));
        // Only this click meets the unwritable file; the OK further down runs after the call has
        // returned and can store the masks.
        testing_support::whileUnwritable(kind, iniPath(), 0, [&] { click(d.cmdOK_908); });
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].icon, platform::MsgIcon::Critical);
        EXPECT_EQ(m_dialogs.messages[0].text, QStringLiteral("75 - Path/File access error: ") +
                                                  testing_support::unwritableError(kind, iniPath()));
        // The failed store must leave the settings byte for byte as they were, including the old
        // mask.
        EXPECT_EQ(readBytes(QStringLiteral("Mirovant.ini")), file);
        EXPECT_EQ(files(), (QStringList{"a.jpg", "b.jpg"}));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.txtTemplate->text(), QStringLiteral("new#"));

        click(d.cmdOK_908);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // Still the one message from the failed attempt, so the second OK raised no box of its
        // own.
        EXPECT_EQ(m_dialogs.messages.size(), 1);
        // The settings hold no start or step for this gallery, and numbering runs 1, 2. A single #
        // adds no padding.
        EXPECT_EQ(files(), (QStringList{"new1.jpg", "new2.jpg"}));
        EXPECT_EQ(picture::readKeptMasks(gCurrentGallery).renameMask, QStringLiteral("new#"));
    }
}

} // namespace
