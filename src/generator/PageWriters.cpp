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
    int indexPages(const BuildSnapshot& s) override {
        modHTML::IndexPageArgs a;
        a.galleryFolder = s.galleryFolder;
        a.title = s.title;
        a.pictureCount = static_cast<int>(s.pictures.size());
        a.thumbPattern = s.thumbPrefix + s.fileMask;
        a.rows = s.rows;
        a.perRow = s.pixPerRow;
        a.targetFrame = s.targetFrame;
        a.aspMode = s.aspGallery;
        a.showTitle = s.showTitle;
        a.slideShow = s.doDiaShow;
        m_error = {};
        switch (s.indexStyle) {
        case 1:
            return modHTML::CreateIndexPagesNumbers(a, &m_error);
        case 2:
            return modHTML::CreateIndexPagesIcons(a, &m_error);
        case 3:
            return modHTML::CreateIndexPagesSelect(a, &m_error);
        default:
            return 0;
        }
    }

    int diaShow(const BuildSnapshot& s) override {
        // A slide show that cannot be written is passed over; the build goes on without it.
        modHTML::CreateDiaShow(s.galleryFolder, s.title, static_cast<int>(s.pictures.size()),
                               s.intervalDiashow, s.fileMask, s.showTitle);
        return 0;
    }

    int statsPage(const BuildSnapshot& s) override {
        m_error = {};
        return modHTML::CreateStatsPage(s.galleryFolder, s.title, s.targetFrame, s.thumbPrefix + s.fileMask,
                                        modFile::GetFileName(s.aspFunctionFile), &m_error);
    }

    int photoPages(const BuildSnapshot& s, BuildHost& host) override {
        modHTML::PhotoPageArgs a;
        a.galleryFolder = s.galleryFolder;
        a.title = s.title;
        a.pictureCount = static_cast<int>(s.pictures.size());
        a.pictures = s.pictures;
        a.thumbPrefix = s.thumbPrefix;
        a.fileMask = s.fileMask;
        a.rows = s.rows;
        a.perRow = s.pixPerRow;
        a.targetFrame = s.targetFrame;
        a.aspFile = modFile::GetFileName(s.aspFunctionFile);
        a.showTitle = s.showTitle;
        a.onlyNew = s.onlyNew;
        const modHTML::PhotoProgress progress{
            [&host] { host.startProgress(); },
            [&host](int percent, const QString& caption) { host.updateProgress(percent, caption); },
            [&host] { host.hideProgress(); }};
        m_error = {};
        return modHTML::CreatePhotoPages(a, progress, &m_error);
    }

    int styleSheet(const BuildSnapshot& s) override {
        // A style sheet that cannot be written is passed over, as every step of that task is.
        modHTML::CreateStyleSheet(s.galleryFolder, s.showIEScrollbar);
        return 0;
    }

    QString lastErrorText() const override { return m_error.text; }

private:
    modHTML::PageError m_error;
};

} // namespace

PageWriters& galleryPageWriters() {
    static GalleryPageWriters writers;
    return writers;
}

} // namespace generator
