#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {
namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

QString trimBlanks(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && isBlank(s[a]))
        ++a;
    while (b > a && isBlank(s[b - 1]))
        --b;
    return s.mid(a, b - a);
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A section header line: "[" after optional blanks.
bool isHeader(const QString& line) {
    for (const QChar c : line)
        if (!isBlank(c))
            return c == u'[';
    return false;
}

// The name of a section header line. A missing "]" takes the rest of the line.
bool parseSection(const QString& line, QString& name) {
    if (!isHeader(line))
        return false;
    const QString t = trimBlanks(line);
    qsizetype close = t.indexOf(u']', 1);
    if (close < 0)
        close = t.size();
    name = trimBlanks(t.mid(1, close - 1));
    return true;
}

// A key line inside a section. Blank lines and comment lines hold no key.
bool parseKey(const QString& line, QString& key, QString* value) {
    const QString t = trimBlanks(line);
    if (t.isEmpty() || t.startsWith(u';'))
        return false;
    const qsizetype eq = t.indexOf(u'=');
    key = trimBlanks(eq < 0 ? t : t.left(eq));
    if (value)
        *value = eq < 0 ? QString() : trimBlanks(t.mid(eq + 1));
    return true;
}

QString unquote(const QString& v) {
    if (v.size() >= 2) {
        const QChar q = v.front();
        if ((q == u'"' || q == u'\'') && v.back() == q)
            return v.mid(1, v.size() - 2);
    }
    return v;
}

// A name as the case-blind comparison sees it, code point by code point, so that two names compare
// equal exactly when these are equal. Empty for a name with a surrogate or a replacement character,
// which only the comparison itself may judge.
QString foldedName(QStringView name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c.isSurrogate() || c == QChar::ReplacementCharacter)
            return {};
        const char32_t folded = QChar::toCaseFolded(char32_t{c.unicode()});
        if (folded > 0xFFFF)
            return {};
        out.append(QChar(static_cast<char16_t>(folded)));
    }
    return out;
}

// The key name of a line as parseKey finds it, without copying it out of the line; empty for a blank
// line or a comment.
QStringView keyNameOf(const QString& line) {
    QStringView t(line);
    while (!t.isEmpty() && isBlank(t.front()))
        t = t.sliced(1);
    if (t.isEmpty() || t.front() == u';')
        return {};
    if (const qsizetype eq = t.indexOf(u'='); eq >= 0)
        t = t.first(eq);
    while (!t.isEmpty() && isBlank(t.back()))
        t.chop(1);
    return t;
}

std::atomic<quint64> keyLinesCompared{0};

bool keyIs(QStringView name, const QString& key) {
    keyLinesCompared.fetch_add(1, std::memory_order_relaxed);
    return name.compare(key, Qt::CaseInsensitive) == 0;
}

// Where a section's keys stand, so that a key is found without walking the section: each key name as
// the comparison sees it (foldedName) with the line of its first occurrence, which is the one the
// rules read and write, and the number of its lines, so that deleting one of a repeated key finds
// the next. A key whose name cannot be folded is only counted: while the section holds one, its keys
// are looked up line by line.
struct KeyLines {
    qsizetype first = 0;
    qsizetype count = 0;
};

struct KeyIndex {
    QHash<QString, KeyLines> keys;
    qsizetype unfolded = 0;

    static KeyIndex of(const QStringList& lines) {
        KeyIndex index;
        index.keys.reserve(lines.size());
        for (qsizetype i = 1; i < lines.size(); ++i)
            index.add(lines[i], i);
        return index;
    }

    // A key line at i that comes after every line of its name already counted.
    void add(const QString& line, qsizetype i) {
        const QStringView name = keyNameOf(line);
        if (name.isEmpty())
            return;
        const QString folded = foldedName(name);
        if (folded.isEmpty()) {
            ++unfolded;
            return;
        }
        KeyLines& at = keys[folded];
        if (at.count++ == 0)
            at.first = i;
    }

    // Adds by to the first line of every key at or after line from.
    void shift(qsizetype from, qsizetype by) {
        for (KeyLines& at : keys)
            if (at.first >= from)
                at.first += by;
    }
};

