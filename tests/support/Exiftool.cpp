/*
 * Runs the external exiftool program to put camera tags into a photo and to read them back. Both
 * directions go through runExiftool, which reports trouble as a non-fatal test failure and still
 * returns, so callers must cope with empty output. writeCameraPhoto chains the steps: file,
 * thumbnail, tags, then a read to confirm. iccProfile stands apart and builds its bytes without a
 * process.
 */
#include "support/Exiftool.h"

#include "platform/JpegCoder.h"
#include "platform/RgbPicture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace testing_support {

QString exiftoolProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("exiftool"));
}

QByteArray runExiftool(const QStringList& args) {
    const QString program = exiftoolProgram();
    EXPECT_FALSE(program.isEmpty()) << "exiftool is not installed: install the Debian package "
                                       "libimage-exiftool-perl (scripts/setup.sh does).";
    // The expectation records the failure but does not leave the function.
    if (program.isEmpty())
        return {};
    QProcess run;
    run.start(program, args);
    const bool ended = run.waitForFinished(60000);
    EXPECT_TRUE(ended) << "exiftool did not finish";
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    return run.readAllStandardOutput();
}

QMap<QString, QString> exiftoolTags(const QString& path) {
    const QJsonDocument json = QJsonDocument::fromJson(runExiftool(
        {QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-a"), QStringLiteral("-G1"), path}));
    // Output that is not JSON gives an empty array, whose element 0 is undefined, so the map stays
    // empty.
    QMap<QString, QString> tags;
    const QJsonObject file = json.array().at(0).toObject();
    // Going through QVariant turns numbers into text; QJsonValue's own toString would give an
    // empty string for them.
    for (auto it = file.begin(); it != file.end(); ++it)
        tags.insert(it.key(), it.value().toVariant().toString());
    return tags;
}

QStringList cameraTags(int width, int height) {
    // The arguments reach exiftool without a shell, so spaces need no quotes. The # writes the
    // orientation as the raw number.
    return {
        QStringLiteral("-Make=Maker Inc."),
        QStringLiteral("-Model=Cam 1"),
        QStringLiteral("-DateTimeOriginal=2003:05:17 14:22:01"),
        QStringLiteral("-ExposureTime=1/250"),
        QStringLiteral("-GPSLatitude=48.8584"),
        QStringLiteral("-GPSLatitudeRef=N"),
        QStringLiteral("-GPSLongitude=2.2945"),
        QStringLiteral("-GPSLongitudeRef=E"),
        QStringLiteral("-Orientation#=6"),
        QStringLiteral("-IFD0:ImageWidth=%1").arg(width),
        QStringLiteral("-IFD0:ImageHeight=%1").arg(height),
        QStringLiteral("-ExifImageWidth=%1").arg(width),
        QStringLiteral("-ExifImageHeight=%1").arg(height),
    };
}

bool writeCameraPhoto(const QString& path, const QByteArray& jpeg, int width, int height,
                      const char* byteOrder) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        return false;
    // Closing flushes the bytes, so that exiftool finds the whole file.
    file.close();
    // The thumbnail: a small picture of its own beside the photo.
    const QString thumbnail = path + QStringLiteral(".thumb");
    QFile thumbFile(thumbnail);
    const auto small = platform::Picture::canvas(8, 4, platform::Rgb{10, 200, 30});
    // A failed encoding yields an empty array, and writing 0 bytes counts as failure here.
    if (!small || !thumbFile.open(QIODevice::WriteOnly) ||
        thumbFile.write(platform::encodeJpeg(*small, {}).value_or(QByteArray())) <= 0)
        return false;
    thumbFile.close();
    runExiftool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                            QStringLiteral("-ExifByteOrder=") + QLatin1String(byteOrder),
                            QStringLiteral("-ThumbnailImage<=") + thumbnail} +
                cameraTags(width, height) + QStringList{path});
    QFile::remove(thumbnail);
    // The file is read back and one tag each from IFD0, IFD1 and GPS is looked up; -n makes the
    // orientation 6 and not a phrase.
    const QMap<QString, QString> tags = exiftoolTags(path);
    const bool written = tags.value(QStringLiteral("IFD0:Orientation")) == QLatin1String("6") &&
                         tags.contains(QStringLiteral("IFD1:ThumbnailOffset")) &&
                         tags.contains(QStringLiteral("GPS:GPSLatitude"));
    EXPECT_TRUE(written) << "exiftool did not write the camera tags";
    return written;
}

namespace {

QByteArray be32(quint32 v) {
    return QByteArray(1, char(v >> 24)) + QByteArray(1, char((v >> 16) & 255)) +
           QByteArray(1, char((v >> 8) & 255)) + QByteArray(1, char(v & 255));
}

} // namespace

QByteArray iccProfile(quint32 size) {
    // The parts add up to the 128 bytes of an ICC header: 24 + 12 + 8 + 24 + 12 + 48.
    const QByteArray header = be32(size) + "none" + QByteArray("\x02\x10\x00\x00", 4) + "mntrRGB XYZ " +
                              QByteArray(12, '\0') + "acspAPPL" + QByteArray(24, '\0') + be32(63190) +
                              be32(65536) + be32(54061) + QByteArray(48, '\0');
    // The tag count and one 12-byte entry follow the header, so the tag starts at 144. Its fixed
    // part takes 17 bytes, so size must be at least 161.
    const quint32 descAt = 128 + 4 + 12;
    QByteArray profile = header + be32(1) + "desc" + be32(descAt) + be32(size - descAt);
    profile += "desc" + QByteArray(4, '\0') + be32(5) + QByteArray("Wide\0", 5);
    for (quint32 k = 0; profile.size() < static_cast<qsizetype>(size); ++k)
        profile += char((k * 7) & 255);
    return profile;
}

} // namespace testing_support
