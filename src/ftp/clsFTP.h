#pragma once
// The program's FTP client: one connection to one server with the server's current folder, the
// folder commands, listings and uploads. Every member reports success through its result and keeps
// the number and text of the last failure for the caller to show: number 12003 is a refusal by the
// server (the text is its reply), any other number a failure of the connection itself (see
// platform/FtpSession.h). A call returns when it is done, but while it waits for the server it keeps
// yielding to the event loop (at least every 25 ms), so windows paint and take clicks meanwhile; a
// second call made from such a click is refused (12110), and stopCall ends a call that still waits.
//
// The client keeps the server's current folder on its own side: the login's PWD answer, then every
// successful change. Folders are created and files written under their full paths, so no call
// depends on which folder the connection is in, and a listing enters its folder again only when the
// connection below was opened anew.
#include "ftp/clsFTPList.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class FtpSession;
struct FtpOutcome;
class ReadAhead;
} // namespace platform

// A local file that cannot be read during an upload. It is not the client's last error: it belongs
// to the caller's file, not to the connection.
struct LocalFileError {
    int Number =
        0; // core::kErrFileNotFound, kErrFileAccess (cannot be opened), kErrDeviceIO (cannot be read)
    QString Description;
};

// What went to the server of an uploaded file: the count and the SHA-256 of the bytes that were
// sent, taken as they went (a file that changed meanwhile is described as it went, not as it is).
struct SentBytes {
    qint64 size = 0;
    QByteArray sha256;
};

class clsFTP : public QObject {
    Q_OBJECT
public:
    // Progress is told in pieces of this many bytes: one event for each full piece handed to the
    // connection, after a yield, and one when the whole file is written.
    static constexpr qint64 kPieceBytes = 255;

    explicit clsFTP(QObject* parent = nullptr);
    ~clsFTP() override;

    // Closes an earlier connection, then connects and logs in. sServer may carry a port ("host:2121").
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    // During a call (from a handler that runs while it yields) the call stops at once and fails with
    // 12111, then the connection closes; the client itself must outlive the call on the stack.
    void CloseConnection();
    // From a handler that runs while a call yields (a Stop or Cancel button): a call that is not done
    // within kStopGraceMs ends then and fails with number 12017, even while it waits for a reply that
    // does not come; the connection stays usable for the next call. Between calls it does nothing.
    void stopCall();
    static constexpr int kStopGraceMs = 250;
    // True while a call runs (and yields): a window ignores clicks that would start another.
    bool callRunning() const { return m_busy; }
    // How long an active data connection may take to arrive from the server before the listing or
    // file in hand is tried in passive mode (a few seconds unless changed).
    void setActiveWait(int milliseconds);
    // How long the server may leave a reply or a transfer's data wanting (a minute unless changed);
    // a listing slower than a floor of speed for that long is given up too.
    void setDataTimeout(int seconds);

    // Changes the server's current folder; sDir is absolute or relative, ".." goes up one level.
    bool SetFTPDirectory(const QString& sDir);
    // The server's current folder as the server writes it (known on our side, so no round trip); ""
    // on failure.
    QString GetFTPDirectory();
    // Creates a folder, inside the current folder unless the name is absolute.
    bool CreateFTPDirectory(const QString& sDirectory);

    // Lists the current folder into Directory(). "*.*" (what the program asks for) means every entry,
    // folders without a dot in their name too; another pattern picks names by wildcards. nullptr for
    // an empty folder (nothing recorded) and for a failure (recorded; Directory() keeps nothing).
    const clsFTPList* GetDirectoryListing(const QString& sFilter);
    // The entries of the last listing; an empty list when there is none.
    const clsFTPList& Directory();
    // Whether the last listing failed (its failure recorded), which an empty folder did not.
    bool ListingFailed() const { return m_listingFailed; }

    // Writes the local file to the server under sRemote inside the current folder. True only when
    // the server confirmed the whole file. Blank names fail without recording an error; a local
    // file that cannot be read fails with localError filled and the last error unchanged, and then
    // no remote file is created when the local one cannot be opened. With sent, what went is told
    // there when the server confirmed the file.
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote, LocalFileError* localError = nullptr,
                       SentBytes* sent = nullptr);

    QString GetLastErrorMessage() const { return m_lastErrorText; }
    // The number in decimal digits; empty while nothing failed.
    QString GetLastErrorCode() const { return m_lastErrorNumber; }

signals:
    // After every full piece (after the yield) and once when the whole file is written.
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    bool startCall();
    void recordError(int number, const QString& text = {});
    // Runs one call of the connection; a close or stop asked for meanwhile decides its outcome.
    platform::FtpOutcome call(const std::function<platform::FtpOutcome()>& work);
    // Between the waits of a call: the event loop's turn, then the progress of the bytes handed over.
    bool turn();
    void tellProgress();
    // name inside the current folder, by its full path when the folder is known.
    QString fullPath(const QString& name) const;

    struct Progress {
        explicit Progress(qint64 size) : total(size) {}
        qint64 total;
        std::atomic<qint64> handed{0}; // bytes given to the connection (on its worker thread)
        qint64 told = 0;               // bytes reported by events
    };

    std::unique_ptr<platform::FtpSession> m_session;
    // Reads the file of an upload ahead of the connection; its buffers serve every upload.
    std::unique_ptr<platform::ReadAhead> m_readAhead;
    // The server's current folder: the login's PWD answer, then the folder of every successful
    // change. Empty while unknown (a server whose PWD gives no path from "/"): then the server is
    // asked again after every change.
    QString m_folder;
    std::optional<Progress> m_progress;
    std::optional<clsFTPList> m_directory;
    QString m_lastErrorText;
    QString m_lastErrorNumber;
    bool m_listingFailed = false;
    bool m_factListings = true;    // the server is asked for the machine form (MLSD) until it refuses it
    bool m_busy = false;           // a call runs and yields: no second call on the connection
    bool m_closeRequested = false; // CloseConnection came during a call
    bool m_stopRequested = false;  // stopCall came during a call
    QElapsedTimer m_sinceStop;
};
