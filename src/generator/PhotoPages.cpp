#include "generator/PhotoPages.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "gallery/PictureText.h"
#include "generator/BuildRecord.h"
#include "generator/OutputNames.h"
#include "generator/PageFrame.h"
#include "picture/modImageInfo.h"
#include "platform/Cp1252.h"
#include "platform/FileBuffer.h"
#include "platform/ProgramFolder.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <optional>

namespace modHTML {

namespace {

// Picture numbers were 16-bit on the pages' first platform; past this the build reports an
// overflow rather than writing numbers the other writers could not reach.
constexpr int kLargestNumber = 32767;

QString iconName(int id) {
    return modFile::GetFileName(
        modIni::ReadIni(gCurrentGallery, gallery::settingKey(id), QString(), QString()));
}

QString pageKind(const PhotoPageArgs& a) {
    return a.aspFile.isEmpty() ? QStringLiteral("htm") : QStringLiteral("asp");
}

// "../pages/page_0012.htm": another photo page of the same kind.
QString pageLink(long long j, const QString& kind) {
    return QStringLiteral("../pages/page_") + generator::NumberText(j) + u'.' + kind;
}

QString thumbUrl(const PhotoPageArgs& a, long long j) {
    return QStringLiteral("../thumbs/") + generator::ThumbnailName(a.thumbPrefix, a.fileMask, j);
}

// The key under which the server counts the page's hits, as it goes between double quotes in the
// page's server code; the key counted is the title as it stands. The statistics page finds the keys
// again by the title (see SqlLikeInVbText).
QString hitKeyLiteral(const PhotoPageArgs& a, long long i) {
    return VbText(a.title + QStringLiteral(".page_") + generator::NumberText(i));
}

// The index page that holds picture i, numbered from 1.
long long indexPageOf(long long i, long long perPage) {
    // Rows and pictures per row come from fixed lists; a page of no pictures cannot be reached, so
    // such a gallery is linked to its first index page.
    if (perPage < 1)
        return 1;
    return (i + perPage - 1) / perPage;
}

QString numberBreak(const PageValues& v, long long j) {
    return v.gShowPicNrs ? QString::number(j) + QStringLiteral("<br>") : QString();
}

void navigation(PageText& page, const PageValues& v, long long i, const PhotoPageArgs& a,
                const PhotoIcons& icons) {
    const QString kind = pageKind(a);
    const long long n = a.pictureCount;
    if (v.gHasIndexPages) {
        const long long perPage = static_cast<long long>(a.rows) * a.perRow;
        page.line("        <tr><td width=42 align=center>");
        page.line("        <a href=../", generator::IndexPageName(indexPageOf(i, perPage)),
                  "><img border=0 src=../images/", icons.index, " style='border-width: 0' alt='",
                  modTools::GetLangText(121), "'></a></td>");
        page.blank();
        page.line("        <td width=40 align=left>");
    } else {
        page.line("        <tr><td width=64 align=center>");
    }
    if (i == 1)
        page.line("        <img border=0 src=../images/", icons.prevInactive,
                  " style='border-width: 0' alt='", modTools::GetLangText(122), "'></td>");
    else
        page.line("        <a href=", pageLink(i - 1, kind), "><img border=0 src=../images/",
                  icons.prevActive, " style='border-width: 0' alt='", modTools::GetLangText(122),
                  "'></a></td>");

    // The film strip: three pictures before, the picture itself, three after.
    static const char* const widths[] = {"63", "65", "64", "", "63", "63", "64"};
    for (int cell = 1; cell <= 7; ++cell) {
        const QString id = QStringLiteral("0") + QString::number(cell);
        const long long j = i + cell - 4;
        if (j == i) {
            page.line("        <td id=04 class=thumbcellbold align=center width=64>");
            page.line("        <img src=", thumbUrl(a, j), " width=64 height=64>", numberBreak(v, j),
                      "</td>");
        } else if (j >= 1 && j <= n) {
            page.line("        <td id=", id,
                      " class=thumbcell align=center onMouseover=hiLiteElement(this.id,'", v.gHtmlColorHover,
                      "') onMouseout=hiLiteElement2(this.id,'", v.gHtmlColorBack,
                      "') width=", widths[cell - 1], ">");
            page.line("        <a href=", pageLink(j, kind), ">");
            page.line("        <img src=", thumbUrl(a, j), " width=64 height=64", v.gPicBorderStyle, "></a>",
                      numberBreak(v, j), "</td>");
        } else {
            page.line("        <td id=", id, " class=thumbcell width=63>");
            page.line("        <img src=../images/dummy.gif width=64 height=64", v.gPicBorderStyle, ">",
                      v.gShowPicNrs ? "<br>&nbsp;" : "", "</td>");
        }
    }

    page.line("        <td width=62 align=center>");
    if (i == n)
        page.line("        <img border=0 src=../images/", icons.nextInactive,
                  " style='border-width: 0' alt='", modTools::GetLangText(125), "'></td>");
    else
        page.line("        <a href=", pageLink(i + 1, kind), "><img border=0 src=../images/",
                  icons.nextActive, " style='border-width: 0' alt='", modTools::GetLangText(125),
                  "'></a></td>");
}

void picture(PageText& page, const PageValues& v, const QString& name, int width, int height) {
    page.line("    <tr><td valign=top align=center>");
    page.line("    <img src=../pictures/", name, " width=", width, " height=", height, v.gPicBorderStyle,
              "></td></tr>");
}

void caption(PageText& page, const QString& text) {
    // An empty row above and below the caption keeps it clear of the picture and the rule.
    auto spacerRows = [&page] {
        page.line("      <tr><td width=10%><img border=0 src=../images/dummy.gif width=13 height=13 "
                  "style='border-width: 0'></td>");
        page.line("        <td width=80%></td><td width=10%>&nbsp;</td></tr>");
    };
    page.line("    <tr><td><table border=0 cellpadding=0 cellspacing=0 width=100%>");
    spacerRows();
    page.line("      <tr><td width=10%></td>");
    page.line("        <td class=header2t width=80% align=center>", text, "</td>");
    page.line("       <td width=10%></td></tr>");
    spacerRows();
    page.line("    </table></td></tr>");
}

// The caption of picture i; none without a picture text file (no gallery open), not the settings
// file's.
QString captionOf(const PhotoPageArgs& a, long long i, const gallery::CaseTwins& twins) {
    return gPicTextFile.isEmpty() || i > a.pictures.size()
               ? QString()
               : gallery::readCaption(gPicTextFile, a.pictures.at(i - 1), twins);
}

// The size of picture i as its file in pictures/ states it; 0 x 0 when it is missing or cannot be
// read: such a picture still gets its page, with no size.
struct PictureSize {
    int width = 0;
    int height = 0;
};

QString picturePath(const PhotoPageArgs& a, long long i) {
    return platform::joinPath(platform::joinPath(a.galleryFolder, QStringLiteral("pictures")),
                              generator::OutputName(a.fileMask, i));
}

PictureSize pictureSizeOf(const PhotoPageArgs& a, long long i) {
    QString type;
    PictureSize size;
    int depth = 0;
    modImageInfo::GetImageInfo(picturePath(a, i), type, size.width, size.height, depth);
    return size;
}

void writePage(PageText& page, const PageValues& v, long long i, const PhotoPageArgs& a,
               const PhotoIcons& icons, const QString& text, PictureSize size) {
    const bool asp = !a.aspFile.isEmpty();
    if (asp) {
        page.line("<!--#include file=\"../", a.aspFile, "\"-->");
        page.line("<% Call SetHitCounter(\"", hitKeyLiteral(a, i), "\") %>");
    }
    WriteHead(page, a.title, PageKind::Photo);
    WritePhotoScript(page, v, a.targetFrame);
    WriteBody(page, v, PageKind::Photo);
    WriteCenterStart(page, v, PageKind::Photo);
    WriteOuterTableStart(page, v, FrameStyle::Photo, a.title, a.showTitle);
    page.line("    <tr><td height=39 valign=top align=left>");
    page.blank();
    page.line("    <table border=0 cellpadding=2 cellspacing=1 width=640 style=border-collapse: collapse "
              "id=AutoNumber1 height=36>");
    page.blank();
    navigation(page, v, i, a, icons);
    page.blank();
    page.line("    </tr></table></td></tr>");
    page.blank();
    page.line("    <tr><td height=16 valign=top align=left><hr noshade></td></tr>");

    const QString pictureName = generator::OutputName(a.fileMask, i);
    if (v.gPicTextAbove && !text.isEmpty())
        caption(page, text);
    picture(page, v, pictureName, size.width, size.height);
    if (!v.gPicTextAbove && !text.isEmpty())
        caption(page, text);

    page.blank();
    page.line("    <tr><td height=5><hr noshade></td></tr>");
    page.line("    <tr><td height=16>");
    page.line("    <table border=0 cellpadding=0 cellspacing=0 width=100%>");
    // The hit count's words are German on every page, whatever the program's language.
    if (asp)
        page.line("    <tr><td class=created align=left width=46%>Anzahl Zugriffe: <% =GetHitCount(\"",
                  hitKeyLiteral(a, i), "\") %></td>");
    else
        page.line("    <tr><td class=created align=left width=46%></td>");
    WriteCreditFooter(page, v, FrameStyle::Photo);
    page.line("    </tr></table>");
    page.line("    </td></tr>");
    page.line("    <tr><td height=20></td></tr>");
    page.blank();
    WritePageEnd(page, v, PageKind::Photo);
}

QString pagePath(const PhotoPageArgs& a, long long i) {
    return platform::joinPath(platform::joinPath(a.galleryFolder, QStringLiteral("pages")),
                              generator::PhotoPageName(i, !a.aspFile.isEmpty()));
}

int writePageFile(const PageValues& values, const QString& pagePath, int number, const PhotoPageArgs& args,
                  const PhotoIcons& icons, const QString& text, PageError* error,
                  bool onlyWhenChanged = false) {
    PageText page;
    writePage(page, values, number, args, icons, text, pictureSizeOf(args, number));
    if (onlyWhenChanged && page.sameAsFile(pagePath))
        return 0;
    return page.saveResult(pagePath, error);
}

generator::PageDigest pageDigest(const QCryptographicHash& hash) {
    generator::PageDigest digest;
    const QByteArrayView whole = hash.resultView();
    std::copy_n(whole.begin(), digest.size(), digest.begin());
    return digest;
}

// What the pages of this run share: their frame, the page values, the title, the icons, the names of
// the outputs, the kind of page and the words of the program's language. Every one of these shows
// in the text of two sample pages made with them (the only picture of a gallery, and one with three
// neighbours on either side, both with a caption), so that the digest of these texts changes with
// any of them, including those a future page adds, without a list to keep.
QByteArray sharedInputsDigest(const PageValues& values, const PhotoPageArgs& args, const PhotoIcons& icons) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const struct {
        int number;
        int count;
    } samples[] = {{1, 1}, {4, 7}};
    for (const auto& sample : samples) {
        PhotoPageArgs a = args;
        a.pictureCount = sample.count;
        PageText page;
        writePage(page, values, sample.number, a, icons, QStringLiteral("caption"), PictureSize{640, 480});
        hash.addData(platform::joinLines(page.lines()));
    }
    // In hexadecimal digits, as each page's inputs name it.
    return hash.result().toHex().left(2 * qsizetype(sizeof(generator::PageDigest)));
}

// What page i is made from beyond the shared inputs: its number, the last of its neighbours (the film
// strip reaches three pictures on; the next icon is active below the last picture), the index page it
// links to, its caption and its picture file (the page states the picture's size; the file's size and
// time of change tell one version of it from another, as the build record does for every output).
generator::PageDigest pageInputsDigest(const QByteArray& shared, const PhotoPageArgs& a, long long i,
                                       const QString& text) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto picture = a.record->outputStamp(picturePath(a, i));
    QByteArray own;
    own.reserve(shared.size() + 96);
    const auto number = [&own](long long value) {
        char digits[24];
        own.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
    };
    own.append(shared).append(' ');
    number(i);
    own.append(' ');
    number(std::min<long long>(a.pictureCount, i + 3));
    own.append(' ');
    number(indexPageOf(i, static_cast<long long>(a.rows) * a.perRow));
    own.append(' ');
    if (picture) {
        number(picture->size);
        own.append(' ');
        number(picture->modifiedNs);
    } else {
        own.append("none");
    }
    own.append('\n');
    hash.addData(own);
    hash.addData(text.toUtf8());
    return pageDigest(hash);
}

