// A photo's metadata carried into the new JPEG file of its edited picture, read back by exiftool:
// what stays, what is made to fit the new picture, and sources whose blocks cannot be carried.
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
using testing_support::iccProfile;
using testing_support::tiffBlock;

// A failed canvas or encoding becomes an empty array, so the failure shows up in the checks of the
// test that uses it.
QByteArray coded(int width, int height, platform::Rgb colour) {
    const auto picture = platform::Picture::canvas(width, height, colour);
    return picture ? platform::encodeJpeg(*picture, {}).value_or(QByteArray()) : QByteArray();
}

// The low byte comes first and anything above 16 bits is dropped: 0x010F becomes 0F 01.
QByteArray le16(quint32 v) {
    return QByteArray(1, char(v & 255)) + QByteArray(1, char((v >> 8) & 255));
}
// The low half goes first, so 0x7FFFFFF0 becomes F0 FF FF 7F.
QByteArray le32(quint32 v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}
// An Intel TIFF header whose IFD0 starts at the given offset.
QByteArray intelHeader(quint32 ifd0) {
    // The length is given because the literal ends in a zero byte that belongs to the header: "II"
    // for Intel order, then 42, the code of '*', in two bytes.
    return QByteArray("II*\0", 4) + le32(ifd0);
}
// One IFD entry: tag, type, count, value or offset.
QByteArray entry(quint16 tag, quint16 type, quint32 count, const QByteArray& value) {
    // The value must be exactly four bytes, since nothing here pads it. An entry is 12 bytes long,
    // and a shorter value would shift whatever follows.
    return le16(tag) + le16(type) + le32(count) + value;
}

