#include "platform/FtpSession.h"

#include "platform/Cp1252.h"
#include "platform/CurlStart.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <curl/curl.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

namespace {

// A listing bigger than this is no folder the program could use; it ends the call.
constexpr qsizetype kMaxListingBytes = qsizetype{kFtpMaxListingMegabytes} * 1024 * 1024;
// The longest wait for the network before the caller's turn comes again.
constexpr int kTurnMs = 20;
// How long a refusal that cut a file's data short may take to arrive after the data connection broke.
constexpr int kLateReplyMs = 2000;
// How long a goodbye waits for the server's answer to QUIT before the connection is dropped.
constexpr int kQuitReplyMs = 1000;
// What libcurl hands over at once; progress is told in 255-byte steps by the caller all the same.
constexpr long kUploadBufferBytes = 512 * 1024;
// The least speed of a listing's data: one slower than this for the whole data time-out is given up
// (a real listing, even on a slow line, is far quicker; a server that drips it would hold the
// caller for ever). Files keep the floor of one byte a second: a slow line may still carry them.
constexpr long kListingFloorBytesPerSecond = 1024;

// Bytes that would end a command line early or start a second one.
bool carriesLineBreak(const QByteArray& bytes) {
    return bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0');
}

FtpOutcome failure(int number, const QString& text = {}) {
    FtpOutcome outcome;
    outcome.number = number;
    outcome.text = text.isEmpty() ? ftpErrorText(number) : text;
    return outcome;
}

// A reply refuses when its code is 4xx or 5xx. Three of those mean that the connection, not the
// request, failed: the server closes (421), cannot open the data connection (425) or lost it (426).
// Their text is still the server's: it tells why (a full server, a firewall).
FtpOutcome failureFromReply(const FtpReply& reply) {
    switch (reply.code) {
    case 421:
    case 426:
        return failure(kFtpConnectionAborted, reply.text);
    case 425:
        return failure(kFtpCannotConnect, reply.text);
    default:
        return failure(kFtpServerReply, reply.text);
    }
}

// libcurl's results for a data connection that could not be set up, in either mode: the server
// refused PORT/EPRT or PASV/EPSV, or gave an address that cannot be used, or never connected back.
bool dataConnectionFailed(CURLcode code) {
    switch (code) {
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return true;
    default:
        return false;
    }
}

bool refuses(const FtpReply& reply) {
    return reply.code >= 400;
}

FtpOutcome failureFromCurl(CURLcode code, const char* detail) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return failure(kFtpNameNotResolved);
    case CURLE_COULDNT_CONNECT:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_CANT_GET_HOST:
        return failure(kFtpCannotConnect);
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return failure(kFtpTimeout);
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_WEIRD_SERVER_REPLY:
        return failure(kFtpConnectionAborted);
    case CURLE_URL_MALFORMAT:
        return failure(kFtpInvalidName);
    default: {
        const QString text = QString::fromUtf8(detail).trimmed();
        return failure(kFtpInternal, text.isEmpty() ? ftpErrorText(kFtpInternal)
                                                    : ftpErrorText(kFtpInternal) + ": " + text);
    }
    }
}

// "host", "host:port", "[v6 address]" or "[v6 address]:port"; anything else would change the
// address libcurl connects to.
bool validServer(const QString& server) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:[A-Za-z0-9._-]+|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = pattern.match(server);
    if (!match.hasMatch())
        return false;
    const QString port = match.captured(1);
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}

} // namespace

QString ftpErrorText(int number) {
    switch (number) {
    case kFtpTimeout:
        return QStringLiteral("The operation timed out");
    case kFtpServerReply:
        return QStringLiteral("The server refused the request");
    case kFtpInternal:
        return QStringLiteral("An internal error occurred");
    case kFtpInvalidName:
        return QStringLiteral("A name or folder with a line break cannot be sent to the server");
    case kFtpNameNotResolved:
        return QStringLiteral("The server name or address could not be resolved");
    case kFtpCancelled:
        return QStringLiteral("The operation was stopped");
    case kFtpNotConnected:
        return QStringLiteral("There is no connection to the server");
    case kFtpCannotConnect:
        return QStringLiteral("A connection with the server could not be established");
    case kFtpConnectionAborted:
        return QStringLiteral("The connection with the server was terminated abnormally");
    case kFtpBusy:
        return QStringLiteral("A transfer is in progress on this connection");
    case kFtpDropped:
        return QStringLiteral("The FTP operation was not completed because the session was aborted");
    default:
        return {};
    }
}

QString ftpListingTooLongText() {
    return QStringLiteral("The folder listing is longer than %1 MB and was not read")
        .arg(kFtpMaxListingMegabytes);
}

