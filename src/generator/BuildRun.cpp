#include "generator/BuildRun.h"
#include "generator/BuildRecord.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GalleryState.h"
#include "generator/OutputNames.h"
#include "generator/PageText.h"
#include "generator/PageValues.h"
#include "generator/PictureSteps.h"
#include "generator/ThumbLayout.h"
#include "platform/BlockMemory.h"
#include "platform/FileBuffer.h"
#include "platform/IniFile.h"
#include "platform/JpegCoder.h"
#include "platform/ProgramFolder.h"
#include "platform/RawFileNames.h"
#include "platform/WildcardDelete.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace generator {
namespace {

// Creates a task's folder when nothing of that name exists, else empties it of its ".jpg" files.
// A build of only new photos keeps the files this build makes (outputs), so that those made from the
// same photos as before need not be made again; what it removes is what a build of everything
// removes and does not make again. Failures are passed over: the pictures then fail one by one.
void prepareFolder(const QString& G, const QString& name, bool onlyNew, const QStringList& outputs) {
    const QString folder = G + name;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        return;
    }
    platform::deleteMatchingFiles(folder, QStringLiteral("*.jpg"), onlyNew ? outputs : QStringList());
}

// The coder settings and background colour of one step, read from the settings file anew for
// every picture and step: the look dialogs stay usable during a build and store at once.
struct StepSettings {
    int quality = 100;
    bool optimize = false;
    std::uint32_t backgroundColor = 0;
    friend bool operator==(const StepSettings&, const StepSettings&) = default;
};

StepSettings readStepSettings(bool thumbnail) {
    StepSettings st;
    const QString compress =
        thumbnail ? QStringLiteral("CompressThumbnail") : QStringLiteral("CompressPicture");
    const QString optimize =
        thumbnail ? QStringLiteral("OptimizeThumbnail") : QStringLiteral("OptimizePicture");
    // All three from one read of the file: one look at it per step while it stays as it was.
    const QString main = QStringLiteral("Main");
    const QStringList values = modIni::ReadIniValues(
        {{main, compress}, {main, optimize}, {gCurrentGallery, QStringLiteral("ColorBack")}}, QString(), QString());
    st.quality = static_cast<int>(
        core::roundHalfEven(core::leadingNumber(modTools::IfEmpty(values[0], QStringLiteral("100")))));
    st.optimize = core::leadingNumber(modTools::IfEmpty(values[1], QStringLiteral("0"))) != 0;
    // The gallery's background colour as stored (its whole number; the low three bytes are the
    // colour); the build stored every look setting before.
    st.backgroundColor = static_cast<std::uint32_t>(core::roundHalfEven(core::leadingNumber(values[2])));
    return st;
}

// The step settings as the settings file holds them now, read through the INI engine each time they
// are asked for. The engine keeps the parsed file only while the file on disk is the same (its times
// of change to the nanosecond, and its bytes while those times cannot yet tell), so another
// program's edit during the build is seen at the next step, and an unchanged file costs a look at
// its identity rather than a read.
class StepSettingsFile {
public:
    // As the file holds them now: what a step reads when its turn comes.
    StepSettings get(bool thumbnail) {
        const StepSettings now = readStepSettings(thumbnail);
        m_latest[thumbnail] = now;
        return now;
    }
    // What the latest step of this build read (or the file now, before the first step): good
    // enough to make pictures ahead with, as each step reads them again when its turn comes and
    // makes its picture again when they changed meanwhile.
    StepSettings latest(bool thumbnail) {
        return m_latest[thumbnail] ? *m_latest[thumbnail] : get(thumbnail);
    }
    // A new build reads them afresh.
    void forget() { m_latest[0] = m_latest[1] = std::nullopt; }

private:
    std::optional<StepSettings> m_latest[2];
};

// Used by the thread that writes the files only.
StepSettingsFile gStepSettings;

StepSettings settingsOf(const generator::PictureJob& job) {
    return StepSettings{job.quality, job.optimize, job.backgroundColor};
}

void applySettings(generator::PictureJob& job, const StepSettings& st) {
    job.quality = st.quality;
    job.optimize = st.optimize;
    job.backgroundColor = st.backgroundColor;
}

