/*
 * Brings settings from another stored gallery into the open one by two separate routes. Page
 * fields are read over a copy of the shown page and handed back unsaved. Look settings are
 * collected into a list first and written only when that list is passed to the store step. Both
 * routes rely on gCurrentGallery naming the receiving gallery.
 */
#include "gallery/GalleryImport.h"

#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"

namespace gallery {

QList<int> importGroupIds(ImportGroup group) {
    switch (group) {
    case ImportGroup::Colours:
        return {kColorBack, kColorText, kColorHover, kColorLine};
    case ImportGroup::Icons:
        return {kIconIndex,        kIconNextActive,  kIconNextInactive,  kIconPrevActive,
                kIconPrevInactive, kIconFirstActive, kIconFirstInactive, kIconLastActive,
                kIconLastInactive, kIconStart,       kIconPause};
    case ImportGroup::Scrollbar:
        return {kScrollbarArrow,  kScrollbar3DLight,    kScrollbarHighlight, kScrollbarFace,
                kScrollbarShadow, kScrollbarDarkshadow, kScrollbarTrack};
    case ImportGroup::Ftp:
        return {kFTPFolder, kFTPPassword, kFTPServer, kFTPUser};
    case ImportGroup::Fonts:
        return {kFontNavText, kFontPicText, kFontSubTitle, kFontText, kFontTitle, kFontType};
    }
    // Reached only by a value outside the enumeration, because each named group returns above.
    return {};
}

GalleryPage importedPage(const QString& source, const GalleryPage& current) {
    GalleryPage page = current;
    readTakenFields(source, page, current, {.showTitle = 0, .indexStyle = 0});
    // The functions file belongs to the open gallery: its own stored path is shown again.
    setAspFromStored(
        page, modIni::ReadIni(gCurrentGallery, QStringLiteral("ASPFunctionFile"), QString(), QString()));
    return page;
}

QList<ImportedSetting> readImportedSettings(const QString& source, const QList<ImportGroup>& groups) {
    QList<ImportedSetting> settings;
    // Walks the fixed group order, not the caller's: a request for Fonts, then Colours still reads
    // Colours first, and a group listed twice is read once.
    for (ImportGroup group : kImportGroups) {
        if (!groups.contains(group))
            continue;
        for (int id : importGroupIds(group))
            settings.append({id, settingValue(id, source, false)});
    }
    return settings;
}

void storeImportedSettings(const QList<ImportedSetting>& settings) {
    for (const ImportedSetting& s : settings)
        modMain::SetGallerySetting(s.id, s.value);
}

} // namespace gallery
