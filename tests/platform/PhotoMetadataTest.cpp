// A photo's EXIF block carried into the new JPEG file of its edited picture, read back by exiftool:
// what stays, what is made to fit the new picture, and sources whose block cannot be carried.
#include "platform/PhotoMetadata.h"

#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"
#include "support/ExifJpeg.h"
#include "support/Exiftool.h"
#include "support/JpegMarkers.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using testing_support::ascii;
using testing_support::exiftoolTags;
using testing_support::tiffBlock;

QByteArray coded(int width, int height, platform::Rgb colour) {
    const auto picture = platform::Picture::canvas(width, height, colour);
    return picture ? platform::encodeJpeg(*picture, {}).value_or(QByteArray()) : QByteArray();
}

QByteArray le16(quint32 v) {
    return QByteArray(1, char(v & 255)) + QByteArray(1, char((v >> 8) & 255));
}
QByteArray le32(quint32 v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}
// An Intel TIFF header whose IFD0 starts at the given offset.
QByteArray intelHeader(quint32 ifd0) {
    return QByteArray("II*\0", 4) + le32(ifd0);
}
// One IFD entry: tag, type, count, value or offset.
QByteArray entry(quint16 tag, quint16 type, quint32 count, const QByteArray& value) {
    return le16(tag) + le16(type) + le32(count) + value;
}

class PhotoMetadataTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    QByteArray read(const char* name) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir m_dir;
    // The new picture: the photo turned a quarter, 16 x 32 where the photo is 32 x 16.
    const QByteArray m_turned = coded(16, 32, {200, 30, 30});
};

TEST_F(PhotoMetadataTest, KeepsTheCameraTagsForTheNewPictureUprightAtItsSizeWithoutThePreview) {
    for (const char* order : {"II", "MM"}) {
        SCOPED_TRACE(order);
        ASSERT_TRUE(testing_support::writeCameraPhoto(path("photo.jpg"), coded(32, 16, {20, 30, 200}), 32, 16,
                                                      order));
        // Metadata of other kinds does not come along.
        testing_support::runExiftool(
            {"-q", "-overwrite_original", "-XMP-dc:Title=Beach", "-Comment=Scanned", path("photo.jpg")});
        const QMap<QString, QString> photo = exiftoolTags(path("photo.jpg"));
        ASSERT_EQ(photo.value("XMP-dc:Title"), "Beach");

        const QByteArray saved = platform::jpegWithExifOf(read("photo.jpg"), m_turned, 16, 32);
        write("saved.jpg", saved);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        for (const char* kept : {"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal",
                                 "ExifIFD:ExposureTime", "GPS:GPSLatitude", "GPS:GPSLatitudeRef",
                                 "GPS:GPSLongitude", "GPS:GPSLongitudeRef", "File:ExifByteOrder"}) {
            EXPECT_FALSE(photo.value(kept).isEmpty()) << kept;
            EXPECT_EQ(tags.value(kept), photo.value(kept)) << kept;
        }
        const std::pair<const char*, const char*> madeToFit[] = {
            {"IFD0:Orientation", "1"}, {"ExifIFD:ExifImageWidth", "16"}, {"ExifIFD:ExifImageHeight", "32"},
            {"IFD0:ImageWidth", "16"}, {"IFD0:ImageHeight", "32"},
        };
        for (const auto& [tag, value] : madeToFit)
            EXPECT_EQ(tags.value(tag), value) << tag;
        for (auto it = tags.begin(); it != tags.end(); ++it) {
            EXPECT_FALSE(it.key().startsWith("IFD1:"))
                << "a preview of the old picture: " << it.key().toStdString();
            EXPECT_FALSE(it.key().startsWith("XMP")) << it.key().toStdString();
        }
        EXPECT_FALSE(tags.contains("File:Comment"));
        EXPECT_FALSE(tags.contains("ExifTool:Warning")) << tags.value("ExifTool:Warning").toStdString();

        // The picture itself is the new one byte for byte: the EXIF segment follows the JFIF one.
        const auto segments = testing_support::jpegSegments(m_turned);
        ASSERT_GE(segments.size(), 2u);
        ASSERT_EQ(segments[1].marker, 0xE0);
        const qsizetype head = 2 + 2 + 2 + segments[1].payload.size(); // start, JFIF marker and length
        EXPECT_TRUE(saved.startsWith(m_turned.left(head)));
        EXPECT_TRUE(saved.endsWith(m_turned.mid(head)));
        const auto savedSegments = testing_support::jpegSegments(saved);
        ASSERT_GE(savedSegments.size(), 3u);
        EXPECT_EQ(savedSegments[2].marker, 0xE1);
        EXPECT_TRUE(savedSegments[2].payload.startsWith(QByteArray("Exif\0\0", 6)));
        EXPECT_EQ(saved.size(), m_turned.size() + 2 + 2 + savedSegments[2].payload.size()); // marker, length
    }
}