// Some editors put the UTF-8 byte order mark in front of a file they save. It belongs to no line; a
// rewrite puts it back, so the file keeps the form its owner saved it in.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// An INI file's lines, kept by section so that a write copies only the section it changes: the
// lines before the first section header, then each section's lines, its header first, up to the
// next header. Copies share their lines until one of them changes.
class IniText {
public:
    bool utf8Mark = false;

    static IniText parse(QByteArray bytes) {
        IniText text;
        text.utf8Mark = bytes.startsWith(kUtf8Mark);
        if (text.utf8Mark)
            bytes.remove(0, kUtf8Mark.size());
        for (QString& line : splitLines(decodeCp1252(bytes))) {
            if (isHeader(line))
                text.m_sections.append(QStringList{std::move(line)});
            else if (text.m_sections.isEmpty())
                text.m_preamble.append(std::move(line));
            else
                text.m_sections.last().append(std::move(line));
        }
        text.m_keys.reserve(text.m_sections.size());
        for (const QStringList& section : std::as_const(text.m_sections))
            text.m_keys.append(KeyIndex::of(section));
        text.reindex();
        return text;
    }

    // The file's bytes. exact (when given) tells whether they read back as these very lines: not
    // when a character the code page lacks had to become "?".
    QByteArray bytes(bool* exact = nullptr) const {
        QByteArray out = utf8Mark ? kUtf8Mark : QByteArray();
        bool all = appendLines(out, m_preamble);
        for (const QStringList& section : m_sections)
            all = appendLines(out, section) && all;
        if (exact)
            *exact = all;
        return out;
    }

    QStringList lines() const {
        QStringList all = m_preamble;
        for (const QStringList& section : m_sections)
            all += section;
        return all;
    }

    qsizetype sectionCount() const { return m_sections.size(); }
    const QStringList& section(qsizetype i) const { return m_sections[i]; }
    const QStringList& names() const { return m_names; }

    // The first section of the name, without regard to letter case; -1 when there is none.
    qsizetype find(const QString& name) const {
        if (const QString folded = foldedName(name); !folded.isEmpty()) {
            const auto at = m_first.constFind(folded);
            if (at == m_first.constEnd())
                return -1;
            if (sameName(m_names[*at], name))
                return *at;
        }
        for (qsizetype i = 0; i < m_names.size(); ++i)
            if (sameName(m_names[i], name))
                return i;
        return -1;
    }

    // The line of a key in section s (its header at 0), the first that matches without regard to
    // letter case; -1 when the key is missing. Every read and write finds its key this way.
    qsizetype findKey(qsizetype s, const QString& key) const {
        const QStringList& lines = m_sections[s];
        const KeyIndex& index = m_keys[s];
        if (const QString folded = foldedName(key); !folded.isEmpty() && index.unfolded == 0) {
            const auto at = index.keys.constFind(folded);
            if (at == index.keys.constEnd())
                return -1;
            if (at->first < lines.size() && keyIs(keyNameOf(lines[at->first]), key))
                return at->first;
        }
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (const QStringView name = keyNameOf(lines[i]); !name.isEmpty() && keyIs(name, key))
                return i;
        return -1;
    }

    // Changes of a section's lines below its header; each keeps the section's keys where they are.
    void setLine(qsizetype s, qsizetype i, const QString& line) {
        const QString folded = foldedName(keyNameOf(line));
        if (!folded.isEmpty() && folded == foldedName(keyNameOf(m_sections[s][i]))) {
            m_sections[s][i] = line;
            return;
        }
        removeLine(s, i);
        insertLine(s, i, line);
    }

    void insertLine(qsizetype s, qsizetype i, const QString& line) {
        QStringList& lines = m_sections[s];
        KeyIndex& index = m_keys[s];
        // Keys below the new line move down one; appended lines (the usual case) move none.
        for (qsizetype j = i; j < lines.size(); ++j)
            if (!keyNameOf(lines[j]).isEmpty()) {
                index.shift(i, 1);
                break;
            }
        lines.insert(i, line);
        const QStringView name = keyNameOf(line);
        if (name.isEmpty())
            return;
        const QString folded = foldedName(name);
        if (folded.isEmpty()) {
            ++index.unfolded;
            return;
        }
        KeyLines& at = index.keys[folded];
        if (at.count++ == 0 || i < at.first)
            at.first = i;
    }

