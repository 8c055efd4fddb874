#include "gallery/PictureText.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolderFixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace gallery;

class PictureTextTest : public testing_support::ProgramFolderTest {};

TEST_F(PictureTextTest, FileNameDropsWhatAFileNameCannotHold) {
    EXPECT_EQ(pictureTextFile(QStringLiteral("My.Trip: \"2024\"")), path(QStringLiteral("MyTrip 2024.ini")));
    EXPECT_EQ(pictureTextFile(QStringLiteral("Holiday")), path(QStringLiteral("Holiday.ini")));
}

TEST_F(PictureTextTest, CaptionsAreStoredOnOneLineAndEmptyDeletes) {
    const QString file = pictureTextFile(QStringLiteral("Holiday"));
    EXPECT_TRUE(storeCaption(file, QStringLiteral("IMG_1.JPG"), {},
                             QStringLiteral("Beach\r\nat noon\rwith\nfriends")));
    EXPECT_TRUE(storeCaption(file, QStringLiteral("IMG_2.JPG"), {}, QStringLiteral("Dunes")));
    EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")),
              QByteArray("[PicText]\r\nIMG_1.JPG=Beach at noon with friends\r\nIMG_2.JPG=Dunes\r\n"));
    EXPECT_EQ(readCaption(file, QStringLiteral("img_1.jpg"), {}),
              QStringLiteral("Beach at noon with friends"));

    EXPECT_TRUE(storeCaption(file, QStringLiteral("IMG_1.JPG"), {}, QString()));
    EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")), QByteArray("[PicText]\r\nIMG_2.JPG=Dunes\r\n"));
    EXPECT_EQ(readCaption(file, QStringLiteral("IMG_1.JPG"), {}), QString());
    EXPECT_EQ(readCaption(pictureTextFile(QStringLiteral("None")), QStringLiteral("IMG_2.JPG"), {}),
              QString());
}

TEST_F(PictureTextTest, MovedCaptionLeavesNothingUnderTheOldName) {
    const QString file = pictureTextFile(QStringLiteral("Holiday"));
    writeBytes(QStringLiteral("Holiday.ini"), "[PicText]\r\nIMG_1.JPG=Beach\r\nold.jpg=stale\r\n");
    // Keys compare without letter case, so the lower-case list name finds the caption.
    EXPECT_TRUE(moveCaption(file, QStringLiteral("img_1.jpg"), {}, QStringLiteral("beach.jpg"), {}));
    // A picture without a caption still clears whatever the new name had.
    EXPECT_TRUE(moveCaption(file, QStringLiteral("none.jpg"), {}, QStringLiteral("old.jpg"), {}));
    EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")), QByteArray("[PicText]\r\nbeach.jpg=Beach\r\n"));
}

TEST_F(PictureTextTest, MoveOnAFullDiskKeepsTheCaptionUnderTheOldName) {
    const QString file = pictureTextFile(QStringLiteral("Holiday"));
    const QByteArray before = "[PicText]\r\nIMG_1.JPG=Beach\r\n";
    writeBytes(QStringLiteral("Holiday.ini"), before);
    {
        // Room for the file as it is, not for the caption under a longer name beside it.
        testing_support::FileSizeLimit full(before.size() + 8);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(
            moveCaption(file, QStringLiteral("img_1.jpg"), {}, QStringLiteral("a_much_longer_name.jpg"), {}));
    }
    EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")), before);
    // Only the letter case changes: the caption goes with the new spelling, no copy is left.
    EXPECT_TRUE(moveCaption(file, QStringLiteral("img_1.jpg"), {}, QStringLiteral("Img_1.jpg"), {}));
    EXPECT_EQ(readCaption(file, QStringLiteral("Img_1.jpg"), {}), QStringLiteral("Beach"));
    EXPECT_EQ(readBytes(QStringLiteral("Holiday.ini")), QByteArray("[PicText]\r\n/%49mg_1.jpg=Beach\r\n"));
}

