/*
 * Checks that picture type, width, height and colour depth are read correctly from a file's
 * leading bytes. Small builders assemble PNG, GIF, BMP and JPEG headers byte by byte, and the
 * fixture writes each one to its own temporary file, because the reader under test takes a path.
 * Most tests are tables: a labelled row gives the content and the expected result, and a shared
 * helper reads and compares. The rest cover failing reads, which must not touch the caller's
 * variables, and pictures saved by Qt's own encoders.
 */
#include "picture/modImageInfo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <initializer_list>
#include <vector>

namespace {

// Takes ints so that values such as 0x89 or 0xFF can be listed without a narrowing error. The cast
// keeps the low 8 bits, so callers mask or shift wider values themselves.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

// Big-endian, as PNG stores its numbers: 300 becomes 00 00 01 2C. The mask removes the sign bits
// that int brings in for values from 0x80000000 up.
QByteArray be32(quint32 v) {
    return bytes({int(v >> 24) & 255, int(v >> 16) & 255, int(v >> 8) & 255, int(v) & 255});
}
// Little-endian, as BMP stores its numbers: 640 becomes 80 02 00 00.
QByteArray le32(quint32 v) {
    return bytes({int(v) & 255, int(v >> 8) & 255, int(v >> 16) & 255, int(v >> 24) & 255});
}
// Holds 0 to 65535; a larger value silently loses its upper bits.
QByteArray be16(int v) {
    return bytes({(v >> 8) & 255, v & 255});
}

// Signature and IHDR chunk: length, "IHDR", width, height, bit depth, colour type, ...
QByteArray png(quint32 width, quint32 height, int bitDepth, int colourType) {
    return bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10}) + be32(13) + "IHDR" + be32(width) + be32(height) +
           bytes({bitDepth, colourType, 0, 0, 0}) + be32(0);
}

// Width and height are little-endian 16-bit values, so 65535 is the largest side that can be
// written. The low three bits of the packed byte give the depth less one: F7 means 7 + 1 = 8 bits,
// 80 means 0 + 1 = 1 bit.
QByteArray gif(int width, int height, int packed) {
    return QByteArray("GIF89a") + bytes({width & 255, width >> 8, height & 255, height >> 8, packed, 0, 0});
}

// File header (14 bytes) and the start of the information header.
QByteArray bmp(qint32 width, qint32 height, int bits) {
    // The height goes through quint32 to keep its two's complement pattern, which is how a
    // top-down bitmap stores a negative height; -9 is expected to be read as 9.
    return QByteArray("BM") + le32(0) + le32(0) + le32(54) + le32(40) + le32(quint32(width)) +
           le32(quint32(height)) + bytes({1, 0, bits, 0}) + le32(0);
}

// The length field counts its own two bytes but not the marker, hence the + 2. A payload may
// therefore have at most 65533 bytes, which gives the length 65535; one byte more would wrap the
// field to 0.
QByteArray segment(int marker, const QByteArray& payload) {
    return bytes({0xFF, marker}) + be16(int(payload.size()) + 2) + payload;
}

// A frame header stores the sample precision first, then height before width, then the component
// count and three bytes per component. The reported depth is 8 bits times the components: 1 gives
// 8, 3 gives 24, 4 gives 32.
QByteArray frame(int marker, int width, int height, int components) {
    QByteArray payload = bytes({8}) + be16(height) + be16(width) + bytes({components});
    for (int k = 0; k < components; ++k) {
        payload += bytes({k + 1, 0x11, 0});
    }
    return segment(marker, payload);
}