TEST_F(PhotoMetadataTest, ASourceWithoutABlockToCarryGivesThePictureAsItIs) {
    const QByteArray tagged = testing_support::jpeg(
        8, 6, tiffBlock({ascii(0x010F, "Maker")}, "2003:05:17 14:22:01", "2003:05:17 14:22:02"));
    // Eight long text fields that just fit one segment, until the new orientation and size are added.
    std::vector<testing_support::ExifTag> longTexts;
    for (const quint16 tag : {0x010D, 0x010E, 0x010F, 0x0110, 0x0131, 0x013B, 0x8298, 0x011D})
        longTexts.push_back(ascii(tag, QByteArray(8165, 'a')));
    const QByteArray full =
        testing_support::jpeg(8, 6, tiffBlock(longTexts, "2003:05:17 14:22:01", "2003:05:17 14:22:02"));
    // A segment holds at most 65533 bytes after its length field.
    ASSERT_EQ(testing_support::jpegSegments(full).at(1).payload.size(), 65526);

    const struct {
        const char* name;
        QByteArray source;
    } cases[] = {
        {"no EXIF block", coded(8, 6, {1, 2, 3})},
        {"an empty file", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a\x08\x00\x06\x00", 10)},
        {"an unknown TIFF header",
         testing_support::jpeg(8, 6, QByteArray("XX*\0", 4) + le32(8) + QByteArray(20, '\0'))},
        {"IFD0 past the block", testing_support::jpeg(8, 6, intelHeader(0x7FFFFFFF))},
        {"IFD0 cut short", testing_support::jpeg(8, 6, intelHeader(8) + le16(0xFFFF))},
        {"the file ends inside the EXIF segment", tagged.left(40)},
        {"too big for one segment once fitted to the new picture", full},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::jpegWithExifOf(c.source, m_turned, 16, 32), m_turned) << c.name;
}

TEST_F(PhotoMetadataTest, ADamagedBlockGivesAWholeFileWithWhatCouldBeRead) {
    const struct {
        const char* name;
        QByteArray tiff;
        const char* make; // what of the maker's name is left
    } cases[] = {
        {"a text whose value lies past the block",
         intelHeader(8) + le16(1) + entry(0x010F, 2, 100000, le32(0x7FFFFFF0)) + le32(0), ""},
        {"an Exif IFD that points back at IFD0",
         intelHeader(8) + le16(2) + entry(0x010F, 2, 4, QByteArray("Mak\0", 4)) +
             entry(0x8769, 4, 1, le32(8)) + le32(0),
         "Mak"},
    };
    for (const auto& c : cases) {
        const QByteArray saved =
            platform::jpegWithExifOf(testing_support::jpeg(8, 6, c.tiff), m_turned, 16, 32);
        write("saved.jpg", saved);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        EXPECT_EQ(tags.value("IFD0:Make"), c.make) << c.name;
        EXPECT_EQ(tags.value("IFD0:Orientation"), "1") << c.name;
        EXPECT_EQ(tags.value("File:ImageWidth"), "16") << c.name;
        EXPECT_FALSE(tags.contains("ExifTool:Warning"))
            << c.name << ": " << tags.value("ExifTool:Warning").toStdString();
        const auto picture = platform::decodeJpeg(saved);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->height(), 32) << c.name;
    }
}

} // namespace
