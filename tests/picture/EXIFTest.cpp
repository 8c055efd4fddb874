/*
 * Checks the EXIF reader in modEXIF against files whose bytes the tests build themselves, then
 * against what exiftool writes and reports. A Tiff object builds the TIFF block, segment helpers
 * wrap it into a small JPEG, and the EXIFFiles fixture writes that to a temporary directory and
 * hands the path to ReadEXIF. The reader keeps its result in modEXIF rather than returning it, so
 * a test must call ReadEXIF first and look at EXIFEntries or GetEXIFEntry before the next read
 * replaces the list. Results are compared as rows of id, name and value, with the status rows in
 * front of the field rows. The EXIFTexts tests need no file and call the conversion routines
 * directly.
 */
#include "picture/modEXIF.h"

#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <bit>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// Failures show texts, not UTF-16 units.
static void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// ---- Byte-level fixtures -------------------------------------------------------------------------

enum class Order { Intel, Motorola };

// Used in failure traces, where the same case runs once for each byte order and its name alone
// would not tell which run failed.
const char* orderName(Order o) {
    return o == Order::Intel ? "Intel" : "Motorola";
}

// Takes ints so that values such as 0xFF can be written without a cast; each is cut to its low
// eight bits, so 0xD8 becomes the char with that bit pattern even where char is signed.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) {
        out.append(static_cast<char>(v));
    }
    return out;
}

// One twelve-byte directory entry before it is laid out. The count is kept apart from the value's
// size because a count is in elements of the type: three SHORTs have count 3 and a value of six
// bytes. Tests also fill the struct by hand to store types or counts that the helpers in Tiff do
// not offer.
struct Field {
    quint16 tag;
    quint16 type;
    quint32 count;
    // Must already be in the order of the Tiff it is added to, since addIfd copies it without
    // swapping.
    QByteArray value;      // as stored, in the block's byte order
    // Marks an entry whose count and value size do not belong together, such as a count of
    // 0xFFFFFFFF with a four-byte offset; addIfd then writes the four bytes as they are.
    bool rawField = false; // value is the entry's four-byte value field itself (an offset, say)
};

// A TIFF block in either byte order. IFDs are appended one after the other, each followed by the
// values that do not fit its entries; a sub-IFD is added before the IFD that points to it, so its
// offset is known when the pointer is written.
class Tiff {
public:
    // m_mm must be set before the header is built, because u16 and u32 look at it. The header
    // takes eight bytes: the order mark, the number 42 and a zero offset that block() fills in
    // later. The first IFD therefore starts at offset 8, a number that several tests rely on.
    explicit Tiff(Order order) : m_mm(order == Order::Motorola) {
        m_block = QByteArray(m_mm ? "MM" : "II") + u16(42) + u32(0);
    }

    // Writes the low 16 bits and drops the rest. 0x010F becomes 01 0F for Motorola and 0F 01 for
    // Intel.
    QByteArray u16(quint32 v) const {
        return m_mm ? bytes({int(v >> 8) & 255, int(v) & 255}) : bytes({int(v) & 255, int(v >> 8) & 255});
    }
    // Both the halves and the bytes inside them change places: 0x00000008 is 00 00 00 08 for
    // Motorola and 08 00 00 00 for Intel.
    QByteArray u32(quint32 v) const {
        return m_mm ? u16(v >> 16) + u16(v & 0xFFFF) : u16(v & 0xFFFF) + u16(v >> 16);
    }

    // The count is the text's size as passed; no NUL is added. A test that wants one puts it into
    // the text and passes the length, as in QByteArray("N\0", 2).
    Field ascii(quint16 tag, const QByteArray& text) const { return {tag, 2, quint32(text.size()), text}; }
    // Type 7 data is a plain row of bytes, so it is the same in both byte orders.
    Field undefined(quint16 tag, const QByteArray& data) const {
        return {tag, 7, quint32(data.size()), data};
    }
    // Type 3 is unsigned; tests pass 8 for the signed kind. The stored bits are the same either
    // way, so 0xFFFF is 65535 as type 3 and -1 as type 8.
    Field shorts(quint16 tag, std::initializer_list<quint32> values, quint16 type = 3) const {
        QByteArray v;
        for (quint32 x : values) {
            v += u16(x);
        }
        return {tag, type, quint32(values.size()), v};
    }
    // Type 4 is unsigned, 9 is signed. Negative values are passed as quint32(-5), which keeps the
    // two's complement bits.
    Field longs(quint16 tag, std::initializer_list<quint32> values, quint16 type = 4) const {
        QByteArray v;
        for (quint32 x : values) {
            v += u32(x);
        }
        return {tag, type, quint32(values.size()), v};
    }
    // Numerator and denominator pairs.
    Field rationals(quint16 tag, std::initializer_list<std::pair<qint64, qint64>> values,
                    quint16 type = 5) const {
        // The pairs are qint64 so that both -1 and 0xFFFFFFFF can be written in a test; the cast
        // to 32 bits then keeps the pattern, and -1 is stored as FF FF FF FF. Type 5 is unsigned,
        // 10 signed.
        QByteArray v;
        for (auto [n, d] : values) {
            v += u32(quint32(n)) + u32(quint32(d));
        }
        return {tag, type, quint32(values.size()), v};
    }
    // An entry whose value field holds an offset of our choosing.
    Field pointing(quint16 tag, quint16 type, quint32 count, quint32 offset) const {
        // Nothing is checked here: the offset may lie outside the block or point at bytes that are
        // appended later. The final true keeps addIfd from treating these four bytes as the value.
        return {tag, type, count, u32(offset), true};
    }

    // Where the next IFD will start.
    quint32 next() const { return quint32(m_block.size()); }

    // Appends one IFD and returns its offset, which goes into a pointer field or into block(). The
    // size of the entry table follows from the number of fields, so the place of the outlying
    // values is known before the first entry is written.
    quint32 addIfd(const std::vector<Field>& fields) {
        const quint32 at = next();
        // Two bytes for the entry count, twelve for each entry and four for the link to a next
        // IFD. A single-entry IFD at offset 8 has its outlying values from 8 + 2 + 12 + 4 = 26 on.
        quint32 dataAt = at + 2 + 12 * quint32(fields.size()) + 4;
        QByteArray entries = u16(quint32(fields.size()));
        QByteArray data;
        for (const Field& f : fields) {
            entries += u16(f.tag) + u16(f.type) + u32(f.count);
            // TIFF keeps a value of up to four bytes in the entry itself, at the front of the
            // field in both byte orders. Padding with four zeros and cutting to four gives a short
            // value its full width: "M" becomes 4D 00 00 00.
            if (f.rawField || f.value.size() <= 4) {
                entries += (f.value + QByteArray(4, '\0')).left(4);
            } else {
                // The offset counts from the start of the block. It has to be taken before the
                // value is appended, while data.size() is still the place where the value will
                // begin.
                entries += u32(dataAt + quint32(data.size()));
                data += f.value;
                // Keeps the next offset even, as TIFF asks. "Maker" has five bytes and takes six
                // here, but its count stays 5.
                if (data.size() % 2) {
                    data += '\0';
                }
            }
        }
        // The zero link says that no further IFD follows in the chain; the tests reach other IFDs
        // through pointer fields.
        m_block += entries + u32(0) + data;
        return at;
    }

