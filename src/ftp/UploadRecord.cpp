#include "ftp/UploadRecord.h"

#include "core/GalleryFiles.h"
#include "core/modTools.h"
#include "platform/FileBuffer.h"
#include "platform/Sha256.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace ftp {

namespace {

const QByteArray kFirstLine = "Mirovant upload record 1";
constexpr int kDigestBytes = 32;
// The least time between two writes of the record during a run, and the least share of the run's
// time that is not spent writing it (a record of a million files takes a while to write).
constexpr qint64 kWriteEveryMs = 1000;
constexpr qint64 kWritesTakeAtMostOneIn = 10;
// Lines read or written between two turns, and the bytes read from the file in one piece.
constexpr int kLinesPerSlice = 4096;
constexpr qint64 kReadPieceBytes = 4 * 1024 * 1024;
// Bytes of a file hashed in one piece when its bytes are compared.
constexpr qint64 kDigestPieceBytes = 1024 * 1024;
// A modification time this near the present may still be shared by a change to come (the file
// system's clock advances in ticks): such a time is not taken into the record.
constexpr qint64 kSettledNs = qint64{2} * 1000000000;

bool isUnreserved(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

// The path as the record writes it: UTF-8, "%XX" for every byte but letters, digits and "-._~/".
void appendEncoded(QByteArray& out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    static const char hex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        if (isUnreserved(c)) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0xF];
        }
    }
}

