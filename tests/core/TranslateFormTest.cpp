/*
 * Runs modTools::TranslateForm over small windows built in code and checks which texts it
 * replaces. The digits after the underscore in an object name pick an entry of the language file,
 * and "~" turns into a space in control texts. The second argument picks the window title in the
 * same file, with 0 leaving the title alone. gLanguageFile must point at the file before the call,
 * which the fixture sees to. Controls start out as "designed", so one that was passed over can be
 * told from one that was translated.
 */
#include "core/ui/TranslateForm.h"
#include "core/Language.h"
#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Stands in for the program's own picture button, which shows its text through a Caption property.
class CaptionButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
public:
    using QWidget::QWidget;
    QString caption() const { return m_caption; }
    // This class is local to the test, so TranslateForm cannot call the setter directly and has to
    // reach it by the property name through the meta-object.
    void setCaption(const QString& c) { m_caption = c; }

private:
    QString m_caption;
};

// Makes a named child that its parent deletes. The name matters most, as it drives the
// translation. The text is set only for types that have setText, so a CaptionButton starts with an
// empty caption.
template <typename W>
W* add(QWidget* parent, const char* name, const QString& text = QStringLiteral("designed")) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    if constexpr (requires { w->setText(text); })
        w->setText(text);
    return w;
}

class TranslateFormTest : public testing_support::ProgramFolderTest {
protected:
    // Writes the language file that the expected texts come from. Entry 061 is split after its
    // first byte because the "b" that follows is a hex digit and would be taken into the escape.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // "Ü" is one Windows-1252 byte, as a translator's file holds it.
        writeBytes(QStringLiteral("kivryx_tt.lng"),
                   "[Translations]\r\n"
                   "000=zero\r\n005=F\xDCnf\r\n012=twelve\r\n061=\xDC"
                   "ber~uns\r\n070=~Frame~\r\n085=Menu~one\r\n086=Act~two\r\n"
                   "150=Own~button\r\n908=OK~\r\n");
        gLanguageFile = path(QStringLiteral("kivryx_tt.lng"));
    }
    void TearDown() override {
        gLanguageFile.clear();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(TranslateFormTest, ControlsTakeTheirCaptionsByName) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("designed title"));
    auto* label = add<QLabel>(&window, "lblFax1_005");
    auto* button = add<QPushButton>(&window, "cmdOK_908");
    // The digits are read up to the first other character and taken as a number, so "12a" finds
    // entry 012.
    auto* check = add<QCheckBox>(&window, "chkX_12a");
    auto* option = add<QRadioButton>(&window, "optY_061");
    // A group box has no text property; its title has to be set instead.
    auto* frame = new QGroupBox(QStringLiteral("designed"), &window);
    frame->setObjectName(QStringLiteral("fraASP_070"));
    auto* inFrame = add<QLabel>(frame, "lblInside_005"); // controls inside frames count too
    auto* noDigits = add<QLabel>(&window, "lblK_abc");   // asks for text 0
    // Without an underscore there is no number to look up, so this label keeps its text, unlike
    // the one above.
    auto* noSuffix = add<QLabel>(&window, "lblPlain");
    auto* missing = add<QLabel>(&window, "lblNone_777");
    auto* own = add<CaptionButton>(&window, "cmdOwn_150");

    // An action is not a widget, so a walk over the child widgets alone would miss mnuNew_086.
    auto* menuBar = new QMenuBar(&window);
    auto* menu = menuBar->addMenu(QStringLiteral("designed"));
    menu->setObjectName(QStringLiteral("mnuGallery_085"));
    QAction* action = menu->addAction(QStringLiteral("designed"));
    action->setObjectName(QStringLiteral("mnuNew_086"));

    modTools::TranslateForm(&window, 61);

    EXPECT_EQ(label->text(), QStringLiteral("F\u00DCnf"));
    // The "~" at the end becomes a trailing space, which is kept.
    EXPECT_EQ(button->text(), QStringLiteral("OK "));
    EXPECT_EQ(check->text(), QStringLiteral("twelve"));
    EXPECT_EQ(option->text(), QStringLiteral("\u00DCber uns"));
    EXPECT_EQ(frame->title(), QStringLiteral(" Frame "));
    EXPECT_EQ(inFrame->text(), QStringLiteral("F\u00DCnf"));
    EXPECT_EQ(noDigits->text(), QStringLiteral("zero"));
    EXPECT_EQ(noSuffix->text(), QStringLiteral("designed"));
    EXPECT_EQ(missing->text(), QStringLiteral("???"));
    EXPECT_EQ(own->caption(), QStringLiteral("Own button"));
    EXPECT_EQ(menu->title(), QStringLiteral("Menu one"));
    EXPECT_EQ(action->text(), QStringLiteral("Act two"));
    // The window caption keeps its "~".
    EXPECT_EQ(window.windowTitle(), QStringLiteral("\u00DCber~uns"));
}