// Gives each test a temporary directory of its own, because exiftool works on files while the code
// under test works on bytes. Tests go back and forth with write and read, using the same short
// names. GoogleTest builds a new fixture for each test, so no file carries over from one to the
// next.
class PhotoMetadataTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // An existing file is overwritten, which lets loops reuse one name. A failed ASSERT leaves
    // only this helper, not the test that called it.
    void write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns one.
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
    // Both byte orders are run because the saved block has to keep the photo's own;
    // File:ExifByteOrder is among the tags compared below.
    for (const char* order : {"II", "MM"}) {
        SCOPED_TRACE(order);
        ASSERT_TRUE(testing_support::writeCameraPhoto(path("photo.jpg"), coded(32, 16, {20, 30, 200}), 32, 16,
                                                      order));
        // A comment does not come along.
        testing_support::runExiftool({"-q", "-overwrite_original", "-Comment=Scanned", path("photo.jpg")});
        const QMap<QString, QString> photo = exiftoolTags(path("photo.jpg"));
        // Shows that the comment really was in the photo; without this, its absence from the saved
        // file would prove nothing.
        ASSERT_EQ(photo.value("File:Comment"), "Scanned");

        const platform::PictureWithMetadata result =
            platform::jpegWithMetadataOf(read("photo.jpg"), m_turned, 16, 32);
        // The comment and the preview are left out by intention, so they are not reported as lost.
        EXPECT_TRUE(result.lost.empty());
        const QByteArray& saved = result.jpeg;
        write("saved.jpg", saved);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        for (const char* kept : {"IFD0:Make", "IFD0:Model", "ExifIFD:DateTimeOriginal",
                                 "ExifIFD:ExposureTime", "GPS:GPSLatitude", "GPS:GPSLatitudeRef",
                                 "GPS:GPSLongitude", "GPS:GPSLongitudeRef", "File:ExifByteOrder"}) {
            // A tag missing from both files would compare as equal, so it must first be present in
            // the photo.
            EXPECT_FALSE(photo.value(kept).isEmpty()) << kept;
            EXPECT_EQ(tags.value(kept), photo.value(kept)) << kept;
        }
        // The pixels of the new picture already stand upright, so the orientation must become 1;
        // keeping the photo's value could make a viewer turn them again. The sizes change from 32
        // x 16 to 16 x 32.
        const std::pair<const char*, const char*> madeToFit[] = {
            {"IFD0:Orientation", "1"}, {"ExifIFD:ExifImageWidth", "16"}, {"ExifIFD:ExifImageHeight", "32"},
            {"IFD0:ImageWidth", "16"}, {"IFD0:ImageHeight", "32"},
        };
        for (const auto& [tag, value] : madeToFit)
            EXPECT_EQ(tags.value(tag), value) << tag;
        // Walks over all tags instead of asking for known names, so that any leftover of the
        // preview's directory is noticed.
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
        // With the usual 14 bytes of JFIF content the head is 20 bytes long. The new segment is
        // expected exactly at this cut.
        const qsizetype head = 2 + 2 + 2 + segments[1].payload.size(); // start, JFIF marker and length
        EXPECT_TRUE(saved.startsWith(m_turned.left(head)));
        EXPECT_TRUE(saved.endsWith(m_turned.mid(head)));
        const auto savedSegments = testing_support::jpegSegments(saved);
        ASSERT_GE(savedSegments.size(), 3u);
        EXPECT_EQ(savedSegments[2].marker, 0xE1);
        EXPECT_TRUE(savedSegments[2].payload.startsWith(QByteArray("Exif\0\0", 6)));
        // The matching start and end alone would still allow more bytes between them. The size
        // shows that one EXIF segment is all that was added.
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
    // The block fills 65526 of the 65533 bytes, leaving 7. One more IFD entry takes 12, so the
    // added orientation and size cannot fit.
    const QByteArray full =
        testing_support::jpeg(8, 6, tiffBlock(longTexts, "2003:05:17 14:22:01", "2003:05:17 14:22:02"));
    // A segment holds at most 65533 bytes after its length field.
    ASSERT_EQ(testing_support::jpegSegments(full).at(1).payload.size(), 65526);

    // The flag separates two kinds of failure. If no whole EXIF segment can be found, as in a file
    // that ends inside it, there is nothing to report. If a segment is there but its content is
    // unusable or outgrows the limit, the block counts as lost.
    const struct {
        const char* name;
        QByteArray source;
        bool exifLost; // a block was there and could not be kept: the caller tells the user
    } cases[] = {
        {"no EXIF block", coded(8, 6, {1, 2, 3}), false},
        {"an empty file", QByteArray(), false},
        {"not a JPEG", QByteArray("GIF89a\x08\x00\x06\x00", 10), false},
        {"an unknown TIFF header",
         testing_support::jpeg(8, 6, QByteArray("XX*\0", 4) + le32(8) + QByteArray(20, '\0')), true},
        {"IFD0 past the block", testing_support::jpeg(8, 6, intelHeader(0x7FFFFFFF)), true},
        {"IFD0 cut short", testing_support::jpeg(8, 6, intelHeader(8) + le16(0xFFFF)), true},
        {"the file ends inside the EXIF segment", tagged.left(40), false},
        {"too big for one segment once fitted to the new picture", full, true},
    };
    for (const auto& c : cases) {
        const platform::PictureWithMetadata result = platform::jpegWithMetadataOf(c.source, m_turned, 16, 32);
        // Whatever was wrong with the source, the new picture must come back byte for byte;
        // metadata trouble never costs the user the picture.
        EXPECT_EQ(result.jpeg, m_turned) << c.name;
        EXPECT_EQ(result.lost, c.exifLost ? std::vector{platform::MetadataBlock::Exif}
                                          : std::vector<platform::MetadataBlock>{})
            << c.name;
    }
}