QString ftpListingTooSlowText() {
    return QStringLiteral("The server sent the folder listing too slowly; it was given up");
}

QString ftpFolderFromPwd(const FtpReply& reply) {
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

QString joinFtpFolder(const QString& folder, const QString& dir) {
    const bool absolute = dir.startsWith(QLatin1Char('/')) || folder.startsWith(QLatin1Char('/'));
    QStringList parts;
    if (!dir.startsWith(QLatin1Char('/')))
        parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            if (!parts.isEmpty() && parts.constLast() != QLatin1String(".."))
                parts.removeLast();
            else if (!absolute)
                parts.append(part);
            continue;
        }
        parts.append(part);
    }
    const QString joined = parts.join(QLatin1Char('/'));
    return absolute ? QLatin1Char('/') + joined : joined;
}

struct FtpSession::Impl {
    CURL* curl = nullptr;
    QByteArray url; // "ftp://host:port/"
    QByteArray user;
    QByteArray password;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Turn turn;
    // Where the login puts the account, when the server tells it by a full path; empty otherwise.
    QString loginFolder;
    // The folder the caller entered last: a full path, or (while the login folder is not known by
    // one) a path below the login folder; empty: the login folder. Every new login enters it again.
    QString folder;
    // The control connection is known to be in folder.
    bool inFolder = false;
    // Data connections are active until the server refuses one or cannot open it; then passive for
    // the rest of the session. The run that met the refusal says so, for the caller to try again.
    bool passive = false;
    bool activeRefused = false;
    // The last run gave its connection up waiting for an active data connection.
    bool activeAbandoned = false;
    // How long an active data connection may take to arrive before it counts as one that failed.
    int activeWaitMs = kFtpActiveWaitMs;
    // How long the server may leave a reply or the data wanting.
    int dataTimeoutSeconds = kFtpDataTimeoutSeconds;
    // The listing command in place of LIST while a listing in the machine form runs; a new
    // connection made on its way asks for the same form.
    QByteArray listCommand;

    // What one call collects: the server's replies, line by line, and the listing bytes.
    std::vector<FtpReply> replies;
    FtpReply pendingReply;
    bool inMultiLine = false;
    QByteArray partialLine;
    QByteArray* listing = nullptr;
    bool listingTooLong = false;
    const Reader* reader = nullptr;
    // While a run goes: written to by the worker for the caller's turn to come at once (onWorker).
    int wakeTurn = -1;

    // libcurl runs on a worker thread while the caller's thread takes its turns; a stop sets the flag
    // (libcurl asks for it at least once a second) and shuts the open sockets, which wakes every
    // wait at once.
    std::atomic<bool> stopping{false};
    std::mutex socketsLock;
    std::vector<curl_socket_t> sockets;
    // The control connection of the running call, and the same socket kept open after libcurl gave
    // up the connection during an upload, to read a refusal the server sent meanwhile.
    std::atomic<curl_socket_t> controlSocket{CURL_SOCKET_BAD};
    // How many control connections were opened: a run that opens one starts in the login folder.
    // (libcurl's count of connections takes in the data connections of passive mode.)
    std::atomic<int> controlConnections{0};
    bool keepControlSocket = false;
    curl_socket_t keptSocket = CURL_SOCKET_BAD;
    // The run began on an open control connection and may open no other; it tried to.
    bool keepToConnection = false;
    bool reconnectRefused = false;
    bool lastRunFoundClosed = false;

    ~Impl() { closeHandle(); }

    // Says goodbye (libcurl sends QUIT and waits for its reply). A server that has gone silent on an
    // idle connection would hold the caller until the reply time-out: after a short wait the
    // connection is shut, which ends the wait at once. It is shut through a descriptor of our own
    // for it, which stays valid whenever libcurl closes its one.
    void closeHandle() {
        if (curl) {
            const curl_socket_t control = controlSocket;
            const int ours = control == CURL_SOCKET_BAD ? -1 : ::fcntl(control, F_DUPFD_CLOEXEC, 0);
            QElapsedTimer waited;
            waited.start();
            bool shut = false;
            onWorker([this] { curl_easy_cleanup(curl); },
                     [&] {
                         if (!shut && ours >= 0 && waited.hasExpired(kQuitReplyMs)) {
                             shut = true;
                             ::shutdown(ours, SHUT_RDWR);
                         }
                     });
            if (ours >= 0)
                ::close(ours);
        }
        curl = nullptr;
        inFolder = false;
        controlSocket = CURL_SOCKET_BAD;
        const std::lock_guard<std::mutex> lock(socketsLock);
        sockets.clear();
        dropKeptSocket();
    }