TEST_F(PictureTextTest, EveryPictureKeepsItsOwnCaptionWhateverItsName) {
    const QString file = pictureTextFile(QStringLiteral("World"));
    // Names the code page cannot hold, names an INI key line cannot hold, and plain names beside
    // them, which keep the key bytes caption files have always had.
    const QString names[] = {
        QStringLiteral("日本.jpg"),  QStringLiteral("Łódź.jpg"),  QStringLiteral("Ελλάδα.jpg"),
        QStringLiteral("[sec].jpg"), QStringLiteral(";semi.jpg"), QStringLiteral("a=b.jpg"),
        QStringLiteral(" [b].jpg"),  QStringLiteral("??.jpg"),    QStringLiteral("Café.jpg"),
        QStringLiteral("%E6.jpg"),   QStringLiteral("sec].jpg"),  QStringLiteral(" a.jpg"),
        QStringLiteral("a.jpg "),    QStringLiteral("a.jpg"),     QStringLiteral("日本A.jpg"),
        QStringLiteral("日本a.jpg"),
    };
    const auto caption = [](int i) { return QStringLiteral("caption %1").arg(i); };
    for (int i = 0; i < std::ssize(names); ++i)
        EXPECT_TRUE(storeCaption(file, names[i], {}, caption(i))) << names[i].toStdString();
    for (int i = 0; i < std::ssize(names); ++i)
        EXPECT_EQ(readCaption(file, names[i], {}), caption(i)) << names[i].toStdString();

    EXPECT_EQ(readBytes(QStringLiteral("World.ini")),
              QByteArray("[PicText]\r\n"
                         "/%E6%97%A5%E6%9C%AC.jpg=caption 0\r\n"
                         "/%C5%81%C3%B3d%C5%BA.jpg=caption 1\r\n"
                         "/%CE%95%CE%BB%CE%BB%CE%AC%CE%B4%CE%B1.jpg=caption 2\r\n"
                         "/%5Bsec].jpg=caption 3\r\n"
                         "/%3Bsemi.jpg=caption 4\r\n"
                         "/a%3Db.jpg=caption 5\r\n"
                         "/%20%5Bb].jpg=caption 6\r\n"
                         "??.jpg=caption 7\r\n"
                         "Caf\xE9.jpg=caption 8\r\n"
                         "%E6.jpg=caption 9\r\n"
                         "sec].jpg=caption 10\r\n"
                         "/%20a.jpg=caption 11\r\n"
                         "/a.jpg%20=caption 12\r\n"
                         "a.jpg=caption 13\r\n"
                         "/%E6%97%A5%E6%9C%AC%41.jpg=caption 14\r\n"
                         "/%E6%97%A5%E6%9C%ACa.jpg=caption 15\r\n"));

    // A rename takes the caption along; a change of letter case outside ASCII is another name.
    EXPECT_TRUE(moveCaption(file, QStringLiteral("Łódź.jpg"), {}, QStringLiteral("łódź.jpg"), {}));
    EXPECT_TRUE(moveCaption(file, QStringLiteral("a=b.jpg"), {}, QStringLiteral("ab.jpg"), {}));
    EXPECT_EQ(readCaption(file, QStringLiteral("łódź.jpg"), {}), caption(1));
    EXPECT_EQ(readCaption(file, QStringLiteral("Łódź.jpg"), {}), QString());
    EXPECT_EQ(readCaption(file, QStringLiteral("ab.jpg"), {}), caption(5));
    EXPECT_EQ(readCaption(file, QStringLiteral("a=b.jpg"), {}), QString());
    EXPECT_EQ(readCaption(file, QStringLiteral("日本.jpg"), {}), caption(0));
}

