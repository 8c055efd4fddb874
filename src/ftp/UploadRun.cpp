#include "ftp/UploadRun.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modFile.h"
#include "ftp/FtpListing.h"
#include "ftp/clsFTP.h"
#include "platform/EventLoop.h"
#include "platform/FtpSession.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

using modTools::GetLangText;

namespace ftp {
namespace {

enum class Step { Done, PassedOver, Failed };

// The caption of the progress strip: before an entry with its text, at the end without.
QString progressCaption(int percent, const QString& entryText) {
    QString caption = GetLangText(218);
    if (!entryText.isEmpty())
        caption += QLatin1Char(' ') + entryText.toUpper();
    return caption + QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)");
}

// What to send the server standing in the folder `from` to take it into the folder `to`, both named
// alike: `to` itself when it is a full path; else, when the server never told a full path and both
// are named below the folder the login put us in, the steps up to the folder they share and down
// from it. A relative name is taken by the server from where it stands, so naming the level inside
// the base folder by the base folder's name would look for it one level too deep.
QString stepsBetween(const QString& from, const QString& to) {
    if (to.startsWith(QLatin1Char('/')) || from.isEmpty())
        return to;
    const QStringList here = from.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QStringList there = to.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    qsizetype shared = 0;
    while (shared < here.size() && shared < there.size() && here.at(shared) == there.at(shared))
        ++shared;
    QStringList steps(here.size() - shared, QStringLiteral(".."));
    steps += there.mid(shared);
    return steps.isEmpty() ? QStringLiteral(".") : steps.join(QLatin1Char('/'));
}

class Upload {
public:
    Upload(clsFTP& ftp, UploadHost& host, const QString& galleryFolder, const QString& baseFolder,
           UploadRecord* record)
        : m_ftp(ftp), m_host(host), m_galleryFolder(galleryFolder), m_baseFolder(baseFolder),
          m_record(record) {}

    UploadOutcome run(const QList<UploadEntry>& entries, const QList<bool>& checked);

private:
    // A refusal by the server is passed over; any other failure keeps its text and ends the run.
    Step step(bool ok);
    // Into the entry's folder below the base folder, creating the levels that are missing.
    bool walkToFolder(const QString& entryText);
    Step send(const UploadEntry& entry);
    UploadOutcome& failed(UploadOutcome& outcome) const;

