#include "gallery/PictureText.h"

#include "core/modIni.h"
#include "core/modTools.h"
#include "platform/CaseBlind.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace gallery {
namespace {

const QString kSection = QStringLiteral("PicText");

QString fileNameOf(const QString& galleryName) {
    return modTools::SafeFileName(galleryName) + QStringLiteral(".ini");
}

// True when the INI rules find the name again as this name's key alone: the code page holds every
// character, the line holds no break and no "=", it starts with neither a section's "[" nor a
// comment's ";", and no blank at either end is lost to the trimming of keys (" a.jpg" would share
// the key of "a.jpg").
bool plainKeyHolds(const QString& name) {
    if (name.isEmpty() || !platform::canEncodeCp1252(name) || name.contains(u'=') || name.contains(u'\r') ||
        name.contains(u'\n'))
        return false;
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    const QChar first = name.front();
    return !blank(first) && !blank(name.back()) && first != u'[' && first != u';';
}

// The caption key of a picture. A name the code page and an INI line can hold is its own key, so
// caption files written with such keys stay readable. Any other name is "/" and its UTF-8 bytes,
// every byte outside "!".."~", every upper-case letter and every "%", ";", "=" and "[" written as "%"
// and two upper-case hex digits: "日本.jpg" is "/%E6%97%A5%E6%9C%AC.jpg". No file name holds "/", so
// this key never meets a plain one; being plain ASCII it reads back as written, and with its letters
// in one case the case-blind key lookup cannot take "日本A.jpg" for "日本a.jpg".
QString captionKey(const QString& pictureName) {
    if (plainKeyHolds(pictureName))
        return pictureName;
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString key(1, u'/');
    for (const char byte : pictureName.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if (b > 0x20 && b < 0x7F && !(b >= 'A' && b <= 'Z') && b != '%' && b != ';' && b != '=' && b != '[')
            key += QChar(b);
        else
            key.append(u'%').append(QChar(kHex[b >> 4])).append(QChar(kHex[b & 0xF]));
    }
    return key;
}

// A failed write of the caption file: what the file system said, else the file itself.
bool failed(const QString& textFile, const QString& reason, QString* error) {
    if (error)
        *error = reason.isEmpty() ? textFile : reason;
    return false;
}

bool writeCaption(const QString& textFile, const QString& pictureName, const QString& value, QString* error) {
    QString reason;
    return modIni::WriteIni(kSection, captionKey(pictureName), value, textFile, &reason) != 0 ||
           failed(textFile, reason, error);
}

} // namespace

QString pictureTextFile(const QString& galleryName) {
    // The file may have been named with other letter case (a title changed only in case, or files
    // brought over from a file system that ignored case): it is the same gallery's file all the same.
    const QString name = fileNameOf(galleryName);
    const QString found = platform::findCaseBlind(platform::programFolder(), name, platform::EntryKind::File);
    return found.isEmpty() ? platform::joinPath(platform::programFolder(), name) : found;
}

QString readCaption(const QString& textFile, const QString& pictureName) {
    return modIni::ReadIni(kSection, captionKey(pictureName), QString(), textFile);
}

bool storeCaption(const QString& textFile, const QString& pictureName, const QString& caption,
                  QString* error) {
    return writeCaption(textFile, pictureName, platform::oneLine(caption), error);
}

bool deleteCaption(const QString& textFile, const QString& pictureName, QString* error) {
    return writeCaption(textFile, pictureName, QString(), error);
}

bool moveCaption(const QString& textFile, const QString& oldPictureName, const QString& newPictureName,
                 QString* error) {
    if (!storeCaption(textFile, newPictureName, readCaption(textFile, oldPictureName), error))
        return false;
    if (captionKey(oldPictureName).compare(captionKey(newPictureName), Qt::CaseInsensitive) == 0)
        return true;
    return deleteCaption(textFile, oldPictureName, error);
}

TextFileRename renamePictureTextFile(const QString& oldGallery, const QString& newGallery) {
    const QString from = pictureTextFile(oldGallery);
    const QString to = pictureTextFile(newGallery);
    if (!QFileInfo::exists(from))
        return from == to ? TextFileRename::SameFile : TextFileRename::NoOldFile;
    if (from == to) {
        // One file whose name differs from the new title's only in letter case takes the new
        // spelling, as the section does.
        const QString spelled = platform::joinPath(platform::programFolder(), fileNameOf(newGallery));
        if (QFileInfo(from).fileName() == QFileInfo(spelled).fileName() || QFileInfo::exists(spelled))
            return TextFileRename::SameFile;
        return QFile::rename(from, spelled) ? TextFileRename::Renamed : TextFileRename::Failed;
    }
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return TextFileRename::TargetTaken;
    // QFile::rename refuses an existing target, so a file that appeared meanwhile is not replaced.
    return QFile::rename(from, to) ? TextFileRename::Renamed : TextFileRename::Failed;
}

} // namespace gallery
