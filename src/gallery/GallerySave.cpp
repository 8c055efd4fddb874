#include "gallery/GallerySave.h"

#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GalleryLifecycle.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "gallery/RecentGalleries.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"

#include <QFileInfo>

namespace gallery {
namespace {

// The keys that the batch rename dialog keeps in a gallery section: they move with the gallery.
const char* const kRenameDialogKeys[] = {"LastRenameMask", "LastNumberMask", "LastRenameStartNr",
                                         "LastRenameStep"};

QString settingsFile() {
    return gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile;
}

QString read(const QString& section, const QString& key) {
    return modIni::ReadIni(section, key, QString(), QString());
}

// The settings file finds sections without letter case, so a title that differs from the old one
// only in case names the same section: deleting "the old section" would delete the only copy. The
// section header is respelled in place instead, keys and all, in one write.
bool respellSection(const QString& oldName, const QString& newName) {
    return modIni::RenameSection(oldName, newName, QString()) != 0;
}

bool moveRenameDialogKeys(const QString& oldName, const QString& newName) {
    for (const char* k : kRenameDialogKeys) {
        const QString key = QString::fromLatin1(k);
        const QString value = read(oldName, key);
        if (!value.isEmpty() && modIni::WriteIni(newName, key, value, QString()) == 0)
            return false;
    }
    // A page opened under the program's own section name never takes that section with it.
    return isReservedSection(oldName) || removeGallerySection(oldName);
}

} // namespace

bool sameSection(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool sectionExists(const QString& name) {
    const QStringList sections = platform::iniSectionNames(settingsFile());
    return std::any_of(sections.begin(), sections.end(),
                       [&](const QString& s) { return sameSection(s, name); });
}

TitleProblem checkTitle(const QString& title, const QString& ownSection) {
    if (title.trimmed().isEmpty())
        return TitleProblem::Empty;
    if (isReservedSection(title))
        return TitleProblem::Reserved;
    static const QString forbidden = QStringLiteral("[]|@\r\n");
    if (std::any_of(title.begin(), title.end(), [](QChar c) { return forbidden.contains(c); }) ||
        !platform::canEncodeCp1252(title))
        return TitleProblem::BadCharacter;
    const QString textFileName = modTools::SafeFileName(title);
    if (textFileName.isEmpty() ||
        (textFileName + QStringLiteral(".ini"))
                .compare(QFileInfo(settingsFile()).fileName(), Qt::CaseInsensitive) == 0)
        return TitleProblem::NoCaptionFile;
    const QStringList sections = platform::iniSectionNames(settingsFile());
    for (const QString& section : sections)
        if (sameSection(section, title) && !sameSection(section, ownSection))
            return TitleProblem::Duplicate;
    // The section would be stored without the blanks, while the recent list and the picture text
    // file kept them: opened by its listed name the gallery would show none of its captions.
    if (title.front().isSpace() || title.back().isSpace())
        return TitleProblem::EdgeBlank;
    return TitleProblem::None;
}

int titleProblemTextId(TitleProblem problem) {
    switch (problem) {
    case TitleProblem::None:
        return 0;
    case TitleProblem::Empty:
        return 850;
    case TitleProblem::Reserved:
        return 851;
    case TitleProblem::BadCharacter:
        return 852;
    case TitleProblem::NoCaptionFile:
        return 853;
    case TitleProblem::Duplicate:
        return 854;
    case TitleProblem::EdgeBlank:
        return 855;
    }
    return 0;
}

QString galleryToOpen(const QString& requested) {
    return requested.isEmpty() ? read(QStringLiteral("Main"), QStringLiteral("LastGallery1")) : requested;
}

GalleryPage openGallery(const QString& requested, const GalleryPage& current) {
    gCurrentGallery = galleryToOpen(requested);
    gGalleryDisplayName = galleryDisplayName(gCurrentGallery);
    gPicTextFile = pictureTextFile(gCurrentGallery);
    return readGalleryPage(gCurrentGallery, current);
}

QString trackTitleEdit(const QString& title, const QString& oldGalleryName) {
    return title != gCurrentGallery ? gCurrentGallery : oldGalleryName;
}

SaveOutcome saveGallery(const GalleryPage& page, const QString& oldGalleryName) {
    SaveOutcome out;
    const QString& title = page.galleryTitle;
    out.refused = checkTitle(title, oldGalleryName.isEmpty() ? gCurrentGallery : oldGalleryName);
    if (out.refused != TitleProblem::None)
        return out;

    gCurrentGallery = title;
    // The settings file is replaced once, at the end: a full disk leaves it wholly as it was.
    platform::IniWriteBatch batch(settingsFile());
    // A step fails when the file cannot be read; the batch knows why.
    const auto failed = [&] {
        out.error = batch.failure().isEmpty()
                        ? QStringLiteral("\"%1\" cannot be written.").arg(settingsFile())
                        : batch.failure();
        return out;
    };
    SaveLastGalleries(title, oldGalleryName);
    if (!writePageKeys(title, page))
        return failed();
    // During a rename the look settings come from the old section; a plain save fills in the
    // defaults of missing ones.
    for (int id : kSaveOrder)
        modMain::GetGallerySetting(id, oldGalleryName, false);

    const bool rename = !oldGalleryName.isEmpty() && oldGalleryName != title;
    if (rename && !(sameSection(oldGalleryName, title) ? respellSection(oldGalleryName, title)
                                                       : moveRenameDialogKeys(oldGalleryName, title)))
        return failed();
    if (!batch.commit(&out.error))
        return out;
    // The captions follow only a section that really moved.
    if (rename) {
        out.renamed = true;
        out.textFile = renameGalleryFiles(oldGalleryName, title);
    }
    gPicTextFile = pictureTextFile(title);
    out.written = true;
    return out;
}

} // namespace gallery