    // Adds raw bytes behind what is there, for damaged directories that addIfd could not produce
    // and for values that a pointing() field refers to.
    void append(const QByteArray& raw) { m_block += raw; }

    // Returns a copy with the offset of IFD0 put into bytes 4 to 7 of the header; the block held
    // here keeps its zero. The offset is free to choose, so IFD0 may stand behind its sub-IFDs or
    // outside the block altogether.
    QByteArray block(quint32 ifd0) const {
        QByteArray b = m_block;
        b.replace(4, 4, u32(ifd0));
        return b;
    }

private:
    bool m_mm;
    QByteArray m_block;
};

// The length of a JPEG segment is big-endian whatever the order of the TIFF block inside. It
// counts its own two bytes but not the marker: a payload of four bytes has length 6. Sixteen bits
// limit the payload to 65533 bytes; more would lose the upper bits of the length.
QByteArray segment(int marker, const QByteArray& payload) {
    const int length = int(payload.size()) + 2;
    return bytes({0xFF, marker, (length >> 8) & 255, length & 255}) + payload;
}

// The six bytes in front belong to the segment, not to the block, so offsets in the block count
// from behind them. The explicit size is needed because the text holds NULs, at which a plain
// string literal would end.
QByteArray exifSegment(const QByteArray& block) {
    return segment(0xE1, QByteArray("Exif\0\0", 6) + block);
}

// A payload of 5 + 9 = 14 bytes, the size of a JFIF header without a thumbnail. It gives tests an
// application segment that is not Exif.
QByteArray jfifSegment() {
    return segment(0xE0, QByteArray("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0}));
}

// One table number and 64 entries. It stands between the segments under test and the scan, so the
// segment walk has an ordinary segment to step over.
QByteArray quantTable() {
    return segment(0xDB, bytes({0}) + QByteArray(64, 1));
}

// Start of scan, a few bytes of compressed data and the end marker.
QByteArray scanAndEnd() {
    // The pair FF 00 is how JPEG stores a data byte FF, so it is no marker. The last two bytes are
    // the end marker.
    return segment(0xDA, bytes({1, 1, 0, 0, 63, 0})) + bytes({0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD9});
}

// The passed segments come directly behind the start marker, in the order given; an empty argument
// gives a JPEG without application segments.
QByteArray jpeg(const QByteArray& segments) {
    return bytes({0xFF, 0xD8}) + segments + quantTable() + scanAndEnd();
}

QByteArray jpegWithBlock(const QByteArray& block) {
    return jpeg(exifSegment(block));
}

// ---- Reading and looking at the result ------------------------------------------------------------

// One entry as "id|name|value", so a failing comparison shows the whole list readably.
std::vector<std::string> entryRows(qsizetype from = 0) {
    // Starting at 4 leaves out the status rows that a successful read puts first.
    std::vector<std::string> rows;
    const QList<EXIFEntry>& entries = modEXIF::EXIFEntries();
    for (qsizetype k = from; k < entries.size(); ++k) {
        const EXIFEntry& e = entries[k];
        // Does not stop the loop, so the rows are still built and compared when a flag is wrong.
        EXPECT_EQ(e.Flag, 0);
        // Name and value go in with a single arg call, which replaces both in one pass; a percent
        // sign with a digit in the name is then not taken for a place to fill.
        rows.push_back(QStringLiteral("%1|%2|%3").arg(e.Id).arg(e.Name, e.Value).toStdString());
    }
    return rows;
}

// The four rows in front of the fields once the byte order is known. Their number is the 4 that
// tests pass to entryRows.
std::vector<std::string> statusRows(Order order) {
    return {"600|Image Type|JPEG file", "601|File information|Found", "602|Exif data|Found",
            order == Order::Intel ? "603|Header format|Intel"
                                  : "603|Header format|Motorola (Reading problems possible)"};
}

// Gives a test its own temporary directory and a fixed number format. The directory goes with the
// fixture object, and its files with it.
class EXIFFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The default locale belongs to the whole process, so it is kept here and put back in
        // TearDown; otherwise a test that sets another one would change the tests after it. The C
        // locale makes decimals come out with a point on every machine.
        m_savedLocale = QLocale();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override { QLocale::setDefault(m_savedLocale); }

    // Each call takes a new number (p1.jpg, p2.jpg and so on), so one read does not find the
    // content of an earlier one. The QFile closes when the function returns, so the bytes are on
    // their way to the file before a reader opens it.
    QString write(const QByteArray& content) {
        const QString path = m_dir.filePath(QStringLiteral("p%1.jpg").arg(++m_count));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(content), content.size());
        return path;
    }

    // Returns what ReadEXIF returns; the entries themselves are then fetched from modEXIF.
    bool read(const QByteArray& content) { return modEXIF::ReadEXIF(write(content)); }

    QTemporaryDir m_dir;
    int m_count = 0;
    QLocale m_savedLocale;
};

// ---- The segment walk and the status entries ----------------------------------------------------

