#pragma once
// Classic private-profile access to INI files, kept rule for rule:
// - section and key names match without regard to letter case, blanks around them ignored;
// - a value is read with its surrounding blanks removed and one pair of enclosing quotes dropped;
// - a missing file, section or key gives the default; an empty value gives the empty text;
// - a new section is appended at the end of the file, a new key at the end of its section, an
//   existing key is replaced in its own line;
// - reads return at most 2047 characters.
// Files are Windows-1252 with CR LF; a UTF-8 byte order mark at the very start of a file (as some
// editors write it) does not belong to its first line and is kept when the file is rewritten.
// Every write replaces the file atomically, so a crash or a full disk leaves the old file whole.
// Every read sees the file as it is on disk at that moment. The last files read or written are kept
// in memory with their identity (device, node, size, the times of the last change of the bytes and of
// the node), so a read whose file has not changed finds its section without reading the file again;
// a file changed less than a moment before it was read is read again and its bytes compared.
// Line breaks inside names and values become blanks so a value can never add lines or sections of
// their own.
#include <QString>
#include <QStringList>

namespace platform {

constexpr int kMaxIniValueLength = 2047;

QString readIniValue(const QString& path, const QString& section, const QString& key, const QString& def);

// The values of one key in each of the sections, in their order, from one read of the file: each
// what readIniValue gives.
QStringList readIniValues(const QString& path, const QStringList& sections, const QString& key,
                          const QString& def);

// A key in a section.
struct IniKey {
    QString section;
    QString key;
};

// The values of several keys, each in its own section, in their order, from one read of the file:
// each what readIniValue gives. Settings read together cost one look at the file, and come from
// one version of it.
QStringList readIniValues(const QString& path, const QList<IniKey>& keys, const QString& def);

// Gathers the writes to one file into one replacement. While one lives, every write, section
// delete and section rename of its file changes the file's lines in memory by the same rules, and
// every read of that file sees them; commit() then replaces the file once, so it is either wholly
// old or wholly new and gets the very bytes the writes one by one would have given it. A batch that
// ends without commit() leaves the file as it was. One batch lives at a time: a batch begun while
// another lives changes nothing (writes go where they would have gone without it, its commit()
// does nothing), and so does a batch for a file that exists but cannot be read. A link to a file
// that is not there stands for a file still to be made: the commit makes it where the link points.
class IniWriteBatch {
public:
    explicit IniWriteBatch(const QString& path);
    ~IniWriteBatch();
    IniWriteBatch(const IniWriteBatch&) = delete;
    IniWriteBatch& operator=(const IniWriteBatch&) = delete;

    // Writes the file when something was written since the batch began. False when the file could
    // not be replaced, or could not be read when the batch began; it then stays as it was, and error
    // (when given) names the file and the system's reason.
    bool commit(QString* error = nullptr);

    // Why no write can reach the file: it exists but could not be read when the batch began (a
    // folder in its place, no permission), with the file's name and the system's reason. Empty
    // otherwise.
    const QString& failure() const { return m_failure; }

private:
    bool m_owner = false;
    QString m_failure;
};

// Writes a key. An empty value deletes the key. Returns false, leaving the file as it was, when the
// file cannot be read or written, the section name is empty, or the key could not be read back
// (empty, starting with "[" or ";", or holding "="). error (when given) then names the file and the
// system's reason, or stays empty when the names were refused.
bool writeIniKey(const QString& path, const QString& section, const QString& key, const QString& value,
                 QString* error = nullptr);

// Deletes a whole section with its keys. Returns false when the file cannot be written, with error
// as for writeIniKey.
bool deleteIniSection(const QString& path, const QString& section, QString* error = nullptr);

// Gives a section a new name in its own place, keys and all, in one atomic write. Returns false when
// the section is missing, a name is empty or the file cannot be written.
bool renameIniSection(const QString& path, const QString& section, const QString& newName);

// The section names of a file in file order, as the private-profile rules read them.
QStringList iniSectionNames(const QString& path);

// The key names of a section in file order, as the rules above find them (a line without "=" names a
// key too); empty when the file or the section is missing.
QStringList iniKeyNames(const QString& path, const QString& section);

// The lines of an INI file as the rules above read them, for scans of the whole file; false when the
// file cannot be read.
bool readIniLines(const QString& path, QStringList& lines);

// How many key lines the key lookups of reads and writes have compared with the key they seek, since
// the program started. A lookup goes to its key's line without walking the section, so this grows by
// about one a lookup however many keys the section holds; the tests count with it.
quint64 iniKeyLinesCompared();

// Of those lines only the section headers (the lines whose first character other than a blank is
// "["), in file order and as written; false when the file cannot be read.
bool readIniHeaderLines(const QString& path, QStringList& lines);

} // namespace platform
