#pragma once
// One FTP connection to one server over libcurl. libcurl may close the connection after a failed
// transfer or a stop, and a server may close it at any time; a new one starts again in the folder
// of the login. So the session keeps the folder the caller entered and enters it again on every new
// connection before anything else is sent (CWD only when this connection is not known to be there
// already). Commands, names and the server's replies travel in the single-byte code page of the
// program's texts.
//
// A call never waits for the server on the caller's thread: libcurl runs on a worker thread while
// the caller's thread runs the turn (setTurn) every 20 ms, and during an upload also as soon as
// bytes were handed over (so the caller can tell their progress while the file goes), so the caller
// can keep its windows alive and stop the call, which then ends within a second as kFtpCancelled.
//
// Failures come back as a number and a text. A refusal by the server (a 4xx or 5xx reply to a
// command or to the end of a transfer, also one that cuts a file's data short) is kFtpServerReply
// with the server's reply as its text; a failure of the connection itself (name lookup, connect,
// time-out, a data connection that cannot be made, a dropped connection) has a number of its own,
// so callers can pass over a refused file and stop on a lost connection.
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

constexpr int kFtpTimeout = 12002;           // the server did not answer in time
constexpr int kFtpServerReply = 12003;       // the server refused: its reply is the text
constexpr int kFtpInternal = 12004;          // anything else that went wrong
constexpr int kFtpInvalidName = 12005;       // a name or command that FTP cannot carry (CR, LF, NUL)
constexpr int kFtpNameNotResolved = 12007;   // no such server name
constexpr int kFtpCancelled = 12017;         // the caller stopped the call
constexpr int kFtpNotConnected = 12019;      // no connection is open
constexpr int kFtpCannotConnect = 12029;     // the server or a data connection cannot be reached
constexpr int kFtpConnectionAborted = 12030; // the connection broke off
constexpr int kFtpBusy = 12110;              // a transfer runs on this connection
constexpr int kFtpDropped = 12111;           // the connection was closed during a transfer

// How long an active data connection may take to arrive from the server before it counts as one
// that cannot be made.
constexpr int kFtpActiveWaitMs = 5000;
// How long the server may leave a reply wanting, or a transfer without data; a listing is given up
// as well when its data came slower than a floor of speed for that long.
constexpr int kFtpDataTimeoutSeconds = 60;
// A folder listing longer than this is not read.
constexpr int kFtpMaxListingMegabytes = 64;

// The message of a failure number of this layer; the empty text for a number it does not know.
QString ftpErrorText(int number);
// The texts of a listing given up for its own limits: longer than kFtpMaxListingMegabytes, or sent
// too slowly.
QString ftpListingTooLongText();
QString ftpListingTooSlowText();

// One complete reply of the server: its three-digit code and its lines, joined by CR LF.
struct FtpReply {
    int code = 0;
    QString text;
};

// The folder of a PWD answer: 257 "/the/folder" ..., a quote inside the name doubled; a server that
// leaves the quotes out gives its first word. Empty for another reply.
QString ftpFolderFromPwd(const FtpReply& reply);

// The folder that a change to dir leads to from folder: dir absolute or relative, "." stays, ".."
// goes up one level, never above "/" (from a full path) and past the start of a relative one.
QString joinFtpFolder(const QString& folder, const QString& dir);

struct FtpOutcome {
    bool ok = false;
    int number = 0; // failures only
    QString text;   // failures only
    // The replies to the call's own commands, in order (for open: every reply of the login).
    QList<FtpReply> replies;
};

class FtpSession {
public:
    FtpSession();
    ~FtpSession();
    FtpSession(const FtpSession&) = delete;
    FtpSession& operator=(const FtpSession&) = delete;

    // Run between the short waits of every call; false stops the call. None: the call just waits.
    using Turn = std::function<bool()>;
    void setTurn(Turn turn);

    // Closes any earlier connection, then connects and logs in. server is a host name or address,
    // optionally followed by ":" and a port; blanks around it are ignored. Binary files; active data
    // connections, until the server refuses one, cannot open it or has not opened it within the
    // active wait (setActiveWait): then the listing or file in hand is tried once more in passive
    // mode, and passive mode holds for the rest of the session. A connection that waited in vain is
    // given up and made anew, so a refusal the server sends late is never taken for a later reply.
    // The replies include the answer to the PWD that follows every login.
    //
    // A control connection that the server closed while it was idle (its time-out, a limit of one
    // file a connection, or the server went away), or that libcurl gave up, is opened again before
    // the next call: the same account logs in again, in the same mode, and enters the folder the
    // caller entered last again. When the login or that folder fails, the call fails with the
    // server's reason and sends nothing more: it would otherwise act on the login folder.
    FtpOutcome open(const QString& server, const QString& user, const QString& password);
    // Says goodbye to the server and forgets the account. A server that does not answer the goodbye
    // within a second is left: the connection is dropped.
    void close();
    bool isOpen() const;
    // How long an active data connection may take to arrive; kFtpActiveWaitMs unless changed.
    void setActiveWait(int milliseconds);
    // The data time-out; kFtpDataTimeoutSeconds unless changed.
    void setDataTimeout(int seconds);

    // Sends the commands in order, each whatever the reply to the one before, and returns every
    // reply. The outcome fails at the first refused command (its reply is the text).
    FtpOutcome commands(const QStringList& commands);
    // CWD into folder (absolute, or relative to the folder entered last); afterwards the session
    // keeps it as the folder to be in.
    FtpOutcome enter(const QString& folder);
    // The raw listing of folder (LIST without an argument, so no pattern reaches the server), entered
    // first unless this connection is there already.
    FtpOutcome list(const QString& folder, QByteArray* listing);
    // The same listing in the machine form (MLSD): one line of facts for each entry. A server that
    // does not know the command refuses it (kFtpServerReply, a reply of 500 to 504).
    FtpOutcome listFacts(const QString& folder, QByteArray* listing);
    // Reads the bytes through read (called on the session's worker thread, while the caller's thread
    // takes its turns, with a buffer and its size; returns the bytes it put there, 0 at the end, -1
    // to give up) and stores them under path (a full path, or a name in the
    // server's current folder). Done only when the server confirms the whole file.
    using Reader = std::function<qint64(char* buffer, qint64 capacity)>;
    FtpOutcome store(const QString& path, const Reader& read);

private:
    // A connection for the next call, made anew when the old one was closed, and (with enterFolder)
    // in the caller's folder; false with the failure when that fails.
    bool ready(bool enterFolder, FtpOutcome* failed);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