// The settings of one picture's steps.
struct PictureJobs {
    generator::PictureJob thumb;
    generator::PictureJob picture;
    QString outputName;
    // The source as it stood before anything read it: what the record notes for its outputs.
    std::optional<SourceStamp> sourceStamp;
};

PictureJobs jobsFor(const BuildSnapshot& s, const QString& G, const QString& P, int i) {
    PictureJobs jobs;
    const int n = i + 1;
    jobs.outputName = generator::OutputName(s.page.fileMask, n);
    const QString source = P + s.pictures[i];
    auto& t = jobs.thumb;
    t.sourcePath = source;
    t.outputPath =
        G + QStringLiteral("thumbs/") + generator::ThumbnailName(s.page.thumbPrefix, s.page.fileMask, n);
    t.thumbSize = modMain::GetThumbSize(s.pixPerRow());
    applySettings(t, gStepSettings.latest(true));

    auto& p = jobs.picture;
    p.sourcePath = source;
    p.outputPath = G + QStringLiteral("pictures/") + jobs.outputName;
    p.resX = s.resX();
    p.resY = s.resY();
    applySettings(p, gStepSettings.latest(false));
    p.copyUnchanged = s.tasks.picCreateOption == 1;
    if (s.tasks.doThumbs && s.tasks.doPhotos && !p.copyUnchanged) {
        t.partnerResX = p.resX;
        t.partnerResY = p.resY;
        p.partnerThumbSize = t.thumbSize;
    }
    jobs.sourceStamp = sourceStampOf(source);
    return jobs;
}

// Whether only-new may pass over a step's output: the record says it was made from this very source
// with these settings and is still there as made.
bool thumbnailCurrent(const BuildSnapshot& s, const BuildRecord& record, const PictureJobs& jobs) {
    return s.tasks.onlyNew && record.isCurrent(jobs.thumb.outputPath, jobs.thumb.sourcePath, jobs.sourceStamp,
                                               thumbnailSettings(jobs.thumb));
}
bool pictureCurrent(const BuildSnapshot& s, const BuildRecord& record, const PictureJobs& jobs) {
    return s.tasks.onlyNew && record.isCurrent(jobs.picture.outputPath, jobs.picture.sourcePath,
                                               jobs.sourceStamp, pictureSettings(jobs.picture));
}

// After a step: a file made is noted in the record. A step that made nothing leaves no file from
// another photo under the number when only new photos are made: a build of everything would have
// removed it (it removes ".jpg" files only).
void noteStep(const BuildSnapshot& s, BuildRecord& record, const PictureJobs& jobs, const PictureJob& job,
              const QString& settings, bool made) {
    if (made && jobs.sourceStamp) {
        record.made(job.outputPath, job.sourcePath, *jobs.sourceStamp, settings);
        return;
    }
    if (!made && s.tasks.onlyNew && job.outputPath.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) &&
        !platform::isSameFile(job.sourcePath, job.outputPath)) {
        QFile::remove(job.outputPath);
        record.forget(job.outputPath);
    }
}

// A step made ahead was made with the settings as they stood then. The step itself reads them
// after its progress has yielded; when they changed meanwhile, the picture is made again now.
bool stillCurrent(generator::PictureJob& job, bool thumbnail) {
    const StepSettings now = gStepSettings.get(thumbnail);
    if (now == settingsOf(job))
        return true;
    applySettings(job, now);
    return false;
}

// Both outputs of one picture, made from one read of its source and written beside their places; the
// picture loop puts them in place.
struct Rendered {
    std::optional<platform::PendingFile> thumb;
    std::optional<platform::PendingFile> picture;
};

Rendered render(const PictureJobs& jobs, bool wantThumb, bool wantPicture) {
    Rendered out;
    const auto bytes = platform::loadFile(jobs.thumb.sourcePath);
    if (!bytes)
        return out;
    const auto pending = [](const PictureJob& job, const std::optional<QByteArray>& made) {
        return made ? platform::PendingFile::write(job.outputPath, *made) : std::nullopt;
    };
    if (wantThumb && wantPicture) {
        const auto both = generator::renderThumbnailAndPicture(*bytes, jobs.thumb, jobs.picture);
        out.thumb = pending(jobs.thumb, both.thumbnail);
        out.picture = pending(jobs.picture, both.picture);
        return out;
    }
    if (wantThumb)
        out.thumb = pending(jobs.thumb, generator::renderThumbnail(*bytes, jobs.thumb));
    if (wantPicture)
        out.picture = pending(jobs.picture, generator::renderPicture(*bytes, jobs.picture));
    return out;
}

