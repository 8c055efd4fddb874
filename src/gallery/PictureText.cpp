#include "gallery/PictureText.h"

#include "core/GalleryFiles.h"
#include "core/modIni.h"
#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace gallery {
namespace {

const QString kSection = QStringLiteral("PicText");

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

// The "/" form of a picture's key: "/" and its UTF-8 bytes, every byte outside "!".."~", every
// upper-case letter and every "%", ";", "=" and "[" written as "%" and two upper-case hex digits:
// "日本.jpg" is "/%E6%97%A5%E6%9C%AC.jpg". No file name holds "/", so this key never meets a plain
// one; being plain ASCII it reads back as written, and with its letters in one case the case-blind
// key lookup cannot take "A.jpg" for "a.jpg", nor "日本A.jpg" for "日本a.jpg".
QString exactKey(const QString& pictureName) {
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

// Keys compare as the INI rules compare them: without regard to letter case.
bool sameKey(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QStringList fileKeys(const QString& textFile) {
    return modIni::ReadIniKeys(kSection, textFile);
}

// The key line the INI rules find for key, spelled as the file spells it: the first in file order
// that matches; empty when none does.
QString lineFor(const QStringList& keys, const QString& key) {
    for (const QString& k : keys)
        if (sameKey(k, key))
            return k;
    return QString();
}

// The keys of the file that hold a picture's caption, the one it reads first in front: its "/"
// form, then its plain key when spelled exactly like the picture, or, without a twin and without a
// "/" key, spelled any way. Each as the file spells it.
QStringList ownKeys(const QStringList& keys, const QString& pictureName, bool twin) {
    QStringList own;
    if (const QString exact = lineFor(keys, exactKey(pictureName)); !exact.isEmpty())
        own << exact;
    if (plainKeyHolds(pictureName)) {
        const QString plain = lineFor(keys, pictureName);
        if (!plain.isEmpty() && (plain == pictureName || (!twin && own.isEmpty())))
            own << plain;
    }
    return own;
}

// A failed write of the caption file: what the file system said, else the file itself.
bool failed(const QString& textFile, const QString& reason, QString* error) {
    if (error)
        *error = reason.isEmpty() ? textFile : reason;
    return false;
}

bool writeKey(const QString& textFile, const QString& key, const QString& value, QString* error) {
    QString reason;
    return modIni::WriteIni(kSection, key, value, textFile, &reason) != 0 || failed(textFile, reason, error);
}

// Stores the caption where the picture reads it and clears every other key it owns. Gives the key
// written, so that a rename does not delete it again.
bool store(const QString& textFile, const QString& pictureName, bool twin, const QString& value,
           QString* writtenKey, QString* error) {
    QStringList own = ownKeys(fileKeys(textFile), pictureName, twin);
    // The key the picture reads first keeps the caption, unless it is a plain key spelled otherwise
    // (a later twin of that spelling would take it); a picture without a key gets its plain name
    // where that holds and no twin shares it, else the "/" form.
    QString target;
    if (!own.isEmpty() && (own.front().startsWith(u'/') || own.front() == pictureName))
        target = own.takeFirst();
    else if (own.isEmpty() && !twin && plainKeyHolds(pictureName))
        target = pictureName;
    else
        target = exactKey(pictureName);
    if (!writeKey(textFile, target, value, error))
        return false;
    if (writtenKey)
        *writtenKey = target;
    // The caption is in its place first: a failure now leaves only a copy the picture no longer reads.
    for (const QString& key : own)
        if (!writeKey(textFile, key, QString(), error))
            return false;
    return true;
}

} // namespace

QString pictureTextFile(const QString& galleryName) {
    return core::galleryFile(galleryName, core::kCaptionFileSuffix);
}

QStringList picturesIn(const QString& folder) {
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")}, QDir::Files,
                                  QDir::Name | QDir::IgnoreCase);
}

CaseTwins::CaseTwins(const QStringList& pictureNames) {
    QStringList sorted = pictureNames;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (qsizetype i = 1; i < sorted.size(); ++i)
        if (sameKey(sorted[i - 1], sorted[i]) && sorted[i - 1] != sorted[i])
            m_twins << sorted[i - 1] << sorted[i];
}

QString readCaption(const QString& textFile, const QString& pictureName, const CaseTwins& twins) {
    const QString exact = exactKey(pictureName);
    if (!plainKeyHolds(pictureName))
        return modIni::ReadIni(kSection, exact, QString(), textFile);
    // The usual picture has no twin and no "/" key: two lookups, no list of the keys.
    if (QString caption = modIni::ReadIni(kSection, exact, QString(), textFile); !caption.isEmpty())
        return caption;
    if (twins.has(pictureName) && lineFor(fileKeys(textFile), pictureName) != pictureName)
        return QString();
    return modIni::ReadIni(kSection, pictureName, QString(), textFile);
}

bool storeCaption(const QString& textFile, const QString& pictureName, const CaseTwins& twins,
                  const QString& caption, QString* error) {
    return store(textFile, pictureName, twins.has(pictureName), platform::oneLine(caption), nullptr, error);
}

bool moveCaption(const QString& textFile, const QString& oldPictureName, const CaseTwins& before,
                 const QString& newPictureName, const CaseTwins& after, QString* error) {
    QString written;
    if (!store(textFile, newPictureName, after.has(newPictureName),
               readCaption(textFile, oldPictureName, before), &written, error))
        return false;
    // A new name differing only in letter case may have kept the old name's very key.
    for (const QString& key : ownKeys(fileKeys(textFile), oldPictureName, before.has(oldPictureName)))
        if (!sameKey(key, written) && !writeKey(textFile, key, QString(), error))
            return false;
    return true;
}

namespace {

TextFileRename renameGalleryFile(const QString& oldGallery, const QString& newGallery, const char* suffix) {
    const QString from = core::galleryFile(oldGallery, suffix);
    const QString to = core::galleryFile(newGallery, suffix);
    if (!QFileInfo::exists(from))
        return from == to ? TextFileRename::SameFile : TextFileRename::NoOldFile;
    if (from == to) {
        // One file whose name differs from the new title's only in letter case takes the new
        // spelling, as the section does.
        const QString spelled =
            platform::joinPath(platform::programFolder(), core::galleryFileName(newGallery, suffix));
        if (QFileInfo(from).fileName() == QFileInfo(spelled).fileName() || QFileInfo::exists(spelled))
            return TextFileRename::SameFile;
        return QFile::rename(from, spelled) ? TextFileRename::Renamed : TextFileRename::Failed;
    }
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return TextFileRename::TargetTaken;
    // QFile::rename refuses an existing target, so a file that appeared meanwhile is not replaced.
    return QFile::rename(from, to) ? TextFileRename::Renamed : TextFileRename::Failed;
}

} // namespace

TextFileRename renameGalleryFiles(const QString& oldGallery, const QString& newGallery) {
    TextFileRename captions = TextFileRename::NoOldFile;
    for (const char* suffix : core::kGalleryFileSuffixes) {
        const TextFileRename outcome = renameGalleryFile(oldGallery, newGallery, suffix);
        if (suffix == core::kCaptionFileSuffix)
            captions = outcome;
    }
    return captions;
}

} // namespace gallery