TEST_F(TranslateFormTest, ControlsWithoutCaptionKeepWhatTheyShow) {
    QWidget window;
    // A label with this suffix would get text 0, and the next box names an entry that exists. Both
    // keep their content, since the text of a line edit is input and not a caption.
    auto* edit = add<QLineEdit>(&window, "txtSliderVal_Pic");
    auto* edit2 = add<QLineEdit>(&window, "txtTitle_061");
    auto* combo = new QComboBox(&window);
    combo->setObjectName(QStringLiteral("cboX_061"));
    combo->addItem(QStringLiteral("item"));
    auto* list = new QListWidget(&window);
    list->setObjectName(QStringLiteral("lstX_061"));
    list->addItem(QStringLiteral("entry"));
    // Setting a text on a QLabel drops its pixmap, so a label that shows a picture has to be left
    // out although its name carries a valid number.
    auto* picture = new QLabel(&window);
    picture->setObjectName(QStringLiteral("picShow_061"));
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    picture->setPixmap(pixmap);
    // A dialog the window owns takes its texts when it loads itself.
    auto* dialog = new QDialog(&window);
    // The dialog is a child object of the window, so the walk must stop at it; otherwise this
    // label would become "Über uns".
    auto* dialogLabel = add<QLabel>(dialog, "lblOther_061");

    modTools::TranslateForm(&window, 0);

    EXPECT_EQ(edit->text(), QStringLiteral("designed"));
    EXPECT_EQ(edit2->text(), QStringLiteral("designed"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("item"));
    EXPECT_EQ(combo->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("entry"));
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_EQ(dialogLabel->text(), QStringLiteral("designed"));
    // The file does have an entry 000, so the empty title shows that 0 means "no title" here and
    // not entry 0.
    EXPECT_TRUE(window.windowTitle().isEmpty());
}

TEST_F(TranslateFormTest, RunningAgainGivesTheSameTextsAndFollowsTheFile) {
    QWidget window;
    window.setWindowTitle(QStringLiteral("keep"));
    auto* label = add<QLabel>(&window, "lblA_061");
    // The number is taken from the object name, not from the text shown, so a second run finds the
    // same entry again.
    modTools::TranslateForm(&window, 0);
    modTools::TranslateForm(&window, 0);
    EXPECT_EQ(label->text(), QStringLiteral("\u00DCber uns"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("keep"));

    // A language switch: the same window takes the new file's texts.
    writeBytes(QStringLiteral("kivryx_t2.lng"), "[Translations]\r\n061=About~us\r\n");
    // Changing the global path is all a switch takes. Texts kept from the first file would show up
    // here as "Über uns".
    gLanguageFile = path(QStringLiteral("kivryx_t2.lng"));
    modTools::TranslateForm(&window, 61);
    EXPECT_EQ(label->text(), QStringLiteral("About us"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("About~us"));
}

} // namespace

#include "TranslateFormTest.moc"