    clsFTP& m_ftp;
    UploadHost& m_host;
    const QString m_galleryFolder;
    QString m_baseFolder;
    UploadRecord* m_record;
    // The folder the server is in, as this run entered it (by its full path where the server tells
    // one); empty when unknown. The run moves the server's folder itself and so never needs to ask
    // where it is.
    QString m_at;
    QString m_failure;
};

Step Upload::step(bool ok) {
    if (ok)
        return Step::Done;
    if (m_ftp.GetLastErrorCode() == QString::number(platform::kFtpServerReply))
        return Step::PassedOver;
    m_failure = m_ftp.GetLastErrorMessage();
    return Step::Failed;
}

bool Upload::walkToFolder(const QString& entryText) {
    const QStringList levels = FolderLevels(m_baseFolder, entryText);
    // A folder that is there already is entered in one step.
    const QString target =
        QStringList(levels.mid(1)).join(QLatin1Char('/')).prepend(m_baseFolder + QLatin1Char('/'));
    if (target == m_at)
        return true;
    const bool there = m_ftp.SetFTPDirectory(stepsBetween(m_at, target));
    if (step(there) == Step::Failed)
        return false;
    if (there) {
        m_at = target;
        return true;
    }
    // Otherwise level by level below the base folder, making the levels that are missing. Each
    // level is named by its full path where the server tells one, so the server need not stand in
    // the level above it, and the levels known to be there (the server's folder and those above it)
    // are passed.
    QString path = m_baseFolder;
    for (int level = 0; level < levels.size(); ++level) {
        if (level > 0)
            path += QLatin1Char('/') + levels.at(level);
        if (path == m_at || m_at.startsWith(path + QLatin1Char('/')))
            continue;
        if (path != target) {
            const bool in = m_ftp.SetFTPDirectory(stepsBetween(m_at, path));
            if (step(in) == Step::Failed)
                return false;
            if (in) {
                m_at = path;
                continue;
            }
        }
        // A refusal of either step is passed over: the file then goes into the remote current folder.
        if (step(m_ftp.CreateFTPDirectory(stepsBetween(m_at, path))) == Step::Failed)
            return false;
        const bool entered = m_ftp.SetFTPDirectory(stepsBetween(m_at, path));
        if (step(entered) == Step::Failed)
            return false;
        if (entered)
            m_at = path;
    }
    return true;
}

Step Upload::send(const UploadEntry& entry) {
    const QString local = LocalPath(m_galleryFolder, entry);
    // The file's time before it is read, and the bytes as they went: should the file change while
    // it is sent, its time then differs from the recorded one, and the next comparison looks at its
    // bytes and finds the change.
    const std::optional<SentFile> before = m_record ? localFile(local, false) : std::nullopt;
    LocalFileError localError;
    SentBytes went;
    const bool sent =
        m_ftp.FTPUploadFile(local, modFile::GetFileName(entry.Text), &localError, before ? &went : nullptr);
    if (!sent && localError.Number != 0) {
        m_failure = localError.Description;
        return Step::Failed;
    }
    if (sent && before) {
        m_record->remember(entry.Key, SentFile{went.size, before->modifiedNs, went.sha256});
        m_record->writeIfDue();
    }
    return step(sent);
}

UploadOutcome& Upload::failed(UploadOutcome& outcome) const {
    // A stop request may cut the call in hand short: that call's failure is the stop.
    if (m_host.stopRequested()) {
        outcome.end = UploadEnd::Stopped;
    } else {
        outcome.end = UploadEnd::Failed;
        outcome.text = m_failure;
    }
    return outcome;
}

UploadOutcome Upload::run(const QList<UploadEntry>& entries, const QList<bool>& checked) {
    UploadOutcome outcome;
    outcome.results = QList<FileResult>(entries.size(), FileResult::NotSent);
    outcome.checked = checked;
    const int total = static_cast<int>(checked.count(true));
    // Without its base folder the run would write wherever the server is now (the login folder, on
    // a real host often the site's own web root): nothing is sent, whatever the reason.
    if (!m_ftp.SetFTPDirectory(m_baseFolder)) {
        m_failure = m_ftp.GetLastErrorMessage();
        return failed(outcome);
    }
    // The levels below are named by full paths, which a base folder given relative to the login
    // folder would not be: from here on it is the folder the server says it entered.
    if (const QString entered = m_ftp.GetFTPDirectory(); entered.startsWith(QLatin1Char('/')))
        m_baseFolder = entered;
    m_at = m_baseFolder;
    int done = 0;
    QString lastFolder;
    for (int index = 0; index < entries.size(); ++index) {
        if (checked.at(index)) {
            const QString& text = entries.at(index).Text;
            const int percent = PercentDone(done, total);
            m_host.showProgress(percent, progressCaption(percent, text));
            const QString folder = modFile::GetFilePath(text);
            if (!folder.isEmpty() && folder != lastFolder) {
                if (!walkToFolder(text))
                    return failed(outcome);
                lastFolder = folder;
            }
            const Step sent = send(entries.at(index));
            if (sent == Step::Failed)
                return failed(outcome);
            outcome.results[index] = sent == Step::Done ? FileResult::Sent : FileResult::Refused;
            if (sent == Step::PassedOver && outcome.firstRefusal.isEmpty())
                outcome.firstRefusal = m_ftp.GetLastErrorMessage();
            ++done;
        }
        if (m_host.stopRequested()) {
            outcome.end = UploadEnd::Stopped;
            return outcome;
        }
    }
    const int percent = PercentDone(done, total);
    m_host.showProgress(percent, progressCaption(percent, QString()));
    // What the server refused stays checked, so the user sees what did not arrive.
    for (int index = 0; index < entries.size(); ++index)
        outcome.checked[index] = outcome.results.at(index) == FileResult::Refused;
    return outcome;
}

class Comparison {
public:
    Comparison(clsFTP& ftp, UploadHost& host, const QString& serverName, const QString& baseFolder,
               const QList<UploadEntry>& entries, const QList<bool>& checked, const QString& galleryFolder,
               UploadRecord* record)
        : m_ftp(ftp), m_host(host), m_serverName(serverName), m_baseFolder(baseFolder), m_entries(entries),
          m_galleryFolder(galleryFolder), m_record(record) {
        m_outcome.checked = checked;
        m_queued = QList<bool>(entries.size(), false);
        for (int index = 0; index < entries.size(); ++index) {
            const QString& key = entries.at(index).Key;
            m_rowByKey.insert(key, index);
            if (!checked.at(index))
                continue;
            for (qsizetype slash = key.indexOf(QLatin1Char('/')); slash >= 0;
                 slash = key.indexOf(QLatin1Char('/'), slash + 1))
                m_wantedFolders.insert(key.left(slash));
        }
    }