TEST_F(PhotoMetadataTest, ADamagedBlockGivesAWholeFileWithWhatCouldBeRead) {
    // In the first case the text claims 100000 bytes at an offset far outside the block, so just
    // that entry is dropped. In the second, the Exif pointer leads to offset 8, where IFD0 itself
    // starts, and following it without a guard would go round for ever. "Mak" and its zero byte
    // fill the four value bytes, so that text needs no offset.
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
            platform::jpegWithMetadataOf(testing_support::jpeg(8, 6, c.tiff), m_turned, 16, 32).jpeg;
        write("saved.jpg", saved);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        EXPECT_EQ(tags.value("IFD0:Make"), c.make) << c.name;
        // The damaged sources state no orientation, so this one was added while the block was
        // rebuilt.
        EXPECT_EQ(tags.value("IFD0:Orientation"), "1") << c.name;
        EXPECT_EQ(tags.value("File:ImageWidth"), "16") << c.name;
        // exiftool warns about structures it finds malformed, so this shows that the damage was
        // not copied into the saved file.
        EXPECT_FALSE(tags.contains("ExifTool:Warning"))
            << c.name << ": " << tags.value("ExifTool:Warning").toStdString();
        // Reading tags does not touch the picture data, so the file is decoded as well.
        const auto picture = platform::decodeJpeg(saved);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->height(), 32) << c.name;
    }
}

} // namespace

namespace {

// One segment of the given marker and content.
QByteArray segment(int marker, const QByteArray& payload) {
    // The length counts its own two bytes and is written high byte first. The content may be at
    // most 65533 bytes: that gives 65535, or FF FF, and anything longer would lose its top bits.
    const qsizetype length = payload.size() + 2;
    return QByteArray(1, '\xFF') + char(marker) + char(length >> 8) + char(length & 255) + payload;
}

// jpeg with the segments put in right after its start marker.
QByteArray withSegments(const QByteArray& jpeg, const QByteArray& segments) {
    // The first two bytes are the start marker, so the added segments come before all the others,
    // the JFIF one included.
    return jpeg.left(2) + segments + jpeg.mid(2);
}

} // namespace

// A camera's photo as it comes with all four blocks: the EXIF block, a colour profile, IPTC keywords,
// caption and author, and an XMP packet with a rating that also states the orientation and size.
class PhotoWithAllBlocksTest : public PhotoMetadataTest {
protected:
    // The camera photo has to exist first, as exiftool then adds the other blocks to it in place.
    // The profile is written to a file because the "<=" form reads a tag's value from one. The "#"
    // makes exiftool take 6 as the raw number. The sizes given are the photo's own 32 x 16, so
    // values that were not adjusted will show.
    void writePhoto(const QByteArray& profile) {
        ASSERT_TRUE(
            testing_support::writeCameraPhoto(path("photo.jpg"), coded(32, 16, {20, 30, 200}), 32, 16));
        write("photo.icc", profile);
        testing_support::runExiftool({"-q", "-overwrite_original", "-ICC_Profile<=" + path("photo.icc"),
                                      "-IPTC:Keywords=Beach", "-IPTC:Caption-Abstract=At the sea",
                                      "-IPTC:By-line=Ann Author", "-XMP-xmp:Rating=4", "-XMP-dc:Title=Beach",
                                      "-XMP-tiff:Orientation#=6", "-XMP-tiff:ImageWidth=32",
                                      "-XMP-tiff:ImageHeight=16", "-XMP-exif:ExifImageWidth=32",
                                      "-XMP-exif:ExifImageHeight=16", path("photo.jpg")});
    }
    QByteArray profileOf(const char* name) const {
        // The -b option gives the raw bytes, which can be compared directly with the profile that
        // went in.
        return testing_support::runExiftool({"-b", "-ICC_Profile", path(name)});
    }
};