    // Runs work on a worker thread and between() on this one every kTurnMs until the work ended.
    // With woken, the work may also ask for between() at once: *woken is a descriptor to write to
    // meanwhile (-1 before and after), as an upload does when it has handed bytes over, so the
    // progress of a file is told while it goes rather than all after it.
    static void onWorker(const std::function<void()>& work, const std::function<void()>& between,
                         int* woken = nullptr) {
        // The worker's end: the flag says it, the event wakes the wait for it.
        std::atomic<bool> done{false};
        const int ended = ::eventfd(0, EFD_CLOEXEC);
        const int nudged = woken ? ::eventfd(0, EFD_CLOEXEC) : -1;
        if (woken)
            *woken = nudged;
        std::thread worker([&] {
            work();
            done.store(true, std::memory_order_release);
            const std::uint64_t one = 1;
            if (ended >= 0)
                (void)!::write(ended, &one, sizeof one);
        });
        while (!done.load(std::memory_order_acquire)) {
            pollfd wanted[2] = {{ended, POLLIN, 0}, {nudged, POLLIN, 0}};
            // Without the event descriptor (-1) poll only waits out the step.
            const int ready = ::poll(wanted, nudged >= 0 ? 2 : 1, kTurnMs);
            if (ready <= 0) {
                between();
            } else if (wanted[1].revents & POLLIN) {
                std::uint64_t count = 0;
                (void)!::read(nudged, &count, sizeof count);
                between();
            }
        }
        worker.join();
        if (woken)
            *woken = -1;
        if (nudged >= 0)
            ::close(nudged);
        if (ended >= 0)
            ::close(ended);
    }

    // From the worker: the caller's turn is due now (bytes were handed over).
    void nudge() const {
        const std::uint64_t one = 1;
        if (wakeTurn >= 0)
            (void)!::write(wakeTurn, &one, sizeof one);
    }

    void dropKeptSocket() {
        if (keptSocket != CURL_SOCKET_BAD)
            ::close(keptSocket);
        keptSocket = CURL_SOCKET_BAD;
    }

    // A reply is one line "ddd text", or lines from "ddd-text" to the next line that begins with
    // the same code and a blank.
    void takeLine(const QByteArray& raw) {
        QByteArray line = raw;
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const bool coded = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                           std::isdigit(static_cast<unsigned char>(line[1])) &&
                           std::isdigit(static_cast<unsigned char>(line[2]));
        const int code = coded ? line.left(3).toInt() : 0;
        const QString text = decodeCp1252(line);
        if (!inMultiLine) {
            pendingReply = FtpReply{code, text};
            if (coded && line.size() > 3 && line[3] == '-') {
                inMultiLine = true;
                return;
            }
            replies.push_back(pendingReply);
            return;
        }
        pendingReply.text += QStringLiteral("\r\n") + text;
        if (coded && code == pendingReply.code && (line.size() == 3 || line[3] == ' ')) {
            inMultiLine = false;
            replies.push_back(pendingReply);
        }
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        static_cast<Impl*>(self)->takeLine(QByteArray(data, static_cast<qsizetype>(size * count)));
        return size * count;
    }

    static size_t onData(char* data, size_t size, size_t count, void* self) {
        Impl* impl = static_cast<Impl*>(self);
        const qsizetype bytes = static_cast<qsizetype>(size * count);
        if (!impl->listing)
            return size * count;
        if (impl->listing->size() + bytes > kMaxListingBytes) {
            impl->listingTooLong = true;
            return 0;
        }
        impl->listing->append(data, bytes);
        return size * count;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* self) {
        Impl* impl = static_cast<Impl*>(self);
        const qint64 got = (*impl->reader)(buffer, static_cast<qint64>(size * count));
        if (got > 0)
            impl->nudge();
        return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
    }

