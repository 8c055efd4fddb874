#pragma once
// The files kept beside the program for each gallery, named after its title without the characters a
// file name cannot hold, followed by an ending: its captions, and the records of what its last build
// and upload wrote. They are one gallery's files: a new title renames them all alike.
#include <QString>

namespace core {

inline constexpr const char* kCaptionFileSuffix = ".ini";
inline constexpr const char* kBuildRecordSuffix = ".built";
inline constexpr const char* kUploadRecordSuffix = ".upload";

// Every ending of a gallery's files, the caption file first.
inline constexpr const char* kGalleryFileSuffixes[] = {kCaptionFileSuffix, kBuildRecordSuffix,
                                                       kUploadRecordSuffix};

// The name (without folder) of the gallery's file with that ending.
QString galleryFileName(const QString& galleryName, const char* suffix);

// The gallery's file with that ending in the program folder. A file whose name differs only in
// letter case (a title changed only in case, files brought over from a file system that ignored
// case) is the same gallery's file; without one, the path the file would have.
QString galleryFile(const QString& galleryName, const char* suffix);

} // namespace core