TEST_F(PictureTextTest, TwinsAreTheNamesTheKeysWouldTakeForOne) {
    const QString file = pictureTextFile(QStringLiteral("Pairs"));
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {{"A.jpg", "a.jpg"},       {"\xC3\x84.jpg", "\xC3\xA4.jpg"}, {"IMG.JPG", "img.jpg"},
                 {"a.jpg", "a.jpeg"},      {"\xC3\x9F.jpg", "ss.jpg"},       {"\xC5\x92.jpg", "\xC5\x93.jpg"},
                 {"a.jpg", "\xC3\xA0.jpg"}};
    for (const auto& p : pairs) {
        const QString first = QString::fromUtf8(p.first);
        const QString second = QString::fromUtf8(p.second);
        // The plain keys tell: what one name stores, does the other read?
        writeBytes(QStringLiteral("Pairs.ini"), "[PicText]\r\n");
        ASSERT_TRUE(storeCaption(file, first, {}, QStringLiteral("first")));
        const bool oneKey = readCaption(file, second, {}) == QStringLiteral("first");
        const CaseTwins twins({first, second, QStringLiteral("other.jpg")});
        EXPECT_EQ(twins.has(first), oneKey) << p.first;
        EXPECT_EQ(twins.has(second), oneKey) << p.first;
        EXPECT_FALSE(twins.has(QStringLiteral("other.jpg")));
    }
    EXPECT_FALSE(CaseTwins({QStringLiteral("A.jpg")}).has(QStringLiteral("A.jpg")));
}

TEST_F(PictureTextTest, PicturesNamedAlikeButForLetterCaseKeepTheirOwnCaptions) {
    const QString file = pictureTextFile(QStringLiteral("Twins"));
    const QString A = QStringLiteral("A.jpg");
    const QString a = QStringLiteral("a.jpg");
    const QString Ae = QString::fromUtf8("\xC3\x84.jpg");
    const QString ae = QString::fromUtf8("\xC3\xA4.jpg");
    const CaseTwins twins({A, a, Ae, ae, QStringLiteral("b.jpg")});
    // A.jpg's caption was stored while it was alone; a.jpg was copied in later.
    writeBytes(QStringLiteral("Twins.ini"), "[PicText]\r\nA.jpg=Gross A\r\nb.jpg=B\r\n");
    EXPECT_EQ(readCaption(file, A, twins), QStringLiteral("Gross A"));
    EXPECT_EQ(readCaption(file, a, twins), QString());

    EXPECT_TRUE(storeCaption(file, a, twins, QStringLiteral("klein a")));
    EXPECT_TRUE(storeCaption(file, A, twins, QStringLiteral("Gross A, neu")));
    EXPECT_TRUE(storeCaption(file, ae, twins, QStringLiteral("klein \u00e4")));
    EXPECT_TRUE(storeCaption(file, Ae, twins, QStringLiteral("Gross \u00c4")));
    EXPECT_EQ(readBytes(QStringLiteral("Twins.ini")),
              QByteArray("[PicText]\r\nA.jpg=Gross A, neu\r\nb.jpg=B\r\n/a.jpg=klein a\r\n"
                         "/%C3%A4.jpg=klein \xE4\r\n/%C3%84.jpg=Gross \xC4\r\n"));
    const struct {
        QString name;
        QString caption;
    } expected[] = {{A, QStringLiteral("Gross A, neu")},
                    {a, QStringLiteral("klein a")},
                    {Ae, QStringLiteral("Gross \u00c4")},
                    {ae, QStringLiteral("klein \u00e4")}};
    for (const auto& e : expected)
        EXPECT_EQ(readCaption(file, e.name, twins), e.caption) << e.name.toStdString();

    // One of each pair goes (deleted or renamed outside): the other still finds its own caption, and
    // a.jpg its own rather than the plain key of the A.jpg that was.
    EXPECT_EQ(readCaption(file, A, CaseTwins({A})), QStringLiteral("Gross A, neu"));
    EXPECT_EQ(readCaption(file, a, CaseTwins({a})), QStringLiteral("klein a"));
    EXPECT_EQ(readCaption(file, ae, CaseTwins({ae})), QStringLiteral("klein \u00e4"));
    // Alone again, a.jpg's edits stay under its own key; emptied, nothing of it is left.
    EXPECT_TRUE(storeCaption(file, a, CaseTwins({a}), QStringLiteral("nur a")));
    EXPECT_EQ(readCaption(file, a, CaseTwins({a})), QStringLiteral("nur a"));
    EXPECT_TRUE(storeCaption(file, a, twins, QString()));
    EXPECT_EQ(readCaption(file, a, twins), QString());
    EXPECT_EQ(readCaption(file, A, twins), QStringLiteral("Gross A, neu"));

    // A plain key spelled like neither twin belongs to neither; alone, the picture reads it as ever.
    writeBytes(QStringLiteral("Twins.ini"), "[PicText]\r\nA.JPG=alt\r\n");
    EXPECT_EQ(readCaption(file, A, twins), QString());
    EXPECT_EQ(readCaption(file, a, twins), QString());
    EXPECT_EQ(readCaption(file, a, CaseTwins({a})), QStringLiteral("alt"));
}

