#include "generator/BuildRun.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GalleryState.h"
#include "generator/BuildState.h"
#include "generator/OutputNames.h"
#include "generator/PageValues.h"
#include "generator/PictureSteps.h"
#include "generator/ThumbLayout.h"
#include "platform/Dialogs.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"
#include "platform/WildcardDelete.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <deque>
#include <future>
#include <optional>

namespace generator {
namespace {

QString mainSetting(const QString& key, const QString& def) {
    return modTools::IfEmpty(modIni::ReadIni(QStringLiteral("Main"), key, QString(), QString()), def);
}

// Creates a task's folder when nothing of that name exists, else empties it of its ".jpg" files
// unless only new photos are wanted. Failures are passed over: the pictures then fail one by one.
void prepareFolder(const QString& G, const QString& name, bool onlyNew) {
    const QString folder = G + name;
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        return;
    }
    if (!onlyNew)
        platform::deleteMatchingFiles(folder, QStringLiteral("*.jpg"));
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
    st.quality = static_cast<int>(
        core::roundHalfEven(core::leadingNumber(mainSetting(compress, QStringLiteral("100")))));
    st.optimize = core::leadingNumber(mainSetting(optimize, QStringLiteral("0"))) != 0;
    // The gallery's background colour as stored (its whole number; the low three bytes are the
    // colour); the build stored every look setting before.
    st.backgroundColor = static_cast<std::uint32_t>(core::roundHalfEven(core::leadingNumber(
        modIni::ReadIni(gCurrentGallery, QStringLiteral("ColorBack"), QString(), QString()))));
    return st;
}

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
    applySettings(t, readStepSettings(true));
    t.onlyNew = s.tasks.onlyNew;

    auto& p = jobs.picture;
    p.sourcePath = source;
    p.outputPath = G + QStringLiteral("pictures/") + jobs.outputName;
    p.resX = s.resX();
    p.resY = s.resY();
    applySettings(p, readStepSettings(false));
    p.copyUnchanged = s.tasks.picCreateOption == 1;
    p.onlyNew = s.tasks.onlyNew;
    return jobs;
}

// A step made ahead was made with the settings as they stood then. The step itself reads them
// after its progress has yielded; when they changed meanwhile, the picture is made again now.
bool stillCurrent(generator::PictureJob& job, bool thumbnail) {
    const StepSettings now = readStepSettings(thumbnail);
    if (now == settingsOf(job))
        return true;
    applySettings(job, now);
    return false;
}

// Both outputs of one picture, made from one read of its source.
struct Rendered {
    std::optional<QByteArray> thumb;
    std::optional<QByteArray> picture;
};

Rendered render(PictureJobs jobs, bool wantThumb, bool wantPicture) {
    Rendered out;
    const auto bytes = platform::loadFile(jobs.thumb.sourcePath);
    if (!bytes)
        return out;
    if (wantThumb)
        out.thumb = generator::renderThumbnail(*bytes, jobs.thumb);
    if (wantPicture)
        out.picture = generator::renderPicture(*bytes, jobs.picture);
    return out;
}

// Decodes and scales pictures ahead of the one in hand on worker threads. Files are written only by
// the picture loop, in list order.
class Lookahead {
public:
    Lookahead(const BuildSnapshot& s, QString G, QString P, int depth)
        : m_snapshot(s), m_galleryFolder(std::move(G)), m_pictureFolder(std::move(P)), m_depth(depth) {}

    struct Slot {
        PictureJobs jobs;
        bool thumbRendered = false;
        bool pictureRendered = false;
        std::future<Rendered> future;
    };

    // The jobs of picture i and, when it was made ahead, its outputs. Pictures are asked in order.
    Slot take(int i) {
        fillUpTo(i + m_depth);
        Slot slot = std::move(m_pending.front());
        m_pending.pop_front();
        return slot;
    }

private:
    void fillUpTo(int last) {
        const int n = static_cast<int>(m_snapshot.pictures.size());
        while (m_next <= last && m_next < n) {
            Slot slot;
            slot.jobs = jobsFor(m_snapshot, m_galleryFolder, m_pictureFolder, m_next);
            // A picture that only-new will pass over is not made ahead; if it turns out new after
            // all (two pictures sharing one output name), the loop makes it itself.
            const bool passOver =
                m_snapshot.tasks.onlyNew && generator::thumbnailExists(slot.jobs.thumb.outputPath);
            slot.thumbRendered = m_depth > 0 && m_snapshot.tasks.doThumbs && !passOver;
            slot.pictureRendered =
                m_depth > 0 && m_snapshot.tasks.doPhotos && !passOver && !slot.jobs.picture.copyUnchanged;
            if (slot.thumbRendered || slot.pictureRendered)
                slot.future = std::async(std::launch::async, render, slot.jobs, slot.thumbRendered,
                                         slot.pictureRendered);
            m_pending.push_back(std::move(slot));
            ++m_next;
        }
    }