    static curl_socket_t onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
        Impl* impl = static_cast<Impl*>(self);
        {
            // A run that began on a connection keeps to it: one that libcurl found closed is not
            // replaced behind the session's back, as the new one would be in the login folder.
            const std::lock_guard<std::mutex> lock(impl->socketsLock);
            if (impl->sockets.empty() && impl->keepToConnection) {
                impl->reconnectRefused = true;
                return CURL_SOCKET_BAD;
            }
        }
        const curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
        if (socket != CURL_SOCKET_BAD) {
            const std::lock_guard<std::mutex> lock(impl->socketsLock);
            // The first socket of a connection is its control connection; a data connection's
            // listening socket follows while it is open.
            if (impl->sockets.empty()) {
                impl->controlSocket = socket;
                ++impl->controlConnections;
            }
            impl->sockets.push_back(socket);
        }
        return socket;
    }

    static int onCloseSocket(void* self, curl_socket_t socket) {
        Impl* impl = static_cast<Impl*>(self);
        {
            const std::lock_guard<std::mutex> lock(impl->socketsLock);
            std::erase(impl->sockets, socket);
        }
        if (socket == impl->controlSocket) {
            impl->controlSocket = CURL_SOCKET_BAD;
            if (impl->keepControlSocket && impl->keptSocket == CURL_SOCKET_BAD) {
                impl->keptSocket = socket;
                return 0;
            }
        }
        return ::close(socket);
    }

    static int onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Impl*>(self)->stopping ? 1 : 0;
    }

    void shutSockets() {
        const std::lock_guard<std::mutex> lock(socketsLock);
        for (const curl_socket_t socket : sockets)
            ::shutdown(socket, SHUT_RDWR);
    }

    struct Run {
        CURLcode code = CURLE_OK;
        bool stopped = false;
        bool newConnection = false;
        bool listing = false;
        // The connection the run began on was closed already (by the server, between calls): the
        // run sent nothing that took effect, and may be made again on a new connection.
        bool connectionWasClosed = false;
        // An active data connection that the server did not open in time: the run was cut short,
        // its control connection with it.
        bool activeTimedOut = false;
    };

    // One libcurl run: the commands (a leading "*" lets the run go on whatever their reply), then the
    // listing or the upload when asked for. Waits in short steps with the caller's turn between them.
    Run run(const QList<QByteArray>& quoted, const QByteArray& path, QByteArray* listingOut,
            const Reader* readerOut) {
        replies.clear();
        inMultiLine = false;
        listing = listingOut;
        listingTooLong = false;
        reader = readerOut;
        errorBuffer[0] = 0;
        keepControlSocket = readerOut != nullptr;
        dropKeptSocket();
        keepToConnection = controlSocket != CURL_SOCKET_BAD;
        reconnectRefused = false;

        curl_slist* quote = nullptr;
        for (const QByteArray& command : quoted)
            quote = curl_slist_append(quote, command.constData());

        const QByteArray address = url + path;
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
        const bool transfer = listingOut || readerOut;
        curl_easy_setopt(curl, CURLOPT_NOBODY, transfer ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, readerOut ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, listingOut ? kListingFloorBytesPerSecond : 1L);

        Run result = drive(transfer && !passive);
        result.listing = listingOut != nullptr;
        result.connectionWasClosed = keepToConnection && foundClosed(result);
        lastRunFoundClosed = result.connectionWasClosed;
        keepToConnection = false;
        activeRefused = !passive && !result.stopped && !result.connectionWasClosed &&
                        (result.activeTimedOut || refusesActive(result.code));
        if (activeRefused) {
            passive = true;
            curl_easy_setopt(curl, CURLOPT_FTPPORT, nullptr);
        }
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(quote);
        listing = nullptr;
        reader = nullptr;
        keepControlSocket = false;
        // A connection that waited in vain for the server's connection back is given up, whoever gave
        // up waiting first: the server may still answer the transfer (a 425 much later), and that
        // answer would be taken for the reply to the next command sent over it.
        activeAbandoned = result.activeTimedOut || (activeRefused && result.code == CURLE_FTP_ACCEPT_TIMEOUT);
        if (result.newConnection || result.stopped || result.activeTimedOut)
            inFolder = false;
        return result;
    }

    // Whether a run on a connection that was open before it met that connection closed at its start:
    // libcurl would not keep to it, or the first thing read from it was its end or the server's
    // goodbye (421).
    bool foundClosed(const Run& result) const {
        if (result.stopped || result.activeTimedOut || result.code == CURLE_OK)
            return false;
        if (reconnectRefused || (replies.size() == 1 && replies.front().code == 421))
            return true;
        switch (result.code) {
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_WEIRD_SERVER_REPLY:
            break;
        default:
            return false;
        }
        return replies.empty();
    }

    // Whether the data connection of active mode is still awaited: libcurl's listening socket (the
    // socket after the control connection) is open and no connection from the server is waiting on
    // it. Once libcurl has taken the server's connection it closes the listening socket.
    bool awaitingActiveConnection() {
        const std::lock_guard<std::mutex> lock(socketsLock);
        if (sockets.size() < 2)
            return false;
        pollfd wanted{sockets.back(), POLLIN, 0};
        return ::poll(&wanted, 1, 0) == 0;
    }

    // An FTP server speaks on the control connection only when asked, but for its goodbye: between
    // calls, anything to read there (a "421" before the close, or the close itself) means the server
    // has given the connection up. libcurl would send the next command over it and take the goodbye
    // for the reply.
    bool closedByServer() const {
        const curl_socket_t control = controlSocket;
        if (control == CURL_SOCKET_BAD)
            return false;
        pollfd wanted{control, POLLIN | POLLRDHUP, 0};
        return ::poll(&wanted, 1, 0) > 0;
    }

    // The login of a connection: its replies, with the answer to the PWD that follows it, tell the
    // login folder.
    FtpOutcome logIn() {
        FtpOutcome opened = outcome(run({}, QByteArray(), nullptr, nullptr), -1);
        if (!opened.ok)
            return opened;
        for (const FtpReply& reply : opened.replies) {
            if (reply.code == 257) {
                const QString answer = ftpFolderFromPwd(reply);
                loginFolder = answer.startsWith(QLatin1Char('/')) ? answer : QString();
            }
        }
        inFolder = folder.isEmpty();
        return opened;
    }

    // CWD into path on this connection; a refusal is the server's reply, and the connection stays
    // where it was.
    FtpOutcome changeFolder(const QString& path) {
        return outcome(run({"*CWD " + encodeCp1252(path)}, QByteArray(), nullptr, nullptr), 1);
    }

    // A run of the caller's on the connection made ready for it. A connection that the server had
    // closed just before (so that libcurl found it closed only as the run began) is made anew, back
    // in the caller's folder when enterFolder, and the run is made once more when mayRepeat says so.
    // Nothing when the new connection fails, with the failure.
    std::optional<Run> runOnOpen(bool enterFolder, const QList<QByteArray>& quoted, const QByteArray& path,
                                 QByteArray* listingOut, const Reader* readerOut, FtpOutcome* failed,
                                 const std::function<bool()>& mayRepeat = {}) {
        const Run first = run(quoted, path, listingOut, readerOut);
        if (!first.connectionWasClosed || (mayRepeat && !mayRepeat()))
            return first;
        if (listingOut)
            listingOut->clear();
        FtpOutcome reopened = reopen(enterFolder);
        if (!reopened.ok) {
            reopened.replies.clear();
            *failed = reopened;
            return std::nullopt;
        }
        return run(quoted, path, listingOut, readerOut);
    }

    // A new connection in place of one the server closed, or libcurl gave up: the same account
    // logged in again, in the same mode, and (with enterFolder) back in the folder the caller
    // entered. When that folder cannot be entered again the call fails with the server's reason,
    // and nothing more is sent: the call would otherwise act on the login folder.
    FtpOutcome reopen(bool enterFolder) {
        // The goodbye on the old connection fails at once instead of waiting for an answer.
        if (const curl_socket_t control = controlSocket; control != CURL_SOCKET_BAD)
            ::shutdown(control, SHUT_RDWR);
        closeHandle();
        curl = curl_easy_init();
        if (!curl)
            return failure(kFtpInternal);
        setup();
        FtpOutcome opened = logIn();
        if (!opened.ok || !enterFolder)
            return opened;
        return returnToFolder();
    }

    // Into the caller's folder on this connection (which a new login put in the login folder), unless
    // it is there.
    FtpOutcome returnToFolder() {
        if (inFolder || folder.isEmpty()) {
            inFolder = true;
            return FtpOutcome{true, 0, {}, {}};
        }
        FtpOutcome entered = changeFolder(folder);
        if (!entered.ok && lastRunFoundClosed) {
            // Closed by the server just before: once more, on a new connection.
            if (FtpOutcome reopened = reopen(false); !reopened.ok)
                return reopened;
            entered = changeFolder(folder);
        }
        if (!entered.ok)
            return entered;
        inFolder = true;
        entered.replies.clear();
        return entered;
    }

    // A control connection that is there and open (libcurl keeps one between calls until it or the
    // server gives it up).
    bool connected() const { return controlSocket != CURL_SOCKET_BAD && !closedByServer(); }

    // Before a call: a connection, in the caller's folder (with enterFolder), made anew when the
    // server or libcurl closed the old one.
    FtpOutcome ready(bool enterFolder) {
        if (!connected())
            return reopen(enterFolder);
        return enterFolder ? returnToFolder() : FtpOutcome{true, 0, {}, {}};
    }

    // Before the listing or file in hand is tried again in passive mode: a connection given up while
    // it waited for an active data connection is replaced by a new one first.
    FtpOutcome replaceAbandoned() {
        if (!activeAbandoned)
            return FtpOutcome{true, 0, {}, {}};
        activeAbandoned = false;
        return reopen(true);
    }

    // An active data connection that the server refused (5xx to PORT and EPRT) or could not open
    // (425, to PORT or to the transfer). A refusal of the transfer itself (a file the server will
    // not take) is none.
    bool refusesActive(CURLcode code) const {
        if (code == CURLE_OK)
            return false;
        return code == CURLE_FTP_PORT_FAILED || code == CURLE_FTP_ACCEPT_FAILED ||
               code == CURLE_FTP_ACCEPT_TIMEOUT || (!replies.empty() && replies.back().code == 425);
    }

    // libcurl's run on a worker thread, and the caller's turns on this one until it ends. With
    // watchActive, an active data connection that the server has not opened within activeWaitMs of
    // the listening socket's opening cuts the run short: a server that took PORT or EPRT but whose
    // connection back never arrives (a firewall or router that drops it) would otherwise hold the
    // run until its reply time-out, and answer only much later, if at all.
    Run drive(bool watchActive) {
        Run result;
        stopping = false;
        const int connectionsBefore = controlConnections;
        QElapsedTimer awaited;
        onWorker([&] { result.code = curl_easy_perform(curl); },
                 [&] {
                     if (!result.stopped && turn && !turn()) {
                         result.stopped = true;
                         stopping = true;
                         shutSockets();
                         return;
                     }
                     if (!watchActive || result.stopped || result.activeTimedOut)
                         return;
                     if (!awaitingActiveConnection()) {
                         awaited.invalidate();
                     } else if (!awaited.isValid()) {
                         awaited.start();
                     } else if (awaited.hasExpired(activeWaitMs)) {
                         // The control connection goes too: a refusal the server sends later would
                         // otherwise come as the reply to a later command.
                         result.activeTimedOut = true;
                         stopping = true;
                         shutSockets();
                     }
                 },
                 reader ? &wakeTurn : nullptr);
        if (result.activeTimedOut) {
            result.code = CURLE_FTP_ACCEPT_TIMEOUT;
            return result;
        }
        if (result.stopped) {
            result.code = CURLE_ABORTED_BY_CALLBACK;
            return result;
        }
        result.newConnection = controlConnections != connectionsBefore;
        // A connection that libcurl closed at the end is opened anew, in the login folder.
        curl_socket_t socket = CURL_SOCKET_BAD;
        if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD)
            inFolder = false;
        return result;
    }

    // A server that refuses a file in the middle of its data closes the data connection and replies
    // on the control connection; libcurl sees only the broken data connection. The reply is read
    // from the control connection it kept, waiting in short steps with the caller's turn.
    void readLateReply() {
        if (keptSocket == CURL_SOCKET_BAD)
            return;
        const std::size_t before = replies.size();
        int waited = 0;
        while (replies.size() == before && waited < kLateReplyMs) {
            pollfd wanted{keptSocket, POLLIN, 0};
            const int ready = ::poll(&wanted, 1, kTurnMs);
            waited += kTurnMs;
            if (ready > 0) {
                char buffer[4096];
                const ssize_t got = ::recv(keptSocket, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                partialLine.append(buffer, got);
                for (qsizetype end = partialLine.indexOf('\n'); end >= 0; end = partialLine.indexOf('\n')) {
                    takeLine(partialLine.left(end + 1));
                    partialLine.remove(0, end + 1);
                }
            }
            if (turn && !turn())
                break;
        }
        partialLine.clear();
        dropKeptSocket();
    }

    // The outcome of a run that sent count commands of its own (-1: every reply is the call's).
    FtpOutcome outcome(const Run& run, qsizetype count) {
        if (run.stopped)
            return failure(kFtpCancelled);
        if (run.activeTimedOut)
            return failure(kFtpCannotConnect);
        // The listing's own limits, in words of their own rather than libcurl's note of the moment.
        if (run.listing && listingTooLong)
            return failure(kFtpInternal, ftpListingTooLongText());
        if (run.listing && run.code == CURLE_OPERATION_TIMEDOUT)
            return failure(kFtpTimeout, ftpListingTooSlowText());
        if (run.code != CURLE_OK) {
            if (!replies.empty() && (refuses(replies.back()))) {
                FtpOutcome refused = failureFromReply(replies.back());
                // A refused data connection is no refusal of the request: the next one fails alike.
                if (dataConnectionFailed(run.code))
                    refused.number = kFtpCannotConnect;
                return refused;
            }
            return failureFromCurl(run.code, errorBuffer);
        }
        if (count < 0)
            count = static_cast<qsizetype>(replies.size());
        if (static_cast<qsizetype>(replies.size()) < count)
            return failure(kFtpInternal);
        FtpOutcome result;
        result.ok = true;
        result.replies = QList<FtpReply>(replies.end() - count, replies.end());
        for (const FtpReply& reply : result.replies) {
            if (refuses(reply)) {
                FtpOutcome refused = failureFromReply(reply);
                refused.replies = result.replies;
                return refused;
            }
        }
        return result;
    }

    void setup() {
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        // No proxy from the environment: the program reads none.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
        // Active mode on the address of the control connection, until the session turned passive.
        curl_easy_setopt(curl, CURLOPT_FTPPORT, passive ? nullptr : "-");
        // We change folders ourselves; libcurl sends names as given.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(dataTimeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(activeWaitMs));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(dataTimeoutSeconds));
        curl_easy_setopt(curl, CURLOPT_UPLOAD_BUFFERSIZE, kUploadBufferBytes);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Impl::onRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, this);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpenSocket);
        curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &Impl::onCloseSocket);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Impl::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST,
                         listCommand.isEmpty() ? nullptr : listCommand.constData());
    }
};