TEST_F(PhotoWithAllBlocksTest, KeepsTheProfileTheIptcDataAndTheXmpPacketFittedToTheNewPicture) {
    // A profile in one segment, and one that needs three.
    for (const quint32 size : {3000u, 150000u}) {
        SCOPED_TRACE(size);
        // A segment has room for 65533 bytes, 14 of them taken by the profile's signature and
        // numbering, leaving 65519. Two segments hold 131038 bytes, so 150000 needs a third.
        const QByteArray profile = iccProfile(size);
        writePhoto(profile);
        const QMap<QString, QString> photo = exiftoolTags(path("photo.jpg"));
        // Makes sure exiftool stored the profile unchanged, so that a difference after saving can
        // only come from the carrying.
        ASSERT_EQ(profileOf("photo.jpg"), profile);
        ASSERT_EQ(photo.value("XMP-tiff:Orientation"), "6");

        const platform::PictureWithMetadata result =
            platform::jpegWithMetadataOf(read("photo.jpg"), m_turned, 16, 32);
        EXPECT_TRUE(result.lost.empty());
        write("saved.jpg", result.jpeg);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        EXPECT_FALSE(tags.contains("ExifTool:Warning")) << tags.value("ExifTool:Warning").toStdString();
        // The joined profile is compared, not its segments, so how it is divided in the saved file
        // does not matter here.
        EXPECT_EQ(profileOf("saved.jpg"), profile);
        for (const char* kept :
             {"IPTC:Keywords", "IPTC:Caption-Abstract", "IPTC:By-line", "XMP-xmp:Rating", "XMP-dc:Title",
              "IFD0:Make", "GPS:GPSLatitude", "ICC_Profile:ProfileDescription"}) {
            EXPECT_FALSE(photo.value(kept).isEmpty()) << kept;
            EXPECT_EQ(tags.value(kept), photo.value(kept)) << kept;
        }
        // Orientation and size are stated in EXIF and again in XMP, the size even under two XMP
        // groups. All of them have to change together, or programs that read different blocks
        // would show the picture differently.
        const std::pair<const char*, const char*> madeToFit[] = {
            {"IFD0:Orientation", "1"},         {"XMP-tiff:Orientation", "1"},
            {"XMP-tiff:ImageWidth", "16"},     {"XMP-tiff:ImageHeight", "32"},
            {"XMP-exif:ExifImageWidth", "16"}, {"XMP-exif:ExifImageHeight", "32"},
            {"ExifIFD:ExifImageWidth", "16"},  {"ExifIFD:ExifImageHeight", "32"},
        };
        for (const auto& [tag, value] : madeToFit)
            EXPECT_EQ(tags.value(tag), value) << tag;
        // The picture is the new one.
        const auto picture = platform::decodeJpeg(result.jpeg);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 16);
        EXPECT_EQ(picture->height(), 32);
    }
}

// A property too big for one segment is written by exiftool in an extended XMP packet that the main
// packet names by its digest: it stays readable in the saved file.
TEST_F(PhotoWithAllBlocksTest, KeepsAnXmpPacketSplitOverSeveralSegments) {
    writePhoto(iccProfile(3000));
    // At 90000 characters the text alone is beyond the 65533 bytes that one segment can hold.
    const QString description(90000, u'w');
    testing_support::runExiftool(
        {"-q", "-overwrite_original", "-XMP-dc:Description=" + description, path("photo.jpg")});
    const QMap<QString, QString> photo = exiftoolTags(path("photo.jpg"));
    // Proves that exiftool did split the packet; otherwise the test would pass on an ordinary one
    // without trying the extended form.
    ASSERT_FALSE(photo.value("XMP-xmpNote:HasExtendedXMP").isEmpty());
    ASSERT_EQ(photo.value("XMP-dc:Description"), description);

    const platform::PictureWithMetadata result = platform::jpegWithMetadataOf(read("photo.jpg"), m_turned, 16, 32);
    EXPECT_TRUE(result.lost.empty());
    write("saved.jpg", result.jpeg);
    const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
    EXPECT_FALSE(tags.contains("ExifTool:Warning")) << tags.value("ExifTool:Warning").toStdString();
    // Getting all of the text back shows that the main packet still names its extended part
    // correctly, although the main packet itself was changed.
    EXPECT_EQ(tags.value("XMP-dc:Description"), description);
    for (const char* kept : {"XMP-xmp:Rating", "XMP-dc:Title", "IPTC:Keywords", "IFD0:Make"})
        EXPECT_EQ(tags.value(kept), photo.value(kept)) << kept;
    // The fitting to the new picture must also happen when the packet is split; carrying the
    // segments over untouched would leave 6 here.
    EXPECT_EQ(tags.value("XMP-tiff:Orientation"), "1");
    EXPECT_EQ(profileOf("saved.jpg"), iccProfile(3000));
}

