#include "platform/FtpSession.h"

#include "platform/Cp1252.h"
#include "platform/CurlStart.h"

#include <QRegularExpression>

#include <curl/curl.h>

#include <cctype>
#include <vector>

namespace platform {

namespace {

// A listing bigger than this is no folder the program could use; it ends the call.
constexpr qsizetype kMaxListingBytes = 64 * 1024 * 1024;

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
FtpOutcome failureFromReply(const FtpReply& reply) {
    switch (reply.code) {
    case 421:
    case 426:
        return failure(kFtpConnectionAborted);
    case 425:
        return failure(kFtpCannotConnect);
    default:
        return failure(kFtpServerReply, reply.text);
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

struct FtpSession::Impl {
    CURL* curl = nullptr;
    QByteArray url; // "ftp://host:port/"
    QByteArray user;
    QByteArray password;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // What one call collects: the server's replies, line by line, and the listing bytes.
    std::vector<FtpReply> replies;
    FtpReply pendingReply;
    bool inMultiLine = false;
    QByteArray* listing = nullptr;
    const Reader* reader = nullptr;

    ~Impl() { closeHandle(); }

    void closeHandle() {
        if (curl)
            curl_easy_cleanup(curl);
        curl = nullptr;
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
        if (impl->listing->size() + bytes > kMaxListingBytes)
            return 0;
        impl->listing->append(data, bytes);
        return size * count;
    }

    static size_t onRead(char* buffer, size_t size, size_t count, void* self) {
        Impl* impl = static_cast<Impl*>(self);
        const qint64 got = (*impl->reader)(buffer, static_cast<qint64>(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(got);
    }

    // One libcurl run: the folder change, the commands (each sent whatever the reply before it),
    // then the listing or the upload when asked for.
    CURLcode run(const QString& folder, const QStringList& commands, const QByteArray& path,
                 QByteArray* listingOut, const Reader* readerOut) {
        replies.clear();
        inMultiLine = false;
        listing = listingOut;
        reader = readerOut;
        errorBuffer[0] = 0;

        curl_slist* quote = nullptr;
        if (!folder.isEmpty())
            quote = curl_slist_append(quote, ("CWD " + encodeCp1252(folder)).constData());
        for (const QString& command : commands)
            quote = curl_slist_append(quote, ("*" + encodeCp1252(command)).constData());

        const QByteArray address = url + path;
        curl_easy_setopt(curl, CURLOPT_URL, address.constData());
        curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
        const bool transfer = listingOut || readerOut;
        curl_easy_setopt(curl, CURLOPT_NOBODY, transfer ? 0L : 1L);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, readerOut ? 1L : 0L);
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_setopt(curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(quote);
        listing = nullptr;
        reader = nullptr;
        return code;
    }

    // The outcome of a run that sent count commands of its own.
    FtpOutcome outcome(CURLcode code, qsizetype count) {
        if (code != CURLE_OK) {
            if (!replies.empty() && (refuses(replies.back())))
                return failureFromReply(replies.back());
            return failureFromCurl(code, errorBuffer);
        }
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
        // Active mode on the address of the control connection.
        curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
        // We change folders ourselves; libcurl sends names as given, relative to that folder.
        curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
        curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, 60000L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        // Files go out in small pieces; let the system gather them into full packets.
        curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 0L);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Impl::onHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Impl::onData);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Impl::onRead);
        curl_easy_setopt(curl, CURLOPT_READDATA, this);
    }
};

FtpSession::FtpSession() : m_impl(std::make_unique<Impl>()) {
    startCurl();
}

FtpSession::~FtpSession() = default;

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
    if (!m_impl->curl)
        return failure(kFtpInternal);
    m_impl->url = "ftp://" + host.toLatin1() + "/";
    m_impl->user = userBytes;
    m_impl->password = passwordBytes;
    m_impl->setup();
    // Logging in is the first command's side effect; NOOP asks nothing of the server.
    const CURLcode code = m_impl->run(QString(), {QStringLiteral("NOOP")}, QByteArray(), nullptr, nullptr);
    FtpOutcome outcome = m_impl->outcome(code, 1);
    if (!outcome.ok)
        close();
    return outcome;
}

void FtpSession::close() {
    m_impl->closeHandle();
    m_impl->password.fill('\0');
    m_impl->password.clear();
    m_impl->user.clear();
}

bool FtpSession::isOpen() const {
    return m_impl->curl != nullptr;
}

FtpOutcome FtpSession::commands(const QString& folder, const QStringList& commands) {
    if (!isOpen())
        return failure(kFtpNotConnected);
    if (carriesLineBreak(encodeCp1252(folder)))
        return failure(kFtpInvalidName);
    for (const QString& command : commands) {
        if (carriesLineBreak(encodeCp1252(command)))
            return failure(kFtpInvalidName);
    }
    const CURLcode code = m_impl->run(folder, commands, QByteArray(), nullptr, nullptr);
    return m_impl->outcome(code, commands.size());
}

FtpOutcome FtpSession::list(const QString& folder, QByteArray* listing) {
    listing->clear();
    if (!isOpen())
        return failure(kFtpNotConnected);
    if (carriesLineBreak(encodeCp1252(folder)))
        return failure(kFtpInvalidName);
    const CURLcode code = m_impl->run(folder, {}, QByteArray(), listing, nullptr);
    return m_impl->outcome(code, 0);
}

FtpOutcome FtpSession::store(const QString& folder, const QString& name, const Reader& read) {
    if (!isOpen())
        return failure(kFtpNotConnected);
    const QByteArray nameBytes = encodeCp1252(name);
    if (carriesLineBreak(encodeCp1252(folder)) || carriesLineBreak(nameBytes) || nameBytes.isEmpty())
        return failure(kFtpInvalidName);
    // libcurl decodes the address path again, so every byte that is not plainly safe is escaped.
    const QByteArray path = nameBytes.toPercentEncoding("/");
    const CURLcode code = m_impl->run(folder, {}, path, nullptr, &read);
    return m_impl->outcome(code, 0);
}

} // namespace platform
