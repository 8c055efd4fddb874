#include "ftp/clsFTP.h"

#include "core/Errors.h"
#include "ftp/FtpErrorTexts.h"
#include "ftp/FtpListing.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/FtpSession.h"
#include "platform/ReadAhead.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// A folder the client can keep on its side: a path from the top.
QString knownFolder(const QString& pwd) {
    return pwd.startsWith(QLatin1Char('/')) ? pwd : QString();
}

// A refusal that says the server does not know or does not do the command (rather than that it
// cannot list the folder).
bool refusedAsUnknown(const platform::FtpOutcome& outcome) {
    if (outcome.ok || outcome.number != platform::kFtpServerReply)
        return false;
    const int code = QStringView(outcome.text).left(3).toInt();
    return code == 500 || code == 501 || code == 502 || code == 504;
}

bool matchesEveryName(const QString& filter) {
    return filter.isEmpty() || filter == QLatin1String("*.*") || filter == QLatin1String("*");
}

} // namespace

clsFTP::clsFTP(QObject* parent)
    : QObject(parent), m_session(std::make_unique<platform::FtpSession>()),
      m_readAhead(std::make_unique<platform::ReadAhead>()) {
    m_session->setTurn([this] { return turn(); });
}

clsFTP::~clsFTP() = default;

bool clsFTP::startCall() {
    if (!m_busy)
        return true;
    recordError(platform::kFtpBusy);
    return false;
}

void clsFTP::recordError(int number, const QString& text) {
    m_lastErrorNumber = QString::number(number);
    m_lastErrorText = ftp::ftpFailureText(number, text);
}

platform::FtpOutcome clsFTP::call(const std::function<platform::FtpOutcome()>& work) {
    m_busy = true;
    m_closeRequested = false;
    m_stopRequested = false;
    platform::FtpOutcome outcome = work();
    m_busy = false;
    if (m_closeRequested) {
        m_closeRequested = false;
        CloseConnection();
        outcome = platform::FtpOutcome{
            false, platform::kFtpDropped, platform::ftpErrorText(platform::kFtpDropped), {}};
    }
    m_stopRequested = false;
    return outcome;
}

bool clsFTP::turn() {
    platform::yieldToEventLoop();
    tellProgress();
    return !m_closeRequested && !(m_stopRequested && m_sinceStop.hasExpired(kStopGraceMs));
}

void clsFTP::tellProgress() {
    while (m_progress && m_progress->told + kPieceBytes <= m_progress->handed && !m_closeRequested) {
        m_progress->told += kPieceBytes;
        emit FileTransferProgress(m_progress->told, m_progress->total);
    }
}

QString clsFTP::fullPath(const QString& name) const {
    if (m_folder.isEmpty() || name.startsWith(QLatin1Char('/')))
        return name;
    return m_folder.endsWith(QLatin1Char('/')) ? m_folder + name : m_folder + QLatin1Char('/') + name;
}

bool clsFTP::OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword) {
    if (!startCall())
        return false;
    m_folder.clear();
    m_factListings = true;
    const platform::FtpOutcome opened = call([&] { return m_session->open(sServer, sUser, sPassword); });
    if (!opened.ok) {
        recordError(opened.number, opened.text);
        return false;
    }
    // Where the login put us, from the PWD that follows it; a server that will not say leaves the
    // folder unknown.
    for (const platform::FtpReply& reply : opened.replies) {
        if (reply.code == 257)
            m_folder = knownFolder(platform::ftpFolderFromPwd(reply));
    }
    return true;
}

void clsFTP::CloseConnection() {
    if (m_busy) {
        // The call on the stack gives up at its next turn and closes then.
        m_closeRequested = true;
        return;
    }
    m_session->close();
    m_folder.clear();
}

void clsFTP::setActiveWait(int milliseconds) {
    m_session->setActiveWait(milliseconds);
}

void clsFTP::setDataTimeout(int seconds) {
    m_session->setDataTimeout(seconds);
}

void clsFTP::stopCall() {
    if (m_busy && !m_stopRequested) {
        m_stopRequested = true;
        m_sinceStop.start();
    }
}

bool clsFTP::SetFTPDirectory(const QString& sDir) {
    if (!startCall())
        return false;
    // A blank folder goes to the server as it stands (and is refused there).
    const bool join = !m_folder.isEmpty() && !sDir.trimmed().isEmpty();
    const QString target = join ? platform::joinFtpFolder(m_folder, sDir) : sDir;
    const platform::FtpOutcome changed = call([&] { return m_session->enter(target); });
    if (!changed.ok) {
        recordError(changed.number, changed.text);
        return false;
    }
    if (join) {
        m_folder = target;
        return true;
    }
    // Where a blank change or one from an unknown folder led, only the server can say.
    const platform::FtpOutcome pwd = call([&] { return m_session->commands({QStringLiteral("PWD")}); });
    m_folder = pwd.ok ? knownFolder(platform::ftpFolderFromPwd(pwd.replies.constLast())) : QString();
    return true;
}

