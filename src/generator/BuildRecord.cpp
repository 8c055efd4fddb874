#include "generator/BuildRecord.h"

#include "core/GalleryFiles.h"
#include "generator/OutputMaker.h"
#include "platform/FileBuffer.h"

#include <QByteArrayList>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace generator {
namespace {

// The first line of a record: its format, and the maker of the files it vouches for (the program's
// version and what its picture steps make of a reference photo). The same source and settings give
// other files when the maker changes (decoding, scaling or encoding done otherwise), so a record of
// another maker vouches for nothing and an only-new build after such a change makes every picture
// again, once.
QByteArray header() {
    return QByteArray("Mirovant build record 2\t") + outputMaker();
}

// Tabs, line ends and "%" never reach a line as they are. Most fields need no encoding: they are
// taken as they are, the same bytes at a fraction of the cost.
bool leftAsItIs(QStringView text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '.' || c == '_' || c == '~' || c == '/' || c == ' '))
            return false;
    }
    return true;
}
void appendEncoded(QByteArray& out, const QString& text) {
    if (!leftAsItIs(text)) {
        out.append(QUrl::toPercentEncoding(text, "/ "));
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* to = out.data() + at;
    for (const QChar c : text)
        *to++ = static_cast<char>(c.unicode());
}
QString decoded(QByteArrayView field) {
    return field.contains('%') ? QUrl::fromPercentEncoding(field.toByteArray()) : QString::fromUtf8(field);
}

std::optional<SourceStamp> stampOf(const QString& path) {
    // A path of plain characters is handed to the system as it is, without a copy made for it.
    char plain[512];
    const bool inPlace =
        path.size() < qsizetype(sizeof plain) &&
        std::all_of(path.cbegin(), path.cend(), [](QChar c) { return c.unicode() - 1u < 0x7Fu; });
    QByteArray encodedPath;
    if (inPlace) {
        std::transform(path.cbegin(), path.cend(), plain,
                       [](QChar c) { return static_cast<char>(c.unicode()); });
        plain[path.size()] = '\0';
    } else {
        encodedPath = QFile::encodeName(path);
    }
    struct stat st {};
    if (::stat(inPlace ? plain : encodedPath.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return SourceStamp{static_cast<qint64>(st.st_size),
                       static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// A page's digest from the settings field of a line; none when the field is not 32 lower-case
// hexadecimal digits, which no settings text of a picture is.
std::optional<PageDigest> pageDigestOf(QByteArrayView field) {
    if (field.size() != 2 * qsizetype(sizeof(PageDigest)))
        return std::nullopt;
    const auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    PageDigest digest{};
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = digit(field[2 * i]);
        const int low = digit(field[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        digest[i] = static_cast<char>(high << 4 | low);
    }
    return digest;
}

void appendNumber(QByteArray& out, qint64 value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void appendHex(QByteArray& out, const PageDigest& digest) {
    static const char digits[] = "0123456789abcdef";
    for (const char byte : digest) {
        const auto b = static_cast<unsigned char>(byte);
        out.append(digits[b >> 4]).append(digits[b & 15]);
    }
}

std::optional<qint64> number(QByteArrayView field) {
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString coderSettings(const PictureJob& job) {
    return QStringLiteral(" quality %1 optimize %2 background %3")
        .arg(job.quality)
        .arg(job.optimize ? 1 : 0)
        .arg(job.backgroundColor);
}

// The numbers a settings text is made of. A build asks for the text of the same numbers picture
// after picture: it is worked out once for them and handed out again, shared, while they stay.
struct SettingsNumbers {
    int size = 0, partnerX = 0, partnerY = 0, quality = 0;
    bool optimize = false;
    std::uint32_t backgroundColor = 0;
    friend bool operator==(const SettingsNumbers&, const SettingsNumbers&) = default;
};

// The last text of one kind and the numbers it was made of.
struct LastSettings {
    std::optional<SettingsNumbers> numbers;
    QString text;
};

template <typename Make> QString settingsText(LastSettings& last, const SettingsNumbers& numbers, Make make) {
    if (last.numbers != numbers) {
        last.text = make();
        last.numbers = numbers;
    }
    return last.text;
}

} // namespace

std::optional<SourceStamp> sourceStampOf(const QString& path) {
    return stampOf(path);
}

// The other output resized from the same source shares the decode's scale, so its size is part of
// what shapes an output.
QString thumbnailSettings(const PictureJob& job) {
    thread_local LastSettings last;
    const SettingsNumbers numbers{job.thumbSize, job.partnerResX, job.partnerResY,
                                  job.quality,   job.optimize,    job.backgroundColor};
    return settingsText(last, numbers, [&job] {
        return QStringLiteral("thumbnail %1 with %2 x %3")
                   .arg(job.thumbSize)
                   .arg(job.partnerResX)
                   .arg(job.partnerResY) +
               coderSettings(job);
    });
}

QString pictureSettings(const PictureJob& job) {
    if (job.copyUnchanged)
        return QStringLiteral("copy");
    thread_local LastSettings last;
    const SettingsNumbers numbers{job.resX,    job.resY,     job.partnerThumbSize,
                                  job.quality, job.optimize, job.backgroundColor};
    return settingsText(last, numbers, [&job] {
        return QStringLiteral("picture %1 x %2 with %3")
                   .arg(job.resX)
                   .arg(job.resY)
                   .arg(job.partnerThumbSize) +
               coderSettings(job);
    });
}

QString BuildRecord::fileOf(const QString& galleryName) {
    return core::galleryFile(galleryName, core::kBuildRecordSuffix);
}

BuildRecord BuildRecord::load(const QString& file) {
    BuildRecord record;
    const std::optional<QByteArray> bytes = platform::loadFile(file);
    if (!bytes)
        return record;
    record.m_loadedSize = bytes->size();
    const QByteArrayView all(*bytes);
    // Each settings text is decoded once, and so is each source (its thumbnail and its picture name
    // it).
    QHash<QByteArrayView, QString> settingsTexts;
    QHash<QByteArrayView, QString> sources;
    qsizetype at = 0;
    bool first = true;
    while (at < all.size()) {
        qsizetype end = all.indexOf('\n', at);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(at, end - at);
        at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (first) {
            if (line != header())
                return record;
            first = false;
            record.m_entries.reserve(std::count(all.begin(), all.end(), '\n'));
            continue;
        }
        QByteArrayView f[7];
        int fields = 0;
        for (qsizetype from = 0;; ++fields) {
            const qsizetype tab = line.indexOf('\t', from);
            if (fields < 7)
                f[fields] = line.sliced(from, (tab < 0 ? line.size() : tab) - from);
            if (tab < 0) {
                ++fields;
                break;
            }
            from = tab + 1;
        }
        if (fields != 7 || f[0].isEmpty())
            continue;
        const auto sourceSize = number(f[2]);
        const auto sourceTime = number(f[3]);
        const auto outputSize = number(f[5]);
        const auto outputTime = number(f[6]);
        if (!sourceSize || !sourceTime || !outputSize || !outputTime)
            continue;
        Entry entry;
        entry.sourceStamp = SourceStamp{*sourceSize, *sourceTime};
        entry.outputStamp = SourceStamp{*outputSize, *outputTime};
        const std::optional<PageDigest> page =
            f[1].isEmpty() && entry.sourceStamp == SourceStamp{} ? pageDigestOf(f[4]) : std::nullopt;
        if (page) {
            entry.page = true;
            entry.digest = *page;
        } else {
            auto settings = settingsTexts.constFind(f[4]);
            if (settings == settingsTexts.constEnd())
                settings = settingsTexts.insert(f[4], record.shared(decoded(f[4])));
            entry.settings = *settings;
            auto source = sources.constFind(f[1]);
            if (source == sources.constEnd())
                source = sources.insert(f[1], decoded(f[1]));
            entry.source = *source;
        }
        record.m_entries.insert(decoded(f[0]), std::move(entry));
    }
    return record;
}

bool BuildRecord::found(const QString& output, const Entry& entry) {
    if (!entry.seen && stampOf(output) != entry.outputStamp)
        return false;
    entry.seen = true;
    return true;
}

bool BuildRecord::isCurrent(const QString& output, const QString& source,
                            const std::optional<SourceStamp>& stamp, const QString& settings) const {
    const auto it = m_entries.constFind(output);
    if (it == m_entries.constEnd() || !stamp || it->page)
        return false;
    if (it->source != source || it->sourceStamp != *stamp || it->settings != settings)
        return false;
    return found(output, *it);
}

bool BuildRecord::isCurrentPage(const QString& output, const PageDigest& madeFrom) const {
    const auto it = m_entries.constFind(output);
    if (it == m_entries.constEnd() || !it->page || it->digest != madeFrom)
        return false;
    return found(output, *it);
}

std::optional<SourceStamp> BuildRecord::outputStamp(const QString& output) const {
    const auto it = m_entries.constFind(output);
    if (it != m_entries.constEnd() && it->seen)
        return it->outputStamp;
    return stampOf(output);
}

void BuildRecord::note(const QString& output, Entry entry) {
    if (const std::optional<SourceStamp> written = stampOf(output)) {
        entry.outputStamp = *written;
        entry.seen = true;
        m_entries.insert(output, std::move(entry));
    } else {
        m_entries.remove(output);
    }
}

void BuildRecord::made(const QString& output, const QString& source, const SourceStamp& stamp,
                       const QString& settings) {
    Entry entry;
    entry.source = source;
    entry.sourceStamp = stamp;
    entry.settings = shared(settings);
    note(output, std::move(entry));
}

void BuildRecord::madePage(const QString& output, const PageDigest& madeFrom) {
    Entry entry;
    entry.page = true;
    entry.digest = madeFrom;
    note(output, std::move(entry));
}

QString BuildRecord::shared(const QString& settings) {
    auto it = m_settingsTexts.constFind(settings);
    if (it == m_settingsTexts.constEnd())
        it = m_settingsTexts.insert(settings);
    return *it;
}

namespace {

// Whether the file holds these very bytes, read a piece at a time: the record is not held twice.
bool fileHolds(const QString& file, QByteArrayView bytes) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() != bytes.size())
        return false;
    QByteArray piece(qsizetype{1} << 16, Qt::Uninitialized);
    for (qsizetype at = 0; at < bytes.size();) {
        const qint64 read = f.read(piece.data(), std::min(piece.size(), bytes.size() - at));
        if (read <= 0 || QByteArrayView(piece.constData(), read) != bytes.sliced(at, read))
            return false;
        at += read;
    }
    return f.read(piece.data(), 1) == 0;
}

} // namespace

bool BuildRecord::save(const QString& file, QString* error) const {
    QByteArray text;
    // About what the record held when it was loaded, so that the text is not copied as it grows.
    text.reserve(m_loadedSize + (qsizetype{1} << 16));
    text.append(header()).append("\r\n");
    std::vector<const QString*> outputs;
    outputs.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        outputs.push_back(&it.key());
    std::sort(outputs.begin(), outputs.end(), [](const QString* a, const QString* b) { return *a < *b; });
    for (const QString* output : outputs) {
        const Entry& e = *m_entries.constFind(*output);
        if (!e.seen && stampOf(*output) != e.outputStamp)
            continue;
        appendEncoded(text, *output);
        text.append('\t');
        appendEncoded(text, e.source);
        appendNumber(text.append('\t'), e.sourceStamp.size);
        appendNumber(text.append('\t'), e.sourceStamp.modifiedNs);
        text.append('\t');
        if (e.page)
            appendHex(text, e.digest);
        else
            appendEncoded(text, e.settings);
        appendNumber(text.append('\t'), e.outputStamp.size);
        appendNumber(text.append('\t'), e.outputStamp.modifiedNs);
        text.append("\r\n");
    }
    // A build that made nothing leaves the record as it was, without a write forced to the disk.
    if (fileHolds(file, text))
        return true;
    return platform::storeFile(file, text, error);
}

} // namespace generator
