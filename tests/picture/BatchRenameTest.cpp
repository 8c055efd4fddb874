/*
 * Checks the batch renaming of pictures from the preview of the new names to the files and
 * captions on disk. Rows are built from file names, a template or number mask fills in their new
 * names, and renamePictures then works through them in a real folder, putting each name already in
 * use to a callback. The tests compare the outcome, the folder and the caption file, since a batch
 * that stops halfway keeps what it has done so far. The masks kept for each gallery are covered at
 * the end.
 */
#include "picture/BatchRename.h"
#include "core/Language.h"
#include "gallery/PictureText.h"
#include "picture/PictureFolderFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace picture;

// Answers the question on a name in use from a list (Cancel when it runs out), noting each name asked.
struct ScriptedAsk {
    // Answers are used up from the front, one for each question, so their number also fixes how
    // many questions a test expects.
    QList<ExistingName> answers;
    QStringList asked;
    // The callback holds a pointer to this object, so the ScriptedAsk must stay alive, and in
    // place, for as long as the callback is used.
    AskExistingName ask() {
        return [this](const QString& name) {
            asked.append(name);
            return answers.isEmpty() ? ExistingName::Cancel : answers.takeFirst();
        };
    }
};

// Every row starts with "before" as its new name, so a row the update did not reach can be told
// from one it filled. The first field is the name in lower case, the second the name as it is on
// disk.
QList<RenameRow> rowsOf(const QStringList& onDisk) {
    QList<RenameRow> rows;
    for (const QString& name : onDisk)
        rows.append({name.toLower(), name, QStringLiteral("before")});
    return rows;
}

QStringList newNames(const QList<RenameRow>& rows) {
    QStringList names;
    for (const RenameRow& row : rows)
        names.append(row.newName);
    return names;
}

TEST(BatchRenamePreviewTest, NewNamesOfBothModesStopSilentlyAtTheFirstError) {
    struct Case {
        const char* what;
        bool numberMode;
        const char* mask;
        const char* start;
        const char* step;
        bool cutAtEnd;
        const char* cut;
        QStringList rows;
        QStringList expected;
    };
    // Some results worked out: a step of 2.5 is rounded to 2 before it is added, so 1 is followed
    // by 3. Cutting 2 from "dsc01" leaves "c01" at the start or "dsc" at the end. Cutting 10 from
    // the 11 letters of "longer_name" leaves "e", while "dsc01" has only 5, so the update stops
    // there and the row keeps "before".
    const Case cases[] = {
        {"template, each row keeps its extension",
         false,
         "pic###",
         "1",
         "1",
         false,
         "",
         {"DSC01.JPG", "dsc02.jpeg"},
         {"pic001.jpg", "pic002.jpeg"}},
        {"template, start and step",
         false,
         "pic#",
         "9",
         "2",
         false,
         "",
         {"a.jpg", "b.jpg", "c.jpg"},
         {"pic9.jpg", "pic11.jpg", "pic13.jpg"}},
        {"empty start counts as one, halves go to even",
         false,
         "p#",
         "",
         "2.5",
         false,
         "",
         {"a.jpg", "b.jpg"},
         {"p1.jpg", "p3.jpg"}},
        {"template without a mark gives one name",
         false,
         "same",
         "1",
         "1",
         false,
         "",
         {"a.jpg", "b.jpg"},
         {"same.jpg", "same.jpg"}},
        {"start that is no number shows nothing new",
         false,
         "pic#",
         "x",
         "1",
         false,
         "",
         {"a.jpg", "b.jpg"},
         {"before", "before"}},
        {"step that is no number stops after the first row",
         false,
         "pic#",
         "1",
         "",
         false,
         "",
         {"a.jpg", "b.jpg"},
         {"pic1.jpg", "before"}},
        {"number, cut at the start", true, "##-", "1", "1", false, "2", {"dsc01.jpg"}, {"01-c01.jpg"}},
        {"number, cut at the end", true, "##-", "1", "1", true, "2", {"dsc01.jpg"}, {"01-dsc.jpg"}},
        {"number, cut box without a number cuts nothing",
         true,
         "#_",
         "5",
         "-1",
         false,
         "x",
         {"a.jpg", "b.jpg"},
         {"5_a.jpg", "4_b.jpg"}},
        {"number, more to cut than the name has",
         true,
         "##-",
         "1",
         "1",
         false,
         "10",
         {"longer_name.jpg", "dsc01.jpg"},
         {"01-e.jpg", "before"}},
    };
    for (const Case& c : cases) {
        QList<RenameRow> rows = rowsOf(c.rows);
        // Only the number mode keeps part of the old name, so only it takes the two values for
        // cutting.
        if (c.numberMode)
            UpdateNumberNames(rows, {c.mask, c.start, c.step, c.cutAtEnd, c.cut});
        else
            UpdateTemplateNames(rows, {c.mask, c.start, c.step});
        EXPECT_EQ(newNames(rows), c.expected) << c.what;
    }
}