TEST_F(EXIFFiles, StatusEntriesTellHowFarTheFileGot) {
    // The two blocks hold the same single field and differ only in byte order, so their cases
    // differ only in row 603.
    Tiff intel(Order::Intel);
    // The argument is worked out before block() runs, so the IFD is already in m_block when
    // block() copies it. The same nesting is used in later tests.
    const QByteArray intelBlock = intel.block(intel.addIfd({intel.ascii(0x010F, "Maker")}));
    Tiff motorola(Order::Motorola);
    const QByteArray motorolaBlock = motorola.block(motorola.addIfd({motorola.ascii(0x010F, "Maker")}));
    const std::string notJpeg = "600|Image Type|Not a JPEG file";
    const std::string isJpeg = "600|Image Type|JPEG file";
    const std::string noApp = "601|File information|Not found";
    const std::string app = "601|File information|Found";
    const std::string noExif = "602|Exif data|Not found";
    const std::string exif = "602|Exif data|Found";
    const std::string maker = "613|Manufacturer|Maker";

    // The rows form a ladder, and each step needs the one before. Row 600 says JPEG only if the
    // file also ends with the end marker: one "x" behind it is enough for "Not a JPEG file". Row
    // 601 needs an application segment before the picture data, row 602 the complete six-byte Exif
    // header, and row 603 a known order mark.
    const struct {
        const char* what;
        QByteArray content;
        // Becomes true once the byte order is known. A found Exif segment is not enough: the "XX"
        // block and the empty block have row 602 as "Found" and still give false.
        bool result;
        // The whole list, so a row too many fails the case as well as a missing one.
        std::vector<std::string> rows;
    } cases[] = {
        {"empty file", QByteArray(), false, {notJpeg}},
        {"PNG signature", bytes({0x89, 'P', 'N', 'G', 13, 10, 26, 10}), false, {notJpeg}},
        {"data after the end marker", jpegWithBlock(intelBlock) + "x", false, {notJpeg}},
        {"start and end marker only", bytes({0xFF, 0xD8, 0xFF, 0xD9}), false, {isJpeg, noApp}},
        {"no application segment", jpeg(QByteArray()), false, {isJpeg, noApp}},
        {"segment length runs past the end of the file",
         bytes({0xFF, 0xD8}) + segment(0xFE, "note").left(3) + bytes({0x7F, 0xFF, 0xD9}),
         false,
         {isJpeg, noApp}},
        // Compressed bytes read as segment lengths would lead straight to the Exif segment.
        {"Exif segment behind the picture data",
         bytes({0xFF, 0xD8}) + quantTable() + segment(0xDA, bytes({1, 1, 0, 0, 63, 0})) +
             bytes({0x12, 0x34, 0, 2}) + exifSegment(intelBlock) + bytes({0xFF, 0xD9}),
         false,
         {isJpeg, noApp}},
        {"JFIF segment only", jpeg(jfifSegment()), false, {isJpeg, app, noExif}},
        {"XMP packet in APP1",
         jpeg(segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33))),
         false,
         {isJpeg, app, noExif}},
        {"APP1 too short for the Exif header", jpeg(segment(0xE1, "Exif")), false, {isJpeg, app, noExif}},
        {"unknown byte order",
         jpegWithBlock(QByteArray("XX\0*\0\0\0\x08", 8)),
         false,
         {isJpeg, app, exif, "603|Header format|<Unknown>"}},
        {"empty TIFF block",
         jpegWithBlock(QByteArray()),
         false,
         {isJpeg, app, exif, "603|Header format|<Unknown>"}},
        {"Intel block",
         jpegWithBlock(intelBlock),
         true,
         {isJpeg, app, exif, "603|Header format|Intel", maker}},
        {"Motorola block",
         jpegWithBlock(motorolaBlock),
         true,
         {isJpeg, app, exif, "603|Header format|Motorola (Reading problems possible)", maker}},
        {"JFIF segment before the Exif segment",
         jpeg(jfifSegment() + segment(0xED, "Photoshop 3.0") + exifSegment(intelBlock)),
         true,
         {isJpeg, app, exif, "603|Header format|Intel", maker}},
        {"comment and tables before the Exif segment",
         jpeg(segment(0xFE, "hi") + quantTable() + exifSegment(intelBlock)),
         true,
         {isJpeg, app, exif, "603|Header format|Intel", maker}},
        // The segment claims more bytes than the file has: the block ends with the file.
        {"Exif segment cut by the end of the file",
         bytes({0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xF0}) + "Exif" + bytes({0, 0}) + intelBlock +
             bytes({0xFF, 0xD9}),
         true,
         {isJpeg, app, exif, "603|Header format|Intel", maker}},
    };
    for (const auto& c : cases) {
        // Names the case in each failure below it, since the line number is the same for the whole
        // table.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.content), c.result);
        EXPECT_EQ(entryRows(), c.rows);
    }
}