// The memory the decodes running at once may hold. A progressive picture is held whole while it is
// decoded (about 88 MB for 5120 x 2880); the bound keeps the build's peak the same however many such
// pictures a gallery has, yet lets several of them run side by side. One picture always runs.
constexpr qint64 kDecodeMemory = qint64{512} << 20;

// A picture's file size (what it costs to make) and what its decode holds: the source file and what
// the decoder keeps of the whole picture, read from the file's headers (they end well before this many
// bytes). Both zero when the file cannot be opened.
struct DecodeCost {
    qint64 fileBytes = 0;
    qint64 memory = 0;
};
DecodeCost decodeCostOf(const QString& source) {
    constexpr qint64 kHeadBytes = 256 << 10;
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(kHeadBytes);
    return {file.size(), file.size() + platform::jpegWholePictureBytes(head).value_or(0)};
}

// Makes pictures ahead of the one in hand on worker threads; files are written only by the picture
// loop, in list order. The pictures made ahead form a window that follows the loop: its size bounds
// the finished files held in memory, and the decodes running at once are one per worker, within
// kDecodeMemory. Within the window the workers take the picture the loop waits for first, then the
// costliest (the biggest file: large and progressive sources), so that such a picture near the end
// does not leave one worker busy while the rest wait.
class PicturePool {
public:
    PicturePool(const BuildSnapshot& s, const BuildRecord& record, QString G, QString P, int workers)
        : m_snapshot(s), m_record(record), m_galleryFolder(std::move(G)), m_pictureFolder(std::move(P)),
          m_window(workers > 0 ? std::max(16, 8 * workers) : 1) {
        for (int w = 0; w < workers; ++w)
            m_threads.emplace_back([this] { work(); });
    }
    ~PicturePool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    struct Slot {
        PictureJobs jobs;
        bool thumbRendered = false;
        bool pictureRendered = false;
        Rendered result; // when made ahead
    };

    // The jobs of picture i and, when it was made ahead, its outputs. Pictures are asked in order.
    Slot take(int i) {
        fillUpTo(i + m_window - 1);
        std::unique_lock lock(m_mutex);
        Entry& e = m_pending.front();
        if (e.state != State::Idle)
            m_finished.wait(lock, [&e] { return e.state == State::Done; });
        Slot slot = std::move(e.slot);
        m_pending.pop_front();
        return slot;
    }

private:
    enum class State { Idle, Waiting, Running, Done };
    struct Entry {
        Slot slot;
        qint64 cost = 0;
        qint64 memory = 0; // what its decode holds
        State state = State::Idle;
    };

    void fillUpTo(int last) {
        const int n = static_cast<int>(m_snapshot.pictures.size());
        std::vector<Entry> added;
        bool work = false;
        for (; m_next <= last && m_next < n; ++m_next) {
            Entry e;
            Slot& slot = e.slot;
            slot.jobs = jobsFor(m_snapshot, m_galleryFolder, m_pictureFolder, m_next);
            slot.jobs.thumb.decodeBlocks = slot.jobs.picture.decodeBlocks = &m_decodeBlocks;
            // An output that only-new will pass over is not made ahead; if it has to be made after
            // all (two pictures sharing one output name, a setting changed meanwhile), the loop makes
            // it itself.
            const bool ahead = !m_threads.empty();
            slot.thumbRendered =
                ahead && m_snapshot.tasks.doThumbs && !thumbnailCurrent(m_snapshot, m_record, slot.jobs);
            slot.pictureRendered = ahead && m_snapshot.tasks.doPhotos && !slot.jobs.picture.copyUnchanged &&
                                   !pictureCurrent(m_snapshot, m_record, slot.jobs);
            if (slot.thumbRendered || slot.pictureRendered) {
                e.state = State::Waiting;
                const DecodeCost cost = decodeCostOf(slot.jobs.thumb.sourcePath);
                e.cost = cost.fileBytes;
                e.memory = cost.memory;
                work = true;
            }
            added.push_back(std::move(e));
        }
        if (added.empty())
            return;
        {
            std::lock_guard lock(m_mutex);
            for (Entry& e : added)
                m_pending.push_back(std::move(e));
        }
        // Pictures that only-new passes over give the workers nothing to do: they sleep on.
        if (work)
            m_wake.notify_all();
    }