class BatchRenameTest : public testing_support::PictureFolderTest {
protected:
    void SetUp() override {
        PictureFolderTest::SetUp();
        m_captions = gallery::pictureTextFile(QStringLiteral("Holiday"));
    }

    // Path of the caption file of the gallery Holiday. renamePictures gets it whole, while
    // readBytes and writeBytes are given its bare file name.
    QString m_captions;
};

TEST_F(BatchRenameTest, FilesGetTheirNewNamesAndCaptionsFollow) {
    addPictures({"DSC01.JPG", "dsc02.jpeg", "other.jpg"});
    writeBytes(QFileInfo(m_captions).fileName(), "[PicText]\r\nDSC01.JPG=Beach\r\nother.jpg=Stays\r\n");
    QList<RenameRow> rows = rowsOf({"DSC01.JPG", "dsc02.jpeg"});
    UpdateTemplateNames(rows, {"pic###", "1", "1"});

    ScriptedAsk user;
    EXPECT_EQ(renamePictures(m_folder, rows, m_captions, user.ask()).outcome, RenameOutcome::Done);
    // Each picture holds its first name as its content, so the map from name to content shows
    // which file ended up where, not just that the names exist.
    const QMap<QString, QByteArray> expected{
        {"pic001.jpg", "DSC01.JPG"}, {"pic002.jpeg", "dsc02.jpeg"}, {"other.jpg", "other.jpg"}};
    EXPECT_EQ(folder(), expected);
    // The caption leaves its old key and stands under the new one, after the entries that stayed.
    // dsc02.jpeg had no caption, so pic002.jpeg gets no entry.
    EXPECT_EQ(readBytes(QFileInfo(m_captions).fileName()),
              QByteArray("[PicText]\r\nother.jpg=Stays\r\npic001.jpg=Beach\r\n"));
    EXPECT_TRUE(user.asked.isEmpty());
}

TEST_F(BatchRenameTest, CaptionsMoveWithThePicturesAsTheFolderSpellsThem) {
    // A.jpg beside a.jpg, each with its caption, and a name whose lower case is another key.
    addPictures({"A.jpg", "a.jpg",
                 "\xC5\x81\xC3\xB3"
                 "d\xC5\xBA.jpg"});
    // A plain key cannot tell A.jpg from a.jpg, so the second spelling has a key with a leading
    // slash, and letters beyond ASCII are written as percent-coded UTF-8 bytes: %C3%B3 is the "ó".
    writeBytes(QFileInfo(m_captions).fileName(),
               "[PicText]\r\nA.jpg=Gross A\r\n/a.jpg=klein a\r\n/%C5%81%C3%B3d%C5%BA.jpg=Stadt\r\n");
    // A.jpg is left out on purpose: its caption must survive when a.jpg beside it is renamed. The
    // literal is split before the "d" because that is a hex digit and would otherwise be read as
    // part of the escape.
    QList<RenameRow> rows = rowsOf({"a.jpg", QString::fromUtf8("\xC5\x81\xC3\xB3"
                                                               "d\xC5\xBA.jpg")});
    UpdateTemplateNames(rows, {"pic#", "1", "1"});

    ScriptedAsk user;
    EXPECT_EQ(renamePictures(m_folder, rows, m_captions, user.ask()).outcome, RenameOutcome::Done);
    // The new names are plain lower-case ASCII, so their captions move from the slash keys to
    // ordinary ones.
    EXPECT_EQ(readBytes(QFileInfo(m_captions).fileName()),
              QByteArray("[PicText]\r\nA.jpg=Gross A\r\npic1.jpg=klein a\r\npic2.jpg=Stadt\r\n"));
}