TEST_F(EXIFFiles, FileThatCannotBeReadGivesNoEntries) {
    // A file read before leaves entries that the failed reads must clear.
    ASSERT_FALSE(read(jpeg(jfifSegment())));
    // Values no entry has, so a change by GetEXIFEntry would show.
    QString name = QStringLiteral("kept"), value = QStringLiteral("kept");
    // Three ways to fail: a file that does not exist, a directory in place of a file, and an empty
    // path.
    for (const QString& path : {m_dir.filePath(QStringLiteral("missing.jpg")), m_dir.path(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(modEXIF::ReadEXIF(path));
        EXPECT_TRUE(modEXIF::EXIFEntries().isEmpty());
        // With no entries at all the outputs stay as they were.
        modEXIF::GetEXIFEntry(600, name, value);
        EXPECT_EQ(name, QStringLiteral("kept"));
        EXPECT_EQ(value, QStringLiteral("kept"));
    }
    // A read must not create the file it looks for, as opening it for reading and writing would.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("missing.jpg"))));
}

// ---- Field values ---------------------------------------------------------------------------------

TEST_F(EXIFFiles, FieldValuesInBothByteOrders) {
    // Three stretches of different letters show which part of the note is taken: expected are the
    // 54 bytes from offset 418 on, without "tail". A note of just 418 bytes has nothing there and
    // gives <Unknown>.
    const QByteArray makerNote = QByteArray(418, 'm') + QByteArray(54, 'N') + "tail";
    // Each case builds one field and states the row it must give. The field comes from a function,
    // not a ready value, because its bytes depend on the order of the Tiff it is built for.
    const struct {
        const char* what;
        std::function<Field(const Tiff&)> field;
        std::string row;
    } cases[] = {
        {"one SHORT", [](const Tiff& t) { return t.shorts(0xA002, {6}); }, "697|Exif Image Width|6"},
        {"one LONG", [](const Tiff& t) { return t.longs(0xA003, {256}); }, "698|Exif Image Height|256"},
        {"LONG is unsigned", [](const Tiff& t) { return t.longs(0xA003, {0xFFFFFFFF}); },
         "698|Exif Image Height|4294967295"},
        {"two SHORTs in the value field, first high",
         [](const Tiff& t) {
             // Two unsigned SHORTs fill the value field and are shown as one number with the first
             // as the upper half: 2 * 65536 + 1 = 131073. The result must be the same in both byte
             // orders, so the four bytes cannot simply be read as one LONG.
             return t.shorts(0x0102, {2, 1});
         },
         "609|Number of bits per component|131073"},
        {"three BYTEs in the value field",
         [](const Tiff&) {
             // Same rule with single bytes: 1 * 65536 + 2 * 256 + 3 = 66051.
             return Field{0x828D, 1, 3, bytes({1, 2, 3})};
         },
         "649|CFA Repeat Pattern Dim|66051"},
        {"SHORTs beyond the value field are listed",
         [](const Tiff& t) {
             // Six bytes do not fit the entry, so these are stored behind the directory and shown
             // one by one, unlike the pair above.
             return t.shorts(0x0102, {8, 8, 8});
         },
         "609|Number of bits per component|8 8 8"},
        {"ASCII cut at its NUL", [](const Tiff& t) { return t.ascii(0x0131, QByteArray("ab\0cd\0", 6)); },
         "625|Software|ab"},
        {"ASCII in the value field", [](const Tiff& t) { return t.ascii(0x010F, QByteArray("Abc\0", 4)); },
         "613|Manufacturer|Abc"},
        {"ASCII in the code page", [](const Tiff& t) { return t.ascii(0x0131, "Caf\xE9 \x80"); },
         "625|Software|Caf\xC3\xA9 \xE2\x82\xAC"},
        {"UNDEFINED", [](const Tiff& t) { return t.undefined(0x9000, "0230"); }, "666|Exif Version|0230"},
        {"RATIONAL",
         [](const Tiff& t) {
             return t.rationals(0x829A, {{1, 200}});
         },
         "653|Exposure time|0.005"},
        {"RATIONAL 28/10",
         [](const Tiff& t) {
             return t.rationals(0x829D, {{28, 10}});
         },
         "654|F number|2.8"},
        {"RATIONAL 0/0 has no value",
         [](const Tiff& t) {
             return t.rationals(0x829D, {{0, 0}});
         },
         "654|F number|"},
        {"RATIONAL 5/0 has no value",
         [](const Tiff& t) {
             return t.rationals(0x829D, {{5, 0}});
         },
         "654|F number|"},
        {"RATIONAL is unsigned",
         [](const Tiff& t) {
             // Read as signed, the numerator would be -1.
             return t.rationals(0x829D, {{0xFFFFFFFF, 1}});
         },
         "654|F number|4294967295"},
        {"several RATIONALs show the first",
         [](const Tiff& t) {
             return t.rationals(0x0214, {{1, 2}, {3, 4}});
         },
         "647|Pair of black and white reference values|0.5"},
        {"SRATIONAL",
         [](const Tiff& t) {
             // The same bits as type 5 would give 4294967295 / 3. The expected text has 15
             // significant digits.
             return t.rationals(0x9204, {{-1, 3}}, 10);
         },
         "674|Exposure Bias Value|-0.333333333333333"},
        {"SRATIONAL zero over minus",
         [](const Tiff& t) {
             // Dividing 0.0 by -5.0 in floating point gives minus zero; the text must still be "0"
             // and not "-0".
             return t.rationals(0x9204, {{0, -5}}, 10);
         },
         "674|Exposure Bias Value|0"},
        {"SRATIONAL 0/0 has no value",
         [](const Tiff& t) {
             return t.rationals(0x9204, {{0, 0}}, 10);
         },
         "674|Exposure Bias Value|"},
        {"SSHORT", [](const Tiff& t) { return t.shorts(0x9999, {0xFFFF}, 8); }, "0|<Unknown>|-1"},
        {"SBYTE",
         [](const Tiff&) {
             return Field{0x9999, 6, 1, bytes({0x80})};
         },
         "0|<Unknown>|-128"},
        {"SLONG", [](const Tiff& t) { return t.longs(0x9999, {quint32(-5)}, 9); }, "0|<Unknown>|-5"},
        {"two SSHORTs",
         [](const Tiff& t) {
             // Signed numbers are listed even when they fit the value field, whereas two unsigned
             // SHORTs there are joined into one number.
             return t.shorts(0x9999, {0xFFFF, 2}, 8);
         },
         "0|<Unknown>|-1 2"},
        {"FLOAT",
         [](const Tiff& t) {
             // bit_cast takes the bit pattern of the float as an integer, so that u32 can store it
             // in the block's byte order.
             return Field{0x9999, 11, 1, t.u32(std::bit_cast<quint32>(1.5f))};
         },
         "0|<Unknown>|1.5"},
        {"FLOAT in single precision",
         [](const Tiff& t) {
             // 0.1f is not quite 0.1. Widened to double and shown with 15 digits it would read
             // 0.100000001490116, so the text must be made in single precision.
             return Field{0x9999, 11, 1, t.u32(std::bit_cast<quint32>(0.1f))};
         },
         "0|<Unknown>|0.1"},
        {"DOUBLE",
         [](const Tiff& t) {
             const quint64 v = std::bit_cast<quint64>(0.1);
             // Field functions see only the Tiff, so the order is found by writing a 1 and looking
             // at which byte holds it.
             const bool intel = t.u16(1).at(0) == 1;
             const QByteArray hi = t.u32(quint32(v >> 32)), lo = t.u32(quint32(v));
             // An eight-byte number swaps its halves too: low half first for Intel, high half
             // first for Motorola.
             return Field{0x9999, 12, 1, intel ? lo + hi : hi + lo};
         },
         "0|<Unknown>|0.1"},
        {"unknown type",
         [](const Tiff&) {
             // Type 13 has size 0 in modEXIF::TypeSize. The entry stays in the list with its name
             // but without a value, and the field after it is still read.
             return Field{0x0131, 13, 1, bytes({1, 2, 3, 4})};
         },
         "625|Software|"},
        {"no elements",
         [](const Tiff& t) {
             // The 7 is there to be ignored: with a count of 0 it does not belong to the value,
             // and a reader that skips the count would show it.
             return Field{0xA002, 3, 0, t.u32(7)};
         },
         "697|Exif Image Width|"},
        // Decoded fields.
        {"orientation 6", [](const Tiff& t) { return t.shorts(0x0112, {6}); },
         "616|Orientation of image|1st Row is right, 1st Col is top"},
        {"orientation 9", [](const Tiff& t) { return t.shorts(0x0112, {9}); },
         "616|Orientation of image|<Unknown>"},
        {"sub-sampling 2, 1",
         [](const Tiff& t) {
             // The second number decides the text: 2, 1 is 4:2:2 and 2, 2 is 4:2:0.
             return t.shorts(0x0212, {2, 1});
         },
         "645|Subsampling ratio of Y to C|YCbCr4:2:2"},
        {"sub-sampling 2, 2",
         [](const Tiff& t) {
             return t.shorts(0x0212, {2, 2});
         },
         "645|Subsampling ratio of Y to C|YCbCr4:2:0"},
        {"components Y Cb Cr",
         [](const Tiff& t) {
             // Each component adds its name and a space, hence the space at the end of the
             // expected row; the closing 0 adds nothing.
             return t.undefined(0x9101, bytes({1, 2, 3, 0}));
         },
         "669|Component Configuration|Y Cb Cr "},
        {"components R G B",
         [](const Tiff& t) {
             return t.undefined(0x9101, bytes({4, 5, 6, 0}));
         },
         "669|Component Configuration|R G B "},
        {"user comment",
         [](const Tiff& t) { return t.undefined(0x9286, QByteArray("ASCII\0\0\0Hello\0 x", 16)); },
         "691|Comments|Hello"},
        {"user comment without its NUL",
         [](const Tiff& t) { return t.undefined(0x9286, QByteArray("ASCII\0\0\0Hello", 13)); },
         "691|Comments|Hello"},
        {"user comment with only the character code",
         [](const Tiff& t) { return t.undefined(0x9286, QByteArray("ASCII\0\0\0", 8)); },
         "691|Comments|<Unknown>"},
        {"maker note", [makerNote](const Tiff& t) { return t.undefined(0x927C, makerNote); },
         "690|Manufacturer notes|" + std::string(54, 'N')},
        {"short maker note", [](const Tiff& t) { return t.undefined(0x927C, QByteArray(418, 'm')); },
         "690|Manufacturer notes|<Unknown>"},
        {"flash", [](const Tiff& t) { return t.shorts(0x9209, {0}); }, "679|Flash|<Unknown>"},
        {"light source 16", [](const Tiff& t) { return t.shorts(0x9208, {16}); },
         "678|Light source|<Unknown>"},
        {"contrast 0", [](const Tiff& t) { return t.shorts(0xA408, {0}); }, "719|Contrast|Normal"},
        {"colour space 65535", [](const Tiff& t) { return t.shorts(0xA001, {65535}); },
         "696|Color space information|Uncalibrated"},
        {"file source 3", [](const Tiff& t) { return t.undefined(0xA300, bytes({3})); },
         "709|File source|DSC"},
        {"CFA pattern",
         [](const Tiff& t) {
             return t.undefined(0xA302, bytes({2, 0, 2, 0, 0, 1, 1, 2}));
         },
         "711|CFA pattern|Sorry skipping this :("},
        {"first row of the table", [](const Tiff& t) { return t.longs(0x00FE, {1}); },
         "605|New Subfile Type|1"},
        {"last row of the table", [](const Tiff& t) { return t.ascii(0xA420, "abc"); },
         "724|Unique image ID|abc"},
    };
    // Every case runs in both orders against the same row, so a value that depends on the byte
    // order fails one of the two.
    for (Order order : {Order::Intel, Order::Motorola}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(orderName(order)) + ": " + c.what);
            // A new block for each case puts its IFD at offset 8 again and keeps the cases apart.
            Tiff t(order);
            // The field after the one under test shows that the reading went on.
            const quint32 ifd0 = t.addIfd({c.field(t), t.ascii(0x0110, "After")});
            ASSERT_TRUE(read(jpegWithBlock(t.block(ifd0))));
            // Comparing the whole rest of the list also catches a field that is listed twice or
            // split in two.
            EXPECT_EQ(entryRows(4), (std::vector<std::string>{c.row, "614|Model|After"}));
        }
    }
}

