#pragma once
// A real FTP server on 127.0.0.1 for the length of a test: Debian's pyftpdlib on a free port with a
// temporary root folder, stopped when the object goes.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class FtpServer {
public:
    static inline const QString kUser = QStringLiteral("gallery");
    static inline const QString kPassword = QStringLiteral("s3cret word");

    // readOnly: folders below the root that the account may not write into; closed: folders it sees
    // listed but may not enter (both created here); options: more of ftp_server.py's options (the
    // ways it can misbehave).
    explicit FtpServer(const QStringList& readOnly = {}, bool refuseDataConnections = false,
                       const QStringList& closed = {}, const QStringList& options = {});
    ~FtpServer();

    bool running() const { return m_port != 0; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString root() const { return m_root.path(); }
    // Every command the server received so far, one an entry, the password left out.
    QStringList commands() const;
    // With --idle-timeout: waits (a few seconds at most) until the server has closed an idle
    // connection that many times in all; false when it has not.
    bool waitForIdleCloses(qsizetype times) const;
    void stop();
    // The server process stops where it is (as a host gone off the network): connections stay open,
    // but nothing is answered any more.
    void silence();
    // A silenced server answers again, from where it stopped.
    void resume();

private:
    QTemporaryDir m_root;
    QTemporaryDir m_logFolder;
    QProcess m_process;
    int m_port = 0;
};