FtpSession::FtpSession() : m_impl(std::make_unique<Impl>()) {
    startCurl();
}

FtpSession::~FtpSession() = default;

void FtpSession::setTurn(Turn turn) {
    m_impl->turn = std::move(turn);
}

FtpOutcome FtpSession::open(const QString& server, const QString& user, const QString& password) {
    close();
    const QString host = server.trimmed();
    if (!validServer(host))
        return failure(kFtpNameNotResolved);
    const QByteArray userBytes = encodeCp1252(user);
    const QByteArray passwordBytes = encodeCp1252(password);
    if (carriesLineBreak(userBytes) || carriesLineBreak(passwordBytes))
        return failure(kFtpInvalidName);

    m_impl->curl = curl_easy_init();
    if (!m_impl->curl) {
        close();
        return failure(kFtpInternal);
    }
    m_impl->passive = false;
    m_impl->url = "ftp://" + host.toLatin1() + "/";
    m_impl->user = userBytes;
    m_impl->password = passwordBytes;
    m_impl->setup();
    // Logging in (and the PWD after it) is what a run without commands or transfer does.
    FtpOutcome outcome = m_impl->logIn();
    if (!outcome.ok)
        close();
    return outcome;
}

void FtpSession::close() {
    m_impl->closeHandle();
    m_impl->password.fill('\0');
    m_impl->password.clear();
    m_impl->user.clear();
    m_impl->folder.clear();
    m_impl->loginFolder.clear();
}