    // Compares one remote folder, then each of its sub-folders as it is met (depth first).
    // folder is named as the gallery's keys name it (below the base folder as given); path is where
    // the server is sent, the full path once the base folder was entered (empty: folder).
    void compare(const QString& folder, const QString& path = QString());
    // Reads the local files whose bytes alone can tell whether they changed since they were sent,
    // and writes the record when it learnt new times of files.
    void readFiles();
    CompareOutcome outcome() const { return m_outcome; }
    // The text of the first listing that failed; empty when every listing was read.
    QString listingFailure() const { return m_listingFailure; }

private:
    // What the walk can tell of an entry whose copy on the server has the same size, without
    // reading the local file.
    enum class Verdict { OnServer, Changed, ReadBytes };
    Verdict verdict(const UploadEntry& entry, const clsFTPItem& remote) const;
    // The progress strip while files are read: at most every so often, as drawing it costs a turn.
    void showReading(qint64 done, qint64 total, const QString& entryText, bool now);

    clsFTP& m_ftp;
    UploadHost& m_host;
    const QString m_serverName;
    const QString m_baseFolder;
    const QList<UploadEntry>& m_entries;
    const QString m_galleryFolder;
    UploadRecord* m_record;
    QHash<QString, int> m_rowByKey;
    // The folder the server is in, named as the walk entered it.
    QString m_at;
    // The folders below the base folder that hold a checked entry, by their keys: only these are
    // worth walking. The site's own folders beside the gallery's are not read at all.
    QSet<QString> m_wantedFolders;
    // The rows whose local files must be read, in the walk's order.
    QList<int> m_toRead;
    QList<bool> m_queued; // per entry: in m_toRead (a server may list a name twice)
    CompareOutcome m_outcome;
    QString m_listingFailure;
    QElapsedTimer m_sinceShown;
    int m_shownPercent = -1;
};

Comparison::Verdict Comparison::verdict(const UploadEntry& entry, const clsFTPItem& remote) const {
    if (m_galleryFolder.isEmpty())
        return Verdict::OnServer;
    const std::optional<SentFile> now = localFile(LocalPath(m_galleryFolder, entry), false);
    switch (m_record ? m_record->lookAt(entry.Key, now) : UploadRecord::Since::NoRecord) {
    case UploadRecord::Since::Unchanged:
        return Verdict::OnServer;
    case UploadRecord::Since::Changed:
        return Verdict::Changed;
    case UploadRecord::Since::Rewritten:
        return Verdict::ReadBytes;
    case UploadRecord::Since::NoRecord:
        break;
    }
    // Sent by another program, or before records were kept: only the server's own time of its copy
    // can tell, and only where the listing gives it to the second. A long-form date lacks the seconds
    // and, for recent files, the year.
    if (!remote.WriteTimeExact || !remote.LastWriteTime.isValid())
        return Verdict::OnServer;
    return now && remote.LastWriteTime.toSecsSinceEpoch() < now->modifiedNs / 1000000000 ? Verdict::Changed
                                                                                         : Verdict::OnServer;
}

void Comparison::compare(const QString& folder, const QString& path) {
    // A stop (the window closed) ends the walk, not only the call in hand: the folders not yet read
    // are left unread.
    if (m_host.stopRequested())
        return;
    if (!folder.isEmpty() && !m_ftp.SetFTPDirectory(path.isEmpty() ? folder : stepsBetween(m_at, path))) {
        // The chosen folder itself is refused by the server: the window clears it for a new choice.
        // A stop or a lost connection says nothing about the folder. A folder below it that the
        // server will not let us into is passed over.
        const bool refused = m_ftp.GetLastErrorCode() == QString::number(platform::kFtpServerReply);
        if (folder == m_baseFolder && !m_host.stopRequested() && refused)
            m_outcome.folderEntered = false;
        else if (!refused && !m_host.stopRequested() && m_outcome.failure.isEmpty())
            m_outcome.failure = m_ftp.GetLastErrorMessage();
        return;
    }
    // Folders below are entered by their full path where the server tells one, else by the steps
    // from where the walk stands: a base folder given relative to the login folder would otherwise
    // be looked for inside itself.
    QString here = path;
    if (here.isEmpty()) {
        const QString entered = m_ftp.GetFTPDirectory();
        here = entered.startsWith(QLatin1Char('/')) ? entered : folder;
    }
    m_at = here;
    m_host.setStatusText(GetLangText(226).replace(QLatin1String("%var%"), m_serverName) +
                         QStringLiteral("... ") + folder);
    // A listing that failed is passed over (its files stay checked), but not in silence: its text
    // is shown when the walk ends.
    m_ftp.GetDirectoryListing(QStringLiteral("*.*"));
    if (m_ftp.ListingFailed() && !m_host.stopRequested() && m_listingFailure.isEmpty())
        m_listingFailure = m_ftp.GetLastErrorMessage();
    // The walk below lists other folders, which replaces the client's list.
    const clsFTPList listing = m_ftp.Directory();
    // A folder of a hundred thousand entries is gone through in slices.
    platform::Slices slices(
        [this] {
            platform::yieldToEventLoop();
            return !m_host.stopRequested();
        },
        kListingSliceLines);
    for (const clsFTPItem& remote : listing) {
        if (!slices.step())
            break;
        if (remote.Directory) {
            if (!remote.Filename.startsWith(QLatin1Char('.')) &&
                !remote.Filename.startsWith(QLatin1Char('_')) &&
                m_wantedFolders.contains(RemoteKey(folder, remote.Filename, m_baseFolder)))
                compare(folder + QLatin1Char('/') + remote.Filename,
                        here + QLatin1Char('/') + remote.Filename);
            continue;
        }
        const int row = m_rowByKey.value(RemoteKey(folder, remote.Filename, m_baseFolder), -1);
        if (row < 0 || !m_outcome.checked.at(row))
            continue;
        m_host.setStatusText(GetLangText(225) + QStringLiteral(": ") + m_entries.at(row).Text);
        if (m_entries.at(row).Size != remote.FileSize)
            continue;
        switch (verdict(m_entries.at(row), remote)) {
        case Verdict::OnServer:
            m_outcome.checked[row] = false;
            break;
        case Verdict::Changed:
            break;
        case Verdict::ReadBytes:
            // Read once the walk is done, with the progress of all of them.
            if (!m_queued.at(row)) {
                m_queued[row] = true;
                m_toRead.append(row);
            }
            break;
        }
    }
    m_host.setStatusText(QString());
}

void Comparison::showReading(qint64 done, qint64 total, const QString& entryText, bool now) {
    constexpr qint64 kShowEveryMs = 100;
    const int percent =
        total <= 0
            ? 100
            : static_cast<int>(core::roundHalfEven(static_cast<double>(qMin(done, total)) / total * 100.0));
    if (!now && percent == m_shownPercent && !m_sinceShown.hasExpired(kShowEveryMs))
        return;
    m_shownPercent = percent;
    m_sinceShown.start();
    // As the upload's: before a file with its text, at the end without.
    QString caption = GetLangText(225);
    if (!entryText.isEmpty())
        caption += QStringLiteral(": ") + entryText.toUpper();
    m_host.showProgress(percent,
                        caption + QStringLiteral(" (") + QString::number(percent) + QStringLiteral("%)"));
}

void Comparison::readFiles() {
    if (m_toRead.isEmpty() || !m_record || m_host.stopRequested())
        return;
    qint64 total = 0;
    for (const int row : m_toRead)
        total += m_entries.at(row).Size;
    m_host.readingFiles(true);
    qint64 done = 0;
    bool first = true;
    for (const int row : m_toRead) {
        const UploadEntry& entry = m_entries.at(row);
        showReading(done, total, entry.Text, first);
        first = false;
        if (m_host.stopRequested())
            break;
        const std::optional<bool> same =
            m_record->sameBytes(entry.Key, LocalPath(m_galleryFolder, entry), [&](qint64 bytes) {
                showReading(done + bytes, total, entry.Text, false);
                return !m_host.stopRequested();
            });
        if (!same)
            break;
        if (*same)
            m_outcome.checked[row] = false;
        done += entry.Size;
    }
    if (!m_host.stopRequested())
        showReading(total, total, QString(), true);
    // What was learnt, also before a stop: each new time belongs with bytes that were compared.
    m_record->writeLearnt(&m_outcome.recordFailure);
    m_host.readingFiles(false);
}

} // namespace

