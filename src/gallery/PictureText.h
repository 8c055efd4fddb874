#pragma once
// The picture text file of a gallery: one INI file per gallery beside the program, section
// [PicText], key = the picture's file name as the picture list shows it, value = its caption.
// Keeping captions out of the settings file keeps that file small, and a caption survives
// rebuilding the gallery.
#include <QString>

namespace gallery {

// Full path of the picture text file of a gallery name: the program folder, the name without the
// characters that a file name cannot hold (modTools::SafeFileName), ".ini". An existing file whose
// name differs only in letter case is that file.
QString pictureTextFile(const QString& galleryName);

// The caption of a picture; empty when the file or the key is missing.
QString readCaption(const QString& textFile, const QString& pictureName);

// Stores a caption as one line: every "\r\n", "\r" and "\n" becomes one blank. An empty caption
// deletes the key. The first caption written creates the file. False when the file could not be
// written.
bool storeCaption(const QString& textFile, const QString& pictureName, const QString& caption);

// Deletes the caption of a picture.
bool deleteCaption(const QString& textFile, const QString& pictureName);

// For a picture rename: reads the caption under the old name and deletes that key, so no caption
// stays behind under the old name; the caller renames the picture and then stores the returned
// caption under the new name with storeCaption (an empty caption deletes that key too).
QString takeCaption(const QString& textFile, const QString& oldPictureName);

// Both halves of the move at once, for callers that have already renamed the picture.
bool moveCaption(const QString& textFile, const QString& oldPictureName, const QString& newPictureName);

enum class TextFileRename {
    Renamed,     // the old file now has the new name
    NoOldFile,   // the gallery had no captions: nothing to do
    SameFile,    // both names give the same file
    TargetTaken, // a file of the new name exists (another gallery's captions): both files stay
    Failed,      // the file system refused; the old file stays
};

// Gives the picture text file of oldGallery the name of newGallery's file. Never replaces an
// existing file: another gallery's captions are never lost.
TextFileRename renamePictureTextFile(const QString& oldGallery, const QString& newGallery);

} // namespace gallery
