// The title of an ASP gallery goes into the server script of two kinds of page: every photo page
// counts its hits under a key made from the title, and the statistics page finds those keys again with
// a LIKE pattern made from the title. Whatever the title holds, the script blocks must stay whole and
// the pattern must find the gallery's own keys and no others.
#include "PagesFixture.h"

#include "generator/PageValues.h"
#include "generator/PhotoPages.h"
#include "generator/StatsPage.h"

#include <QRegularExpression>
#include <QStringView>

#include <optional>

namespace {

using pages_test::PagesTest;

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// The server script blocks of a page as the ASP engine cuts them: from "<%" to the next "%>",
// wherever that lies.
QStringList scriptBlocks(const QString& page) {
    QStringList blocks;
    qsizetype from = 0;
    for (;;) {
        const qsizetype start = page.indexOf(q("<%"), from);
        if (start < 0)
            return blocks;
        const qsizetype end = page.indexOf(q("%>"), start + 2);
        blocks << page.mid(start + 2, end < 0 ? -1 : end - start - 2);
        if (end < 0)
            return blocks;
        from = end + 2;
    }
}

// The value of a VBScript expression made only of string literals joined by "&"; nothing when the
// expression is anything else.
std::optional<QString> vbStringValue(const QString& expression) {
    QString value;
    qsizetype i = 0;
    const qsizetype n = expression.size();
    const auto skipBlanks = [&] {
        while (i < n && expression[i] == u' ')
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i >= n || expression[i] != u'"')
            return std::nullopt;
        for (++i;; ++i) {
            if (i >= n)
                return std::nullopt;
            if (expression[i] == u'"') {
                if (i + 1 < n && expression[i + 1] == u'"') {
                    value += u'"';
                    ++i;
                    continue;
                }
                break;
            }
            value += expression[i];
        }
        ++i;
        skipBlanks();
        if (i == n)
            return value;
        if (expression[i] != u'&')
            return std::nullopt;
        ++i;
    }
}

// Whether the text matches a LIKE pattern as the Access database engine reads it: "%" any run of
// characters, "_" one character, "[...]" one character of the set ("!" first negates, "a-z" is a
// range); letter case does not count. A "[" without its "]" is an error there, so it matches nothing.
bool jetLike(QStringView text, QStringView pattern) {
    if (pattern.isEmpty())
        return text.isEmpty();
    const QChar p = pattern.front();
    if (p == u'%') {
        for (qsizetype k = 0; k <= text.size(); ++k)
            if (jetLike(text.mid(k), pattern.mid(1)))
                return true;
        return false;
    }
    if (text.isEmpty())
        return false;
    const QChar c = text.front().toLower();
    qsizetype used = 1;
    bool matches = false;
    if (p == u'_') {
        matches = true;
    } else if (p == u'[') {
        const qsizetype close = pattern.indexOf(u']', 1);
        if (close < 0)
            return false;
        QStringView set = pattern.mid(1, close - 1);
        const bool negated = set.startsWith(u'!');
        if (negated)
            set = set.mid(1);
        bool inSet = false;
        for (qsizetype k = 0; k < set.size(); ++k) {
            if (k + 2 < set.size() && set[k + 1] == u'-') {
                inSet = inSet || (c >= set[k].toLower() && c <= set[k + 2].toLower());
                k += 2;
            } else {
                inSet = inSet || c == set[k].toLower();
            }
        }
        matches = inSet != negated;
        used = close + 1;
    } else {
        matches = c == p.toLower();
    }
    return matches && jetLike(text.mid(1), pattern.mid(used));
}

// The text of the SQL string literal that starts at "from" (just after its opening quote), its
// doubled quotes made single; nothing when it does not end.
std::optional<QString> sqlStringValue(const QString& sql, qsizetype from) {
    QString value;
    for (qsizetype i = from; i < sql.size(); ++i) {
        if (sql[i] != u'\'') {
            value += sql[i];
            continue;
        }
        if (i + 1 < sql.size() && sql[i + 1] == u'\'') {
            value += u'\'';
            ++i;
            continue;
        }
        return value;
    }
    return std::nullopt;
}

