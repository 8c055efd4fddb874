#pragma once
// The program's FTP client: one connection to one server with the server's current folder, the
// folder commands, listings and uploads. Every member reports success through its result and keeps
// the number and text of the last failure for the caller to show: number 12003 is a refusal by the
// server (the text is its reply), any other number a failure of the connection itself (see
// platform/FtpSession.h). All calls block; an upload yields to the event loop after every piece.
#include "ftp/clsFTPList.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class FtpSession;
}

// A local file that cannot be read during an upload. It is not the client's last error: it belongs
// to the caller's file, not to the connection.
struct LocalFileError {
    int Number =
        0; // core::kErrFileNotFound, kErrFileAccess (cannot be opened), kErrDeviceIO (cannot be read)
    QString Description;
};

class clsFTP : public QObject {
    Q_OBJECT
public:
    // Files are written in pieces of this many bytes, with a yield and a progress event after each.
    static constexpr qint64 kPieceBytes = 255;

    explicit clsFTP(QObject* parent = nullptr);
    ~clsFTP() override;

    // Closes an earlier connection, then connects and logs in. sServer may carry a port ("host:2121").
    bool OpenConnection(const QString& sServer, const QString& sUser, const QString& sPassword);
    // During an upload (from a handler that runs while it yields) the upload stops at its next piece
    // and fails; the client itself must outlive the upload on the stack.
    void CloseConnection();

    // Changes the server's current folder; sDir is absolute or relative, ".." goes up one level.
    bool SetFTPDirectory(const QString& sDir);
    // The server's current folder as the server writes it; "" on failure.
    QString GetFTPDirectory();
    // Creates a folder, inside the current folder unless the name is absolute.
    bool CreateFTPDirectory(const QString& sDirectory);

    // Lists the current folder into Directory(). "*.*" (what the program asks for) means every entry,
    // folders without a dot in their name too; another pattern picks names by wildcards. nullptr for
    // an empty folder (nothing recorded) and for a failure (recorded; Directory() keeps nothing).
    const clsFTPList* GetDirectoryListing(const QString& sFilter);
    // The entries of the last listing; an empty list when there is none.
    const clsFTPList& Directory();

    // Writes the local file to the server under sRemote inside the current folder. True only when
    // the server confirmed the whole file. Blank names fail without recording an error; a local
    // file that cannot be read fails with localError filled and the last error unchanged, and then
    // no remote file is created when the local one cannot be opened.
    bool FTPUploadFile(const QString& sLocal, const QString& sRemote, LocalFileError* localError = nullptr);

    QString GetLastErrorMessage() const { return m_lastErrorText; }
    // The number in decimal digits; empty while nothing failed.
    QString GetLastErrorCode() const { return m_lastErrorNumber; }

signals:
    // After every full piece (after the yield) and once when the whole file is written.
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    bool startCall();
    void recordError(int number, const QString& text = {});

    std::unique_ptr<platform::FtpSession> m_session;
    // The server's current folder as its last PWD answer gave it; every call first returns there,
    // since the connection below may have been opened afresh. Empty while unknown.
    QString m_folder;
    std::optional<clsFTPList> m_directory;
    QString m_lastErrorText;
    QString m_lastErrorNumber;
    bool m_busy = false;           // an upload runs and yields: no second call on the connection
    bool m_closeRequested = false; // CloseConnection came during an upload
};
