/*
 * Checks the record that tells a later build which outputs are still current. The test writes a
 * record by hand from the stamps of real files, loads and saves it, and compares the bytes. It
 * then asks the loaded record about pages and thumbnails, notes a page made again, and saves and
 * loads once more. The helpers spell the line format out by themselves, so a change of that format
 * shows here.
 */
#include "generator/BuildRecord.h"
#include "generator/OutputMaker.h"
#include "platform/FileBuffer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Percent-encodes the text except for unreserved characters, '/' and the space, so a tab or line
// end in a name cannot split a line. "Ä b%1.jpg" becomes "%C3%84 b%251.jpg".
QByteArray field(const QString& text) {
    return QUrl::toPercentEncoding(text, "/ ");
}

QByteArray number(qint64 value) {
    return QByteArray::number(value);
}

class BuildRecordTest : public ::testing::Test {
protected:
    QTemporaryDir m_dir;

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = m_dir.filePath(name);
        // The temporary folder starts empty, so the folders on the way to the file are made first.
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(platform::storeFile(path, bytes));
        return path;
    }
    static generator::SourceStamp stamp(const QString& path) {
        const auto s = generator::sourceStampOf(path);
        EXPECT_TRUE(s.has_value()) << path.toStdString();
        // EXPECT lets the test run on, so a missing file yields an empty stamp here instead of a
        // read from an empty optional.
        return s.value_or(generator::SourceStamp{});
    }
    // A line as the record holds it.
    static QByteArray line(const QString& output, const QString& source, generator::SourceStamp sourceStamp,
                           const QByteArray& settings, generator::SourceStamp outputStamp) {
        return field(output) + '\t' + field(source) + '\t' + number(sourceStamp.size) + '\t' +
               number(sourceStamp.modifiedNs) + '\t' + settings + '\t' + number(outputStamp.size) + '\t' +
               number(outputStamp.modifiedNs) + "\r\n";
    }
    // The maker comes from the running program, so the expected header follows it.
    static QByteArray header() {
        return QByteArray("Mirovant build record 2\t") + generator::outputMaker() + "\r\n";
    }
};

// A record of earlier builds is written back as the very bytes it was read from, pages' digests and
// encoded names included; only what cannot be read, or vouches for a file that is gone, is left out.
TEST_F(BuildRecordTest, ARecordIsWrittenBackAsItWasReadAndVouchesForWhatItNoted) {
    const QString source = file(q("photos/Ä b%1.jpg"), "source bytes");
    const QString thumb = file(q("gallery/thumbs/th_1.jpg"), "thumb");
    const QString picture = file(q("gallery/pictures/ä b%1.jpg"), "picture bytes");
    const QString page = file(q("gallery/pages/page_0001.htm"), "<html>");
    const QString upperPage = file(q("gallery/pages/page_0002.htm"), "<html>2");
    const QString gone = m_dir.filePath(q("gallery/pages/page_0003.htm"));
    const QByteArray thumbSettings("thumbnail 64 with 640 x 480 quality 100 optimize 0 background 16777215");
    const QByteArray digestHex("00ff10a5c3e97b2d4f6a8812345678de");
    const generator::SourceStamp none{};

    std::vector<std::pair<QString, QByteArray>> lines{
        {thumb, line(thumb, source, stamp(source), thumbSettings, stamp(thumb))},
        {picture, line(picture, source, stamp(source),
                       "picture 640 x 480 with 64 quality 90 optimize 1 background 0", stamp(picture))},
        {page, line(page, QString(), none, digestHex, stamp(page))},
        // Not a page's digest as this program writes one: a settings text like any other.
        {upperPage, line(upperPage, QString(), none, digestHex.toUpper(), stamp(upperPage))},
    };
    // The record keeps its lines in order of the output path; pairs compare by their first member,
    // and the paths differ.
    std::sort(lines.begin(), lines.end());
    QByteArray kept = header();
    for (const auto& l : lines)
        kept += l.second;
    QByteArray text = kept;
    // This line is well formed and drops out only because its output does not exist. The next one
    // has three fields instead of seven.
    text += line(gone, QString(), none, digestHex, generator::SourceStamp{6, 7});
    text += "an unreadable line\t\t1\r\n";
    const QString recordFile = file(q("Holiday.built"), text);

    generator::BuildRecord record = generator::BuildRecord::load(recordFile);
    ASSERT_TRUE(record.save(recordFile));
    EXPECT_EQ(platform::loadFile(recordFile).value_or(QByteArray()), kept);

    generator::PageDigest digest{};
    const QByteArray bytes = QByteArray::fromHex(digestHex);
    std::copy(bytes.begin(), bytes.end(), digest.begin());
    generator::PageDigest other = digest;
    // The last byte of the digest is 0xde, so setting it to 1 gives a digest that differs in a
    // single byte.
    other[15] = 1;
    EXPECT_TRUE(record.isCurrentPage(page, digest));
    EXPECT_FALSE(record.isCurrentPage(page, other));
    EXPECT_FALSE(record.isCurrentPage(upperPage, digest));
    EXPECT_FALSE(record.isCurrentPage(gone, digest));
    EXPECT_TRUE(record.isCurrent(thumb, source, stamp(source), QString::fromLatin1(thumbSettings)));
    // One space more in the settings text is enough to make the thumbnail out of date.
    EXPECT_FALSE(record.isCurrent(thumb, source, stamp(source), QString::fromLatin1(thumbSettings) + u' '));
    // A page's digest does not count as a settings text, even when the same hex digits are asked
    // for.
    EXPECT_FALSE(record.isCurrent(page, QString(), none, QString::fromLatin1(digestHex)));

    // A page made again is noted with its new digest, in the same form.
    const QString remade = file(q("gallery/pages/page_0001.htm"), "<html> again");
    record.madePage(remade, other);
    ASSERT_TRUE(record.save(recordFile));
    const QByteArray after = platform::loadFile(recordFile).value_or(QByteArray());
    const QByteArray otherHex = QByteArray(other.data(), other.size()).toHex();
    EXPECT_TRUE(after.contains(line(page, QString(), none, otherHex, stamp(remade)))) << after.toStdString();
    // The search minds letter case, so the upper-case digest of the second page does not match;
    // only the replaced entry could.
    EXPECT_FALSE(after.contains(digestHex + '\t'));
    EXPECT_EQ(generator::BuildRecord::load(recordFile).isCurrentPage(page, other), true);
}

} // namespace