TEST_F(EXIFFiles, DecimalsFollowTheUsersNumberFormat) {
    // German writes a decimal comma and groups thousands with points. The comma is expected in
    // 1/2, but the whole number must stay 1234567, not 1.234.567. TearDown restores the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Tiff t(Order::Intel);
    const quint32 ifd0 = t.addIfd({t.rationals(0x829D, {{1, 2}}), t.longs(0xA003, {1234567})});
    ASSERT_TRUE(read(jpegWithBlock(t.block(ifd0))));
    EXPECT_EQ(entryRows(4), (std::vector<std::string>{"654|F number|0,5", "698|Exif Image Height|1234567"}));
}

// ---- IFD structure --------------------------------------------------------------------------------

TEST_F(EXIFFiles, ReadsIfd0ThenExifThenGpsThenInteroperability) {
    for (Order order : {Order::Intel, Order::Motorola}) {
        SCOPED_TRACE(orderName(order));
        // The IFDs are added from the innermost outwards, because a pointer needs the offset of
        // its target. In the block they therefore lie in nearly the reverse of the order in which
        // they must be read.
        Tiff t(order);
        // Tag 0x0001 occurs here and in the GPS IFD with different meanings, so the reader has to
        // choose the name by the IFD and not by the tag alone.
        const quint32 interop = t.addIfd(
            {t.ascii(0x0001, QByteArray("R98\0", 4)), t.undefined(0x0002, "0100"), t.shorts(0x7777, {1})});
        // The pointer to the interoperability IFD stands in the Exif IFD, yet its fields are
        // expected last, behind those of the GPS IFD.
        const quint32 exif =
            t.addIfd({t.rationals(0x829A, {{1, 250}}), t.ascii(0x9003, "2003:05:17 14:22:01"),
                      t.longs(0xA005, {interop}), t.shorts(0x9999, {7})});
        const quint32 gps =
            t.addIfd({t.ascii(0x0001, QByteArray("N\0", 2)),
                      t.rationals(0x0002, {{48, 1}, {51, 1}, {3024, 100}}), t.shorts(0x00FF, {3})});
        // The GPS pointer comes before the Exif pointer on purpose: the fields must still come out
        // Exif first, so the order is not that of the pointers.
        const quint32 ifd0 = t.addIfd({t.ascii(0x010F, "Maker"), t.ascii(0x0110, "Cam 1"),
                                       t.longs(0x8825, {gps}), t.longs(0x8769, {exif})});
        ASSERT_TRUE(read(jpegWithBlock(t.block(ifd0))));

        std::vector<std::string> want = statusRows(order);
        // Pointers are listed as fields with their offset as value. An unknown tag is named
        // <Unknown> in the Exif IFD (0x9999), but has an empty name in the GPS and
        // interoperability IFDs (0x00FF and 0x7777). The latitude shows 48, the first of its three
        // rationals.
        const std::vector<std::string> fields = {
            "613|Manufacturer|Maker",
            "614|Model|Cam 1",
            "660|GPS IFD|" + std::to_string(gps),
            "656|Exif IFD|" + std::to_string(exif),
            "653|Exposure time|0.004",
            "667|Generation date|2003:05:17 14:22:01",
            "700|Interoperability IFD|" + std::to_string(interop),
            "0|<Unknown>|7",
            "0|GPS North or South Latitude|N",
            "0|GPS Latitude|48",
            "0||3",
            "0|Interoperability Identification|Conforming to the R98 interoperability rules",
            "0|Interoperability Version|0100",
            "0||1",
        };
        want.insert(want.end(), fields.begin(), fields.end());
        EXPECT_EQ(entryRows(), want);
        EXPECT_EQ(modEXIF::EXIFByteOrder(), order == Order::Intel ? 0 : 1);
        // The block is handed out from its order mark on, without the six-byte Exif header of the
        // segment.
        EXPECT_EQ(modEXIF::EXIFData(), t.block(ifd0));

        QString name, value;
        modEXIF::GetEXIFEntry(modEXIF::IdManufacturer, name, value);
        EXPECT_EQ(name + "=" + value, QStringLiteral("Manufacturer=Maker"));
        // Several entries share id 0; the first in the list is the one returned, here the unknown
        // Exif field with value 7 and not a GPS field.
        modEXIF::GetEXIFEntry(0, name, value);
        EXPECT_EQ(name + "=" + value, QStringLiteral("<Unknown>=7"));
        modEXIF::GetEXIFEntry(modEXIF::IdExifData, name, value);
        EXPECT_EQ(name + "=" + value, QStringLiteral("Exif data=Found"));
        // An id that is not in a filled list empties both outputs. This differs from an empty
        // list, which leaves them as they were.
        modEXIF::GetEXIFEntry(999, name, value);
        EXPECT_EQ(name + "=" + value, QStringLiteral("="));
        // The value is empty after the lookup above, so a date that was not found can be passed on
        // and gives an empty text.
        EXPECT_EQ(modEXIF::FormatEXIFDate(value), QString());
    }
}