    const BuildSnapshot& m_snapshot;
    QString m_galleryFolder, m_pictureFolder;
    int m_depth;
    int m_next = 0;
    std::deque<Slot> m_pending;
};

void storeRendered(const generator::PictureJob& job, const std::optional<QByteArray>& bytes) {
    // A picture that could not be made stores nothing; an older file stays as it was.
    if (bytes)
        platform::storeFile(job.outputPath, *bytes);
}

// The picture loop. Returns false when the cancel request was seen.
bool makePictures(const BuildSnapshot& s, const QString& G, const QString& P, BuildHost& host, int depth) {
    const int n = static_cast<int>(s.pictures.size());
    Lookahead ahead(s, G, P, depth);
    for (int i = 0; i < n; ++i) {
        Lookahead::Slot slot = ahead.take(i);
        std::optional<Rendered> rendered;
        const auto result = [&]() -> Rendered& {
            if (!rendered)
                rendered = slot.future.valid() ? slot.future.get() : Rendered{};
            return *rendered;
        };
        const int percent = generator::progressPercent(i, n);
        bool existed = false;
        if (s.tasks.doThumbs) {
            host.updateProgress(percent,
                                generator::progressText(modTools::GetLangText(94), slot.jobs.outputName,
                                                        s.pictures[i], percent));
            existed = generator::thumbnailExists(slot.jobs.thumb.outputPath);
            slot.jobs.thumb.thumbnailExisted = existed;
            if (!(s.tasks.onlyNew && existed)) {
                if (stillCurrent(slot.jobs.thumb, true) && slot.thumbRendered)
                    storeRendered(slot.jobs.thumb, result().thumb);
                else
                    generator::thumbnailStep(slot.jobs.thumb);
            }
        }
        if (s.tasks.doPhotos) {
            slot.jobs.picture.thumbnailExisted = existed;
            if (!(s.tasks.onlyNew && existed)) {
                host.updateProgress(percent,
                                    generator::progressText(modTools::GetLangText(95), slot.jobs.outputName,
                                                            s.pictures[i], percent));
                if (stillCurrent(slot.jobs.picture, false) && slot.pictureRendered)
                    storeRendered(slot.jobs.picture, result().picture);
                else
                    generator::pictureStep(slot.jobs.picture);
            }
        }
        host.yield();
        if (gCancelCreation)
            return false;
    }
    return true;
}

void setPageValues(const BuildSnapshot& s) {
    modHTML::PageSwitches sw;
    sw.center = s.page.center;
    sw.showPicNrs = s.page.picNrs;
    sw.showPicBorder = s.page.picBorder;
    sw.indexStyle = s.page.indexStyle;
    sw.showTopLine = s.page.topLine;
    sw.showPicTextAbove = s.page.picTextAbove;
    modHTML::SetPageValues(sw);
}

