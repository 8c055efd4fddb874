#pragma once
// The 32 look settings of a gallery section, addressed by number: page colours, navigation icons,
// scrollbar colours, FTP account and fonts.
#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace gallery {

// Setting numbers. 27, 28 and 29 are unassigned.
enum SettingId : int {
    kColorBack = 1,
    kColorText = 2,
    kColorHover = 3,
    kColorLine = 4,
    kIconIndex = 5,
    kIconNextActive = 6,
    kIconNextInactive = 7,
    kIconPrevActive = 8,
    kIconPrevInactive = 9,
    kScrollbarArrow = 10,
    kScrollbar3DLight = 11,
    kScrollbarHighlight = 12,
    kScrollbarFace = 13,
    kScrollbarShadow = 14,
    kScrollbarDarkshadow = 15,
    kScrollbarTrack = 16,
    kFTPServer = 17,
    kFTPUser = 18,
    kFTPFolder = 19,
    kFTPPassword = 20,
    kIconFirstActive = 21,
    kIconFirstInactive = 22,
    kIconLastActive = 23,
    kIconLastInactive = 24,
    kIconStart = 25,
    kIconPause = 26,
    kFontTitle = 30,
    kFontSubTitle = 31,
    kFontText = 32,
    kFontNavText = 33,
    kFontPicText = 34,
    kFontType = 35,
};

enum class SettingKind { Unassigned, Colour, Icon, Ftp, Font };

// Kind of a setting number; every number outside the table is Unassigned.
SettingKind settingKind(int id);

// The key of a setting in the gallery section; empty for an unassigned number.
QString settingKey(int id);

// The default of a setting as GetGallerySetting returns it: colours as decimal text, icons as full
// paths in the program folder, fonts as stored; empty for FTP and unassigned numbers.
QString settingDefault(int id);

// The value that GetGallerySetting returns, without writing anything: read from otherGallery (empty:
// the open gallery), with the setting's default applied.
QString settingValue(int id, const QString& otherGallery = QString(), bool wantDefault = false);

// The order in which a gallery save asks for all 32 settings.
extern const int kSaveOrder[32];

} // namespace gallery

namespace modMain {

// The value of a look setting: read from otherGallery (empty: the open gallery), with the setting's
// default when missing (wantDefault: the default whatever is stored, colours and fonts only), and
// written back into the open gallery's section, so the section ends up holding every setting asked
// for. An empty FTP value deletes the key. Unassigned numbers give the empty text and change nothing.
QString GetGallerySetting(int number, const QString& otherGallery = QString(), bool wantDefault = false);

} // namespace modMain

namespace modMain {

// Stores a look setting's value under its key in the open gallery's section, as the look dialogs'
// OK buttons do; an empty value deletes the key. Unassigned numbers write nothing.
void SetGallerySetting(int number, const QString& value);

// Stores look settings' values in this order as SetGallerySetting does, in one replacement of the
// settings file. False when the file could not be replaced: it stays as it was, and error (when
// given) names the file and the system's reason.
bool SetGallerySettings(const QList<std::pair<int, QString>>& values, QString* error = nullptr);

// Runs reads, whose GetGallerySetting calls write each value back, with those write-backs in one
// replacement of the settings file (as a window reads its look settings when it opens). False when
// the file could not be read or replaced: error (when given) names the file and the system's reason,
// and the values read are what could be read.
bool ReadGallerySettings(const std::function<void()>& reads, QString* error = nullptr);

} // namespace modMain