// Broken and hostile blocks: the reader keeps what it read before the damage, never reads outside
// the block, and never reads an IFD twice.
TEST_F(EXIFFiles, DamagedBlocksKeepWhatWasReadAndEnd) {
    // Rows state what must survive the damage. The block functions get a Tiff they may change,
    // since some append raw bytes or add several IFDs.
    const struct {
        const char* what;
        std::function<QByteArray(Tiff&)> block;
        std::vector<std::string> rows; // after the status entries
    } cases[] = {
        {"Exif IFD that points to itself",
         [](Tiff& t) {
             // next() gives the offset before the IFD exists, which lets it hold a pointer to
             // itself. The pointer is listed a second time as a field, but the exposure time
             // appears once, so it was not followed again.
             const quint32 exif = t.next();
             t.addIfd({t.rationals(0x829A, {{1, 8}}), t.longs(0x8769, {exif})});
             return t.block(t.addIfd({t.longs(0x8769, {exif})}));
         },
         {"656|Exif IFD|8", "653|Exposure time|0.125", "656|Exif IFD|8"}},
        {"Exif IFD that points back to IFD0",
         [](Tiff& t) {
             const quint32 ifd0 = t.next();
             // This IFD takes 2 + 2 * 12 + 4 = 30 bytes, as both values fit their entries, so the
             // next one starts at 8 + 30 = 38. A third field or a longer text here would break
             // that number.
             t.addIfd({t.ascii(0x010F, "M"), t.longs(0x8769, {ifd0 + 30})});
             // Both pointers lead back to IFD0; they are listed, and "M" must not appear again.
             t.addIfd({t.longs(0x8769, {ifd0}), t.longs(0x8825, {ifd0})});
             return t.block(ifd0);
         },
         {"613|Manufacturer|M", "656|Exif IFD|38", "656|Exif IFD|8", "660|GPS IFD|8"}},
        {"GPS pointer to the Exif IFD",
         [](Tiff& t) {
             // One IFD reached by two pointers is read once, and as the Exif IFD: its field has
             // the Exif name and is not repeated under GPS.
             const quint32 exif = t.addIfd({t.shorts(0xA002, {5})});
             return t.block(t.addIfd({t.longs(0x8769, {exif}), t.longs(0x8825, {exif})}));
         },
         {"656|Exif IFD|8", "660|GPS IFD|8", "697|Exif Image Width|5"}},
        {"IFD0 beyond the block", [](Tiff& t) { return t.block(0x7FFFFFF0); }, {}},
        {"more entries than the block holds",
         [](Tiff& t) {
             // The count promises 1000 entries where the block has two. Reading must stop at the
             // end of the block, although more bytes of the JPEG follow it.
             t.append(t.u16(1000) + t.u16(0x010F) + t.u16(2) + t.u32(2) + QByteArray("A\0\0\0", 4) +
                      t.u16(0x0110) + t.u16(2) + t.u32(2) + QByteArray("B\0\0\0", 4));
             return t.block(8);
         },
         {"613|Manufacturer|A", "614|Model|B"}},
        {"entry cut inside its count",
         [](Tiff& t) {
             // The second entry ends after two of the four bytes of its count. Its tag is
             // complete, so it is listed by name, with an empty value.
             t.append(t.u16(2) + t.u16(0x010F) + t.u16(2) + t.u32(1) + QByteArray("A\0\0\0", 4) +
                      t.u16(0x0110) + t.u16(2) + t.u32(0).left(2));
             return t.block(8);
         },
         {"613|Manufacturer|A", "614|Model|"}},
        {"number beyond the block ends the reading",
         [](Tiff& t) {
             // As a signed 32-bit number the offset would be -256, which a check against the upper
             // end alone would let through. A number that cannot be read ends the directory, so
             // "X" must be missing.
             return t.block(t.addIfd(
                 {t.ascii(0x010F, "M"), t.pointing(0x829A, 5, 1, 0xFFFFFF00), t.ascii(0x0110, "X")}));
         },
         {"613|Manufacturer|M"}},
        {"text beyond the block is empty",
         [](Tiff& t) {
             // Unlike a number, a text outside the block only comes out empty, and the next field
             // is read.
             return t.block(t.addIfd({t.pointing(0x0131, 2, 20, 0xFFFFFF00), t.ascii(0x0110, "X")}));
         },
         {"625|Software|", "614|Model|X"}},
        {"text running past the block's end is cut",
         [](Tiff& t) {
             // Offset 26 is the end of this one-entry IFD, where append puts "tail". Offset plus
             // count would wrap to 25 in 32 bits; the text must instead be cut to the four bytes
             // the block still has.
             const quint32 ifd0 = t.addIfd({t.pointing(0x0131, 2, 0xFFFFFFFF, 8 + 2 + 12 + 4)});
             t.append("tail");
             return t.block(ifd0);
         },
         {"625|Software|tail"}},
        // 0x20000000 DOUBLEs are 2^32 bytes: in 32 bits that size would be 0 and the value empty.
        {"count times size beyond 32 bits",
         [](Tiff& t) {
             // The type needs eight bytes for each element, but only one number is appended, so
             // the expected value is that single 2.5.
             const quint32 ifd0 = t.addIfd({t.pointing(0x9999, 12, 0x20000000, 8 + 2 + 12 + 4)});
             const quint64 v = std::bit_cast<quint64>(2.5);
             const bool intel = t.u16(1).at(0) == 1;
             t.append(intel ? t.u32(quint32(v)) + t.u32(quint32(v >> 32))
                            : t.u32(quint32(v >> 32)) + t.u32(quint32(v)));
             return t.block(ifd0);
         },
         {"0|<Unknown>|2.5"}},
        {"sub-IFD pointer beyond the block",
         [](Tiff& t) {
             // The pointer is shown as the unsigned number 0xFFFFFFF0 = 4294967280; there is
             // nothing to read at its target, and the fields behind it still count.
             return t.block(t.addIfd({t.longs(0x8769, {0xFFFFFFF0}), t.ascii(0x0110, "X")}));
         },
         {"656|Exif IFD|4294967280", "614|Model|X"}},
    };
    for (Order order : {Order::Intel, Order::Motorola}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(orderName(order)) + ": " + c.what);
            Tiff t(order);
            // Damage does not turn the result to false: the byte order was readable in each of
            // these blocks, even where no field follows.
            EXPECT_TRUE(read(jpegWithBlock(c.block(t))));
            std::vector<std::string> want = statusRows(order);
            want.insert(want.end(), c.rows.begin(), c.rows.end());
            EXPECT_EQ(entryRows(), want);
        }
    }
}

// A block small enough for one segment can still point thousands of fields at one long stretch of
// itself; the list must not hold thousands of copies of it.
TEST_F(EXIFFiles, FieldsSharingOneLongValueDoNotMultiplyIt) {
    // The sizes are chosen to fit one segment: 8 + 2 + 24000 + 4 = 24014 bytes of header and
    // directory, 40000 of text, 6 of Exif header and 2 of length make 64022, below the limit of
    // 65535. Larger numbers must be checked against it again.
    constexpr quint32 kFields = 2000;
    constexpr int kStretch = 40000;
    Tiff t(Order::Intel);
    // The first byte behind the directory. It equals the size of the block after addIfd, because
    // pointing() fields add no data of their own, so the stretch appended below lands exactly
    // there.
    const quint32 stretchAt = 8 + 2 + 12 * kFields + 4;
    std::vector<Field> fields(kFields, t.pointing(0x0131, 2, kStretch, stretchAt));
    const quint32 ifd0 = t.addIfd(fields);
    t.append(QByteArray(kStretch, 'A'));
    ASSERT_TRUE(read(jpegWithBlock(t.block(ifd0))));

    const QList<EXIFEntry>& entries = modEXIF::EXIFEntries();
    // Stops the test here if only status rows came back, as entries[4] would then be outside the
    // list.
    ASSERT_GT(entries.size(), 4);
    // The limit must not cost the first field anything: it still has its full text.
    EXPECT_EQ(entries[4].Value, QString(kStretch, QLatin1Char('A')));
    qint64 characters = 0;
    for (const EXIFEntry& e : entries) {
        characters += e.Value.size();
    }
    // Copied for each field, the text would come to 2000 * 40000 = 80 million characters. The
    // limit is 4194304, so at most 104 full copies fit. Whether later fields are shortened or left
    // out is not laid down here.
    EXPECT_LT(characters, qint64{4} << 20);
}

