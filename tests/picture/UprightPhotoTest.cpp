// Photos stored on their side are shown upright: the preview, the working picture behind the
// picture commands and the full-screen viewer, and the size the file information states; the EXIF
// list still shows the stored field.
#include "picture/PictureLoader.h"
#include "picture/modEXIF.h"
#include "picture/modGDI.h"
#include "picture/modImageInfo.h"
#include "picture/ui/PreviewPicture.h"
#include "platform/JpegCoder.h"
#include "support/ExifJpeg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include <string>

namespace {

using testing_support::cornerMarksOf;
using testing_support::kUprightCorners;

// Twice as wide as high, so a picture left on its side shows up in the size alone: upright it is
// 96 x 48, turned a quarter it is 48 x 96.
constexpr int kStoredWidth = 96;
constexpr int kStoredHeight = 48;

// The marked picture is encoded once per test, and the test writes it to disk with the orientation
// it needs. The pixels are therefore the same in each file, and a different corner can only come
// from how the orientation field was read.
class UprightPhotos : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const auto coded = platform::encodeJpeg(testing_support::cornerMarked(kStoredWidth, kStoredHeight),
                                                platform::JpegOptions{});
        ASSERT_TRUE(coded);
        m_coded = *coded;
        m_picShow.resize(400, 300);
        m_imgShow = new QLabel(&m_picShow);
        m_picLoad = new QLabel(&m_page);
    }

    // Opening for writing empties an existing file, so a loop may use one name again and again.
    // The file is closed when the function returns, before the path reaches the loader.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(m_dir.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // What the picture page shows of the file: the corners of the working picture and of the
    // preview, the preview's place in the 400 x 300 box, and the size the file information states.
    void expectShownUpright(const QString& path, int orientation) {
        // Orientations 5 to 8 swap the sides, so the stored 96 x 48 must come out as 48 x 96; 1 to
        // 4 keep the sides. The orientation also indexes the corner table below, so callers pass
        // the value the picture is shown as, not an unusual stored one such as 65535.
        const bool across = orientation >= 5 && orientation <= 8;
        const QSize upright =
            across ? QSize(kStoredHeight, kStoredWidth) : QSize(kStoredWidth, kStoredHeight);
        const auto corners = kUprightCorners[static_cast<std::size_t>(orientation)];

        platform::Picture working;
        ASSERT_EQ(modMain::LoadPreviewPicture(path, m_picLoad, &m_picShow, m_imgShow, &working), 0);
        EXPECT_EQ(QSize(working.width(), working.height()), upright);
        EXPECT_EQ(cornerMarksOf(working), corners);
        // The preview goes back through LoadPictureBits so that its corners are read by the same
        // function as those of the working picture.
        EXPECT_EQ(cornerMarksOf(modGDI::LoadPictureBits(m_imgShow->pixmap().toImage())), corners);
        modMain::FitImage(m_imgShow, 400, 300, 0, 0, true);
        // 48 x 96 fills the height: 300 / 96 makes it 150 wide, and half of the spare 250 puts it
        // at 125. 96 x 48 fills the width: it becomes 200 high, and half of the spare 100 puts it
        // at 50.
        EXPECT_EQ(m_imgShow->geometry(), across ? QRect(125, 0, 150, 300) : QRect(0, 50, 400, 200));

        // Read whole, without a preview.
        const picture::LoadedPicture whole = picture::loadPictureFile(path);
        ASSERT_EQ(whole.error, 0);
        EXPECT_EQ(QSize(whole.picture.width(), whole.picture.height()), upright);
        EXPECT_EQ(cornerMarksOf(whole.picture), corners);

        QString type;
        int width = 0;
        int height = 0;
        int depth = 0;
        ASSERT_TRUE(modImageInfo::GetImageInfo(path, type, width, height, depth));
        EXPECT_EQ(type, "JPG");
        EXPECT_EQ(QSize(width, height), upright);
    }

    QTemporaryDir m_dir;
    QByteArray m_coded;
    QWidget m_page;
    QWidget m_picShow;
    QLabel* m_imgShow = nullptr;
    QLabel* m_picLoad = nullptr;
};

// Searches the list that modEXIF holds, so ReadEXIF must have run on the file first. A missing
// entry gives a text that equals none of the expected ones, and the comparison then fails visibly.
QString storedField() {
    for (const EXIFEntry& e : modEXIF::EXIFEntries())
        if (e.Name == QStringLiteral("Orientation of image"))
            return e.Value;
    return QStringLiteral("<missing>");
}

TEST_F(UprightPhotos, EachOrientationIsShownUprightAndTheExifListKeepsTheStoredField) {
    // The stored value and the one it is shown as differ for 0, 9 and 65535, which count as 1. A
    // null field means that the text in the EXIF list is not checked for that row.
    const struct {
        quint32 stored;
        int shownAs;
        const char* field;
    } cases[] = {
        {1, 1, "1st Row is top, 1st Col is left"},
        {2, 2, "1st Row is top, 1st Col is right"},
        {3, 3, "1st Row is bottom, 1st Col is right"},
        {4, 4, "1st Row is bottom, 1st Col is left"},
        {5, 5, "1st Row is left, 1st Col is top"},
        {6, 6, "1st Row is right, 1st Col is top"},
        {7, 7, "1st Row is right, 1st Col is bottom"},
        {8, 8, "1st Row is left, 1st Col is bottom"},
        // Values no camera writes are shown as stored.
        {0, 1, nullptr},
        {9, 1, nullptr},
        {65535, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const bool intel : {true, false}) {
            const QString path = writeFile(QStringLiteral("photo.jpg"),
                                           testing_support::withExifSegment(
                                               m_coded, testing_support::orientationBlock(c.stored, intel)));
            expectShownUpright(path, c.shownAs);
            modEXIF::ReadEXIF(path);
            if (c.field) {
                EXPECT_EQ(storedField(), QString::fromLatin1(c.field));
            }
        }
    }
}

// exiftool writes the field as cameras do, behind the coder's JFIF segment.
TEST_F(UprightPhotos, OrientationWrittenByExiftool) {
    // The search gives an empty string when the program is not on the path. The test then fails
    // instead of being skipped, so a machine without the tool cannot pass unnoticed.
    const QString exiftool = QStandardPaths::findExecutable(QStringLiteral("exiftool"));
    ASSERT_FALSE(exiftool.isEmpty()) << "exiftool is not installed: install the Debian package "
                                        "libimage-exiftool-perl (scripts/setup.sh does).";
    for (int o = 1; o <= 8; ++o) {
        SCOPED_TRACE(o);
        const QString path = writeFile(QStringLiteral("photo%1.jpg").arg(o), m_coded);
        QProcess p;
        // With -n the tool takes the orientation as a number instead of its text, and
        // -overwrite_original keeps it from leaving a backup copy beside the photo.
        p.start(exiftool, {QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-n"),
                           QStringLiteral("-Orientation=%1").arg(o), path});
        // The exit code means something only once the process has ended, so the wait is asserted
        // first.
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        expectShownUpright(path, o);
    }
}

} // namespace
