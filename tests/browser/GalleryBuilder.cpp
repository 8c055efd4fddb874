// Builds the galleries that the browser test opens: one gallery per case below, each into its own
// subfolder of the output folder, through the real build run and page writers, the way the build
// button does after the gallery is saved. Beside the galleries it writes manifest.json, which tells
// the browser test what each gallery should hold.
//
// Usage: browser_gallery_builder OUTPUT_FOLDER
#include "core/Language.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GallerySave.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "generator/BuildRun.h"
#include "generator/GalleryImages.h"
#include "generator/OutputNames.h"
#include "platform/FileBuffer.h"
#include "platform/JpegCoder.h"
#include "platform/ProgramFolder.h"
#include "platform/RgbPicture.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// One gallery to build. Index style: 0 none, 1 numbers, 2 icons, 3 select list.
struct Case {
    const char* name; // subfolder and part of the gallery title
    int indexStyle = 1;
    int pictures = 0;
    const char* perRow = "4";
    const char* rows = "2";
    bool centre = false;
    bool slideShow = false;
    bool showTitle = true;
    bool picNrs = true;
    bool picBorder = true;
    bool topLine = true;
    bool footer = true;
    bool background = false;   // a background picture on every page
    bool captions = false;     // a caption on every third picture
    bool captionAbove = false; // the caption above the picture rather than below
};

// Enough pictures for several index pages in each index style; the icons get enough pages (seven)
// for their window of page cells to move on. The slide shows use the shortest interval the list offers.
const Case kCases[] = {
    {.name = "numbers", .indexStyle = 1, .pictures = 19, .slideShow = true},
    {.name = "icons-centred",
     .indexStyle = 2,
     .pictures = 20,
     .perRow = "3",
     .rows = "1",
     .centre = true,
     .showTitle = false,
     .picNrs = false,
     .picBorder = false,
     .topLine = false,
     .footer = false},
    {.name = "select",
     .indexStyle = 3,
     .pictures = 20,
     .perRow = "5",
     .rows = "1",
     .slideShow = true,
     .background = true,
     .captions = true},
    {.name = "no-index-centred",
     .indexStyle = 0,
     .pictures = 6,
     .centre = true,
     .slideShow = true,
     .picNrs = false,
     .topLine = false,
     .footer = false,
     .background = true,
     .captions = true,
     .captionAbove = true},
};

constexpr int kInterval = 3;

// Page colours as the settings file stores them (0xBBGGRR), all different, so a hover shows.
constexpr int kColorBack = 0xF0F8FF;
constexpr int kColorText = 0x202020;
constexpr int kColorHover = 0x1060D0;
constexpr int kColorLine = 0x808080;

class QuietHost : public generator::BuildHost {
public:
    void setRunning(bool) override {}
    void startProgress() override {}
    void updateProgress(int, const QString&) override {}
    void hideProgress() override {}
    void setStatusText(const QString&) override {}
    void yield() override {}
    bool cancelRequested() override { return false; }
    void clearBuildTasks() override {}
    bool copyGalleryImages(const QString& galleryFolder, QString* backImageUrl, QString* error) override {
        return generator::CopyGalleryImages(galleryFolder, false, backImageUrl, error);
    }
};

bool writeJpeg(const QString& path, int width, int height, platform::Rgb colour) {
    auto pic = platform::Picture::canvas(width, height, colour);
    if (!pic)
        return false;
    // A diagonal, so a picture stood up or cut shows.
    for (int x = 0; x < width; ++x)
        pic->setPixel(x, x * height / width, platform::Rgb{250, 250, 250});
    const auto bytes = platform::encodeJpeg(*pic, platform::JpegOptions{});
    return bytes && platform::storeFile(path, *bytes);
}

