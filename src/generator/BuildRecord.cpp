#include "generator/BuildRecord.h"

#include "core/GalleryFiles.h"
#include "generator/OutputMaker.h"
#include "platform/FileBuffer.h"

#include <QByteArrayList>
#include <QFile>
#include <QStringList>
#include <QUrl>

#include <sys/stat.h>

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
bool leftAsItIs(const QByteArray& utf8) {
    for (const char c : utf8)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
              c == '.' || c == '_' || c == '~' || c == '/' || c == ' '))
            return false;
    return true;
}
QByteArray encoded(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    return leftAsItIs(utf8) ? utf8 : QUrl::toPercentEncoding(text, "/ ");
}
QString decoded(QByteArrayView field) {
    return field.contains('%') ? QUrl::fromPercentEncoding(field.toByteArray()) : QString::fromUtf8(field);
}

std::optional<SourceStamp> stampOf(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return SourceStamp{static_cast<qint64>(st.st_size),
                       static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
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

template <typename Make>
QString settingsText(LastSettings& last, const SettingsNumbers& numbers, Make make) {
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
        return QStringLiteral("thumbnail %1 with %2 x %3").arg(job.thumbSize).arg(job.partnerResX).arg(job.partnerResY) +
               coderSettings(job);
    });
}

QString pictureSettings(const PictureJob& job) {
    if (job.copyUnchanged)
        return QStringLiteral("copy");
    thread_local LastSettings last;
    const SettingsNumbers numbers{job.resX, job.resY, job.partnerThumbSize, job.quality, job.optimize,
                                  job.backgroundColor};
    return settingsText(last, numbers, [&job] {
        return QStringLiteral("picture %1 x %2 with %3").arg(job.resX).arg(job.resY).arg(job.partnerThumbSize) +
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
    const QByteArrayView all(*bytes);
    // Each settings text is decoded once.
    QHash<QByteArrayView, QString> settingsTexts;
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
        auto settings = settingsTexts.constFind(f[4]);
        if (settings == settingsTexts.constEnd())
            settings = settingsTexts.insert(f[4], record.shared(decoded(f[4])));
        record.m_entries.insert(decoded(f[0]), Entry{decoded(f[1]), SourceStamp{*sourceSize, *sourceTime},
                                                     *settings, SourceStamp{*outputSize, *outputTime}});
    }
    return record;
}

bool BuildRecord::isCurrent(const QString& output, const QString& source,
                            const std::optional<SourceStamp>& stamp, const QString& settings) const {
    const auto it = m_entries.constFind(output);
    if (it == m_entries.constEnd() || !stamp)
        return false;
    if (it->source != source || it->sourceStamp != *stamp || it->settings != settings)
        return false;
    if (!it->seen && stampOf(output) != it->outputStamp)
        return false;
    it->seen = true;
    return true;
}

std::optional<SourceStamp> BuildRecord::outputStamp(const QString& output) const {
    const auto it = m_entries.constFind(output);
    if (it != m_entries.constEnd() && it->seen)
        return it->outputStamp;
    return stampOf(output);
}

void BuildRecord::made(const QString& output, const QString& source, const SourceStamp& stamp,
                       const QString& settings) {
    if (const std::optional<SourceStamp> written = stampOf(output))
        m_entries.insert(output, Entry{source, stamp, shared(settings), *written, true});
    else
        m_entries.remove(output);
}

QString BuildRecord::shared(const QString& settings) {
    auto it = m_settingsTexts.constFind(settings);
    if (it == m_settingsTexts.constEnd())
        it = m_settingsTexts.insert(settings);
    return *it;
}

bool BuildRecord::save(const QString& file, QString* error) const {
    QByteArray text = header() + "\r\n";
    QStringList outputs = m_entries.keys();
    outputs.sort();
    for (const QString& output : outputs) {
        const Entry& e = *m_entries.constFind(output);
        if (!e.seen && stampOf(output) != e.outputStamp)
            continue;
        text.append(encoded(output))
            .append('\t')
            .append(encoded(e.source))
            .append('\t')
            .append(QByteArray::number(e.sourceStamp.size))
            .append('\t')
            .append(QByteArray::number(e.sourceStamp.modifiedNs))
            .append('\t')
            .append(encoded(e.settings))
            .append('\t')
            .append(QByteArray::number(e.outputStamp.size))
            .append('\t')
            .append(QByteArray::number(e.outputStamp.modifiedNs))
            .append("\r\n");
    }
    // A build that made nothing leaves the record as it was, without a write forced to the disk.
    if (platform::loadFile(file) == text)
        return true;
    return platform::storeFile(file, text, error);
}

} // namespace generator
