#include "ftp/clsFTP.h"

#include "core/Errors.h"
#include "ftp/FtpListing.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/FtpSession.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// The folder of a PWD answer: 257 "/the/folder" ..., a quote inside the name doubled. A server
// that leaves the quotes out gives its first word.
QString folderFromPwd(const platform::FtpReply& reply) {
    if (reply.code != 257)
        return {};
    const QString text = reply.text.mid(4);
    if (!text.startsWith(QLatin1Char('"')))
        return text.section(QLatin1Char(' '), 0, 0);
    QString folder;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (text[at] == QLatin1Char('"')) {
            if (at + 1 < text.size() && text[at + 1] == QLatin1Char('"')) {
                folder += QLatin1Char('"');
                ++at;
                continue;
            }
            return folder;
        }
        folder += text[at];
    }
    return {};
}

bool matchesEveryName(const QString& filter) {
    return filter.isEmpty() || filter == QLatin1String("*.*") || filter == QLatin1String("*");
}

} // namespace

clsFTP::clsFTP(QObject* parent) : QObject(parent), m_session(std::make_unique<platform::FtpSession>()) {}

clsFTP::~clsFTP() = default;

bool clsFTP::startCall() {
    if (!m_busy)
        return true;
    recordError(platform::kFtpBusy);
    return false;
}

void clsFTP::recordError(int number, const QString& text) {
    m_lastErrorNumber = QString::number(number);
    m_lastErrorText = text.isEmpty() ? platform::ftpErrorText(number) : text;
}

bool clsFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    if (!startCall())
        return false;
    m_folder.clear();
    const platform::FtpOutcome opened = m_session->open(sServer, sUser, sPassword);
    if (!opened.ok) {
        recordError(opened.number, opened.text);
        return false;
    }
    // Where the login put us; a server that will not say leaves the folder unknown.
    const platform::FtpOutcome pwd = m_session->commands(QString(), {QStringLiteral("PWD")});
    if (pwd.ok)
        m_folder = folderFromPwd(pwd.replies.constLast());
    return true;
}

void clsFTP::CloseConnection() {
    if (m_busy) {
        // The upload on the stack gives up at its next piece and closes then.
        m_closeRequested = true;
        return;
    }
    m_session->close();
    m_folder.clear();
}

bool clsFTP::SetFTPDirectory(const QString& sDir) {
    if (!startCall())
        return false;
    const platform::FtpOutcome changed =
        m_session->commands(m_folder, {QStringLiteral("CWD ") + sDir, QStringLiteral("PWD")});
    if (!changed.ok) {
        recordError(changed.number, changed.text);
        return false;
    }
    m_folder = folderFromPwd(changed.replies.constLast());
    return true;
}

QString clsFTP::GetFTPDirectory() {
    if (!startCall())
        return {};
    const platform::FtpOutcome pwd = m_session->commands(m_folder, {QStringLiteral("PWD")});
    if (!pwd.ok) {
        recordError(pwd.number, pwd.text);
        return {};
    }
    const QString folder = folderFromPwd(pwd.replies.constLast());
    if (folder.isEmpty()) {
        recordError(platform::kFtpServerReply, pwd.replies.constLast().text);
        return {};
    }
    m_folder = folder;
    return folder;
}

bool clsFTP::CreateFTPDirectory(const QString& sDirectory) {
    if (!startCall())
        return false;
    const platform::FtpOutcome made = m_session->commands(m_folder, {QStringLiteral("MKD ") + sDirectory});
    if (!made.ok) {
        recordError(made.number, made.text);
        return false;
    }
    return true;
}

const clsFTPList* clsFTP::GetDirectoryListing(const QString& sFilter) {
    if (!startCall())
        return nullptr;
    m_directory.reset();
    QByteArray listing;
    const platform::FtpOutcome listed = m_session->list(m_folder, &listing);
    if (!listed.ok) {
        recordError(listed.number, listed.text);
        return nullptr;
    }
    std::optional<QRegularExpression> pattern;
    if (!matchesEveryName(sFilter))
        pattern = QRegularExpression::fromWildcard(sFilter, Qt::CaseInsensitive);
    for (const ftp::ListingEntry& entry : ftp::parseListing(listing, platform::now().date())) {
        if (pattern && !pattern->match(entry.name).hasMatch())
            continue;
        if (!m_directory)
            m_directory.emplace();
        const qint32 attributes = entry.directory ? kFtpAttributeDirectory : kFtpAttributeNormal;
        // A listing tells only when an entry was last written; it stands for all three times.
        m_directory->Add(attributes, entry.modified, entry.modified, entry.modified, entry.size, entry.name);
    }
    return m_directory ? &*m_directory : nullptr;
}

const clsFTPList& clsFTP::Directory() {
    if (!m_directory)
        m_directory.emplace();
    return *m_directory;
}

bool clsFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote, LocalFileError* localError) {
    const QString local = sLocal.trimmed();
    const QString remote = sRemote.trimmed();
    if (local.isEmpty() || remote.isEmpty())
        return false;
    if (!startCall())
        return false;

    // The local file first: one that cannot be read must not leave an empty file on the server.
    const auto failLocally = [&](int number) {
        if (localError)
            *localError = LocalFileError{number, core::errorText(number, local)};
        return false;
    };
    QFile file(local);
    if (!file.exists())
        return failLocally(core::kErrFileNotFound);
    if (!file.open(QIODevice::ReadOnly))
        return failLocally(core::kErrFileAccess);
    const qint64 total = file.size();

    qint64 sent = 0;
    bool pieceWritten = false;
    bool readFailed = false;
    // libcurl asks for the next bytes once it has sent the ones before: a full piece is reported
    // then, after the yield.
    const platform::FtpSession::Reader read = [&](char* buffer, qint64 capacity) -> qint64 {
        if (pieceWritten) {
            pieceWritten = false;
            platform::yieldToEventLoop();
            sent += kPieceBytes;
            emit FileTransferProgress(sent, total);
        }
        if (m_closeRequested)
            return -1;
        const qint64 got = file.read(buffer, qMin(kPieceBytes, capacity));
        if (got < 0) {
            readFailed = true;
            return -1;
        }
        pieceWritten = got == kPieceBytes;
        return got;
    };
    m_busy = true;
    m_closeRequested = false;
    const platform::FtpOutcome stored = m_session->store(m_folder, remote, read);
    m_busy = false;
    file.close();

    if (m_closeRequested) {
        m_closeRequested = false;
        CloseConnection();
        recordError(platform::kFtpDropped);
        return false;
    }
    if (readFailed)
        return failLocally(core::kErrDeviceIO);
    if (!stored.ok) {
        recordError(stored.number, stored.text);
        return false;
    }
    emit FileTransferProgress(total, total);
    return true;
}