QString sourceName(int n) {
    return QStringLiteral("photo%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
}

QString captionOf(int n) {
    return QStringLiteral("Harbour at dusk, view %1").arg(n);
}

// Says why a case could not be built; the empty manifest entry that stands for it.
QJsonObject fail(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return {};
}

// Builds one case; its manifest entry, or an empty object when the build did not finish as a user
// would see it finish.
QJsonObject buildCase(const Case& c, const QString& outputFolder, const QString& programFolder) {
    const QString name = QString::fromLatin1(c.name);
    const QString pictureFolder = programFolder + QStringLiteral("/pics-") + name;
    const QString galleryFolder = outputFolder + u'/' + name;
    QDir().mkpath(pictureFolder);
    QDir().mkpath(galleryFolder);

    generator::BuildSnapshot s;
    for (int n = 1; n <= c.pictures; ++n) {
        // Landscape, portrait and square pictures in turn, each in its own colour.
        static const int sizes[][2] = {{400, 300}, {300, 400}, {260, 260}};
        const auto& size = sizes[n % 3];
        const platform::Rgb colour{static_cast<std::uint8_t>(40 + 9 * n % 200),
                                   static_cast<std::uint8_t>(200 - 7 * n % 180), 90};
        if (!writeJpeg(pictureFolder + u'/' + sourceName(n), size[0], size[1], colour)) {
            return fail(QStringLiteral("%1: could not write picture %2").arg(name).arg(n));
        }
        s.pictures << sourceName(n);
    }
    QString backImage;
    if (c.background) {
        backImage = programFolder + QStringLiteral("/back-") + name + QStringLiteral(".jpg");
        if (!writeJpeg(backImage, 48, 48, platform::Rgb{235, 240, 250}))
            return fail(name + QStringLiteral(": could not write the background picture"));
    }

    gallery::GalleryPage& p = s.page;
    p.galleryTitle = QStringLiteral("Browser ") + name;
    p.galleryFolder = galleryFolder;
    p.picFolder = pictureFolder;
    p.fileMask = QStringLiteral("pic#.jpg");
    p.thumbPrefix = QStringLiteral("th_");
    p.indexRows = QString::fromLatin1(c.rows);
    p.pixPerRow = QString::fromLatin1(c.perRow);
    p.intervalDiashow = QString::number(kInterval);
    p.indexStyle = c.indexStyle;
    p.resolutionX = QStringLiteral("320");
    p.resolutionY = QStringLiteral("240");
    p.center = c.centre;
    p.showTitle = c.showTitle;
    p.picNrs = c.picNrs;
    p.picBorder = c.picBorder;
    p.topLine = c.topLine;
    p.picTextAbove = c.captionAbove;
    p.backImage = backImage;
    s.pictureFolder = pictureFolder;

    // What the build button does first: store the page and every look setting.
    const gallery::SaveOutcome saved = gallery::saveGallery(p, QString());
    if (!saved.written)
        return fail(name + QStringLiteral(": the gallery could not be saved"));
    const std::pair<int, int> colours[] = {{gallery::kColorBack, kColorBack},
                                           {gallery::kColorText, kColorText},
                                           {gallery::kColorHover, kColorHover},
                                           {gallery::kColorLine, kColorLine}};
    for (const auto& [id, value] : colours)
        modIni::WriteIni(gCurrentGallery, gallery::settingKey(id), QString::number(value), QString());
    modIni::WriteIni(QStringLiteral("Main"), QStringLiteral("ShowFooter"), c.footer ? "1" : "0", QString());
    QJsonObject captions;
    if (c.captions) {
        for (int n = 3; n <= c.pictures; n += 3) {
            if (!gallery::storeCaption(gPicTextFile, sourceName(n), {}, captionOf(n)))
                return fail(name + QStringLiteral(": could not store a caption"));
            captions.insert(QString::number(n), captionOf(n));
        }
    }

    s.tasks.doThumbs = s.tasks.doPhotos = s.tasks.doPages = s.tasks.doIndex = s.tasks.doCSS = true;
    s.tasks.doDiaShow = c.slideShow;

    QuietHost host;
    const generator::BuildOutcome outcome = generator::runBuild(s, host, generator::galleryPageWriters());
    generator::closeBuild(host);
    if (outcome.end != generator::BuildEnd::Finished)
        return fail(name + QStringLiteral(": the build ended with %1").arg(static_cast<int>(outcome.end)));
    // A finished build that wrote its pages and made every picture.
    if (!outcome.pagesWritten || !outcome.failedPictures.isEmpty())
        return fail(name + QStringLiteral(": pictures not made: ") + outcome.failedPictures.join(u' '));

    const auto html = [](int colour) { return modTools::ColorToHtml(colour).toLower(); };
    const auto icon = [](int id) { return QFileInfo(modMain::GetGallerySetting(id)).fileName(); };
    const int perPage = s.rows() * s.pixPerRow();
    QJsonObject m;
    m.insert("name", name);
    m.insert("folder", name);
    m.insert("title", p.galleryTitle);
    m.insert("indexStyle", c.indexStyle);
    m.insert("pictures", c.pictures);
    m.insert("perPage", perPage);
    m.insert("indexPages", c.indexStyle == 0 ? 0 : (c.pictures + perPage - 1) / perPage);
    m.insert("centred", c.centre);
    m.insert("slideShow", c.slideShow);
    m.insert("interval", kInterval);
    m.insert("showTitle", c.showTitle);
    m.insert("picNrs", c.picNrs);
    m.insert("picBorder", c.picBorder);
    m.insert("footer", c.footer);
    m.insert("background", c.background);
    m.insert("captions", captions);
    m.insert("captionAbove", c.captionAbove);
    m.insert("pictureWord", modTools::GetLangText(173));
    m.insert("colours", QJsonObject{{"back", html(kColorBack)},
                                    {"text", html(kColorText)},
                                    {"hover", html(kColorHover)},
                                    {"line", html(kColorLine)}});
    m.insert("icons", QJsonObject{{"start", icon(gallery::kIconStart)},
                                  {"pause", icon(gallery::kIconPause)},
                                  {"index", icon(gallery::kIconIndex)},
                                  {"previous", icon(gallery::kIconPrevActive)},
                                  {"next", icon(gallery::kIconNextActive)}});
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QString outputFolder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(outputFolder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }

    // A program folder of its own: the shipped data and a settings file that only these builds use.
    QTemporaryDir programFolder;
    if (!programFolder.isValid() ||
        !testing_support::copyTree(QStringLiteral(MIROVANT_DATA_DIR), programFolder.path())) {
        std::fprintf(stderr, "cannot make the program folder\n");
        return 1;
    }
    platform::setProgramFolder(programFolder.path());
    gLanguageFile = programFolder.path() + QStringLiteral("/kivryx_en.lng");

    QJsonArray cases;
    for (const Case& c : kCases) {
        const QJsonObject entry = buildCase(c, outputFolder, programFolder.path());
        if (entry.isEmpty())
            return 1;
        cases.append(entry);
    }
    const QByteArray manifest = QJsonDocument(QJsonObject{{"cases", cases}}).toJson();
    if (!platform::storeFile(outputFolder + QStringLiteral("/manifest.json"), manifest)) {
        std::fprintf(stderr, "cannot write the manifest\n");
        return 1;
    }
    platform::setProgramFolder(QString());
    return 0;
}