TEST_F(PictureTextTest, RenamesKeepTwinsCaptionsApart) {
    const QString file = pictureTextFile(QStringLiteral("Twins"));
    const QString A = QStringLiteral("A.jpg");
    const QString a = QStringLiteral("a.jpg");
    const QString x = QStringLiteral("x.jpg");
    // x.jpg becomes a.jpg beside A.jpg: A.jpg keeps its caption.
    writeBytes(QStringLiteral("Twins.ini"), "[PicText]\r\nA.jpg=Gross A\r\nx.jpg=Ex\r\n");
    EXPECT_TRUE(moveCaption(file, x, CaseTwins({A, x}), a, CaseTwins({A, a})));
    EXPECT_EQ(readBytes(QStringLiteral("Twins.ini")),
              QByteArray("[PicText]\r\nA.jpg=Gross A\r\n/a.jpg=Ex\r\n"));
    EXPECT_EQ(readCaption(file, A, CaseTwins({A, a})), QStringLiteral("Gross A"));
    EXPECT_EQ(readCaption(file, a, CaseTwins({A, a})), QStringLiteral("Ex"));
    // A.jpg leaves the pair: its caption goes along, a.jpg's stays.
    EXPECT_TRUE(moveCaption(file, A, CaseTwins({A, a}), QStringLiteral("c.jpg"),
                            CaseTwins({a, QStringLiteral("c.jpg")})));
    EXPECT_EQ(readBytes(QStringLiteral("Twins.ini")),
              QByteArray("[PicText]\r\n/a.jpg=Ex\r\nc.jpg=Gross A\r\n"));

    // Only the letter case of a lone picture changes: its caption takes the new spelling, so a later
    // picture of the old spelling does not find it.
    writeBytes(QStringLiteral("Twins.ini"), "[PicText]\r\nA.jpg=Gross A\r\n");
    EXPECT_TRUE(moveCaption(file, A, CaseTwins({A}), a, CaseTwins({a})));
    EXPECT_EQ(readCaption(file, a, CaseTwins({A, a})), QStringLiteral("Gross A"));
    EXPECT_EQ(readCaption(file, A, CaseTwins({A, a})), QString());
    // And back: the plain key again.
    EXPECT_TRUE(moveCaption(file, a, CaseTwins({a}), A, CaseTwins({A})));
    EXPECT_EQ(readBytes(QStringLiteral("Twins.ini")), QByteArray("[PicText]\r\nA.jpg=Gross A\r\n"));
}