// ---- Texts and numbers ----------------------------------------------------------------------------

TEST(EXIFTexts, FormatEXIFDate) {
    // The date turns from year:month:day into day.month.year, and the time is kept. Date and time
    // must both be complete; otherwise the result is an empty text and not a partial date.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"2003:05:17 14:22:01", "17.05.2003 14:22:01"},
        {"2003:05:17", ""},
        {"2003:05 14:22:01", ""},
        {"", ""},
        {"    :  :      :  :  ", ""}, // a date the camera did not know
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(modEXIF::FormatEXIFDate(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

TEST(EXIFTexts, ConversionRoutines) {
    EXPECT_EQ(modEXIF::BytesToHex(bytes({0xFF, 0xD8, 0x0A})), QStringLiteral("FFD80A"));
    // The first byte is the highest, whatever the order of a block: 1 * 256 + 5 = 261. The
    // unsigned literals matter, as four bytes of FF must give 4294967295 and not -1.
    EXPECT_EQ(modEXIF::BytesToNumber(bytes({0x01, 0x05})), 261u);
    EXPECT_EQ(modEXIF::BytesToNumber(bytes({0, 0, 1, 0})), 256u);
    EXPECT_EQ(modEXIF::BytesToNumber(bytes({0xFF, 0xFF, 0xFF, 0xFF})), 4294967295u);
    // Bytes for one element of each TIFF type from 1 to 12. Numbers outside that range must give
    // 0, which callers can tell from a real size.
    const struct {
        int type;
        int size;
    } sizes[] = {{1, 1}, {2, 1},  {3, 2},  {4, 4},  {5, 8}, {6, 1},  {7, 1},    {8, 2},
                 {9, 4}, {10, 8}, {11, 4}, {12, 8}, {0, 0}, {13, 0}, {65535, 0}};
    for (const auto& s : sizes) {
        EXPECT_EQ(modEXIF::TypeSize(s.type), s.size) << "type " << s.type;
    }
}

TEST(EXIFTexts, DecodeTagValue) {
    // The value is passed as the text a field would show, so numbers are given as digits; tags
    // 0xA300 and 0xA301 instead get a character with the byte's own code. Spaces around a value do
    // not count (" THM "), and "1.5" must not be cut to 1, which would be "Macro".
    const struct {
        int tag;
        QByteArray value;
        const char* description; // UTF-8
    } cases[] = {
        {0x0001, QByteArray("R98\0", 4), "Conforming to the R98 interoperability rules"},
        {0x0001, " THM ", "The file conforming to DCF thumbnail file"},
        {0x0001, "R99", "<Unknown>"},
        {0x0103, "6", "JPEG compression (thumbnails only)"},
        {0x0128, "3", "Centimeters"},
        {0x0213, "2", "Co-sited"},
        {0x8822, "8", "Landscape mode (for landscape photos with the background in focus)"},
        {0x9207, "6", "Partial"},
        {0x9208, "0", "<Unknown>"},
        {0x9208, "12", "Daylight fluorescent (D 5700 \xE2\x80\x93 7100K)"},
        {0x9208, "255", "<Unknown>"},
        {0x9214, "4", "The area of the main subject is given as a rectangle"},
        {0xA217, "7", "Color sequential linear sensor"},
        {0xA300, "\x01", "<Unknown>"},
        {0xA301, "\x01", "A directly photographed image"},
        {0xA402, "2", "Auto bracket"},
        {0xA406, "3", "Night scene"},
        {0xA407, "4", "High gain down"},
        {0xA408, "", "Normal"},
        {0xA409, "1", "Low saturation"},
        {0xA40A, "2", "Hard"},
        {0xA40C, "1", "Macro"},
        {0xA40C, "1.5", "<Unknown>"},
        {0x010F, "Maker", "<Unknown>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // The tag goes in as two bytes with the high one first: 0x9208 becomes 92 08.
        const QByteArray tag = bytes({c.tag >> 8, c.tag & 255});
        // Latin-1 turns each byte into one character, so "\x01" arrives as character 1. The
        // descriptions need UTF-8 for the dash in the colour temperatures.
        EXPECT_EQ(modEXIF::DecodeTagValue(tag, QString::fromLatin1(c.value)),
                  QString::fromUtf8(c.description));
    }
}

// ---- Against exiftool -----------------------------------------------------------------------------

// exiftool writes the tags into a JPEG of our own encoder (which starts with a JFIF segment, so the
// Exif segment comes second) and then says what it reads back; the reader must read the same.
class EXIFAgainstExiftool : public EXIFFiles {
protected:
    // Arguments go to the program as a list without a shell, so "-Make=Maker Inc." needs no
    // quotes. The checks here do not end the test; a failed run shows up with exiftool's own error
    // text and then in the checks of the caller.
    QString run(const QStringList& args) {
        QProcess p;
        p.start(m_exiftool, args);
        EXPECT_TRUE(p.waitForFinished(60000)) << "exiftool did not finish";
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // exiftool -s prints "TagName  : value" lines.
    QMap<QString, QString> tags(const QString& path, const QStringList& names) {
        // With -s the lines start with tag names, the same ones that were asked for, so they can
        // serve as keys. With -n the values are plain numbers, such as 0.004 in place of 1/250.
        QStringList args{QStringLiteral("-s"), QStringLiteral("-n")};
        for (const QString& n : names) {
            args << QStringLiteral("-") + n;
        }
        QMap<QString, QString> out;
        for (const QString& line : run(args << path).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            // Splits at the first colon with a space behind it. The colons inside "2003:05:17
            // 14:22:01" have no space after them and stay in the value.
            const qsizetype colon = line.indexOf(QLatin1String(": "));
            if (colon > 0) {
                out.insert(line.left(colon).trimmed(), line.mid(colon + 2).trimmed());
            }
        }
        return out;
    }

    // Empty if the program is not in the search path, which the test checks before it runs
    // anything.
    QString m_exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
};

QString valueById(int id) {
    QString name, value;
    modEXIF::GetEXIFEntry(id, name, value);
    return value;
}

// For fields that cannot be found by id, such as the GPS fields, which share id 0. The marker text
// at the end keeps a field that is absent apart from one that is there with an empty value.
QString valueByName(const QString& name) {
    for (const EXIFEntry& e : modEXIF::EXIFEntries()) {
        if (e.Name == name) {
            return e.Value;
        }
    }
    return QStringLiteral("<missing>");
}

TEST_F(EXIFAgainstExiftool, ReadsWhatExiftoolWrites) {
    // Fails instead of skipping, so a machine without exiftool does not pass with this comparison
    // left out.
    ASSERT_FALSE(m_exiftool.isEmpty())
        << "exiftool is not installed: it checks the EXIF reader. Install the Debian package "
           "libimage-exiftool-perl (scripts/setup.sh does).";
    const auto canvas = platform::Picture::canvas(16, 8, platform::Rgb{200, 100, 50});
    ASSERT_TRUE(canvas);
    const auto encoded = platform::encodeJpeg(*canvas, platform::JpegOptions{});
    ASSERT_TRUE(encoded);

    // The values cover the forms a field can take: texts, dates, a whole number, single rationals
    // and the rationals of a position. West longitude is included because its sign is handled
    // separately below.
    const QStringList written{
        QStringLiteral("-Make=Maker Inc."),
        QStringLiteral("-Model=Cam 1"),
        QStringLiteral("-XResolution=300"),
        QStringLiteral("-YResolution=240"),
        QStringLiteral("-ModifyDate=2004:01:02 03:04:05"),
        QStringLiteral("-DateTimeOriginal=2003:05:17 14:22:01"),
        QStringLiteral("-CreateDate=2003:05:18 09:00:30"),
        QStringLiteral("-ExposureTime=1/250"),
        QStringLiteral("-FNumber=5.6"),
        QStringLiteral("-ISO=200"),
        QStringLiteral("-GPSLatitude=48.8584"),
        QStringLiteral("-GPSLatitudeRef=N"),
        QStringLiteral("-GPSLongitude=2.2945"),
        QStringLiteral("-GPSLongitudeRef=W"),
        QStringLiteral("-GPSAltitude=35.5"),
    };
    // Each name is also a key into the result; the test compares the number of answers with the
    // number of names.
    const QStringList asked{
        QStringLiteral("ExifByteOrder"),
        QStringLiteral("Make"),
        QStringLiteral("Model"),
        QStringLiteral("XResolution"),
        QStringLiteral("YResolution"),
        QStringLiteral("ModifyDate"),
        QStringLiteral("DateTimeOriginal"),
        QStringLiteral("CreateDate"),
        QStringLiteral("ExposureTime"),
        QStringLiteral("FNumber"),
        QStringLiteral("ISO"),
        QStringLiteral("GPSLatitudeRef"),
        QStringLiteral("GPSLatitude"),
        QStringLiteral("GPSLongitudeRef"),
        QStringLiteral("GPSLongitude"),
        QStringLiteral("GPSAltitude"),
    };
    for (const char* order : {"II", "MM"}) {
        SCOPED_TRACE(order);
        // Starts from the encoder's plain JPEG in each pass, so exiftool creates a new Exif block
        // in the wanted order and does not edit the one from the pass before.
        const QString path = write(*encoded);
        // The option -overwrite_original keeps exiftool from leaving a backup copy next to the
        // file.
        run(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                        QStringLiteral("-ExifByteOrder=") + QLatin1String(order)} +
            written + QStringList{path});
        const QMap<QString, QString> want = tags(path, asked);
        // Without this a tag that exiftool did not write would give an empty text from the map,
        // which could match an empty value from the reader.
        ASSERT_EQ(want.size(), asked.size()) << "exiftool did not write every tag";
        // Makes sure the pass really tests the order it names.
        ASSERT_EQ(want[QStringLiteral("ExifByteOrder")], QLatin1String(order));

        ASSERT_TRUE(modEXIF::ReadEXIF(path));
        EXPECT_EQ(valueById(modEXIF::IdExifData), QStringLiteral("Found"));
        EXPECT_EQ(valueById(modEXIF::IdHeaderFormat),
                  QLatin1String(order) == QLatin1String("II")
                      ? QStringLiteral("Intel")
                      : QStringLiteral("Motorola (Reading problems possible)"));
        EXPECT_EQ(valueById(modEXIF::IdManufacturer), want[QStringLiteral("Make")]);
        EXPECT_EQ(valueById(modEXIF::IdModel), want[QStringLiteral("Model")]);
        EXPECT_EQ(valueById(modEXIF::IdResolutionWidth), want[QStringLiteral("XResolution")]);
        EXPECT_EQ(valueById(modEXIF::IdResolutionHeight), want[QStringLiteral("YResolution")]);
        EXPECT_EQ(valueByName(QStringLiteral("Changing date")), want[QStringLiteral("ModifyDate")]);
        EXPECT_EQ(valueById(modEXIF::IdGenerationDate), want[QStringLiteral("DateTimeOriginal")]);
        EXPECT_EQ(valueById(modEXIF::IdDigitalizationDate), want[QStringLiteral("CreateDate")]);
        EXPECT_EQ(modEXIF::FormatEXIFDate(valueById(modEXIF::IdGenerationDate)),
                  QStringLiteral("17.05.2003 14:22:01"));
        // Compared as numbers, since the two programs may write the same value with different
        // digits. Here both stand for 1/250 = 0.004.
        EXPECT_EQ(valueByName(QStringLiteral("Exposure time")).toDouble(),
                  want[QStringLiteral("ExposureTime")].toDouble());
        EXPECT_EQ(valueByName(QStringLiteral("F number")).toDouble(),
                  want[QStringLiteral("FNumber")].toDouble());
        EXPECT_EQ(valueByName(QStringLiteral("ISO speed rating")), want[QStringLiteral("ISO")]);
        EXPECT_EQ(valueByName(QStringLiteral("GPS North or South Latitude")),
                  want[QStringLiteral("GPSLatitudeRef")]);
        EXPECT_EQ(valueByName(QStringLiteral("GPS East or West Longitude")),
                  want[QStringLiteral("GPSLongitudeRef")]);
        // A field of several rationals shows its first: the whole degrees.
        // exiftool gives the sign of the reference ("W" is negative); the field holds the distance.
        EXPECT_EQ(valueByName(QStringLiteral("GPS Latitude")).toDouble(),
                  std::floor(std::fabs(want[QStringLiteral("GPSLatitude")].toDouble())));
        // Longitude 2.2945 west is reported by exiftool as -2.2945. fabs has to come before floor:
        // it gives 2.2945 and then 2, while floor on the negative number would give -3.
        EXPECT_EQ(valueByName(QStringLiteral("GPS Longitude")).toDouble(),
                  std::floor(std::fabs(want[QStringLiteral("GPSLongitude")].toDouble())));
        // The altitude is a single rational, so the whole value 35.5 is compared, without
        // rounding.
        EXPECT_EQ(valueByName(QStringLiteral("GPS Altitude")).toDouble(),
                  want[QStringLiteral("GPSAltitude")].toDouble());
    }
}

} // namespace