    // Of the waiting pictures whose decode fits into the memory left, the one the loop waits for, else
    // the one of the highest cost, the earliest of equals; null when none.
    Entry* costliestWaiting() {
        const auto startable = [this](const Entry& e) {
            return e.state == State::Waiting &&
                   (m_runningMemory == 0 || m_runningMemory + e.memory <= kDecodeMemory);
        };
        if (!m_pending.empty() && startable(m_pending.front()))
            return &m_pending.front();
        Entry* best = nullptr;
        for (Entry& e : m_pending)
            if (startable(e) && (!best || e.cost > best->cost))
                best = &e;
        return best;
    }

    void work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            Entry* e = nullptr;
            m_wake.wait(lock, [&] { return m_stop || (e = costliestWaiting()) != nullptr; });
            if (m_stop)
                return;
            // Entries stay where they are while the loop adds and removes others at the ends of the
            // queue, and the loop removes this one only once it is done.
            e->state = State::Running;
            m_runningMemory += e->memory;
            const PictureJobs jobs = e->slot.jobs;
            const bool thumb = e->slot.thumbRendered;
            const bool picture = e->slot.pictureRendered;
            lock.unlock();
            Rendered made = render(jobs, thumb, picture);
            lock.lock();
            e->slot.result = std::move(made);
            e->state = State::Done;
            m_runningMemory -= e->memory;
            m_finished.notify_all();
            // Memory came free: a picture that did not fit may start now.
            m_wake.notify_all();
        }
    }

    const BuildSnapshot& m_snapshot;
    const BuildRecord& m_record;
    QString m_galleryFolder, m_pictureFolder;
    // What a progressive picture's decode holds is handed on to the next one instead of being
    // mapped and cleared afresh. The pool keeps three quarters of what the decodes may hold at
    // once: with much less, the blocks of decodes running beside each other go back to the system
    // and come fresh again, cleared by it, picture after picture; with all of it, the blocks kept
    // between the decodes in hand lift the peak of a long build above that of a short one.
    platform::BlockPool m_decodeBlocks{static_cast<std::size_t>(kDecodeMemory / 4 * 3)};
    const int m_window;
    int m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_wake;     // work was added, or the pool stops
    std::condition_variable m_finished; // a picture was made
    std::deque<Entry> m_pending;        // pictures from the one in hand on, in list order
    qint64 m_runningMemory = 0;         // what the decodes running now hold
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

// False when the picture could not be made (unreadable, not a usable JPEG) or stored; nothing is
// stored then and an older file stays as it was.
bool storeRendered(std::optional<platform::PendingFile>& file) {
    return file && file->commit();
}

struct PictureRun {
    bool cancelled = false;
    QStringList failed; // pictures of which a step made nothing, in list order
};

// The picture folder's JPEG files whose names are not valid UTF-8: no folder listing shows them, so
// the picture list never held them. They are named with the pictures that could not be made.
QStringList picturesNamedOutsideUtf8(const QString& folder) {
    QStringList named;
    for (const QString& name : platform::filesNamedOutsideUtf8(folder))
        if (name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ||
            name.endsWith(QStringLiteral(".jpeg"), Qt::CaseInsensitive))
            named << modTools::GetLangText(859).replace(QStringLiteral("%var%"), name);
    return named;
}