TEST_F(BatchRenameTest, ANameInUseIsAskedAboutAndNeverReplaced) {
    struct Case {
        const char* what;
        QStringList existing;
        QList<ExistingName> answers;
        RenameOutcome outcome;
        QMap<QString, QByteArray> files;
        const char* captions;
    };
    const Case cases[] = {
        // The second row finds the name the first one just took; Yes is refused, the third row waits.
        {"one name for all, yes",
         {},
         {ExistingName::Rename},
         RenameOutcome::Failed,
         {{"same.jpg", "a.jpg"}, {"b.jpg", "b.jpg"}, {"c.jpg", "c.jpg"}},
         "[PicText]\r\nb.jpg=Caption b\r\nsame.jpg=Caption a\r\n"},
        // The name exists in another letter case: No skips the row, Cancel stops.
        {"another file holds the name, no then cancel",
         {"SAME.JPG"},
         {ExistingName::Skip, ExistingName::Cancel},
         RenameOutcome::Cancelled,
         {{"SAME.JPG", "SAME.JPG"}, {"a.jpg", "a.jpg"}, {"b.jpg", "b.jpg"}, {"c.jpg", "c.jpg"}},
         "[PicText]\r\na.jpg=Caption a\r\nb.jpg=Caption b\r\n"},
        {"another file holds the name, yes",
         {"SAME.JPG"},
         {ExistingName::Rename},
         RenameOutcome::Failed,
         {{"SAME.JPG", "SAME.JPG"}, {"a.jpg", "a.jpg"}, {"b.jpg", "b.jpg"}, {"c.jpg", "c.jpg"}},
         "[PicText]\r\na.jpg=Caption a\r\nb.jpg=Caption b\r\n"},
    };
    for (const Case& c : cases) {
        // All cases share one folder, so the files of the case before are removed first. Otherwise
        // its same.jpg would already be in the way of the first row.
        for (const QString& name : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + u'/' + name);
        addPictures(QStringList{"a.jpg", "b.jpg", "c.jpg"} + c.existing);
        writeBytes(QFileInfo(m_captions).fileName(), "[PicText]\r\na.jpg=Caption a\r\nb.jpg=Caption b\r\n");
        ScriptedAsk user{c.answers, {}};
        QList<RenameRow> rows = rowsOf({"a.jpg", "b.jpg", "c.jpg"});
        // A mask without "#" gives all three rows the name same.jpg, so they collide with each
        // other even when no other file holds it.
        UpdateTemplateNames(rows, {"same", "1", "1"});

        const RenameResult result = renamePictures(m_folder, rows, m_captions, user.ask());
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        // In the first case a.jpg takes the free name unasked, b.jpg then asks and fails, and
        // c.jpg is not reached. The first rename is not taken back, and its caption has moved
        // already.
        EXPECT_EQ(folder(), c.files) << c.what;
        EXPECT_EQ(readBytes(QFileInfo(m_captions).fileName()), QByteArray(c.captions)) << c.what;
        // One question for each answer: with "no then cancel", a.jpg uses the Skip, b.jpg the
        // Cancel, and c.jpg is not asked about.
        EXPECT_EQ(user.asked, QStringList(c.answers.size(), QStringLiteral("same.jpg"))) << c.what;
        if (c.outcome == RenameOutcome::Failed) {
            EXPECT_EQ(result.errorNumber, 58) << c.what;
            EXPECT_EQ(result.errorText, QStringLiteral("File already exists")) << c.what;
        }
    }
}

TEST_F(BatchRenameTest, OnlyTheLetterCaseChangesWhenThePictureHoldsTheName) {
    addPictures({"DSC01.JPG"});
    writeBytes(QFileInfo(m_captions).fileName(), "[PicText]\r\nDSC01.JPG=Beach\r\n");
    QList<RenameRow> rows = rowsOf({"DSC01.JPG"});
    rows[0].newName = QStringLiteral("dsc01.jpg");
    // The question comes up even though the name in use belongs to the picture itself. Here Rename
    // is accepted, unlike in the test above, where another file holds the name.
    ScriptedAsk user{{ExistingName::Rename}, {}};

    EXPECT_EQ(renamePictures(m_folder, rows, m_captions, user.ask()).outcome, RenameOutcome::Done);
    EXPECT_EQ(folder(), (QMap<QString, QByteArray>{{"dsc01.jpg", "DSC01.JPG"}}));
    EXPECT_EQ(gallery::readCaption(m_captions, QStringLiteral("dsc01.jpg"), {}), QStringLiteral("Beach"));
    EXPECT_EQ(user.asked, QStringList{"dsc01.jpg"});
}

