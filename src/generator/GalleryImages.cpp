#include "generator/GalleryImages.h"

#include "core/modFile.h"
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "platform/CaseBlind.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/WildcardDelete.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <optional>
#include <vector>

namespace generator {
namespace {

struct PendingFile {
    QString name; // file name inside images/
    std::optional<QByteArray> bytes;
    bool background = false;
};

// A shipped picture of the program folder's GalleryImages, found whatever its letter case.
QString shippedPicture(const QString& name) {
    const QString folder = platform::findCaseBlind(platform::programFolder(), QStringLiteral("GalleryImages"),
                                                   platform::EntryKind::Folder);
    if (folder.isEmpty())
        return QString();
    return platform::findCaseBlind(folder, name, platform::EntryKind::File);
}

std::optional<QByteArray> readSource(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return platform::loadFile(path);
}

} // namespace

QString CreditIconFile() {
    return QStringLiteral("ryxIcon16.gif");
}

bool CopyGalleryImages(const QString& galleryFolder, bool aspGallery, QString* backImageUrl, QString* error) {
    const QString G = platform::withTrailingSeparator(galleryFolder);
    const QString images = G + QStringLiteral("images");
    if (!QFileInfo::exists(images))
        QDir().mkdir(images);

    // Everything is read first: the user may have picked the background picture or an icon from
    // this gallery's own images folder, which is emptied below.
    std::vector<PendingFile> files;
    QString backImageAddress;
    const QString backImage =
        modIni::ReadIni(gCurrentGallery, QStringLiteral("BackImage"), QString(), QString());
    if (!backImage.isEmpty() && QFileInfo(backImage).isFile()) {
        const QString extension = modFile::GetFileExt(backImage);
        files.push_back({QStringLiteral("backpic.") + extension, readSource(backImage), true});
        backImageAddress = QStringLiteral("images/backpic.") + extension;
    }
    files.push_back({QStringLiteral("dummy.gif"), readSource(shippedPicture(QStringLiteral("dummy.gif")))});
    files.push_back({CreditIconFile(), readSource(shippedPicture(CreditIconFile()))});
    for (int id :
         {gallery::kIconIndex, gallery::kIconNextActive, gallery::kIconNextInactive, gallery::kIconPrevActive,
          gallery::kIconPrevInactive, gallery::kIconLastActive, gallery::kIconLastInactive,
          gallery::kIconFirstActive, gallery::kIconFirstInactive, gallery::kIconStart, gallery::kIconPause}) {
        const QString icon = modMain::GetGallerySetting(id);
        files.push_back({modFile::GetFileName(icon), readSource(icon)});
    }
    if (aspGallery)
        for (const char* place : {"place1.gif", "place2.gif", "place3.gif"})
            files.push_back({QLatin1String(place), readSource(shippedPicture(QLatin1String(place)))});

    backImageUrl->clear();
    bool allStored = true;
    QStringList written;
    for (const PendingFile& f : files) {
        // A name with a folder part in it (an extension read from a dotted folder name) would
        // land outside images/; such a file is passed over like any other that cannot be copied.
        if (!f.bytes || f.name.isEmpty() || f.name.contains(u'/'))
            continue;
        written << f.name;
        QString failure;
        const bool stored = platform::storeFile(images + u'/' + f.name, *f.bytes, &failure);
        if (!stored && allStored) {
            allStored = false;
            if (error)
                *error = failure;
        }
        // The pages name the background picture only when it is there.
        if (stored && f.background)
            *backImageUrl = backImageAddress;
    }
    // What the folder held besides goes once the new files are in place: a write that fails leaves
    // the old file of that name rather than none.
    platform::deleteMatchingFiles(images, QStringLiteral("*.*"), written);
    return allStored;
}

} // namespace generator
