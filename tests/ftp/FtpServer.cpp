/*
 * Runs the server script as a child process, which tests drive through its root folder, its
 * command log and process signals. The constructor blocks until the script prints its port as the
 * first line; with no such line the port stays 0 and running() is false. commands() rereads the
 * log file on each call, and waitForIdleCloses() polls it.
 */
#include "ftp/FtpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <signal.h>

FtpServer::FtpServer(const QStringList& readOnly, bool refuseDataConnections, const QStringList& closed,
                     const QStringList& options) {
    QStringList arguments = {QStringLiteral(MIROVANT_FTP_SERVER_SCRIPT),
                             QStringLiteral("--root"),
                             root(),
                             QStringLiteral("--user"),
                             kUser,
                             QStringLiteral("--password"),
                             kPassword,
                             QStringLiteral("--log"),
                             m_logFolder.filePath(QStringLiteral("commands.log"))};
    arguments << options;
    for (const QString& folder : readOnly) {
        QDir(root()).mkpath(folder);
        arguments << QStringLiteral("--read-only") << folder;
    }
    for (const QString& folder : closed) {
        QDir(root()).mkpath(folder);
        arguments << QStringLiteral("--closed") << folder;
    }
    if (refuseDataConnections)
        arguments << QStringLiteral("--refuse-data");
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(QStringLiteral(MIROVANT_SYSTEM_PYTHON), arguments);
    if (!m_process.waitForStarted(10000))
        return;
    // Output may arrive in pieces, so wait for a whole line; a timeout or the script's exit ends
    // the loop too.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
}

QStringList FtpServer::commands() const {
    QFile log(m_logFolder.filePath(QStringLiteral("commands.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool FtpServer::waitForIdleCloses(qsizetype times) const {
    QElapsedTimer waited;
    waited.start();
    while (commands().count(QStringLiteral("<idle close>")) < times) {
        if (waited.hasExpired(10000))
            return false;
        QThread::msleep(20);
    }
    // The close follows the reply.
    QThread::msleep(100);
    return true;
}

FtpServer::~FtpServer() {
    stop();
}

void FtpServer::stop() {
    if (m_process.state() != QProcess::NotRunning) {
        // SIGKILL also ends a process that silence() has stopped, where terminate() would stay
        // pending until it is resumed.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void FtpServer::silence() {
    // processId() is 0 once the process has ended, and kill(0, ...) would signal the test's own
    // process group, hence the state check.
    if (m_process.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGSTOP);
}

void FtpServer::resume() {
    if (m_process.state() != QProcess::NotRunning)
        ::kill(static_cast<pid_t>(m_process.processId()), SIGCONT);
}
