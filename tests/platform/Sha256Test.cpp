// The fast SHA-256 gives the same digest as Qt's own for the same bytes, however they are split.
#include "platform/Sha256.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray randomBytes(qsizetype size) {
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(size);
    for (char& c : bytes)
        c = static_cast<char>(generator.bounded(256));
    return bytes;
}

TEST(Sha256Test, MatchesQtsDigestWhateverThePartsAndFromAFile) {
    // Sizes around the 64-byte blocks and larger than a read of the file.
    for (const qsizetype size : {0, 1, 55, 56, 63, 64, 65, 1000, 3 * 1024 * 1024 + 7}) {
        SCOPED_TRACE(size);
        const QByteArray bytes = randomBytes(size);
        const QByteArray expected = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        platform::Sha256 whole;
        whole.add(bytes.constData(), bytes.size());
        EXPECT_EQ(whole.result().toHex(), expected.toHex());
        // In uneven parts, then again on the same object: it starts anew after a result.
        for (int round = 0; round < 2; ++round) {
            platform::Sha256& parts = whole;
            for (qsizetype at = 0, step = 1; at < bytes.size(); at += step, step = step * 3 + 1)
                parts.add(bytes.constData() + at, qMin(step, bytes.size() - at));
            EXPECT_EQ(parts.result().toHex(), expected.toHex());
        }
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("f.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        EXPECT_EQ(platform::sha256OfFile(file.fileName()).toHex(), expected.toHex());
    }
    EXPECT_TRUE(platform::sha256OfFile(QStringLiteral("/nonexistent/file")).isEmpty());
}

} // namespace
