/*
 * Connects a build to the functions that create its pages. Each method copies what its creator
 * needs out of the build snapshot, clears the stored error, calls the creator and returns 0 or an
 * error number. The text for that number stays in m_error until the next call, so lastErrorText
 * must be read before another writer runs.
 */
#include "core/modFile.h"
#include "generator/BuildRun.h"
#include "generator/DiaShow.h"
#include "generator/IndexPages.h"
#include "generator/PhotoPages.h"
#include "generator/StatsPage.h"
#include "generator/StyleSheet.h"

namespace generator {
namespace {

class GalleryPageWriters : public PageWriters {
public:
    int indexPages(const BuildSnapshot& s, const modHTML::PageValues& v, BuildHost& host) override {
        modHTML::IndexPageArgs a;
        a.galleryFolder = s.page.galleryFolder;
        a.title = s.page.galleryTitle;
        a.pictureCount = static_cast<int>(s.pictures.size());
        a.thumbPattern = s.page.thumbPrefix + s.page.fileMask;
        a.rows = s.rows();
        a.perRow = s.pixPerRow();
        a.targetFrame = s.page.targetFrame;
        a.aspMode = s.page.aspGallery;
        a.showTitle = s.page.showTitle;
        a.slideShow = s.tasks.doDiaShow;
        a.onlyNew = s.tasks.onlyNew;
        // The host is captured by reference, so this callback must not be kept beyond the call.
        a.cancelRequested = [&host] { return host.cancelRequested(); };
        m_error = {};
        switch (s.page.indexStyle) {
        case 1:
            return modHTML::CreateIndexPagesNumbers(v, a, &m_error);
        case 2:
            return modHTML::CreateIndexPagesIcons(v, a, &m_error);
        case 3:
            return modHTML::CreateIndexPagesSelect(v, a, &m_error);
        // Style 0 means a gallery without index pages: nothing is written, and that counts as
        // success.
        default:
            return 0;
        }
    }

    int diaShow(const BuildSnapshot& s, const modHTML::PageValues& v) override {
        m_error = {};
        return modHTML::CreateDiaShow(v, s.page.galleryFolder, s.page.galleryTitle,
                                      static_cast<int>(s.pictures.size()), s.intervalDiashow(),
                                      s.page.fileMask, s.page.showTitle, &m_error);
    }

    int statsPage(const BuildSnapshot& s, const modHTML::PageValues& v) override {
        m_error = {};
        return modHTML::CreateStatsPage(v, s.page.galleryFolder, s.page.galleryTitle, s.page.targetFrame,
                                        s.page.thumbPrefix + s.page.fileMask,
                                        modFile::GetFileName(s.page.aspFunctionFile), &m_error);
    }

    int photoPages(const BuildSnapshot& s, const modHTML::PageValues& v, BuildHost& host,
                   BuildRecord& record) override {
        modHTML::PhotoPageArgs a;
        a.galleryFolder = s.page.galleryFolder;
        a.title = s.page.galleryTitle;
        // CreatePhotoPages refuses more than 32767 pictures with an overflow error before it
        // writes a page.
        a.pictureCount = static_cast<int>(s.pictures.size());
        a.pictures = s.pictures;
        a.thumbPrefix = s.page.thumbPrefix;
        a.fileMask = s.page.fileMask;
        // Rows times pictures per row decides which index page a photo page links back to: with 4
        // rows of 5, picture 21 gives (21 + 19) / 20 = 2.
        a.rows = s.rows();
        a.perRow = s.pixPerRow();
        a.targetFrame = s.page.targetFrame;
        // Only the name is passed on because each page includes the file as "../" plus that name.
        // An empty name gives .htm pages without hit counting.
        a.aspFile = modFile::GetFileName(s.page.aspFunctionFile);
        a.showTitle = s.page.showTitle;
        a.onlyNew = s.tasks.onlyNew;
        // With onlyNew, the record decides which pages can be passed over, and each page made is
        // entered in it.
        a.record = &record;
        const modHTML::PhotoProgress progress{
            [&host] { host.startProgress(); },
            [&host](int percent, const QString& caption) { host.updateProgress(percent, caption); },
            [&host] { host.hideProgress(); }, [&host] { return host.cancelRequested(); }};
        m_error = {};
        // A cancelled run returns kCancelled and leaves the error text empty.
        return modHTML::CreatePhotoPages(v, a, progress, &m_error);
    }

    int styleSheet(const BuildSnapshot& s, const modHTML::PageValues& v) override {
        m_error = {};
        // This creator reports success as a bool, so the error number has to be taken from
        // m_error.
        if (modHTML::CreateStyleSheet(v, s.page.galleryFolder, s.page.showIEScrollbar, &m_error))
            return 0;
        return m_error.number;
    }

    QString lastErrorText() const override { return m_error.text; }

private:
    modHTML::PageError m_error;
};

} // namespace

// Every caller gets the same object, and with it the same stored error.
PageWriters& galleryPageWriters() {
    static GalleryPageWriters writers;
    return writers;
}

} // namespace generator
