#pragma once
// The picture text file of a gallery: one INI file per gallery beside the program, section
// [PicText], key = the picture's file name as the picture list shows it, value = its caption.
// A name that the code page or an INI key cannot hold ("日本.jpg", "[a].jpg", "a=b.jpg") has a key
// of its own form: "/" and the name's UTF-8 bytes, those outside "!".."~" and every "%", ";", "="
// and "[" written "%XX" ("/%E6%97%A5%E6%9C%AC.jpg"). No file name holds "/", so it never meets the
// key of another picture.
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
// written; error (when given) then says why: the file with the system's reason, or the file alone
// when its rules refused the name.
bool storeCaption(const QString& textFile, const QString& pictureName, const QString& caption,
                  QString* error = nullptr);

// Deletes the caption of a picture; false and error as for storeCaption.
bool deleteCaption(const QString& textFile, const QString& pictureName, QString* error = nullptr);

// For a picture rename, after the picture itself was renamed: the caption goes to the new name
// (an empty caption deletes the key of the new name too), and only then leaves the old name, so a
// failed write loses nothing. A new name differing only in letter case is the same key. False when
// the file could not be written (error as for storeCaption); the caption then stays under the old name.
bool moveCaption(const QString& textFile, const QString& oldPictureName, const QString& newPictureName,
                 QString* error = nullptr);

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