UploadOutcome runUpload(clsFTP& ftp, const QString& galleryFolder, const QString& baseFolder,
                        const QList<UploadEntry>& entries, const QList<bool>& checked, UploadHost& host,
                        UploadRecord* record) {
    UploadOutcome outcome = Upload(ftp, host, galleryFolder, baseFolder, record).run(entries, checked);
    // What was sent, whether the run finished, stopped or failed.
    if (record)
        record->write(&outcome.recordFailure);
    return outcome;
}

CompareOutcome compareRemoteFolder(clsFTP& ftp, const QString& serverName, const QString& baseFolder,
                                   const QList<UploadEntry>& entries, const QList<bool>& checked,
                                   UploadHost& host, const QString& galleryFolder, UploadRecord* record) {
    Comparison comparison(ftp, host, serverName, baseFolder, entries, checked, galleryFolder, record);
    comparison.compare(baseFolder);
    comparison.readFiles();
    if (!comparison.listingFailure().isEmpty())
        host.setStatusText(comparison.listingFailure());
    CompareOutcome outcome = comparison.outcome();
    outcome.stopped = host.stopRequested();
    if (record && outcome.recordFailure.isEmpty())
        record->writeLearnt(&outcome.recordFailure);
    return outcome;
}

} // namespace ftp