bool FtpSession::isOpen() const {
    return m_impl->curl != nullptr;
}

void FtpSession::setActiveWait(int milliseconds) {
    m_impl->activeWaitMs = milliseconds;
    if (m_impl->curl)
        curl_easy_setopt(m_impl->curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(milliseconds));
}

void FtpSession::setDataTimeout(int seconds) {
    m_impl->dataTimeoutSeconds = seconds;
    if (m_impl->curl)
        m_impl->setup();
}

bool FtpSession::ready(bool enterFolder, FtpOutcome* failed) {
    FtpOutcome readied = m_impl->ready(enterFolder);
    if (readied.ok)
        return true;
    readied.replies.clear();
    *failed = readied;
    return false;
}

FtpOutcome FtpSession::commands(const QStringList& commands) {
    if (!isOpen())
        return failure(kFtpNotConnected);
    QList<QByteArray> quoted;
    for (const QString& command : commands) {
        const QByteArray bytes = encodeCp1252(command);
        if (carriesLineBreak(bytes))
            return failure(kFtpInvalidName);
        quoted.append("*" + bytes);
    }
    FtpOutcome failed;
    if (!ready(true, &failed))
        return failed;
    const std::optional<Impl::Run> run =
        m_impl->runOnOpen(true, quoted, QByteArray(), nullptr, nullptr, &failed);
    return run ? m_impl->outcome(*run, commands.size()) : failed;
}