// The value a script line "name = <string expression>" gives its variable.
std::optional<QString> assignedValue(const QString& block, const char* name) {
    const QRegularExpression line(QStringLiteral("^%1 = (.*)$").arg(q(name)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(block);
    if (!m.hasMatch())
        return std::nullopt;
    return vbStringValue(m.captured(1).trimmed());
}

class HitCounterKeyTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        setPageValues(modHTML::PageSwitches{}, QString());
    }

    QString pageText(const QString& file) const { return QString::fromLatin1(readBytes(file)); }

    // The keys that the first photo page of the gallery counts and shows, as its script computes them.
    void photoPageKeys(const QString& title, QStringList& keys) {
        modHTML::PhotoPageArgs args;
        args.galleryFolder = galleryFolder();
        args.title = title;
        args.pictureCount = 1;
        args.thumbPrefix = q("th_");
        args.fileMask = q("pic#.jpg");
        args.rows = 1;
        args.perRow = 2;
        args.aspFile = q("kivRYXFunctions.asp");
        args.pictures = QStringList{q("IMG_0001.JPG")};
        const QString file = galleryFolder() + q("/page_0001.asp");
        modHTML::PageError error;
        ASSERT_EQ(modHTML::CreatePhotoPage(m_values, file, 1, args, modHTML::ReadPhotoIcons(), &error), 0)
            << error.text.toStdString();

        const QStringList blocks = scriptBlocks(pageText(file));
        ASSERT_EQ(blocks.size(), 2) << blocks.join(q(" | ")).toStdString();
        const QRegularExpression calls[] = {
            QRegularExpression(q(R"(^ Call SetHitCounter\((.*)\) $)")),
            QRegularExpression(q(R"(^ =GetHitCount\((.*)\) $)")),
        };
        for (int k = 0; k < 2; ++k) {
            const QRegularExpressionMatch m = calls[k].match(blocks[k]);
            ASSERT_TRUE(m.hasMatch()) << blocks[k].toStdString();
            const std::optional<QString> key = vbStringValue(m.captured(1));
            ASSERT_TRUE(key.has_value()) << blocks[k].toStdString();
            keys << *key;
        }
    }

    // The statistics page's script block and the LIKE pattern of its query.
    void statsPattern(const QString& title, const QString& thumbPattern, QString& block, QString& pattern) {
        modHTML::PageError error;
        ASSERT_EQ(modHTML::CreateStatsPage(m_values, galleryFolder(), title, QString(), thumbPattern,
                                           q("kivRYXFunctions.asp"), &error),
                  0)
            << error.text.toStdString();
        const QStringList blocks = scriptBlocks(pageText(galleryFolder() + q("/stats.asp")));
        ASSERT_EQ(blocks.size(), 1) << blocks.join(q(" | ")).toStdString();
        block = blocks[0];
        // The block reaches its own end, so nothing of the script is left to the browser.
        ASSERT_TRUE(block.endsWith(q("set conn = nothing\r\n\r\n"))) << block.right(200).toStdString();

        const std::optional<QString> sql = assignedValue(block, "strSQL");
        ASSERT_TRUE(sql.has_value()) << block.toStdString();
        const QString opening = q("WHERE (CNT_Page Like '");
        const qsizetype at = sql->indexOf(opening);
        ASSERT_GE(at, 0) << sql->toStdString();
        const std::optional<QString> like = sqlStringValue(*sql, at + opening.size());
        ASSERT_TRUE(like.has_value()) << sql->toStdString();
        pattern = *like;
    }
};

TEST_F(HitCounterKeyTest, StatisticsFindTheGalleryKeysWhateverTheTitleHolds) {
    const struct {
        const char* title;
        // The title of another gallery on the same server, whose keys the statistics must not take.
        const char* other;
        const char* thumbPattern;
    } cases[] = {
        {"Urlaub in Köln", "Urlaub in Koeln", "th_pic#.jpg"},
        {"Anna's \"Best\" Trip", "Anna's Best Trip", "th_pic#.jpg"},
        // A "%>" would end the server script in the middle of a string.
        {"Show %> and tell", "Show big> and tell", "th_pic#.jpg"},
        {"%>%>", "x>y>", "th_pic#.jpg"},
        // The characters that are wildcards in a LIKE pattern.
        {"50% off", "50 Euro off", "th_pic#.jpg"},
        {"100%", "1000", "th_pic#.jpg"},
        {"Day_1", "Day-1", "th_pic#.jpg"},
        {"[Best] of", "B of", "th_pic#.jpg"},
        {"[!x]", "y", "th_pic#.jpg"},
        {"[a-z", "b", "th_pic#.jpg"},
        {"] and [", "] and x", "th_pic#.jpg"},
        {"'%>\"_[%]", "'x>\"y%", "th_pic#.jpg"},
        // The thumbnail names go into the same script as strings of their own.
        {"Sommer", "Winter", "t%>\"#.jp%>g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const QString title = q(c.title);
        const QString key = title + q(".page_0001");

        QStringList keys;
        photoPageKeys(title, keys);
        EXPECT_EQ(keys, QStringList({key, key}));

        QString block, pattern;
        statsPattern(title, q(c.thumbPattern), block, pattern);
        if (pattern.isEmpty())
            continue;
        EXPECT_TRUE(jetLike(key, pattern)) << pattern.toStdString();
        EXPECT_TRUE(jetLike(title + q(".page_0123"), pattern)) << pattern.toStdString();
        EXPECT_FALSE(jetLike(q(c.other) + q(".page_0001"), pattern)) << pattern.toStdString();

        const QString thumbPattern = q(c.thumbPattern);
        const qsizetype hash = thumbPattern.indexOf(u'#');
        EXPECT_EQ(assignedValue(block, "strThumbFilePrefix"), thumbPattern.left(hash));
        EXPECT_EQ(assignedValue(block, "strThumbFileExt"), thumbPattern.mid(hash + 1));
    }
}

} // namespace