QString clsFTP::GetFTPDirectory() {
    if (!startCall())
        return {};
    if (!m_session->isOpen()) {
        recordError(platform::kFtpNotConnected);
        return {};
    }
    if (!m_folder.isEmpty())
        return m_folder;
    const platform::FtpOutcome pwd = call([&] { return m_session->commands({QStringLiteral("PWD")}); });
    if (!pwd.ok) {
        recordError(pwd.number, pwd.text);
        return {};
    }
    const QString folder = platform::ftpFolderFromPwd(pwd.replies.constLast());
    if (folder.isEmpty())
        recordError(platform::kFtpServerReply, pwd.replies.constLast().text);
    return folder;
}

bool clsFTP::CreateFTPDirectory(const QString& sDirectory) {
    if (!startCall())
        return false;
    const platform::FtpOutcome made =
        call([&] { return m_session->commands({QStringLiteral("MKD ") + fullPath(sDirectory)}); });
    if (!made.ok) {
        recordError(made.number, made.text);
        return false;
    }
    return true;
}

const clsFTPList* clsFTP::GetDirectoryListing(const QString& sFilter) {
    if (!startCall()) {
        m_listingFailed = true;
        return nullptr;
    }
    m_directory.reset();
    QByteArray listing;
    // The machine form first: only it gives the times of the files to the second. A server that
    // does not know it is asked for the long form, now and for the rest of the connection.
    bool facts = m_factListings;
    platform::FtpOutcome listed = call([&] {
        return facts ? m_session->listFacts(m_folder, &listing) : m_session->list(m_folder, &listing);
    });
    if (facts && refusedAsUnknown(listed)) {
        m_factListings = facts = false;
        listed = call([&] { return m_session->list(m_folder, &listing); });
    }
    m_listingFailed = !listed.ok;
    if (!listed.ok) {
        recordError(listed.number, listed.text);
        return nullptr;
    }
    std::optional<QRegularExpression> pattern;
    if (!matchesEveryName(sFilter))
        pattern = QRegularExpression::fromWildcard(sFilter, Qt::CaseInsensitive);
    // A listing of a hundred thousand entries is read in slices with the event loop's turns
    // between them, the call still running (no second call is taken meanwhile); a stop or a close
    // asked for meanwhile ends it as it ends a transfer.
    const platform::FtpOutcome read = call([&] {
        bool going = true;
        const platform::Turn between = [&] { return going = going && turn(); };
        QList<ftp::ListingEntry> entries;
        if (facts)
            entries = ftp::parseFactListing(listing, between);
        // A server that answered the machine form in the long one is read as it wrote.
        if (going && (!facts || (entries.isEmpty() && !listing.trimmed().isEmpty())))
            entries = ftp::parseListing(listing, platform::now().date(), between);
        platform::Slices slices(between, ftp::kListingSliceLines);
        for (const ftp::ListingEntry& entry : entries) {
            if (!slices.step())
                break;
            if (pattern && !pattern->match(entry.name).hasMatch())
                continue;
            if (!m_directory) {
                m_directory.emplace();
                m_directory->Reserve(entries.size());
            }
            const qint32 attributes = entry.directory ? kFtpAttributeDirectory : kFtpAttributeNormal;
            // A listing tells only when an entry was last written; it stands for all three times.
            m_directory->Add(attributes, entry.modified, entry.modified, entry.modified, entry.size,
                             entry.name, entry.exactTime);
        }
        return going
                   ? platform::FtpOutcome{true, 0, {}, {}}
                   : platform::FtpOutcome{
                         false, platform::kFtpCancelled, platform::ftpErrorText(platform::kFtpCancelled), {}};
    });
    if (!read.ok) {
        m_directory.reset();
        m_listingFailed = true;
        recordError(read.number, read.text);
        return nullptr;
    }
    return m_directory ? &*m_directory : nullptr;
}

const clsFTPList& clsFTP::Directory() {
    if (!m_directory)
        m_directory.emplace();
    return *m_directory;
}

bool clsFTP::FTPUploadFile(const QString& sLocal, const QString& sRemote, LocalFileError* localError,
                           SentBytes* sent) {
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

    // libcurl takes large blocks; the events still come one per full piece, at the next turn.
    m_progress.emplace(file.size());
    bool readFailed = false;
    // The file is read once, a few blocks ahead and digested on a thread of its own, so the
    // connection's thread only copies the bytes and sends them; the digest is of the bytes handed
    // to the connection.
    platform::ReadAhead& ahead = *m_readAhead;
    ahead.start(file, sent != nullptr);
    const platform::FtpSession::Reader read = [&](char* buffer, qint64 capacity) -> qint64 {
        const qint64 got = ahead.read(buffer, capacity);
        if (got < 0) {
            readFailed = true;
            return -1;
        }
        m_progress->handed += got;
        return got;
    };
    const platform::FtpOutcome stored = call([&] {
        platform::FtpOutcome outcome = m_session->store(fullPath(remote), read);
        // The pieces the connection took after the last turn: reported after a yield, as every piece.
        if (outcome.ok)
            turn();
        return outcome;
    });
    const qint64 total = m_progress->total;
    m_progress.reset();
    ahead.finish();
    file.close();

    if (readFailed && stored.number != platform::kFtpDropped)
        return failLocally(core::kErrDeviceIO);
    if (!stored.ok) {
        recordError(stored.number, stored.text);
        return false;
    }
    emit FileTransferProgress(total, total);
    if (sent)
        *sent = SentBytes{ahead.handed(), ahead.sha256()};
    return true;
}