FtpOutcome FtpSession::enter(const QString& folder) {
    if (!isOpen())
        return failure(kFtpNotConnected);
    if (carriesLineBreak(encodeCp1252(folder)))
        return failure(kFtpInvalidName);
    Impl& impl = *m_impl;
    // Where the change leads, kept to be entered again after a new login: a full path where the
    // login folder is known by one, else a path below the login folder.
    const QString target = joinFtpFolder(impl.folder.isEmpty() ? impl.loginFolder : impl.folder, folder);
    // On the connection that is in the caller's folder the change goes as asked; a new connection
    // (in the login folder) is sent to the target straight away, the folder before it never entered.
    if (FtpOutcome failed; !ready(false, &failed))
        return failed;
    const bool fromHere = impl.inFolder;
    if (!fromHere && target.isEmpty()) {
        impl.folder.clear();
        impl.inFolder = true;
        return FtpOutcome{true, 0, {}, {}};
    }
    FtpOutcome entered = impl.changeFolder(fromHere ? folder : target);
    if (!entered.ok && impl.lastRunFoundClosed) {
        // Closed by the server just before: the target on a new connection, from the login folder.
        if (FtpOutcome reopened = impl.reopen(false); !reopened.ok) {
            reopened.replies.clear();
            return reopened;
        }
        if (target.isEmpty()) {
            impl.folder.clear();
            impl.inFolder = true;
            return FtpOutcome{true, 0, {}, {}};
        }
        entered = impl.changeFolder(target);
    }
    if (entered.ok) {
        impl.folder = target;
        impl.inFolder = true;
    }
    return entered;
}

