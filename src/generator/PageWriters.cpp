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
        m_error = {};
        switch (s.page.indexStyle) {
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
        m_error = {};
        return modHTML::CreateDiaShow(s.page.galleryFolder, s.page.galleryTitle,
                                      static_cast<int>(s.pictures.size()), s.intervalDiashow(),
                                      s.page.fileMask, s.page.showTitle, &m_error);
    }

    int statsPage(const BuildSnapshot& s) override {
        m_error = {};
        return modHTML::CreateStatsPage(s.page.galleryFolder, s.page.galleryTitle, s.page.targetFrame,
                                        s.page.thumbPrefix + s.page.fileMask,
                                        modFile::GetFileName(s.page.aspFunctionFile), &m_error);
    }

    int photoPages(const BuildSnapshot& s, BuildHost& host) override {
        modHTML::PhotoPageArgs a;
        a.galleryFolder = s.page.galleryFolder;
        a.title = s.page.galleryTitle;
        a.pictureCount = static_cast<int>(s.pictures.size());
        a.pictures = s.pictures;
        a.thumbPrefix = s.page.thumbPrefix;
        a.fileMask = s.page.fileMask;
        a.rows = s.rows();
        a.perRow = s.pixPerRow();
        a.targetFrame = s.page.targetFrame;
        a.aspFile = modFile::GetFileName(s.page.aspFunctionFile);
        a.showTitle = s.page.showTitle;
        a.onlyNew = s.tasks.onlyNew;
        const modHTML::PhotoProgress progress{
            [&host] { host.startProgress(); },
            [&host](int percent, const QString& caption) { host.updateProgress(percent, caption); },
            [&host] { host.hideProgress(); }};
        m_error = {};
        return modHTML::CreatePhotoPages(a, progress, &m_error);
    }

    int styleSheet(const BuildSnapshot& s) override {
        m_error = {};
        if (modHTML::CreateStyleSheet(s.page.galleryFolder, s.page.showIEScrollbar, &m_error))
            return 0;
        return m_error.number;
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
