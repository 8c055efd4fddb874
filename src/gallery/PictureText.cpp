#include "gallery/PictureText.h"

#include "core/modIni.h"
#include "core/modTools.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace gallery {
namespace {

const QString kSection = QStringLiteral("PicText");

} // namespace

QString pictureTextFile(const QString& galleryName) {
    return platform::joinPath(platform::programFolder(),
                              modTools::SafeFileName(galleryName) + QStringLiteral(".ini"));
}

QString readCaption(const QString& textFile, const QString& pictureName) {
    return modIni::ReadIni(kSection, pictureName, QString(), textFile);
}

bool storeCaption(const QString& textFile, const QString& pictureName, const QString& caption) {
    return modIni::WriteIni(kSection, pictureName, cp1252::oneLine(caption), textFile) != 0;
}

bool deleteCaption(const QString& textFile, const QString& pictureName) {
    return modIni::WriteIni(kSection, pictureName, QString(), textFile) != 0;
}

QString takeCaption(const QString& textFile, const QString& oldPictureName) {
    const QString caption = readCaption(textFile, oldPictureName);
    deleteCaption(textFile, oldPictureName);
    return caption;
}

bool moveCaption(const QString& textFile, const QString& oldPictureName, const QString& newPictureName) {
    return storeCaption(textFile, newPictureName, takeCaption(textFile, oldPictureName));
}

TextFileRename renamePictureTextFile(const QString& oldGallery, const QString& newGallery) {
    const QString from = pictureTextFile(oldGallery);
    const QString to = pictureTextFile(newGallery);
    if (from == to)
        return TextFileRename::SameFile;
    if (!QFileInfo::exists(from))
        return TextFileRename::NoOldFile;
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return TextFileRename::TargetTaken;
    // QFile::rename refuses an existing target, so a file that appeared meanwhile is not replaced.
    return QFile::rename(from, to) ? TextFileRename::Renamed : TextFileRename::Failed;
}

} // namespace gallery
