#pragma once
// The picture text file of a gallery: one INI file per gallery beside the program, section
// [PicText], key = the picture's file name as the picture list shows it, value = its caption.
// A name that the code page or an INI key cannot hold ("日本.jpg", "[a].jpg", "a=b.jpg") has a key
// of its own form: "/" and the name's UTF-8 bytes, those outside "!".."~", upper-case letters and
// every "%", ";", "=" and "[" written "%XX" ("/%E6%97%A5%E6%9C%AC.jpg"). No file name holds "/", so
// it never meets the key of another picture, and it keeps letter case.
// Keys compare without letter case, while "A.jpg" and "a.jpg" are two pictures here. So a picture
// that another picture of its folder matches but for letter case (its case twin) stores its caption
// under the "/" form too, and of the plain keys it reads only the one spelled exactly like itself.
// A picture without a twin reads its plain key whatever its spelling, as caption files always had
// it; a caption it stores goes under the "/" form when that plain key is spelled otherwise, so no
// later twin of that spelling takes it for its own. Whichever form a picture finds first, the "/"
// form before the plain key, is where its caption is and where an edit goes.
// Keeping captions out of the settings file keeps that file small, and a caption survives
// rebuilding the gallery.
#include <QSet>
#include <QString>
#include <QStringList>

namespace gallery {

// Full path of the picture text file of a gallery name: the program folder, the name without the
// characters that a file name cannot hold (modTools::SafeFileName), ".ini". An existing file whose
// name differs only in letter case is that file.
QString pictureTextFile(const QString& galleryName);

// The JPEG pictures of a folder as the picture list shows them: ".jpg" and ".jpeg" files in any
// letter case, by name without regard to letter case.
QStringList picturesIn(const QString& folder);

// The names of a picture list that another name of the list matches but for letter case, as the
// caption file's keys compare them. An empty list has no twins.
class CaseTwins {
public:
    CaseTwins() = default;
    explicit CaseTwins(const QStringList& pictureNames);
    bool has(const QString& pictureName) const { return m_twins.contains(pictureName); }

private:
    QSet<QString> m_twins;
};

// The caption of a picture of a list with these twins; empty when the file or the key is missing.
QString readCaption(const QString& textFile, const QString& pictureName, const CaseTwins& twins);

// Stores a caption as one line: every "\r\n", "\r" and "\n" becomes one blank. An empty caption
// deletes the picture's keys. The first caption written creates the file. False when the file could
// not be written; error (when given) then says why: the file with the system's reason, or the file
// alone when its rules refused the name.
bool storeCaption(const QString& textFile, const QString& pictureName, const CaseTwins& twins,
                  const QString& caption, QString* error = nullptr);

// For a picture rename, after the picture itself was renamed: the caption goes to the new name
// (an empty caption deletes the keys of the new name too), and only then leaves the old name, so a
// failed write loses nothing. before are the twins of the list the old name was in, after those of
// the list holding the new name. False when the file could not be written (error as for
// storeCaption); the caption then stays under the old name.
bool moveCaption(const QString& textFile, const QString& oldPictureName, const CaseTwins& before,
                 const QString& newPictureName, const CaseTwins& after, QString* error = nullptr);

enum class TextFileRename {
    Renamed,     // the old file now has the new name
    NoOldFile,   // the gallery had no captions: nothing to do
    SameFile,    // both names give the same file
    TargetTaken, // a file of the new name exists (another gallery's captions): both files stay
    Failed,      // the file system refused; the old file stays
};

// Gives each file of oldGallery beside the program (its picture text file and the records of its
// last build and upload) the name of newGallery's file, each on its own by the rules below, and
// returns what became of the picture text file. Never replaces an existing file: another gallery's
// captions or records are never lost.
TextFileRename renameGalleryFiles(const QString& oldGallery, const QString& newGallery);

} // namespace gallery
