/*
 * Resolves a numbered look setting to its key, kind and default through one table, then reads and
 * stores it in gallery sections of the settings file. The functions in gallery only compute
 * values; those in modMain also write. A read through GetGallerySetting takes the stored text,
 * repairs or replaces it by the rules of its kind and writes the result into the section named by
 * gCurrentGallery. That global must therefore name the receiving gallery before any of the modMain
 * functions run. The two batch functions put a series of such writes into one commit.
 */
#include "gallery/GallerySettings.h"

#include "core/Numbers.h"
#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

namespace gallery {
namespace {

// One row ties a number to its key and its default; the kind decides how settingValue treats the
// stored text and how settingDefault reads def.
struct Setting {
    int id;
    SettingKind kind;
    const char* key;
    const char* def; // colours: decimal value; icons: file under the program folder; fonts: as stored
};

// Numbers must stay unique, because find returns the first row that matches. The keys are the
// names under which values are stored, so changing one orphans the values already saved under it.
constexpr Setting kSettings[] = {
    {kColorBack, SettingKind::Colour, "ColorBack", "16777215"},
    {kColorText, SettingKind::Colour, "ColorText", "0"},
    {kColorHover, SettingKind::Colour, "ColorHover", "15754340"},
    {kColorLine, SettingKind::Colour, "ColorLine", "12632256"},
    {kIconIndex, SettingKind::Icon, "IconIndex", "gindex.gif"},
    {kIconNextActive, SettingKind::Icon, "IconNextActive", "gnext.gif"},
    {kIconNextInactive, SettingKind::Icon, "IconNextInactive", "gnextwhite.gif"},
    {kIconPrevActive, SettingKind::Icon, "IconPrevActive", "gprev.gif"},
    {kIconPrevInactive, SettingKind::Icon, "IconPrevInactive", "gprevwhite.gif"},
    {kScrollbarArrow, SettingKind::Colour, "ScrollbarArrow", "15754340"},
    {kScrollbar3DLight, SettingKind::Colour, "Scrollbar3DLight", "13160660"},
    {kScrollbarHighlight, SettingKind::Colour, "ScrollbarHighlight", "16777215"},
    {kScrollbarFace, SettingKind::Colour, "ScrollbarFace", "13160660"},
    {kScrollbarShadow, SettingKind::Colour, "ScrollbarShadow", "8421504"},
    {kScrollbarDarkshadow, SettingKind::Colour, "ScrollbarDarkshadow", "4210752"},
    {kScrollbarTrack, SettingKind::Colour, "ScrollbarTrack", "14936298"},
    {kFTPServer, SettingKind::Ftp, "FTPServer", ""},
    {kFTPUser, SettingKind::Ftp, "FTPUser", ""},
    {kFTPFolder, SettingKind::Ftp, "FTPFolder", ""},
    {kFTPPassword, SettingKind::Ftp, "FTPPassword", ""},
    {kIconFirstActive, SettingKind::Icon, "IconFirstActive", "gfirst.gif"},
    {kIconFirstInactive, SettingKind::Icon, "IconFirstInactive", "gfirstwhite.gif"},
    {kIconLastActive, SettingKind::Icon, "IconLastActive", "glast.gif"},
    {kIconLastInactive, SettingKind::Icon, "IconLastInactive", "glastwhite.gif"},
    {kIconStart, SettingKind::Icon, "IconStart", "gstart.gif"},
    {kIconPause, SettingKind::Icon, "IconPause", "gpause.gif"},
    {kFontTitle, SettingKind::Font, "FontTitle", "16pt"},
    {kFontSubTitle, SettingKind::Font, "FontSubTitle", "14pt"},
    {kFontText, SettingKind::Font, "FontText", "10pt"},
    {kFontNavText, SettingKind::Font, "FontNavText", "9pt"},
    {kFontPicText, SettingKind::Font, "FontPicText", "7pt"},
    {kFontType, SettingKind::Font, "FontType", "verdana"},
};

// Searches by number, since position and number part ways after the gap at 27 to 29: number 30
// stands at index 26. Gives null for a number without a row, which callers turn into Unassigned or
// an empty text.
const Setting* find(int id) {
    for (const Setting& s : kSettings)
        if (s.id == id)
            return &s;
    return nullptr;
}

// A stored icon path counts only while a file (not a folder) is there.
bool fileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

} // namespace

// Not the numeric order: 21 to 26 follow 9, and 19 and 20 come before 17 and 18. Index 9, for
// example, holds 21. The gap 27 to 29 is left out.
const int kSaveOrder[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  21, 22, 23, 24, 25, 26, 10,
                            11, 12, 13, 14, 15, 16, 19, 20, 17, 18, 30, 31, 32, 33, 34, 35};

SettingKind settingKind(int id) {
    const Setting* s = find(id);
    return s ? s->kind : SettingKind::Unassigned;
}

QString settingKey(int id) {
    const Setting* s = find(id);
    return s ? QString::fromLatin1(s->key) : QString();
}

QString settingDefault(int id) {
    const Setting* s = find(id);
    if (!s)
        return {};
    const QString def = QString::fromLatin1(s->def);
    // Number 5 gives gindex.gif inside GalleryImages under the program folder, so the path follows
    // the program when its folder moves.
    if (s->kind == SettingKind::Icon)
        return platform::joinPath(
            platform::joinPath(platform::programFolder(), QStringLiteral("GalleryImages")), def);
    return def;
}

// wantDefault matters for colours and fonts only; icons and FTP values ignore it.
QString settingValue(int id, const QString& otherGallery, bool wantDefault) {
    const SettingKind kind = settingKind(id);
    if (kind == SettingKind::Unassigned)
        return {};
    const QString def = settingDefault(id);
    const QString source = otherGallery.isEmpty() ? gCurrentGallery : otherGallery;
    // Read with an empty fallback, so a missing key and an empty value look alike below and both
    // lead to the default, except for FTP.
    const QString stored = modIni::ReadIni(source, settingKey(id), QString(), QString());

    QString value;
    switch (kind) {
    case SettingKind::Colour:
        // A stored colour is normalised to the decimal text of its number.
        value = stored.isEmpty() ? def : QString::number(core::roundHalfEven(core::leadingNumber(stored)));
        if (wantDefault)
            value = def;
        break;
    case SettingKind::Icon:
        value = stored.isEmpty() ? def : stored;
        // A stored path whose file is gone, or which names a folder, gives way to the default; the
        // default itself is not checked.
        if (!fileExists(value))
            value = def;
        break;
    case SettingKind::Ftp:
        // There is no default here, so an empty result written back also clears the open gallery's
        // own key.
        value = stored;
        break;
    case SettingKind::Font:
        value = stored.isEmpty() ? def : stored;
        if (wantDefault)
            value = def;
        break;
    case SettingKind::Unassigned:
        break;
    }
    return value;
}

} // namespace gallery

namespace modMain {

QString GetGallerySetting(int number, const QString& otherGallery, bool wantDefault) {
    const QString value = gallery::settingValue(number, otherGallery, wantDefault);
    // Always into the open gallery, also when the value came from another one: that is how a rename
    // or an import copies the look. A number without a setting has no key and writes nothing.
    SetGallerySetting(number, value);
    return value;
}

void SetGallerySetting(int number, const QString& value) {
    const QString key = gallery::settingKey(number);
    if (!key.isEmpty())
        modIni::WriteIni(gCurrentGallery, key, value, QString());
}

bool SetGallerySettings(const QList<std::pair<int, QString>>& values, QString* error) {
    // Has to exist before the first write and stay alive until commit, so that the loop's writes
    // are gathered in it.
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    for (const auto& [number, value] : values)
        SetGallerySetting(number, value);
    return batch.commit(error);
}

bool ReadGallerySettings(const std::function<void()>& reads, QString* error) {
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    // Runs at once, inside the batch's lifetime; values it collects are there for the caller even
    // when the commit fails.
    reads();
    return batch.commit(error);
}

} // namespace modMain
