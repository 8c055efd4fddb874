// The record of what was sent, read and written as a file, without a server.
#include "ftp/UploadRecord.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const ftp::UploadTarget kTarget{QStringLiteral("ftp.example.org"), QStringLiteral("anna"),
                                QStringLiteral("/site")};

QByteArray fileLine(int number, const QByteArray& path) {
    return QByteArray::number(1000 + number) + ' ' + QByteArray::number(1700000000000000000LL + number) +
           ' ' + QByteArray(64, "0123456789abcdef"[number % 16]) + ' ' + path + "\r\n";
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class UploadRecordTest : public testing::Test {
protected:
    // A record of files files for the target after a section of others files of another folder, its
    // paths in the order the record writes them.
    QByteArray makeRecord(int files, int others) const {
        QByteArray text = "Mirovant upload record 1\r\n@ ftp.example.org anna /other\r\n";
        for (int n = 0; n < others; ++n)
            text += fileLine(n, "o/" + QByteArray::number(100000 + n) + ".htm");
        text += "@ ftp.example.org anna /site\r\n";
        for (int n = 0; n < files; ++n)
            text += fileLine(n, "pages/page_" + QByteArray::number(100000 + n) + ".htm");
        return text;
    }

    QTemporaryDir m_folder;
    const QString m_file = m_folder.filePath(QStringLiteral("Holidays.upload"));
};

// A record of many files is read in slices with a turn between them (the window's event loop runs
// there), a number of turns that grows with the lines; every file is there as without turns.
TEST_F(UploadRecordTest, ABigRecordIsReadInSlicesWithTurnsBetween) {
    for (const int files : {20000, 80000}) {
        SCOPED_TRACE(files);
        writeAll(m_file, makeRecord(files, files / 4));
        int turns = 0;
        const ftp::UploadRecord record(m_file, kTarget, [&] {
            ++turns;
            return true;
        });
        EXPECT_FALSE(record.stopped());
        EXPECT_EQ(record.size(), files);
        // A turn at least every 5,000 lines and every 5 MB.
        EXPECT_GE(turns, (files + files / 4) / 5000);
        const ftp::SentFile* last = record.find(QStringLiteral("pages/page_") +
                                                QString::number(100000 + files - 1) + QStringLiteral(".htm"));
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->size, 1000 + files - 1);
        EXPECT_EQ(ftp::UploadRecord(m_file, kTarget).size(), files);
    }
}

// A reading that a turn stops leaves a record that knows nothing and never writes over the file.
TEST_F(UploadRecordTest, AStoppedReadingKnowsNothingAndWritesNothing) {
    const QByteArray text = makeRecord(20000, 0);
    writeAll(m_file, text);
    int turns = 0;
    ftp::UploadRecord record(m_file, kTarget, [&] { return ++turns < 2; });
    EXPECT_TRUE(record.stopped());
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(record.size(), 0);
    EXPECT_EQ(record.find(QStringLiteral("pages/page_100000.htm")), nullptr);
    record.remember(QStringLiteral("index.htm"), ftp::SentFile{1, 2, QByteArray(32, 'x')});
    EXPECT_TRUE(record.write());
    EXPECT_EQ(readAll(m_file), text);
}

// Read and written again, a record is the same bytes: sections of other folders as they were, paths
// in UTF-8 with "%XX" in capitals, digests in small hex digits, CR LF.
TEST_F(UploadRecordTest, ARecordWrittenAgainIsTheSameBytes) {
    const QByteArray digest = QByteArray(32, '\x5a').toHex();
    const QByteArray text = "Mirovant upload record 1\r\n"
                            "@ other.example.org anna /site\r\n"
                            "7 8 " +
                            digest +
                            " a%20b.htm\r\n"
                            "@ ftp.example.org anna /site\r\n"
                            "10 -5 " +
                            digest +
                            " Fotos/M%C3%BCnchen%20%231%21.jpg\r\n"
                            "11 1700000000123456789 " +
                            digest +
                            " index.htm\r\n"
                            "12 3 " +
                            digest + " ~x/a-b_c.d\r\n";
    writeAll(m_file, text);
    ftp::UploadRecord record(m_file, kTarget);
    ASSERT_EQ(record.size(), 3);
    const ftp::SentFile* munich = record.find(QString::fromUtf8("Fotos/München #1!.jpg"));
    ASSERT_NE(munich, nullptr);
    EXPECT_EQ(munich->modifiedNs, -5);
    // The same again: written, and nothing else changes.
    record.remember(QStringLiteral("index.htm"), *record.find(QStringLiteral("index.htm")));
    ASSERT_TRUE(record.write());
    EXPECT_EQ(readAll(m_file), text);
}

} // namespace
