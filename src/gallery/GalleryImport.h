#pragma once
// Taking another stored gallery's settings into the open one, without any widget: the page fields
// that describe how a gallery looks and is built (never its title, folders or category), and by
// choice whole groups of look settings.
#include "gallery/GalleryPage.h"

#include <QList>
#include <QString>

namespace gallery {

// The groups of look settings, in the order they are copied.
enum class ImportGroup { Colours, Icons, Scrollbar, Ftp, Fonts };
inline constexpr ImportGroup kImportGroups[] = {ImportGroup::Colours, ImportGroup::Icons,
                                                ImportGroup::Scrollbar, ImportGroup::Ftp, ImportGroup::Fonts};

// The setting numbers of a group, in the order they are copied.
QList<int> importGroupIds(ImportGroup group);

// The page with the fields taken from the source gallery: file mask, thumbnail prefix, target frame,
// title line, scrollbar colours box, slide-show interval, index style, resolution, pictures per row,
// rows, centring, background picture, numbers, borders, top line and text above the picture. A
// missing key gives its default, which here is 0 for the title line and the index style (unlike an
// open); a value its field would not take leaves the field as it was. The ASP box and path come from
// the open gallery's own stored functions file. Everything else stays as the page shows it.
GalleryPage importedPage(const QString& source, const GalleryPage& current);

struct ImportedSetting {
    int id;
    QString value;
};

// The look settings of the chosen groups as the source gallery gives them (defaults for missing
// colours, fonts and icons whose file is gone; FTP values as stored, empty or not). Nothing is written.
QList<ImportedSetting> readImportedSettings(const QString& source, const QList<ImportGroup>& groups);

// Writes the settings into the open gallery's section (gCurrentGallery); an empty value deletes its
// key. A write that fails is passed over, as every import step is.
void storeImportedSettings(const QList<ImportedSetting>& settings);

} // namespace gallery
