#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <mutex>
#include <optional>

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

// A section header line: "[name]" after optional blanks. A missing "]" takes the rest of the line.
bool parseSection(const QString& line, QString& name) {
    const QString t = trimBlanks(line);
    if (!t.startsWith(u'['))
        return false;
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

// Some editors put the UTF-8 byte order mark in front of a file they save. It belongs to no line; a
// rewrite puts it back, so the file keeps the form its owner saved it in.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

struct IniLines {
    QStringList lines;
    bool utf8Mark = false;
};

bool readFileNow(const QString& path, IniLines& file, QString* error = nullptr) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // Qt words a folder in the file's place its own way; the system says "Is a directory".
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2")
                         .arg(path, QFileInfo(path).isDir() ? systemMessage(EISDIR) : f.errorString());
        return false;
    }
    QByteArray bytes = f.readAll();
    file.utf8Mark = bytes.startsWith(kUtf8Mark);
    if (file.utf8Mark)
        bytes.remove(0, kUtf8Mark.size());
    file.lines = splitLines(decodeCp1252(bytes));
    return true;
}

struct CachedFile {
    FileStamp stamp;
    IniLines file;
};

struct ReadCache {
    std::mutex mutex;
    int users = 0;
    QHash<QString, CachedFile> files;
};

ReadCache& readCache() {
    static ReadCache cache;
    return cache;
}

// The lines of the file of a live IniWriteBatch, as its writes left them.
struct PendingWrites {
    QString path;
    bool exists = false; // the file exists on disk or was written in the batch
    bool dirty = false;  // written since the batch began
    IniLines file;
};

// At most one batch is live; it is reached under the read cache's lock.
std::optional<PendingWrites>& pendingWrites() {
    static std::optional<PendingWrites> pending;
    return pending;
}

bool readFile(const QString& path, IniLines& file, QString* error = nullptr) {
    ReadCache& cache = readCache();
    std::unique_lock lock(cache.mutex);
    if (const auto& pending = pendingWrites(); pending && pending->path == path) {
        file = pending->file;
        return pending->exists;
    }
    if (cache.users == 0) {
        lock.unlock();
        return readFileNow(path, file, error);
    }
    const std::optional<FileStamp> stamp = fileStamp(path);
    if (stamp) {
        const auto known = cache.files.constFind(path);
        if (known != cache.files.constEnd() && known->stamp == *stamp) {
            file = known->file;
            return true;
        }
    }
    if (!readFileNow(path, file, error))
        return false;
    // Kept only when the file did not change while it was read.
    if (stamp && fileStamp(path) == stamp)
        cache.files.insert(path, CachedFile{*stamp, file});
    return true;
}

bool storeLines(const QString& path, const IniLines& file, QString* error = nullptr) {
    const QByteArray bytes = joinLines(file.lines);
    {
        // The next read reads the new file, whatever its stamp.
        ReadCache& cache = readCache();
        std::lock_guard lock(cache.mutex);
        cache.files.remove(path);
    }
    return storeFile(path, file.utf8Mark ? kUtf8Mark + bytes : bytes, error);
}

bool writeFile(const QString& path, const IniLines& file, QString* error = nullptr) {
    {
        ReadCache& cache = readCache();
        std::lock_guard lock(cache.mutex);
        if (auto& pending = pendingWrites(); pending && pending->path == path) {
            pending->file = file;
            pending->exists = pending->dirty = true;
            return true;
        }
    }
    return storeLines(path, file, error);
}

struct SectionSpan {
    qsizetype header = -1; // line of "[name]", -1 when the section is missing
    qsizetype end = -1;    // first line after the section
};

SectionSpan findSection(const QStringList& lines, const QString& section) {
    SectionSpan span;
    QString name;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!parseSection(lines[i], name))
            continue;
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(name, section))
            span.header = i;
    }
    if (span.header >= 0)
        span.end = lines.size();
    return span;
}

qsizetype findKey(const QStringList& lines, const SectionSpan& span, const QString& key) {
    QString name;
    for (qsizetype i = span.header + 1; i < span.end; ++i)
        if (parseKey(lines[i], name, nullptr) && sameName(name, key))
            return i;
    return -1;
}

QString clean(const QString& s) {
    return oneLine(s);
}

// A key line that would read back as a section header, a comment or another key can never be found
// again; writing it would only add a dead line at every save.
bool storableKey(const QString& k) {
    return !k.isEmpty() && !k.startsWith(u'[') && !k.startsWith(u';') && !k.contains(u'=');
}

} // namespace

IniWriteBatch::IniWriteBatch(const QString& path) {
    PendingWrites pending{path, QFileInfo::exists(path), false, {}};
    if (pending.exists && !readFile(path, pending.file, &m_failure))
        return;
    ReadCache& cache = readCache();
    std::lock_guard lock(cache.mutex);
    if (pendingWrites())
        return;
    pendingWrites() = std::move(pending);
    m_owner = true;
}