QByteArray encoded(const QString& text) {
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

std::optional<QString> decoded(QByteArrayView field) {
    // Plain ASCII, the common case, is the text as it stands.
    bool plain = true;
    for (const char c : field) {
        if (c == '%' || static_cast<unsigned char>(c) >= 0x80) {
            plain = false;
            break;
        }
    }
    if (plain)
        return QString::fromLatin1(field);
    const QByteArray bytes = QByteArray::fromPercentEncoding(field.toByteArray());
    const QString text = QString::fromUtf8(bytes);
    // Bytes that are no UTF-8 do not come back as they were: such a line is none of ours.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// A whole number of 64 bits in decimal digits, with a "-" in front where allowed.
std::optional<qint64> number(QByteArrayView text, bool signedNumber) {
    const bool negative = signedNumber && text.startsWith('-');
    const qsizetype start = negative ? 1 : 0;
    if (text.size() <= start)
        return std::nullopt;
    // The largest magnitude: 2^63 - 1, or 2^63 below zero.
    const quint64 limit = negative ? quint64{1} << 63 : (quint64{1} << 63) - 1;
    quint64 value = 0;
    for (qsizetype at = start; at < text.size(); ++at) {
        const char c = text[at];
        if (c < '0' || c > '9')
            return std::nullopt;
        const quint64 digit = static_cast<quint64>(c - '0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? static_cast<qint64>(0 - value) : static_cast<qint64>(value);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A digest written in hex digits of either case; nothing for any other text.
std::optional<QByteArray> digestField(QByteArrayView text) {
    if (text.size() != 2 * kDigestBytes)
        return std::nullopt;
    QByteArray digest(kDigestBytes, Qt::Uninitialized);
    for (int at = 0; at < kDigestBytes; ++at) {
        const int high = hexValue(text[2 * at]);
        const int low = hexValue(text[2 * at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        digest[at] = static_cast<char>(high << 4 | low);
    }
    return digest;
}

QByteArray sectionLine(const UploadTarget& target) {
    QString folder = target.folder.trimmed();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return "@ " + encoded(target.server.trimmed().toLower()) + ' ' + encoded(target.user) + ' ' +
           encoded(folder);
}

bool isSectionLine(QByteArrayView line) {
    return line.startsWith("@ ") && line.count(' ') == 3;
}

// "<size> <nanoseconds> <digest> <path>"; nothing for a line of any other form.
std::optional<std::pair<QString, SentFile>> fileLine(QByteArrayView line) {
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    const qsizetype third = second < 0 ? -1 : line.indexOf(' ', second + 1);
    if (third < 0 || line.indexOf(' ', third + 1) >= 0)
        return std::nullopt;
    const std::optional<qint64> size = number(line.first(first), false);
    const std::optional<qint64> nanoseconds = number(line.sliced(first + 1, second - first - 1), true);
    if (!size || !nanoseconds)
        return std::nullopt;
    std::optional<QByteArray> digest = digestField(line.sliced(second + 1, third - second - 1));
    if (!digest)
        return std::nullopt;
    const std::optional<QString> path = decoded(line.sliced(third + 1));
    if (!path || path->isEmpty())
        return std::nullopt;
    return std::pair{*path, SentFile{*size, *nanoseconds, std::move(*digest)}};
}

// The digest of a file's bytes, read in pieces, each told to reading (when given): empty when the
// file cannot be read, nothing when reading asked to stop.
// piece is the memory the bytes are read into, kept from file to file.
std::optional<QByteArray> digestInPieces(const QString& path, const UploadRecord::Reading& reading,
                                         QByteArray& piece) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    platform::Sha256 hash;
    if (piece.size() != kDigestPieceBytes)
        piece = QByteArray(kDigestPieceBytes, Qt::Uninitialized);
    qint64 done = 0;
    for (;;) {
        const qint64 got = file.read(piece.data(), piece.size());
        if (got < 0)
            return QByteArray();
        if (got == 0)
            break;
        hash.add(piece.constData(), got);
        done += got;
        if (reading && !reading(done))
            return std::nullopt;
    }
    return hash.result();
}

QByteArray digestOf(const QString& path) {
    return platform::sha256OfFile(path);
}

qint64 nanosecondsOf(const platform::FileStamp& stamp) {
    return stamp.modifiedSeconds * 1000000000 + stamp.modifiedNanoseconds;
}

} // namespace

std::optional<SentFile> localFile(const QString& path, bool withDigest) {
    const std::optional<platform::FileStamp> stamp = platform::fileStamp(path);
    if (!stamp)
        return std::nullopt;
    SentFile file{stamp->size, nanosecondsOf(*stamp), {}};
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

UploadRecord::UploadRecord(const QString& file, const UploadTarget& target, platform::Turn turn)
    : m_file(file), m_turn(std::move(turn)), m_head(sectionLine(target)) {
    m_sinceWrite.start();
    if (!m_file.isEmpty())
        read();
}

void UploadRecord::read() {
    // A missing file, a folder or a device is no record (and a pipe is never waited for).
    const QFileInfo info(m_file);
    if (!info.isFile() || info.size() > platform::kMaxFileBytes)
        return;
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    platform::Slices slices(m_turn, kLinesPerSlice);
    QByteArray buffer;
    bool first = true;
    bool ours = false;
    bool other = false;
    // The file in pieces, each line read as soon as it is whole; the last line may lack its end.
    for (bool atEnd = false; !atEnd;) {
        const QByteArray piece = file.read(kReadPieceBytes);
        atEnd = piece.isEmpty();
        if (!slices.turn())
            break;
        buffer += piece;
        qsizetype start = 0;
        while (start < buffer.size()) {
            qsizetype end = buffer.indexOf('\n', start);
            if (end < 0) {
                if (!atEnd)
                    break;
                end = buffer.size();
            }
            QByteArrayView line = QByteArrayView(buffer).sliced(start, end - start);
            start = end + 1;
            if (line.endsWith('\r'))
                line.chop(1);
            if (first) {
                first = false;
                if (line != kFirstLine)
                    return;
                continue;
            }
            readLine(line, &ours, &other);
            if (!slices.step())
                break;
        }
        if (slices.stopped())
            break;
        buffer.remove(0, qMin(start, buffer.size()));
    }
    if (slices.stopped()) {
        // What was read so far is not the record: nothing of it is used, nothing is written over it.
        m_stopped = true;
        m_sent.clear();
        m_otherLines.clear();
        m_file.clear();
    }
}

void UploadRecord::readLine(QByteArrayView line, bool* ours, bool* other) {
    if (isSectionLine(line)) {
        *ours = line == m_head;
        *other = !*ours;
        if (*other)
            m_otherLines.append(line.toByteArray());
        return;
    }
    auto sent = fileLine(line);
    if (!sent)
        return;
    if (*ours)
        // The record is written in the order of its paths: each line goes at the end.
        m_sent.insert(m_sent.cend(), sent->first, std::move(sent->second));
    else if (*other)
        m_otherLines.append(line.toByteArray());
}

const SentFile* UploadRecord::find(const QString& key) const {
    const auto found = m_sent.constFind(key);
    return found == m_sent.cend() ? nullptr : &*found;
}

UploadRecord::Since UploadRecord::lookAt(const QString& key, const std::optional<SentFile>& now) const {
    const SentFile* sent = find(key);
    if (!sent || !now)
        return Since::NoRecord;
    if (now->size != sent->size)
        return Since::Changed;
    // Written again since (a rebuild writes every page): only the bytes can tell.
    return now->modifiedNs == sent->modifiedNs ? Since::Unchanged : Since::Rewritten;
}

std::optional<bool> UploadRecord::sameBytes(const QString& key, const QString& localPath,
                                            const Reading& reading) {
    const auto sent = m_sent.find(key);
    const std::optional<platform::FileStamp> before = platform::fileStamp(localPath);
    if (sent == m_sent.end() || !before || before->size != sent->size)
        return false;
    const std::optional<QByteArray> digest = digestInPieces(localPath, reading, m_piece);
    if (!digest)
        return std::nullopt;
    if (digest->isEmpty() || *digest != sent->digest)
        return false;
    // The time goes with the bytes only when both are of the same version of the file, and when no
    // later change can carry the same time.
    const qint64 modified = nanosecondsOf(*before);
    const qint64 present = QDateTime::currentMSecsSinceEpoch() * 1000000;
    if (!m_file.isEmpty() && sent->modifiedNs != modified && platform::fileStamp(localPath) == before &&
        qAbs(present - modified) >= kSettledNs) {
        sent->modifiedNs = modified;
        m_unwritten = true;
    }
    return true;
}

void UploadRecord::remember(const QString& key, const SentFile& file) {
    if (m_file.isEmpty() || file.digest.size() != kDigestBytes || key.isEmpty())
        return;
    m_sent.insert(key, file);
    m_unwritten = true;
}

bool UploadRecord::writeIfDue(QString* error) {
    if (!m_unwritten || !m_sinceWrite.hasExpired(qMax(kWriteEveryMs, kWritesTakeAtMostOneIn * m_lastWriteMs)))
        return true;
    // Not forced to the disk: waiting for that once a second would hold up the run on a busy disk,
    // and a record lost to a crash costs only a comparison by sizes and times. The last write is.
    return store(false, error);
}

bool UploadRecord::write(QString* error) {
    return store(true, error);
}

bool UploadRecord::writeLearnt(QString* error) {
    return store(false, error);
}

bool UploadRecord::store(bool durable, QString* error) {
    if (!m_unwritten || m_file.isEmpty())
        return true;
    QElapsedTimer took;
    took.start();
    // A write is never stopped: its turns only keep the windows alive.
    platform::Slices slices(m_turn ? platform::Turn([this] {
                                m_turn();
                                return true;
                            })
                                   : platform::Turn(),
                            kLinesPerSlice);
    QByteArray text = kFirstLine + "\r\n";
    for (const QByteArray& line : m_otherLines) {
        text += line;
        text += "\r\n";
        slices.step();
    }
    text += m_head + "\r\n";
    char hex[2 * kDigestBytes];
    for (auto file = m_sent.cbegin(); file != m_sent.cend(); ++file) {
        text += QByteArray::number(file->size);
        text += ' ';
        text += QByteArray::number(file->modifiedNs);
        text += ' ';
        static const char digits[] = "0123456789abcdef";
        for (int at = 0; at < kDigestBytes && at < file->digest.size(); ++at) {
            const auto byte = static_cast<unsigned char>(file->digest[at]);
            hex[2 * at] = digits[byte >> 4];
            hex[2 * at + 1] = digits[byte & 0xF];
        }
        text.append(hex, 2 * qMin<qsizetype>(kDigestBytes, file->digest.size()));
        text += ' ';
        appendEncoded(text, file.key());
        text += "\r\n";
        slices.step();
    }
    const bool stored =
        durable ? platform::storeFile(m_file, text, error) : platform::storeBuildOutput(m_file, text, error);
    m_lastWriteMs = took.elapsed();
    m_sinceWrite.restart();
    if (!stored)
        return false;
    m_unwritten = false;
    return true;
}

} // namespace ftp