// The picture loop; stops after the picture in hand when the cancel request is seen. Every output
// it makes is noted in the record.
PictureRun makePictures(const BuildSnapshot& s, const QString& G, const QString& P, BuildHost& host,
                        int workers, BuildRecord& record) {
    PictureRun run;
    const int n = static_cast<int>(s.pictures.size());
    const platform::PictureMemoryScope memory;
    gStepSettings.forget();
    // The window's language cannot change while a build holds it.
    const QString thumbnailProgress = modTools::GetLangText(94);
    const QString pictureProgress = modTools::GetLangText(95);
    PicturePool pool(s, record, G, P, workers);
    for (int i = 0; i < n; ++i) {
        PicturePool::Slot slot = pool.take(i);
        const int percent = generator::progressPercent(i, n);
        bool made = true;
        if (s.tasks.doThumbs) {
            host.updateProgress(percent, generator::progressText(thumbnailProgress, slot.jobs.outputName,
                                                                 s.pictures[i], percent));
            const bool sameSettings = stillCurrent(slot.jobs.thumb, true);
            if (!thumbnailCurrent(s, record, slot.jobs)) {
                bool stored = false;
                if (sameSettings && slot.thumbRendered)
                    stored = storeRendered(slot.result.thumb);
                else
                    stored = generator::thumbnailStep(slot.jobs.thumb).outcome != StepOutcome::Failed;
                noteStep(s, record, slot.jobs, slot.jobs.thumb, thumbnailSettings(slot.jobs.thumb), stored);
                made = stored && made;
            }
        }
        if (s.tasks.doPhotos) {
            const bool sameBefore = stillCurrent(slot.jobs.picture, false);
            if (!pictureCurrent(s, record, slot.jobs)) {
                host.updateProgress(percent, generator::progressText(pictureProgress, slot.jobs.outputName,
                                                                     s.pictures[i], percent));
                bool stored = false;
                if (stillCurrent(slot.jobs.picture, false) && sameBefore && slot.pictureRendered)
                    stored = storeRendered(slot.result.picture);
                else
                    stored = generator::pictureStep(slot.jobs.picture).outcome != StepOutcome::Failed;
                noteStep(s, record, slot.jobs, slot.jobs.picture, pictureSettings(slot.jobs.picture), stored);
                made = stored && made;
            }
        }
        if (!made)
            run.failed << s.pictures[i];
        host.yield();
        if (host.cancelRequested()) {
            run.cancelled = true;
            return run;
        }
    }
    return run;
}

modHTML::PageValues pageValues(const BuildSnapshot& s) {
    modHTML::PageSwitches sw;
    sw.center = s.page.center;
    sw.showPicNrs = s.page.picNrs;
    sw.showPicBorder = s.page.picBorder;
    sw.indexStyle = s.page.indexStyle;
    sw.showTopLine = s.page.topLine;
    sw.showPicTextAbove = s.page.picTextAbove;
    return modHTML::ReadPageValues(sw);
}

} // namespace

namespace {

// A field's text as a whole number: its leading number, rounded.
int wholeNumber(const QString& text) {
    return static_cast<int>(core::roundHalfEven(core::leadingNumber(text)));
}

} // namespace

int BuildSnapshot::pixPerRow() const {
    return wholeNumber(page.pixPerRow);
}
int BuildSnapshot::rows() const {
    return wholeNumber(page.indexRows);
}
int BuildSnapshot::resX() const {
    return wholeNumber(page.resolutionX);
}
int BuildSnapshot::resY() const {
    return wholeNumber(page.resolutionY);
}
int BuildSnapshot::intervalDiashow() const {
    return wholeNumber(page.intervalDiashow);
}

QString firstPagePath(const QString& galleryFolder, bool hasIndexPages, bool aspFunctionFileSet) {
    const QString G = platform::withTrailingSeparator(galleryFolder);
    if (hasIndexPages)
        return G + generator::IndexPageName(1);
    return G + QStringLiteral("pages/") + generator::PhotoPageName(1, aspFunctionFileSet);
}

