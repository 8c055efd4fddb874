#include "ftp/UploadRecord.h"

#include "core/GalleryFiles.h"
#include "core/modTools.h"
#include "platform/FileBuffer.h"
#include "platform/Sha256.h"


namespace ftp {

namespace {

const QByteArray kFirstLine = "Mirovant upload record 1";
constexpr int kDigestBytes = 32;
// The least time between two writes of the record during a run.
constexpr qint64 kWriteEveryMs = 1000;

QByteArray encoded(const QString& text) {
    return text.toUtf8().toPercentEncoding("/");
}

std::optional<QString> decoded(const QByteArray& field) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(field);
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are no UTF-8 do not come back as they were: such a line is none of ours.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// A whole number of 64 bits in decimal digits, with a "-" in front where allowed.
std::optional<qint64> number(const QByteArray& text, bool signedNumber) {
    const qsizetype start = signedNumber && text.startsWith('-') ? 1 : 0;
    if (text.size() <= start)
        return std::nullopt;
    for (qsizetype at = start; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QByteArray sectionLine(const UploadTarget& target) {
    QString folder = target.folder.trimmed();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return "@ " + encoded(target.server.trimmed().toLower()) + ' ' + encoded(target.user) + ' ' +
           encoded(folder);
}

bool isSectionLine(const QByteArray& line) {
    return line.startsWith("@ ") && line.count(' ') == 3;
}

// "<size> <nanoseconds> <digest> <path>"; nothing for a line of any other form.
std::optional<std::pair<QString, SentFile>> fileLine(const QByteArray& line) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    const std::optional<qint64> size = number(fields[0], false);
    const std::optional<qint64> nanoseconds = number(fields[1], true);
    if (!size || !nanoseconds)
        return std::nullopt;
    const QByteArray digest = QByteArray::fromHex(fields[2]);
    if (digest.size() != kDigestBytes || digest.toHex() != fields[2].toLower())
        return std::nullopt;
    const std::optional<QString> path = decoded(fields[3]);
    if (!path || path->isEmpty())
        return std::nullopt;
    return std::pair{*path, SentFile{*size, *nanoseconds, digest}};
}

QByteArray digestOf(const QString& path) {
    return platform::sha256OfFile(path);
}

} // namespace

std::optional<SentFile> localFile(const QString& path, bool withDigest) {
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
    if (!stamp)
        return std::nullopt;
    SentFile file{stamp->size, stamp->modifiedSeconds * 1000000000 + stamp->modifiedNanoseconds, {}};
    if (withDigest) {
        file.digest = digestOf(path);
        if (file.digest.isEmpty())
            return std::nullopt;
    }
    return file;
}

QString uploadRecordFile(const QString& galleryName) {
    if (modTools::SafeFileName(galleryName).isEmpty())
        return {};
    return core::galleryFile(galleryName, core::kUploadRecordSuffix);
}

UploadRecord::UploadRecord(const QString& file, const UploadTarget& target)
    : m_file(file), m_head(sectionLine(target)) {
    m_sinceWrite.start();
    if (m_file.isEmpty())
        return;
    const std::optional<QByteArray> bytes = platform::loadFile(m_file);
    if (!bytes)
        return;
    QList<QByteArray> lines = bytes->split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != kFirstLine)
        return;
    bool ours = false;
    bool other = false;
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const QByteArray& line = lines.at(at);
        if (isSectionLine(line)) {
            ours = line == m_head;
            other = !ours;
            if (other)
                m_otherLines.append(line);
            continue;
        }
        const auto sent = fileLine(line);
        if (!sent)
            continue;
        if (ours)
            m_sent.insert(sent->first, sent->second);
        else if (other)
            m_otherLines.append(line);
    }
}

const SentFile* UploadRecord::find(const QString& key) const {
    const auto found = m_sent.constFind(key);
    return found == m_sent.cend() ? nullptr : &*found;
}

UploadRecord::Since UploadRecord::compare(const QString& key, const QString& localPath) const {
    const SentFile* sent = find(key);
    if (!sent)
        return Since::NoRecord;
    const std::optional<SentFile> now = localFile(localPath, false);
    if (!now)
        return Since::NoRecord;
    if (now->size != sent->size)
        return Since::Changed;
    if (now->modifiedNs == sent->modifiedNs)
        return Since::Unchanged;
    // Written again since (a rebuild writes every page): only the bytes can tell.
    const QByteArray digest = digestOf(localPath);
    return !digest.isEmpty() && digest == sent->digest ? Since::Unchanged : Since::Changed;
}

void UploadRecord::remember(const QString& key, const SentFile& file) {
    if (m_file.isEmpty() || file.digest.size() != kDigestBytes || key.isEmpty())
        return;
    m_sent.insert(key, file);
    m_unwritten = true;
}

bool UploadRecord::writeIfDue(QString* error) {
    if (!m_unwritten || !m_sinceWrite.hasExpired(kWriteEveryMs))
        return true;
    // Not forced to the disk: waiting for that once a second would hold up the run on a busy disk,
    // and a record lost to a crash costs only a comparison by sizes and times. The last write is.
    return store(false, error);
}

bool UploadRecord::write(QString* error) {
    return store(true, error);
}

bool UploadRecord::store(bool durable, QString* error) {
    if (!m_unwritten)
        return true;
    QByteArray text = kFirstLine + "\r\n";
    for (const QByteArray& line : m_otherLines)
        text += line + "\r\n";
    text += m_head + "\r\n";
    for (auto file = m_sent.cbegin(); file != m_sent.cend(); ++file) {
        text += QByteArray::number(file->size) + ' ' + QByteArray::number(file->modifiedNs) + ' ' +
                file->digest.toHex() + ' ' + encoded(file.key()) + "\r\n";
    }
    m_sinceWrite.restart();
    if (!(durable ? platform::storeFile(m_file, text, error)
                  : platform::storeBuildOutput(m_file, text, error)))
        return false;
    m_unwritten = false;
    return true;
}

} // namespace ftp