    void removeLine(qsizetype s, qsizetype i) {
        QStringList& lines = m_sections[s];
        KeyIndex& index = m_keys[s];
        const QString removed = lines.takeAt(i);
        if (const QStringView name = keyNameOf(removed); !name.isEmpty()) {
            const QString folded = foldedName(name);
            const auto at = folded.isEmpty() ? index.keys.end() : index.keys.find(folded);
            if (at == index.keys.end()) {
                --index.unfolded;
            } else if (--at->count == 0) {
                index.keys.erase(at);
            } else if (at->first == i) {
                // The next line of the same key becomes the one the rules find.
                qsizetype next = i;
                while (next < lines.size() && foldedName(keyNameOf(lines[next])) != folded)
                    ++next;
                at->first = next + 1; // shifted back with the others below
            }
        }
        for (qsizetype j = i; j < lines.size(); ++j)
            if (!keyNameOf(lines[j]).isEmpty()) {
                index.shift(i + 1, -1);
                break;
            }
    }

    // A new section at the end of the file; lines[0] is its header.
    void append(QStringList lines) {
        QString name;
        parseSection(lines.front(), name);
        m_keys.append(KeyIndex::of(lines));
        m_sections.append(std::move(lines));
        m_names.append(name);
        index(m_names.size() - 1);
    }

    void remove(qsizetype i) {
        m_sections.removeAt(i);
        m_keys.removeAt(i);
        m_names.removeAt(i);
        reindex();
    }

    // The header stays a header, so the section keeps its lines.
    void setHeader(qsizetype i, const QString& header) {
        m_sections[i][0] = header;
        parseSection(header, m_names[i]);
        reindex();
    }

private:
    void index(qsizetype i) {
        const QString folded = foldedName(m_names[i]);
        if (!folded.isEmpty() && !m_first.contains(folded))
            m_first.insert(folded, i);
    }
    void reindex() {
        m_names.resize(m_sections.size());
        for (qsizetype i = 0; i < m_sections.size(); ++i)
            parseSection(m_sections[i].front(), m_names[i]);
        m_first.clear();
        for (qsizetype i = 0; i < m_names.size(); ++i)
            index(i);
    }

    QStringList m_preamble;
    QList<QStringList> m_sections;
    QList<KeyIndex> m_keys;            // each section's keys, beside its lines
    QStringList m_names;               // each section's name as its header gives it
    QHash<QString, qsizetype> m_first; // folded name: its first section
};

// What tells one version of a file from another: device and node, size, and the times of the last
// change of its bytes and of its node. The node's change time cannot be set by any program: every
// write gives it the clock's time.
struct Identity {
    quint64 device = 0;
    quint64 node = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds
    qint64 changed = 0;  // nanoseconds
    friend bool operator==(const Identity&, const Identity&) = default;
};

qint64 nanoseconds(const timespec& t) {
    return qint64{t.tv_sec} * 1000000000 + t.tv_nsec;
}