namespace {

BuildOutcome ended(BuildEnd end) {
    BuildOutcome outcome;
    outcome.end = end;
    return outcome;
}

// Why a build cannot start: no task ticked, or a picture folder that the build would empty. The
// build empties the gallery's picture and thumbnail folders; photos kept in one of them would be lost.
// However the folder is spelled, the same folder is refused before anything is touched.
std::optional<BuildOutcome> refusedStart(const BuildSnapshot& s) {
    const BuildTasks& t = s.tasks;
    if (int(t.doIndex) + int(t.doPages) + int(t.doPhotos) + int(t.doThumbs) + int(t.doCSS) == 0)
        return ended(BuildEnd::NoTask);
    for (const QString& own : {QStringLiteral("pictures"), QStringLiteral("thumbs")}) {
        if (platform::isSameFile(s.pictureFolder,
                                 platform::withTrailingSeparator(s.page.galleryFolder) + own)) {
            BuildOutcome refused = ended(BuildEnd::FolderRefused);
            refused.refusedFolder = own;
            return refused;
        }
    }
    return std::nullopt;
}

// What an earlier build that crashed left half-way (its pending files) is never an output: it goes
// before anything is written, so it is neither kept nor uploaded. Then the picture tasks' folders.
void prepareFolders(const BuildSnapshot& s, const QString& G) {
    for (const QString& sub : {QString(), QStringLiteral("thumbs"), QStringLiteral("pictures"),
                               QStringLiteral("pages"), QStringLiteral("images")})
        platform::removeLeftoverPendingFiles(G + sub);
    QStringList thumbnails, pictures;
    if (s.tasks.onlyNew) {
        for (int n = 1; n <= s.pictures.size(); ++n) {
            thumbnails << generator::ThumbnailName(s.page.thumbPrefix, s.page.fileMask, n);
            pictures << generator::OutputName(s.page.fileMask, n);
        }
    }
    if (s.tasks.doThumbs)
        prepareFolder(G, QStringLiteral("thumbs"), s.tasks.onlyNew, thumbnails);
    if (s.tasks.doPhotos)
        prepareFolder(G, QStringLiteral("pictures"), s.tasks.onlyNew, pictures);
}

// The page tasks in their order. Each gives false when the build ends there; the outcome says how.
class PagePhase {
public:
    PagePhase(const BuildSnapshot& s, BuildHost& host, PageWriters& writers, const QString& G,
              BuildRecord& record, BuildOutcome& out)
        : m_snapshot(s), m_host(host), m_writers(writers), m_galleryFolder(G), m_record(record), m_out(out),
          m_values(pageValues(s)) {}

    bool indexTask();
    bool photoPagesTask();
    bool styleSheetTask();

private:
    // False, with the outcome set, unless the writer's result is 0. Only the writers that poll the
    // cancel request give core::kCancelled for it; from the others it is an error number like any other.
    bool writerOk(int result, bool mayCancel = false) {
        if (result == 0)
            return true;
        if (mayCancel && result == core::kCancelled)
            m_out.end = BuildEnd::Cancelled;
        else
            fail(result, m_writers.lastErrorText());
        return false;
    }
    bool fail(int number, const QString& text) {
        m_out.end = BuildEnd::Error;
        m_out.errorNumber = number;
        m_out.errorText = text;
        return false;
    }
    // Fills the images folder once per build.
    bool copyImages() {
        if (m_imagesCopied)
            return true;
        m_imagesCopied = true;
        QString error;
        return m_host.copyGalleryImages(m_galleryFolder, &m_values.gBackImageUrl, &error) ||
               fail(core::kErrFileAccess, error);
    }