FtpOutcome FtpSession::list(const QString& folder, QByteArray* listing) {
    listing->clear();
    if (!isOpen())
        return failure(kFtpNotConnected);
    if (carriesLineBreak(encodeCp1252(folder)))
        return failure(kFtpInvalidName);
    if (!folder.isEmpty() && folder != m_impl->folder) {
        if (FtpOutcome entered = enter(folder); !entered.ok)
            return entered;
    }
    if (FtpOutcome failed; !ready(true, &failed))
        return failed;
    const auto listOnce = [&] {
        FtpOutcome failed;
        const std::optional<Impl::Run> run =
            m_impl->runOnOpen(true, {}, QByteArray(), listing, nullptr, &failed);
        return run ? m_impl->outcome(*run, 0) : failed;
    };
    FtpOutcome outcome = listOnce();
    // Once more in passive mode when the server would not have the active data connection: over a
    // new connection when the old one waited in vain for the server's connection back.
    if (m_impl->activeRefused) {
        listing->clear();
        if (FtpOutcome replaced = m_impl->replaceAbandoned(); !replaced.ok)
            return replaced;
        if (FtpOutcome failed; !ready(true, &failed))
            return failed;
        outcome = listOnce();
    }
    return outcome;
}

FtpOutcome FtpSession::listFacts(const QString& folder, QByteArray* listing) {
    if (!isOpen())
        return list(folder, listing);
    // libcurl sends a custom request in place of LIST, over the same data connection.
    m_impl->listCommand = "MLSD";
    curl_easy_setopt(m_impl->curl, CURLOPT_CUSTOMREQUEST, m_impl->listCommand.constData());
    FtpOutcome outcome = list(folder, listing);
    m_impl->listCommand.clear();
    if (isOpen())
        curl_easy_setopt(m_impl->curl, CURLOPT_CUSTOMREQUEST, nullptr);
    return outcome;
}

FtpOutcome FtpSession::store(const QString& path, const Reader& read) {
    if (!isOpen())
        return failure(kFtpNotConnected);
    const QByteArray pathBytes = encodeCp1252(path);
    if (carriesLineBreak(pathBytes) || pathBytes.isEmpty() || pathBytes.endsWith('/'))
        return failure(kFtpInvalidName);
    // A file named inside the current folder goes nowhere else: a new login enters it first.
    if (FtpOutcome failed; !ready(true, &failed))
        return failed;
    // libcurl decodes the address path again, so every byte that is not plainly safe is escaped.
    const QByteArray escaped = pathBytes.toPercentEncoding("/");
    // What was read, on the worker thread; looked at after the run has ended.
    qint64 handed = 0;
    const Reader counted = [&](char* buffer, qint64 capacity) {
        const qint64 got = read(buffer, capacity);
        if (got > 0)
            handed += got;
        return got;
    };
    const auto storeOnce = [&] {
        FtpOutcome failed;
        const std::optional<Impl::Run> ran =
            m_impl->runOnOpen(true, {}, escaped, nullptr, &counted, &failed, [&] { return handed == 0; });
        if (!ran)
            return failed;
        const Impl::Run& run = *ran;
        if (!run.stopped && !run.activeTimedOut && run.code != CURLE_OK &&
            (m_impl->replies.empty() || !refuses(m_impl->replies.back())))
            m_impl->readLateReply();
        m_impl->dropKeptSocket();
        return m_impl->outcome(run, 0);
    };
    FtpOutcome outcome = storeOnce();
    // Once more in passive mode when the server would not have the active data connection; the
    // file's data is untouched then, as it goes only over a data connection that was made.
    if (m_impl->activeRefused && handed == 0) {
        if (FtpOutcome replaced = m_impl->replaceAbandoned(); !replaced.ok)
            return replaced;
        if (FtpOutcome failed; !ready(true, &failed))
            return failed;
        outcome = storeOnce();
    }
    return outcome;
}

} // namespace platform