Identity identityOf(const struct stat& st) {
    return Identity{static_cast<quint64>(st.st_dev), static_cast<quint64>(st.st_ino),
                    static_cast<qint64>(st.st_size), nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

std::optional<Identity> identityOf(int fd) {
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

// The identity of the file a path names now (through links), without opening it.
std::optional<Identity> identityOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

qint64 clockNow() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// A file's times come from a clock that moves in steps (a few milliseconds), and some file systems
// keep them coarser still (two seconds, where neither time has a fraction of a second). Another
// program's write within the same step as a read, of the same size and in the same node, would
// leave the identity as it was; so the identity alone is trusted only for bytes that were read well
// after both times, when any later write must show a later time.
bool settledAt(const Identity& id, qint64 readAt) {
    const bool coarse = id.modified % 1000000000 == 0 && id.changed % 1000000000 == 0;
    const qint64 margin = coarse ? qint64{3000000000} : qint64{100000000};
    return std::max(id.modified, id.changed) + margin < readAt;
}

// The last files read or written, kept for the next read: it reads the file's identity and takes
// the kept lines when the identity is unchanged and settled. A file changed too recently is read
// again and only its bytes are compared, so every read sees the file as it is on disk.
struct CachedFile {
    Identity id;
    QByteArray bytes; // as read or written
    IniText text;
    bool settled = false; // the identity alone tells a change
    quint64 lastUse = 0;
    // The last few sets of keys read together from these lines and what they gave (a build reads
    // the settings of its two picture steps in turn): a read of the same keys that finds the file
    // unchanged gives the same values again without looking them up.
    struct Values {
        QList<IniKey> keys;
        QString def;
        QStringList values;
    };
    QList<Values> lastValues{};
};

constexpr qsizetype kKeptValues = 4;

constexpr qsizetype kKeptFiles = 8;

// The lines of the file of a live IniWriteBatch, as its writes left them.
struct PendingWrites {
    QString path;
    bool exists = false; // the file exists on disk or was written in the batch
    bool dirty = false;  // written since the batch began
    IniText file;
};

struct Engine {
    std::mutex mutex;
    QHash<QString, CachedFile> files;
    quint64 uses = 0;
    std::optional<PendingWrites> pending; // at most one batch is live

    void keep(const QString& path, CachedFile entry) {
        entry.lastUse = ++uses;
        files.insert(path, std::move(entry));
        if (files.size() <= kKeptFiles)
            return;
        auto oldest = files.begin();
        for (auto it = files.begin(); it != files.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        files.erase(oldest);
    }
};

Engine& engine() {
    static Engine e;
    return e;
}

// Reads the file, or takes the kept lines while they are what the file holds: the lines, kept or
// read into scratch; null when the file cannot be read. settled (when given) is set to the kept
// entry when its lines were taken on its identity alone, else to null. Called under the lock.
const IniText* readFileLocked(Engine& e, const QString& path, IniText& scratch, QString* error,
                              CachedFile** settled = nullptr) {
    if (settled)
        *settled = nullptr;
    // A kept file whose identity has settled is taken after one look at the path: a file read for
    // every step of a build costs one system call while it stays as it was. (A change of its
    // permissions changes its identity too.)
    const auto known = e.files.find(path);
    if (known != e.files.end() && known->settled && identityOf(path) == known->id) {
        known->lastUse = ++e.uses;
        if (settled)
            *settled = &*known;
        return &known->text;
    }
    const qint64 readAt = clockNow();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        e.files.remove(path);
        // Qt words a folder in the file's place its own way; the system says "Is a directory".
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2")
                         .arg(path, QFileInfo(path).isDir() ? systemMessage(EISDIR) : f.errorString());
        return nullptr;
    }
    const std::optional<Identity> id = identityOf(f.handle());
    const bool haveKnown = known != e.files.end();
    if (haveKnown && id && known->id == *id && known->settled) {
        known->lastUse = ++e.uses;
        if (settled)
            *settled = &*known;
        return &known->text;
    }
    const QByteArray bytes = f.readAll();
    scratch = haveKnown && known->bytes == bytes ? known->text : IniText::parse(bytes);
    // Kept only when the file did not change while it was read.
    if (id && identityOf(f.handle()) == id) {
        const bool settledNow = settledAt(*id, readAt);
        e.keep(path, CachedFile{*id, bytes, scratch, settledNow});
        if (settled && settledNow)
            *settled = &e.files[path];
    } else {
        e.files.remove(path);
    }
    return &scratch;
}

bool readFile(const QString& path, IniText& text, QString* error = nullptr) {
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    if (e.pending && e.pending->path == path) {
        text = e.pending->file;
        return e.pending->exists;
    }
    const IniText* read = readFileLocked(e, path, text, error);
    if (read && read != &text)
        text = *read;
    return read != nullptr;
}

bool storeText(const QString& path, const IniText& text, QString* error = nullptr) {
    bool exact = false;
    const QByteArray bytes = text.bytes(&exact);
    const bool stored = storeFile(path, bytes, error);
    // Kept as the file's bytes read back give it (a character the code page lacks is stored as
    // "?"); the next read checks the bytes on disk against these.
    std::optional<CachedFile> written;
    if (stored)
        if (const std::optional<Identity> id = identityOf(path))
            written = CachedFile{*id, bytes, exact ? text : IniText::parse(bytes), false};
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    if (written)
        e.keep(path, std::move(*written));
    else
        e.files.remove(path);
    return stored;
}

bool writeFile(const QString& path, const IniText& text, QString* error = nullptr) {
    {
        Engine& e = engine();
        std::lock_guard lock(e.mutex);
        if (e.pending && e.pending->path == path) {
            e.pending->file = text;
            e.pending->exists = e.pending->dirty = true;
            return true;
        }
    }
    return storeText(path, text, error);
}

QString clean(const QString& s) {
    return oneLine(s);
}

// A key line that would read back as a section header, a comment or another key can never be found
// again; writing it would only add a dead line at every save.
bool storableKey(const QString& k) {
    return !k.isEmpty() && !k.startsWith(u'[') && !k.startsWith(u';') && !k.contains(u'=');
}

QString valueIn(const IniText& text, const QString& sec, const QString& k, const QString& def) {
    const qsizetype s = text.find(sec);
    if (s < 0)
        return def.left(kMaxIniValueLength);
    const qsizetype at = text.findKey(s, k);
    if (at < 0)
        return def.left(kMaxIniValueLength);
    QString name, value;
    parseKey(text.section(s)[at], name, &value);
    return unquote(value).left(kMaxIniValueLength);
}

} // namespace

IniWriteBatch::IniWriteBatch(const QString& path) {
    PendingWrites pending{path, QFileInfo::exists(path), false, {}};
    if (pending.exists && !readFile(path, pending.file, &m_failure))
        return;
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    if (e.pending)
        return;
    e.pending = std::move(pending);
    m_owner = true;
}

IniWriteBatch::~IniWriteBatch() {
    if (!m_owner)
        return;
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    e.pending.reset();
}

bool IniWriteBatch::commit(QString* error) {
    if (!m_owner) {
        if (error && !m_failure.isEmpty())
            *error = m_failure;
        return m_failure.isEmpty();
    }
    std::optional<PendingWrites> pending;
    {
        Engine& e = engine();
        std::lock_guard lock(e.mutex);
        pending.swap(e.pending);
    }
    m_owner = false;
    return !pending->dirty || storeText(pending->path, pending->file, error);
}

quint64 iniKeyLinesCompared() {
    return keyLinesCompared.load(std::memory_order_relaxed);
}

QStringList iniKeyNames(const QString& path, const QString& section) {
    const QString sec = trimBlanks(clean(section));
    IniText file;
    QStringList names;
    if (sec.isEmpty() || !readFile(path, file))
        return names;
    const qsizetype s = file.find(sec);
    if (s < 0)
        return names;
    const QStringList& lines = std::as_const(file).section(s);
    QString name;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (parseKey(lines[i], name, nullptr))
            names.append(name);
    return names;
}

bool readIniLines(const QString& path, QStringList& lines) {
    IniText file;
    if (!readFile(path, file))
        return false;
    lines = file.lines();
    return true;
}

bool readIniHeaderLines(const QString& path, QStringList& lines) {
    IniText file;
    if (!readFile(path, file))
        return false;
    lines.clear();
    for (qsizetype i = 0; i < file.sectionCount(); ++i)
        lines.append(std::as_const(file).section(i).front());
    return true;
}

QString readIniValue(const QString& path, const QString& section, const QString& key, const QString& def) {
    return readIniValues(path, QStringList{section}, key, def).front();
}

QStringList readIniValues(const QString& path, const QStringList& sections, const QString& key,
                          const QString& def) {
    const QString k = trimBlanks(clean(key));
    IniText file;
    const bool read = !k.isEmpty() && !sections.isEmpty() && readFile(path, file);
    QStringList values;
    values.reserve(sections.size());
    for (const QString& section : sections) {
        const QString sec = trimBlanks(clean(section));
        values.append(read && !sec.isEmpty() ? valueIn(file, sec, k, def) : def.left(kMaxIniValueLength));
    }
    return values;
}

QStringList readIniValues(const QString& path, const QList<IniKey>& keys, const QString& def) {
    const auto sameKeys = [&keys, &def](const CachedFile::Values& last) {
        if (last.def != def || last.keys.size() != keys.size())
            return false;
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (last.keys[i].section != keys[i].section || last.keys[i].key != keys[i].key)
                return false;
        return true;
    };
    Engine& e = engine();
    std::lock_guard lock(e.mutex);
    IniText scratch;
    const IniText* file = nullptr;
    CachedFile* settled = nullptr;
    if (keys.isEmpty())
        file = nullptr;
    else if (e.pending && e.pending->path == path)
        file = e.pending->exists ? &e.pending->file : nullptr;
    else
        file = readFileLocked(e, path, scratch, nullptr, &settled);
    if (settled)
        for (const CachedFile::Values& last : std::as_const(settled->lastValues))
            if (sameKeys(last))
                return last.values;
    QStringList values;
    values.reserve(keys.size());
    for (const IniKey& at : keys) {
        const QString sec = trimBlanks(clean(at.section));
        const QString k = trimBlanks(clean(at.key));
        values.append(file && !sec.isEmpty() && !k.isEmpty() ? valueIn(*file, sec, k, def)
                                                             : def.left(kMaxIniValueLength));
    }
    if (settled) {
        if (settled->lastValues.size() >= kKeptValues)
            settled->lastValues.removeFirst();
        settled->lastValues.append(CachedFile::Values{keys, def, values});
    }
    return values;
}

bool writeIniKey(const QString& path, const QString& section, const QString& key, const QString& value,
                 QString* error) {
    const QString sec = trimBlanks(clean(section));
    const QString k = trimBlanks(clean(key));
    if (sec.isEmpty() || !storableKey(k))
        return false;
    const QString v = clean(value);
    IniText file;
    if (!readFile(path, file, error) && QFileInfo::exists(path))
        return false; // never replace a file we could not read
    const qsizetype s = file.find(sec);
    if (v.isEmpty()) {
        if (s < 0)
            return true;
        const qsizetype at = file.findKey(s, k);
        if (at < 0)
            return true;
        file.removeLine(s, at);
        return writeFile(path, file, error);
    }
    if (s < 0) {
        file.append(QStringList{u'[' + sec + u']', k + u'=' + v});
        return writeFile(path, file, error);
    }
    const QStringList& lines = std::as_const(file).section(s);
    const qsizetype at = file.findKey(s, k);
    if (at >= 0) {
        QString name;
        parseKey(lines[at], name, nullptr);
        file.setLine(s, at, name + u'=' + v);
    } else {
        // After the section's last non-blank line, so blank lines between sections stay where they are.
        qsizetype insertAt = lines.size();
        while (insertAt > 1 && trimBlanks(lines[insertAt - 1]).isEmpty())
            --insertAt;
        file.insertLine(s, insertAt, k + u'=' + v);
    }
    return writeFile(path, file, error);
}

bool deleteIniSection(const QString& path, const QString& section, QString* error) {
    const QString sec = trimBlanks(clean(section));
    if (sec.isEmpty())
        return false;
    IniText file;
    if (!readFile(path, file, error))
        return !QFileInfo::exists(path);
    const qsizetype s = file.find(sec);
    if (s < 0)
        return true;
    file.remove(s);
    return writeFile(path, file, error);
}

bool renameIniSection(const QString& path, const QString& section, const QString& newName) {
    const QString sec = trimBlanks(clean(section));
    const QString to = trimBlanks(clean(newName));
    IniText file;
    if (sec.isEmpty() || to.isEmpty() || !readFile(path, file))
        return false;
    const qsizetype s = file.find(sec);
    if (s < 0)
        return false;
    file.setHeader(s, u'[' + to + u']');
    return writeFile(path, file);
}

QStringList iniSectionNames(const QString& path) {
    IniText file;
    return readFile(path, file) ? file.names() : QStringList();
}

} // namespace platform