void showError(int number, const QString& text) {
    platform::dialogs().messageBox(QString::number(number) + QStringLiteral(" - ") + text,
                                   platform::MsgIcon::Critical, platform::MsgButtons::Ok);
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

BuildEnd runBuild(const BuildSnapshot& s, BuildHost& host, PageWriters& writers, int lookahead) {
    if (int(s.tasks.doIndex) + int(s.tasks.doPages) + int(s.tasks.doPhotos) + int(s.tasks.doThumbs) +
            int(s.tasks.doCSS) ==
        0) {
        platform::dialogs().messageBox(modTools::GetLangText(803), platform::MsgIcon::Information,
                                       platform::MsgButtons::Ok);
        return BuildEnd::NoTask;
    }
    if (lookahead < 0)
        lookahead = qMax(0, QThread::idealThreadCount() - 1);

    host.setRunning(true);
    const QString G = platform::withTrailingSeparator(s.page.galleryFolder);
    const QString P = platform::withTrailingSeparator(s.pictureFolder);
    host.startProgress();

    bool mGalleryCreated = false;
    // Closing steps of every ending but the error box, which has its own.
    const auto close = [&](BuildEnd end) {
        host.setStatusText(QString());
        host.hideProgress();
        host.setRunning(false);
        return end;
    };
    const auto cancelled = [&]() {
        platform::dialogs().messageBox(modTools::GetLangText(814), platform::MsgIcon::Warning,
                                       platform::MsgButtons::Ok);
        gCancelCreation = false;
        return close(BuildEnd::Cancelled);
    };
    const auto failed = [&](int number, const QString& text) {
        showError(number, text);
        return close(BuildEnd::Error);
    };

    if (s.tasks.doThumbs)
        prepareFolder(G, QStringLiteral("thumbs"), s.tasks.onlyNew);
    if (s.tasks.doPhotos)
        prepareFolder(G, QStringLiteral("pictures"), s.tasks.onlyNew);
    if (s.tasks.doThumbs || s.tasks.doPhotos) {
        if (!makePictures(s, G, P, host, lookahead))
            return cancelled();
        host.hideProgress();
    }

    setPageValues(s);
    bool imagesCopied = false;
    const auto copyImages = [&]() {
        if (!imagesCopied)
            host.copyGalleryImages(G);
        imagesCopied = true;
    };

    if (s.tasks.doIndex) {
        copyImages();
        platform::deleteMatchingFiles(s.page.galleryFolder, QStringLiteral("index*.htm"));
        host.setStatusText(modTools::GetLangText(804));
        if (s.page.indexStyle >= 1 && s.page.indexStyle <= 3) {
            const int r = writers.indexPages(s);
            if (r == 999)
                return cancelled();
            if (r != 0)
                return failed(r, writers.lastErrorText());
        }
        if (s.tasks.doDiaShow) {
            const int r = writers.diaShow(s);
            if (r != 0)
                return failed(r, writers.lastErrorText());
        } else {
            QFile::remove(G + QStringLiteral("diashow.htm"));
        }
        if (s.page.aspGallery == 1 && !s.page.aspFunctionFile.isEmpty() &&
            QFileInfo(s.page.aspFunctionFile).isFile()) {
            const int r = writers.statsPage(s);
            if (r != 0)
                return failed(r, writers.lastErrorText());
            const QString copy = G + QFileInfo(s.page.aspFunctionFile).fileName();
            if (!platform::isSameFile(s.page.aspFunctionFile, copy))
                platform::copyFileReplacing(s.page.aspFunctionFile, copy);
        } else {
            platform::deleteMatchingFiles(s.page.galleryFolder, QStringLiteral("*.asp"));
        }
        mGalleryCreated = true;
    }

    if (s.tasks.doPages) {
        host.setStatusText(modTools::GetLangText(805));
        copyImages();
        platform::deleteMatchingFiles(G + QStringLiteral("pages"), s.page.aspGallery == 1
                                                                       ? QStringLiteral("page_*.htm")
                                                                       : QStringLiteral("page_*.asp"));
        const int r = writers.photoPages(s, host);
        if (r == 76) {
            platform::dialogs().messageBox(modTools::GetLangText(813), platform::MsgIcon::Warning,
                                           platform::MsgButtons::Ok);
            return close(BuildEnd::PhotoPagesFailed);
        }
        if (r == 999)
            return cancelled();
        if (r != 0)
            return failed(r, writers.lastErrorText());
        mGalleryCreated = true;
    }

    if (s.tasks.doCSS) {
        host.setStatusText(modTools::GetLangText(806));
        writers.styleSheet(s);
    }

    host.clearBuildTasks();
    host.setStatusText(QString());
    if (mGalleryCreated) {
        const QString question =
            modTools::GetLangText(807) + QStringLiteral("\r\n\r\n") + modTools::GetLangText(808);
        if (platform::dialogs().messageBox(question, platform::MsgIcon::Question,
                                           platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes)
            modTools::ShellOpen(
                firstPagePath(s.page.galleryFolder, gHasIndexPages, !s.page.aspFunctionFile.isEmpty()));
    }
    return close(BuildEnd::Finished);
}

} // namespace generator
