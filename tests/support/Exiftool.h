#pragma once
// exiftool, the tests' EXIF oracle: it gives test photos a camera's EXIF block and says what it reads
// back from the files the program writes.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing_support {

// exiftool's path; empty when it is not installed (Debian package libimage-exiftool-perl).
QString exiftoolProgram();

// Runs exiftool with the arguments and returns what it printed; a run that cannot start, does not
// end or fails is a test failure.
QByteArray runExiftool(const QStringList& args);

// Every tag exiftool reads from the file, keyed by group and name as it prints them ("IFD0:Make",
// "ExifIFD:DateTimeOriginal", "GPS:GPSLatitude", "IFD1:ThumbnailOffset", "ExifTool:Warning"), with
// numbers as numbers (-n).
QMap<QString, QString> exiftoolTags(const QString& path);

// What a camera writes, as exiftool arguments ("-Make=Maker Inc."): date taken, camera, GPS position,
// the orientation 6 (the pixels need a quarter turn clockwise to stand upright) and IFD0's image
// width and height.
QStringList cameraTags(int width, int height);

// Writes jpeg to path and gives it, through exiftool, the camera tags in that byte order ("II" or
// "MM") and an embedded thumbnail in IFD1. False (with a test failure) when that fails.
bool writeCameraPhoto(const QString& path, const QByteArray& jpeg, int width, int height,
                      const char* byteOrder = "II");

// A display profile of the given size (a header, one description tag "Wide", and bytes that fill it
// out), as a wide-gamut camera profile is to a program that carries it without looking inside.
QByteArray iccProfile(quint32 size);

} // namespace testing_support