    const BuildSnapshot& m_snapshot;
    BuildHost& m_host;
    PageWriters& m_writers;
    const QString& m_galleryFolder;
    BuildRecord& m_record;
    BuildOutcome& m_out;
    // Taken before the first page is written; the background picture's address comes with the
    // images folder.
    modHTML::PageValues m_values;
    bool m_imagesCopied = false;
};

bool PagePhase::indexTask() {
    const BuildSnapshot& s = m_snapshot;
    const QString& G = m_galleryFolder;
    if (!copyImages())
        return false;
    m_host.setStatusText(modTools::GetLangText(804));
    // The old index pages go only once the new ones are written: a build that fails on the way
    // (a full disk) leaves every page it did not replace as it was.
    QStringList written;
    if (s.page.indexStyle >= 1 && s.page.indexStyle <= 3) {
        if (!writerOk(m_writers.indexPages(s, m_values, m_host), true))
            return false;
        const long long pages =
            IndexPageCount(static_cast<long long>(s.pictures.size()), s.rows(), s.pixPerRow());
        for (long long p = 1; p <= pages; ++p)
            written << IndexPageName(p);
    }
    platform::deleteMatchingFiles(s.page.galleryFolder, QStringLiteral("index*.htm"), written);
    if (s.tasks.doDiaShow) {
        if (!writerOk(m_writers.diaShow(s, m_values)))
            return false;
    } else {
        QFile::remove(G + QStringLiteral("diashow.htm"));
    }
    if (s.page.aspGallery == 1 && !s.page.aspFunctionFile.isEmpty() &&
        QFileInfo(s.page.aspFunctionFile).isFile()) {
        if (!writerOk(m_writers.statsPage(s, m_values)))
            return false;
        const QString copy = G + QFileInfo(s.page.aspFunctionFile).fileName();
        QString copyError;
        if (!platform::copyFileReplacing(s.page.aspFunctionFile, copy, &copyError))
            return fail(core::kErrFileAccess, copyError);
    } else {
        platform::deleteMatchingFiles(s.page.galleryFolder, QStringLiteral("*.asp"));
    }
    m_out.pagesWritten = true;
    return true;
}

bool PagePhase::photoPagesTask() {
    const BuildSnapshot& s = m_snapshot;
    const QString& G = m_galleryFolder;
    m_host.setStatusText(modTools::GetLangText(805));
    if (!copyImages())
        return false;
    platform::deleteMatchingFiles(G + QStringLiteral("pages"), s.page.aspGallery == 1
                                                                   ? QStringLiteral("page_*.htm")
                                                                   : QStringLiteral("page_*.asp"));
    const int r = m_writers.photoPages(s, m_values, m_host, m_record);
    if (r == core::kErrPathNotFound) {
        m_out.end = BuildEnd::PhotoPagesFailed;
        return false;
    }
    if (!writerOk(r, true))
        return false;
    m_out.pagesWritten = true;
    return true;
}

bool PagePhase::styleSheetTask() {
    const BuildSnapshot& s = m_snapshot;
    m_host.setStatusText(modTools::GetLangText(806));
    return writerOk(m_writers.styleSheet(s, m_values));
}

} // namespace

BuildOutcome runBuild(const BuildSnapshot& s, BuildHost& host, PageWriters& writers, int lookahead) {
    if (const std::optional<BuildOutcome> refused = refusedStart(s))
        return *refused;
    if (lookahead < 0)
        lookahead = qMax(1, QThread::idealThreadCount());
    host.setRunning(true);
    const QString G = platform::withTrailingSeparator(s.page.galleryFolder);
    const QString P = platform::withTrailingSeparator(s.pictureFolder);
    host.startProgress();

    BuildOutcome out;
    // The build keeps what it has taken from the allocator until it ends: the record it holds
    // through the pages keeps the pages' memory at the top of the heap, which would otherwise go
    // back to the system and be taken again, freshly cleared, page after page.
    const platform::PictureMemoryScope memory;
    prepareFolders(s, G);
    // Read once and written once the build ends, finished or not, with the pictures and photo pages
    // it made. A record that cannot be written costs only time: an entry never matches a file
    // replaced since it was noted, so such a file is made again by the next build.
    const QString recordFile = BuildRecord::fileOf(gCurrentGallery);
    const bool recorded = s.tasks.doThumbs || s.tasks.doPhotos || s.tasks.doPages;
    BuildRecord record;
    if (recorded)
        record = BuildRecord::load(recordFile);
    const auto saveRecord = qScopeGuard([&] {
        if (recorded)
            record.save(recordFile);
    });
    if (s.tasks.doThumbs || s.tasks.doPhotos) {
        const PictureRun pictures = makePictures(s, G, P, host, lookahead, record);
        if (pictures.cancelled)
            return ended(BuildEnd::Cancelled);
        out.failedPictures = pictures.failed;
        host.hideProgress();
    }
    if (s.tasks.doThumbs || s.tasks.doPhotos || s.tasks.doIndex || s.tasks.doPages)
        out.failedPictures += picturesNamedOutsideUtf8(s.pictureFolder);

    PagePhase pages(s, host, writers, G, record, out);
    if (s.tasks.doIndex && !pages.indexTask())
        return out;
    if (s.tasks.doPages && !pages.photoPagesTask())
        return out;
    if (s.tasks.doCSS && !pages.styleSheetTask())
        return out;
    host.clearBuildTasks();
    host.setStatusText(QString());
    return out;
}

void closeBuild(BuildHost& host) {
    host.setStatusText(QString());
    host.hideProgress();
    host.setRunning(false);
}

} // namespace generator