TEST_F(BatchRenameTest, AFileThatWentAwayStopsTheBatchWithTheSystemsReason) {
    addPictures({"a.jpg", "b.jpg"});
    writeBytes(QFileInfo(m_captions).fileName(), "[PicText]\r\nb.jpg=Kept\r\n");
    QList<RenameRow> rows = rowsOf({"a.jpg", "b.jpg"});
    UpdateTemplateNames(rows, {"pic#", "1", "1"});
    // The file vanishes after the rows were built, so the batch learns of it only when it tries to
    // rename the second row.
    ASSERT_TRUE(QFile::remove(m_folder + QStringLiteral("/b.jpg")));

    ScriptedAsk user;
    const RenameResult result = renamePictures(m_folder, rows, m_captions, user.ask());
    EXPECT_EQ(result.outcome, RenameOutcome::Failed);
    EXPECT_EQ(result.errorNumber, 75);
    EXPECT_EQ(result.errorText.toStdString(), "Path/File access error: No such file or directory");
    // The first row was done before the error and stays done. The caption of b.jpg keeps its key,
    // because its picture was not renamed.
    EXPECT_EQ(folder(), (QMap<QString, QByteArray>{{"pic1.jpg", "a.jpg"}}));
    EXPECT_EQ(readBytes(QFileInfo(m_captions).fileName()), QByteArray("[PicText]\r\nb.jpg=Kept\r\n"));
}

TEST_F(BatchRenameTest, AnUnusableNewNameStopsTheBatchBeforeAnyFileIsTouched) {
    // The names cover an empty one, a missing or blank stem, both kinds of path separator, and
    // names that begin with a dot.
    for (const char* bad : {"", ".jpg", " .jpg", "sub/x.jpg", "..\\x.jpg", ".x.jpg", "...jpg"}) {
        addPictures({"a.jpg", "b.jpg"});
        QList<RenameRow> rows = rowsOf({"a.jpg", "b.jpg"});
        // The first row has a good name and comes before the bad one, yet a.jpg must stay as it
        // is: all names are checked before the first rename. It also leaves the folder unchanged
        // for the next round.
        rows[0].newName = QStringLiteral("good.jpg");
        rows[1].newName = QString::fromLatin1(bad);

        ScriptedAsk user;
        const RenameResult result = renamePictures(m_folder, rows, m_captions, user.ask());
        EXPECT_EQ(result.outcome, RenameOutcome::Failed) << bad;
        EXPECT_EQ(result.errorNumber, 52) << bad;
        // The message names the picture by its present name, b.jpg, since the new name may be
        // empty.
        EXPECT_EQ(result.errorText, QStringLiteral("Bad file name or number (b.jpg)")) << bad;
        EXPECT_EQ(folder(), (QMap<QString, QByteArray>{{"a.jpg", "a.jpg"}, {"b.jpg", "b.jpg"}})) << bad;
        EXPECT_TRUE(user.asked.isEmpty()) << bad;
    }
}

TEST_F(BatchRenameTest, KeptMasksHaveDefaultsAndBelongToTheirGallery) {
    const KeptMasks defaults = readKeptMasks(QStringLiteral("Holiday"));
    EXPECT_EQ(defaults.renameMask, QStringLiteral("pic###"));
    EXPECT_EQ(defaults.numberMask, QStringLiteral("##-"));
    EXPECT_EQ(defaults.startNr, QStringLiteral("1"));
    EXPECT_EQ(defaults.step, QStringLiteral("1"));

    storeKeptMasks(QStringLiteral("Holiday"), {"trip_##", "#.", "7", "3"});
    // The gallery is found again in another letter case: what was stored for "Holiday" is read
    // back for "holiday".
    const KeptMasks kept = readKeptMasks(QStringLiteral("holiday"));
    EXPECT_EQ(kept.renameMask, QStringLiteral("trip_##"));
    EXPECT_EQ(kept.numberMask, QStringLiteral("#."));
    EXPECT_EQ(kept.startNr, QStringLiteral("7"));
    EXPECT_EQ(kept.step, QStringLiteral("3"));
    // A gallery with nothing stored still gets the default, so the masks of one do not leak into
    // another.
    EXPECT_EQ(readKeptMasks(QStringLiteral("Other")).renameMask, QStringLiteral("pic###"));
}

} // namespace