IniWriteBatch::~IniWriteBatch() {
    if (!m_owner)
        return;
    ReadCache& cache = readCache();
    std::lock_guard lock(cache.mutex);
    pendingWrites().reset();
}

bool IniWriteBatch::commit(QString* error) {
    if (!m_owner) {
        if (error && !m_failure.isEmpty())
            *error = m_failure;
        return m_failure.isEmpty();
    }
    std::optional<PendingWrites> pending;
    {
        ReadCache& cache = readCache();
        std::lock_guard lock(cache.mutex);
        pending.swap(pendingWrites());
    }
    m_owner = false;
    return !pending->dirty || storeLines(pending->path, pending->file, error);
}

QStringList iniKeyNames(const QString& path, const QString& section) {
    const QString sec = trimBlanks(clean(section));
    IniLines file;
    QStringList names;
    if (sec.isEmpty() || !readFile(path, file))
        return names;
    const SectionSpan span = findSection(file.lines, sec);
    QString name;
    for (qsizetype i = span.header + 1; span.header >= 0 && i < span.end; ++i)
        if (parseKey(file.lines[i], name, nullptr))
            names.append(name);
    return names;
}

bool readIniLines(const QString& path, QStringList& lines) {
    IniLines file;
    if (!readFile(path, file))
        return false;
    lines = file.lines;
    return true;
}

IniReadCache::IniReadCache() {
    ReadCache& cache = readCache();
    std::lock_guard lock(cache.mutex);
    ++cache.users;
}

IniReadCache::~IniReadCache() {
    ReadCache& cache = readCache();
    std::lock_guard lock(cache.mutex);
    if (--cache.users == 0)
        cache.files.clear();
}

QString readIniValue(const QString& path, const QString& section, const QString& key, const QString& def) {
    const QString sec = trimBlanks(clean(section));
    const QString k = trimBlanks(clean(key));
    IniLines file;
    if (sec.isEmpty() || k.isEmpty() || !readFile(path, file))
        return def.left(kMaxIniValueLength);
    const QStringList& lines = file.lines;
    const SectionSpan span = findSection(lines, sec);
    if (span.header < 0)
        return def.left(kMaxIniValueLength);
    const qsizetype at = findKey(lines, span, k);
    if (at < 0)
        return def.left(kMaxIniValueLength);
    QString name, value;
    parseKey(lines[at], name, &value);
    return unquote(value).left(kMaxIniValueLength);
}

bool writeIniKey(const QString& path, const QString& section, const QString& key, const QString& value,
                 QString* error) {
    const QString sec = trimBlanks(clean(section));
    const QString k = trimBlanks(clean(key));
    if (sec.isEmpty() || !storableKey(k))
        return false;
    const QString v = clean(value);
    IniLines file;
    if (!readFile(path, file, error) && QFileInfo::exists(path))
        return false; // never replace a file we could not read
    QStringList& lines = file.lines;
    const SectionSpan span = findSection(lines, sec);
    if (v.isEmpty()) {
        if (span.header < 0)
            return true;
        const qsizetype at = findKey(lines, span, k);
        if (at < 0)
            return true;
        lines.removeAt(at);
        return writeFile(path, file, error);
    }
    if (span.header < 0) {
        lines.append(u'[' + sec + u']');
        lines.append(k + u'=' + v);
        return writeFile(path, file, error);
    }
    const qsizetype at = findKey(lines, span, k);
    if (at >= 0) {
        QString name;
        parseKey(lines[at], name, nullptr);
        lines[at] = name + u'=' + v;
    } else {
        // After the section's last non-blank line, so blank lines between sections stay where they are.
        qsizetype insertAt = span.end;
        while (insertAt > span.header + 1 && trimBlanks(lines[insertAt - 1]).isEmpty())
            --insertAt;
        lines.insert(insertAt, k + u'=' + v);
    }
    return writeFile(path, file, error);
}

bool deleteIniSection(const QString& path, const QString& section, QString* error) {
    const QString sec = trimBlanks(clean(section));
    if (sec.isEmpty())
        return false;
    IniLines file;
    if (!readFile(path, file, error))
        return !QFileInfo::exists(path);
    const SectionSpan span = findSection(file.lines, sec);
    if (span.header < 0)
        return true;
    file.lines.remove(span.header, span.end - span.header);
    return writeFile(path, file, error);
}

bool renameIniSection(const QString& path, const QString& section, const QString& newName) {
    const QString sec = trimBlanks(clean(section));
    const QString to = trimBlanks(clean(newName));
    IniLines file;
    if (sec.isEmpty() || to.isEmpty() || !readFile(path, file))
        return false;
    const SectionSpan span = findSection(file.lines, sec);
    if (span.header < 0)
        return false;
    file.lines[span.header] = u'[' + to + u']';
    return writeFile(path, file);
}

QStringList iniSectionNames(const QString& path) {
    QStringList lines, names;
    if (!readIniLines(path, lines))
        return names;
    QString name;
    for (const QString& line : lines)
        if (parseSection(line, name))
            names.append(name);
    return names;
}

} // namespace platform