// Creates pages/ when it is missing, never the gallery folder itself.
int makePagesFolder(const QString& galleryFolder, PageError* error) {
    const QString folder = platform::joinPath(galleryFolder, QStringLiteral("pages"));
    if (QFileInfo(folder).isDir())
        return 0;
    if (!QFileInfo(galleryFolder).isDir())
        return failWith(error, core::kErrPathNotFound);
    QString reason;
    if (!platform::makeFolder(folder, &reason))
        return failWith(error, core::kErrFileAccess, reason);
    return 0;
}

} // namespace

PhotoIcons ReadPhotoIcons() {
    using namespace gallery;
    return {iconName(kIconIndex), iconName(kIconNextActive), iconName(kIconNextInactive),
            iconName(kIconPrevActive), iconName(kIconPrevInactive)};
}

int CreatePhotoPage(const PageValues& values, const QString& pagePath, int number, const PhotoPageArgs& args,
                    const PhotoIcons& icons, PageError* error) {
    return writePageFile(values, pagePath, number, args, icons,
                         captionOf(args, number, gallery::CaseTwins(args.pictures)), error);
}

int CreatePhotoPages(const PageValues& values, const PhotoPageArgs& args, const PhotoProgress& progress,
                     PageError* error) {
    if (args.pictureCount > kLargestNumber)
        return failWith(error, core::kErrOverflow);
    const PhotoIcons icons = ReadPhotoIcons();
    if (const int made = makePagesFolder(args.galleryFolder, error))
        return made;
    if (progress.show)
        progress.show();

    const gallery::CaseTwins twins(args.pictures);
    const int n = args.pictureCount;
    const QByteArray shared = args.record ? sharedInputsDigest(values, args, icons) : QByteArray();
    int made = 0;
    int result = 0;
    // The window's language cannot change while a build holds it.
    const QString pageProgress = modTools::GetLangText(805);
    for (int i = 1; i <= n; ++i) {
        const QString path = pagePath(args, i);
        if (progress.update) {
            // The percentage is worked out in single precision, as the progress strip shows it.
            const int percent =
                static_cast<int>(core::roundHalfEven(static_cast<float>(i) / static_cast<float>(n) * 100.0f));
            progress.update(percent, pageProgress + u' ' + QFileInfo(path).fileName().toUpper() +
                                         QStringLiteral(" (") + QString::number(percent) +
                                         QStringLiteral("%)"));
        }
        // A page's text follows its neighbours (film strip, next and last icons), its caption and
        // its picture's size: with only new photos a page is not taken as it is because it exists.
        // It is passed over when the record says that the file is the one made from these very
        // inputs; otherwise it is made, and written when its text differs from the file's.
        const QString text = captionOf(args, i, twins);
        const generator::PageDigest madeFrom =
            args.record ? pageInputsDigest(shared, args, i, text) : generator::PageDigest{};
        if (args.onlyNew && args.record && args.record->isCurrentPage(path, madeFrom)) {
            // Neither made nor read.
        } else {
            ++made;
            if (const int written = writePageFile(values, path, i, args, icons, text, error, args.onlyNew))
                return written;
            if (args.record)
                args.record->madePage(path, madeFrom);
        }
        if (progress.cancelRequested && progress.cancelRequested()) {
            result = core::kCancelled;
            break;
        }
    }

    if (progress.hide)
        progress.hide();
    if (args.pagesMade)
        *args.pagesMade = made;
    return result;
}

} // namespace modHTML
