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
    // listed but may not enter (both created here).
    explicit FtpServer(const QStringList& readOnly = {}, bool refuseDataConnections = false,
                       const QStringList& closed = {});
    ~FtpServer();

    bool running() const { return m_port != 0; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString root() const { return m_root.path(); }
    void stop();

    // Every command the server has received so far, in order, one an entry as sent ("CWD /site");
    // the password is left out.
    QStringList commands() const;

private:
    QTemporaryDir m_root;
    QTemporaryDir m_logFolder; // beside the root, so no listing shows the log
    QProcess m_process;
    int m_port = 0;
};