TEST_F(PictureTextTest, RenameOfTheFileNeverReplacesAnotherGallerysCaptions) {
    writeBytes(QStringLiteral("A.ini"), "[PicText]\r\na.jpg=from A\r\n");
    writeBytes(QStringLiteral("Taken.ini"), "[PicText]\r\nt.jpg=from Taken\r\n");
    struct Case {
        const char* from;
        const char* to;
        TextFileRename expected;
    };
    const Case cases[] = {
        {"Nothing", "Other", TextFileRename::NoOldFile},
        {"A", "A.", TextFileRename::SameFile},
        {"A", "Taken", TextFileRename::TargetTaken},
        {"A", "B", TextFileRename::Renamed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(renameGalleryFiles(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.expected)
            << c.to;
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("A.ini"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Other.ini"))));
    EXPECT_EQ(readBytes(QStringLiteral("B.ini")), QByteArray("[PicText]\r\na.jpg=from A\r\n"));
    EXPECT_EQ(readBytes(QStringLiteral("Taken.ini")), QByteArray("[PicText]\r\nt.jpg=from Taken\r\n"));
}

} // namespace

namespace {

using namespace gallery;

// What a build asks for each photo page: the caption of a picture of the list, found without going
// through the other pictures' captions.
TEST_F(PictureTextTest, ACaptionIsReadWithoutWalkingTheOtherCaptions) {
    const QString file = pictureTextFile(QStringLiteral("Holiday"));
    quint64 compared[2] = {};
    const int sizes[2] = {10, 5000};
    for (int s = 0; s < 2; ++s) {
        QByteArray text = "[PicText]\r\n";
        QStringList pictures;
        for (int i = 1; i <= sizes[s]; ++i) {
            pictures << QStringLiteral("IMG_%1.JPG").arg(i);
            text += "IMG_" + QByteArray::number(i) + ".JPG=caption " + QByteArray::number(i) + "\r\n";
        }
        writeBytes(QStringLiteral("Holiday.ini"), text);
        const CaseTwins twins(pictures);
        const quint64 before = platform::iniKeyLinesCompared();
        EXPECT_EQ(readCaption(file, QStringLiteral("img_1.jpg"), twins), QStringLiteral("caption 1"));
        EXPECT_EQ(readCaption(file, pictures.last(), twins), QStringLiteral("caption %1").arg(sizes[s]));
        EXPECT_EQ(readCaption(file, QStringLiteral("new.jpg"), twins), QString());
        compared[s] = platform::iniKeyLinesCompared() - before;
    }
    EXPECT_EQ(compared[0], compared[1]);
    EXPECT_LE(compared[1], 6u);
}

class PictureTextCaseTest : public testing_support::ProgramFolderTest {};

TEST_F(PictureTextCaseTest, TheFileIsFoundAndRenamedWhateverItsLetterCase) {
    // Named when the gallery's title was spelled in capitals, or brought over from a file system that
    // ignored letter case.
    writeBytes(QStringLiteral("TRIP.ini"), "[PicText]\r\na.jpg=beach\r\n");
    writeBytes(QStringLiteral("d.INI"), "[PicText]\r\nd.jpg=other gallery\r\n");
    EXPECT_EQ(pictureTextFile(QStringLiteral("Trip")), path(QStringLiteral("TRIP.ini")));
    EXPECT_EQ(readCaption(pictureTextFile(QStringLiteral("trip")), QStringLiteral("a.jpg"), {}),
              QStringLiteral("beach"));

    struct Case {
        const char* from;
        const char* to;
        TextFileRename expected;
        const char* fileAfter; // where the captions are afterwards
    };
    const Case cases[] = {
        {"Trip", "D", TextFileRename::TargetTaken, "TRIP.ini"},
        {"Trip", "Tour", TextFileRename::Renamed, "Tour.ini"},
        // The same file under the new spelling.
        {"Tour", "TOUR", TextFileRename::Renamed, "TOUR.ini"},
        {"TOUR", "TOUR.", TextFileRename::SameFile, "TOUR.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renameGalleryFiles(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.expected)
            << c.to;
        EXPECT_EQ(readBytes(QString::fromLatin1(c.fileAfter)), QByteArray("[PicText]\r\na.jpg=beach\r\n"))
            << c.to;
    }
    for (const char* gone : {"TRIP.ini", "Tour.ini", "TOUR..ini"})
        EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(gone)))) << gone;
    EXPECT_EQ(readBytes(QStringLiteral("d.INI")), QByteArray("[PicText]\r\nd.jpg=other gallery\r\n"));
}

} // namespace