TEST_F(PhotoWithAllBlocksTest, ABlockThatCannotBeKeptIsNamedAndTheOthersStay) {
    writePhoto(iccProfile(3000));
    const QByteArray photo = read("photo.jpg");
    // The 29 bytes are the XMP signature with its closing zero. What follows is an unfinished tag
    // and cannot be parsed as XML.
    const QByteArray brokenXmp =
        segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta <<<");
    // The first of two profile segments alone.
    const QByteArray halfProfile =
        segment(0xE2, QByteArray("ICC_PROFILE\0\x01\x02", 14) + iccProfile(70000).left(65519));
    // The photo without its profile and XMP, but with EXIF and IPTC. The broken segments put in
    // below are then the only ones of their kind, so no good block can stand in for them. The
    // lambda runs once, and all cases share its result.
    const QByteArray cameraOnly = [&] {
        write("camera.jpg", photo);
        testing_support::runExiftool(
            {"-q", "-overwrite_original", "-ICC_Profile=", "-XMP:all=", path("camera.jpg")});
        return read("camera.jpg");
    }();
    using platform::MetadataBlock;
    // The half profile numbers itself 1 of 2 and fills its segment: 14 bytes of header and 65519
    // of profile. With the second part absent it must be given up whole, not saved in part.
    const struct {
        const char* name;
        QByteArray source;
        std::vector<MetadataBlock> lost;
        std::vector<const char*> kept;
    } cases[] = {
        {"a profile whose segments do not add up",
         withSegments(cameraOnly, halfProfile),
         {MetadataBlock::IccProfile},
         {"IFD0:Make", "IPTC:Keywords"}},
        {"an XMP packet that cannot be read",
         withSegments(cameraOnly, brokenXmp),
         {MetadataBlock::Xmp},
         {"IFD0:Make", "IPTC:Keywords"}},
        {"both",
         withSegments(cameraOnly, brokenXmp + halfProfile),
         {MetadataBlock::IccProfile, MetadataBlock::Xmp},
         {"IFD0:Make", "IPTC:Caption-Abstract"}},
    };
    for (const auto& c : cases) {
        const platform::PictureWithMetadata result = platform::jpegWithMetadataOf(c.source, m_turned, 16, 32);
        // The order counts too: in the last case the XMP segment comes first in the file, yet the
        // profile is named first.
        EXPECT_EQ(result.lost, c.lost) << c.name;
        write("saved.jpg", result.jpeg);
        const QMap<QString, QString> tags = exiftoolTags(path("saved.jpg"));
        // Losing one block must not take the others along, so tags from EXIF and IPTC are looked
        // up in each case.
        for (const char* kept : c.kept)
            EXPECT_FALSE(tags.value(kept).isEmpty()) << c.name << ": " << kept;
        EXPECT_EQ(tags.value("File:ImageWidth"), "16") << c.name;
    }
    // The names the user reads.
    EXPECT_EQ(platform::metadataBlockName(MetadataBlock::IccProfile), "ICC");
    // These texts are compared exactly because they reach the user, so a new wording has to be
    // changed here as well.
    EXPECT_EQ(platform::metadataBlockName(MetadataBlock::Xmp), "XMP");
}