QByteArray jfifApp0() {
    // The explicit size 5 keeps the terminating zero of the identifier, which a plain C string
    // conversion would drop. With 14 bytes of payload the whole segment takes 18 bytes, a figure
    // the truncation cases count on.
    return segment(0xE0, QByteArray("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}));
}

QByteArray jpeg(int sofMarker, int width, int height, int components) {
    return bytes({0xFF, 0xD8}) + jfifApp0() + frame(sofMarker, width, height, components) +
           bytes({0xFF, 0xD9});
}

// A JPEG whose frame header starts at buffer position sofPos, pushed there by one comment segment.
QByteArray jpegWithFrameAt(int sofPos) {
    // Subtracts the 2 bytes of the start marker and the 4 bytes of the comment's marker and
    // length. For position 65524 the payload is 65518 bytes. One segment can push the frame no
    // further than 65539, where the payload reaches its limit of 65533.
    const int commentPayload = sofPos - 2 - 4;
    return bytes({0xFF, 0xD8}) + segment(0xFE, QByteArray(commentPayload, 'x')) + frame(0xC0, 640, 480, 3);
}

// The result wanted for one file, with depth in bits per pixel. Content that is not recognised is
// still a successful read, with type UNKNOWN and three zeros.
struct Expected {
    const char* type;
    int width;
    int height;
    int depth;
};

class ImageInfoFiles : public ::testing::Test {
protected:
    // The counter gives each call a fresh name, so several files can exist side by side within a
    // test. The QFile closes and flushes when it goes out of scope, so the content is on disk
    // before the caller opens the path.
    QString write(const QByteArray& content) {
        const QString p = m_dir.filePath(QStringLiteral("f%1.bin").arg(++m_count));
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return p;
    }
    // The header read from a file of that content; the type is overwritten whatever it held.
    void expectInfo(const QByteArray& content, const Expected& want) {
        // The starting values match no expected result, so an output that the reader forgets to
        // set shows up, even where 0 is wanted.
        QString type = QStringLiteral("x");
        int w = -1, h = -1, d = -1;
        ASSERT_TRUE(modImageInfo::GetImageInfo(write(content), type, w, h, d));
        EXPECT_EQ(type, QString::fromLatin1(want.type));
        EXPECT_EQ(w, want.width);
        EXPECT_EQ(h, want.height);
        EXPECT_EQ(d, want.depth);
    }

    QTemporaryDir m_dir;
    int m_count = 0;
};

// PNG depth is bit depth times channels: 16 bits with colour type 6 (RGBA) gives 16 * 4 = 64. The
// palette row expects 8 although its indices have 4 bits. In the Exif row the frame starts at 2 +
// 18 + 65537 = 65557, and in the colour profile row at 171082, after two fill bytes, so both need
// the walk through the file.
TEST_F(ImageInfoFiles, RecognisedHeaders) {
    const struct {
        const char* what;
        QByteArray content;
        Expected want;
    } cases[] = {
        {"grey PNG", png(1, 1, 8, 0), {"PNG", 1, 1, 8}},
        {"RGB PNG", png(20, 10, 8, 2), {"PNG", 20, 10, 24}},
        {"RGBA PNG 16 bit", png(3, 4, 16, 6), {"PNG", 3, 4, 64}},
        {"grey-alpha PNG", png(3, 4, 8, 4), {"PNG", 3, 4, 16}},
        {"palette PNG 4 bit", png(5, 6, 4, 3), {"PNG", 5, 6, 8}},
        {"wide PNG", png(70000, 300, 8, 2), {"PNG", 70000, 300, 24}},
        {"largest PNG", png(0x7FFFFFFF, 1, 1, 0), {"PNG", 0x7FFFFFFF, 1, 1}},
        {"PNG colour type 5", png(5, 6, 8, 5), {"UNKNOWN", 0, 0, 0}},
        {"GIF packed F7", gif(300, 200, 0xF7), {"GIF", 300, 200, 8}},
        {"GIF packed 80", gif(1, 1, 0x80), {"GIF", 1, 1, 1}},
        {"GIF 65535 wide", gif(65535, 2, 0), {"GIF", 65535, 2, 1}},
        {"BMP 24 bit", bmp(640, 480, 24), {"BMP", 640, 480, 24}},
        {"BMP top-down", bmp(16, -9, 8), {"BMP", 16, 9, 8}},
        {"baseline JPEG", jpeg(0xC0, 800, 600, 3), {"JPG", 800, 600, 24}},
        {"progressive grey JPEG", jpeg(0xC2, 17, 4000, 1), {"JPG", 17, 4000, 8}},
        {"lossless JPEG", jpeg(0xC3, 2, 3, 3), {"JPG", 2, 3, 24}},
        {"CMYK JPEG", jpeg(0xC1, 9, 9, 4), {"JPG", 9, 9, 32}},
        {"JPEG behind 100 bytes", QByteArray(100, 'z') + jpeg(0xC0, 64, 48, 3), {"JPG", 64, 48, 24}},
        // DHT (C4), JPG (C8) and DAC (CC) are no frame headers and are stepped over.
        {"JPEG tables before frame",
         bytes({0xFF, 0xD8}) + segment(0xC4, QByteArray(20, 1)) + segment(0xCC, QByteArray(2, 0)) +
             frame(0xC0, 11, 12, 3),
         {"JPG", 11, 12, 24}},
        {"JPEG with fill bytes",
         bytes({0xFF, 0xD8, 0xFF, 0xFF, 0xFF}) + frame(0xC0, 5, 7, 3),
         {"JPG", 5, 7, 24}},
        {"frame header at 65,524", jpegWithFrameAt(65524), {"JPG", 640, 480, 24}},
        // Further in, the segments are walked to the frame header through the file.
        {"frame header at 65,525", jpegWithFrameAt(65525), {"JPG", 640, 480, 24}},
        {"frame header behind a full Exif block",
         bytes({0xFF, 0xD8}) + segment(0xE0, QByteArray(14, 'j')) +
             segment(0xE1, QByteArray("Exif\0\0", 6) + QByteArray(65527, 'e')) + frame(0xC2, 6000, 4000, 3),
         {"JPG", 6000, 4000, 24}},
        {"frame header behind three colour profile segments",
         bytes({0xFF, 0xD8}) + segment(0xE2, QByteArray(65533, 'i')) + segment(0xE2, QByteArray(65533, 'i')) +
             segment(0xE2, QByteArray(40000, 'i')) + bytes({0xFF, 0xFF}) + frame(0xC0, 33, 22, 1),
         {"JPG", 33, 22, 8}},
        {"a segment past the buffer that runs past the file's end",
         bytes({0xFF, 0xD8}) + segment(0xE2, QByteArray(65533, 'i')) +
             segment(0xE2, QByteArray(65533, 'i')).left(9),
         {"UNKNOWN", 0, 0, 0}},
        {"no frame header before the picture data",
         bytes({0xFF, 0xD8}) + segment(0xE2, QByteArray(65533, 'i')) + segment(0xDA, QByteArray(10, 0)) +
             frame(0xC0, 33, 22, 1),
         {"UNKNOWN", 0, 0, 0}},
        {"empty file", QByteArray(), {"UNKNOWN", 0, 0, 0}},
        {"plain text", QByteArray("Hello, pictures\r\n"), {"UNKNOWN", 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // Adds the row's label to failures inside the helper. A failed ASSERT there leaves only
        // the helper, so the remaining rows still run.
        SCOPED_TRACE(c.what);
        expectInfo(c.content, c.want);
    }
}

// Cut-off and hostile headers give a result from the zero-filled buffer, never a read past it and
// never an endless walk.
TEST_F(ImageInfoFiles, TruncatedAndHostileHeadersGiveAResult) {
    QByteArray zeroLengths = bytes({0xFF, 0xD8});
    for (int k = 0; k < 20000; ++k) {
        // A length of 0 is less than the two bytes of the length field itself, so it cannot lead
        // to a next segment. The file grows to 80,002 bytes.
        zeroLengths += bytes({0xFF, 0xE1, 0, 0});
    }
    QByteArray hugeJumps = bytes({0xFF, 0xD8});
    for (int k = 0; k < 100; ++k) {
        // The file has only 402 bytes, so the very first length already points far beyond its end.
        hugeJumps += bytes({0xFF, 0xE1, 0xFF, 0xFF});
    }
    QByteArray markersOnly = bytes({0xFF, 0xD8}) + QByteArray(70000, char(0xFF));
    const struct {
        const char* what;
        QByteArray content;
        Expected want;
    } cases[] = {
        {"PNG signature only", png(5, 6, 8, 2).left(3), {"PNG", 0, 0, 0}},
        {"PNG cut inside the width", png(300, 6, 8, 2).left(19), {"PNG", 256, 0, 0}},
        {"GIF signature only", QByteArray("GIF"), {"GIF", 0, 0, 1}},
        {"BMP cut after the width", bmp(640, 480, 24).left(22), {"BMP", 640, 0, 0}},
        {"JPEG start only", bytes({0xFF, 0xD8, 0xFF}), {"UNKNOWN", 0, 0, 0}},
        {"JPEG cut inside the frame", jpeg(0xC0, 800, 600, 3).left(2 + 18 + 6), {"JPG", 0, 512, 0}},
        {"segments of length 0", zeroLengths, {"UNKNOWN", 0, 0, 0}},
        {"segments of length 65535", hugeJumps, {"UNKNOWN", 0, 0, 0}},
        {"nothing but fill bytes", markersOnly, {"UNKNOWN", 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectInfo(c.content, c.want);
    }
}

// Each file is read into the memory the one before was read into: nothing of a longer file read
// before shows through in a shorter one.
TEST_F(ImageInfoFiles, AFileReadAfterALongerOneIsReadAlone) {
    const QByteArray longer = jpegWithFrameAt(60000);
    const struct {
        const char* what;
        QByteArray content;
        Expected want;
    } cases[] = {
        {"frame header at 60,000", longer, {"JPG", 640, 480, 24}},
        {"the same cut before its frame header", longer.left(59990), {"UNKNOWN", 0, 0, 0}},
        {"the same again", longer, {"JPG", 640, 480, 24}},
        {"JPEG cut inside the frame", jpeg(0xC0, 800, 600, 3).left(2 + 18 + 6), {"JPG", 0, 512, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectInfo(c.content, c.want);
    }
}

// A header value that cannot be held (a depth beyond 255, a size beyond 2^31 - 1) fails the read, and
// so does a path that is no readable file; the caller's values stay untouched.
TEST_F(ImageInfoFiles, FailuresLeaveTheOutputsAlone) {
    const QString missing = m_dir.filePath(QStringLiteral("missing.jpg"));
    const QString folder = m_dir.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The content is a valid JPEG, so only the missing read permission can make this case fail.
    const QString unreadable = write(jpeg(0xC0, 8, 8, 3));
    QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
    const bool permissionsHold = !QFile(unreadable).open(QIODevice::ReadOnly); // root reads anything

    struct Case {
        const char* what;
        QString path;
    };
    // Depths just over the limit: 32 components * 8 bits and 64 bits * 4 channels both give 256.
    // The BMP height -2^31 has no positive counterpart in a 32-bit int.
    std::vector<Case> cases = {
        {"missing file", missing},
        {"folder", folder},
        {"empty name", QString()},
        {"JPEG of 32 components", write(jpeg(0xC0, 8, 8, 32))},
        {"PNG deeper than 255 bits", write(png(8, 8, 64, 6))},
        {"PNG wider than 2^31 - 1", write(png(0x80000000u, 8, 8, 2))},
        {"PNG of height 0xFFFFFFFF", write(png(8, 0xFFFFFFFFu, 8, 2))},
        {"BMP of height -2^31", write(bmp(8, qint32(0x80000000u), 24))},
    };
    if (permissionsHold) {
        cases.push_back({"unreadable file", unreadable});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Distinct values, so an output that was changed or swapped despite the failure is
        // noticed.
        QString type = QStringLiteral("before");
        int w = 11, h = 22, d = 33;
        EXPECT_FALSE(modImageInfo::GetImageInfo(c.path, type, w, h, d));
        EXPECT_EQ(type, QStringLiteral("before"));
        EXPECT_EQ(w, 11);
        EXPECT_EQ(h, 22);
        EXPECT_EQ(d, 33);
    }
    // Trying to read a missing file must not create it.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// Files written by a real encoder, not by hand.
TEST_F(ImageInfoFiles, PicturesWrittenByQt) {
    // Width and height differ, so swapping them would be caught. RGB32 has no alpha and is
    // expected at 24 bits in each format, while the greyscale image must come out as a
    // one-component JPEG of 8 bits.
    QImage colour(37, 21, QImage::Format_RGB32);
    colour.fill(Qt::darkCyan);
    QImage grey(5, 3, QImage::Format_Grayscale8);
    grey.fill(128);
    const struct {
        QImage image;
        const char* format;
        Expected want;
    } cases[] = {
        {colour, "JPG", {"JPG", 37, 21, 24}},
        {grey, "JPG", {"JPG", 5, 3, 8}},
        {colour, "PNG", {"PNG", 37, 21, 24}},
        {colour, "BMP", {"BMP", 37, 21, 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QString p =
            m_dir.filePath(QStringLiteral("real%1.%2").arg(++m_count).arg(QLatin1String(c.format)));
        ASSERT_TRUE(c.image.save(p, c.format));
        QString type;
        int w = 0, h = 0, d = 0;
        ASSERT_TRUE(modImageInfo::GetImageInfo(p, type, w, h, d));
        EXPECT_EQ(type, QString::fromLatin1(c.want.type));
        EXPECT_EQ(w, c.want.width);
        EXPECT_EQ(h, c.want.height);
        EXPECT_EQ(d, c.want.depth);
    }
}

} // namespace
