/*
 * Turns a picture count and a rows-by-columns layout into numbered HTML pages, saved one by one
 * into the gallery folder. The three public functions differ only in the Style they pass to
 * createIndexPages, which collects the values shared by the pages in a Context and then builds,
 * compares and saves the pages in order. writePage puts a page together strictly from top to
 * bottom: the frame functions, the navigation and the grid open and close parts of the same
 * tables, so their order is fixed. Icon names are read through gCurrentGallery, so the open
 * gallery's settings must be stored before a call.
 */
#include "generator/IndexPages.h"

#include "core/Language.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "generator/OutputNames.h"
#include "generator/PageFrame.h"
#include "generator/PageValues.h"
#include "generator/ThumbLayout.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

namespace {

// Besides choosing the navigation, the style decides where the menu cells go: Numbers has them in
// a row below the thumbnails, Icons and Select have them at the right of the navigation row.
enum class Style { Numbers = 1, Icons = 2, Select = 3 };

// Picture and page numbers were 16-bit on the pages' first platform; past this the build reports an
// overflow rather than writing numbers the other writers could not reach.
constexpr long long kLargestNumber = 32767;

// Thumbnail size, spacer cell width (percent) and vertical space; all 0 when the number of pictures
// per row is outside the layout table.
struct Layout {
    // Used as both width and height, so a thumbnail is shown in a square box.
    int size = 0;
    // 0 leaves the spacer cells out altogether.
    int spacer = 0;
    // Applies to picture cells; fillers have a fixed vspace of 4.
    int vspace = 0;
};

Layout layoutFor(int perRow) {
    Layout l;
    modMain::GetIndexLayout(perRow, l.size, l.spacer, l.vspace);
    return l;
}

// "images/" and the file name of the icon stored under the key. The build has stored every look
// setting and copied the icons into images/ under their own names.
QString iconUrl(int id) {
    // The stored value may carry a path. Just its last part is kept, because the pages refer to
    // the copy in images/ relative to the gallery folder.
    const QString stored = modIni::ReadIni(gCurrentGallery, gallery::settingKey(id), QString(), QString());
    return QStringLiteral("images/") + modFile::GetFileName(stored);
}

// 7 gives "07" and 100 stays "100": the padding sets a least width and cuts nothing off.
QString twoDigits(long long n) {
    return QString::number(n).rightJustified(2, u'0');
}

// Texts and values that stay the same on every page of one call.
struct Context {
    // Both references must outlive the Context, which holds here because it lives inside
    // createIndexPages.
    const PageValues& values;
    const IndexPageArgs& args;
    Style style;
    // 0 for a gallery without pictures, so that no page is started.
    long long pages;
    long long perPage;
    Layout layout;
    QString altWord; // before the picture number in a thumbnail's alternative text
};

// One page cell of the numbered navigation: the current page, a link or a number past the end.
void pageCell(PageText& page, const Context& c, const char* start, const char* width, long long q,
              long long current) {
    const long long pages = c.pages;
    // The start text ends in "id=t", so page 7 gets the id t07 and the label 07. The hover script
    // finds the cell by that id, so a number may appear once per page.
    const QString q2 = twoDigits(q);
    // The current page is tested first because it also satisfies q <= pages and would otherwise
    // become a link to itself. With 5 pages and page 3 current, 1, 2, 4 and 5 are links and 6
    // onwards are plain numbers.
    if (q == current)
        page.line(start, q2, " class=navact width=", width, " align=center>", q2, "</td>");
    else if (q <= pages)
        page.line(start, q2, " class=navnext width=", width, " align=center ",
                  HoverAttributes(c.values, c.values.gHtmlColorHover), " onClick=NewPageSelect('",
                  JsText(generator::IndexPageName(q)), "')>", q2, "</td>");
    else
        page.line(start, q2, " class=navinactive width=", width, " align=center>", q2, "</td>");
}

// On page 25 none of the twenty cells is marked as current; all of them are links back to the
// first twenty pages.
void numbersNavigation(PageText& page, const Context& c, long long p) {
    page.line("   <tr><td height=23>");
    page.line("   <table border=0 cellpadding=0 cellspacing=0 style='border-collapse: collapse' "
              "bordercolor=#111111 "
              "height=100% width=100%>");
    page.line("   <tr>");
    // Twenty cells whatever the page count: later pages are reached from the photo pages.
    for (long long q = 1; q <= 20; ++q)
        pageCell(page, c, "       <td id=t", "5%", q, p);
    page.line("   </tr></table>");
    page.line("   </td></tr>");
}

// The icons and numbers sit in a table of their own inside the first cell of the row, so that the
// menu cells can follow in the same row. Two icons, nine numbers and two icons at 7% each take 91%
// of that inner table.
void iconsNavigation(PageText& page, const Context& c, long long p) {
    using namespace gallery;
    page.line("   <tr><td height=23>");
    page.line("   <table border=0 cellpadding=0 cellspacing=0 width=100% height=100%>");
    page.line("      <tr><td width=348>");
    page.line("      <table border=0 cellpadding=0 cellspacing=0 style=border-collapse: collapse "
              "bordercolor=#111111 "
              "width=100% id=AutoNumber1><tr>");
    const char* cell = "          <td width=7% align=center>";
    // On the first page both backward icons are plain images. IndexPageName(0) would give
    // index.htm, the page itself.
    if (p == 1) {
        page.line(cell, "<img border=0 src=", iconUrl(kIconFirstInactive), " style='border-width: 0'></td>");
        page.line(cell, "<img border=0 src=", iconUrl(kIconPrevInactive), " style='border-width: 0'></td>");
    } else {
        page.line(cell, "<a href=", generator::IndexPageName(1),
                  "><img border=0 src=", iconUrl(kIconFirstActive), " style='border-width: 0' alt='",
                  modTools::GetLangText(126), "'></a></td>");
        page.line(cell, "<a href=", generator::IndexPageName(p - 1),
                  "><img border=0 src=", iconUrl(kIconPrevActive), " style='border-width: 0' alt='",
                  modTools::GetLangText(122), "'></a></td>");
    }
    // A window of nine pages, the current one in the middle once there are four before it.
    const long long first = p <= 4 ? 1 : p - 4;
    // The ids come out alike either way and just the leading blanks differ. They still count: an
    // only-new build compares the page text with the file, so changed blanks cause a rewrite.
    const char* start = p <= 4 ? "       <td id=t" : "<td id=t";
    // Page 3 shows 1 to 9; page 7 shows 3 to 11 with 7 as the fifth cell. The window is not moved
    // back near the end: with 8 pages, 9 to 11 appear as inactive numbers and the row keeps its
    // nine cells.
    for (long long q = first; q < first + 9; ++q)
        pageCell(page, c, start, "7%", q, p);
    if (p == c.pages) {
        page.line(cell, "<img border=0 src=", iconUrl(kIconNextInactive), " style='border-width: 0'></td>");
        page.line(cell, "<img border=0 src=", iconUrl(kIconLastInactive), " style='border-width: 0'></td>");
    } else {
        page.line(cell, "<a href=", generator::IndexPageName(p + 1),
                  "><img border=0 src=", iconUrl(kIconNextActive), " style='border-width: 0' alt='",
                  modTools::GetLangText(125), "'></a></td>");
        page.line(cell, "<a href=", generator::IndexPageName(c.pages),
                  "><img border=0 src=", iconUrl(kIconLastActive), " style='border-width: 0' alt='",
                  modTools::GetLangText(127), "'></a></td>");
    }
    page.line("        </tr></table></td>");
    // The row is still open here; the menu cells continue it and the next line closes it.
    WriteMenuCells(page, c.values, FrameStyle::IconsOrSelect, c.args.aspMode, c.args.slideShow,
                   c.args.pictureCount);
    page.line("   </tr></table>");
    page.line("   </td></tr>");
}

// The form is needed for the list's change handler, which reaches NAV1 through this.form. Option
// values are page file names, handed to NewPageSelect as they are.
void selectNavigation(PageText& page, const Context& c, long long p) {
    using namespace gallery;
    page.line("   <tr><td height=23>");
    page.line("   <form method=POST>");
    page.line("   <table border=0 cellpadding=0 cellspacing=0 width=100% height=100%>");
    page.line("      <tr><td width=176>");
    if (p == 1)
        page.line("      <img border=0 src=", iconUrl(kIconPrevInactive),
                  " style='border-width: 0' hspace=6>");
    else
        page.line("      <a href=", generator::IndexPageName(p - 1),
                  "><img border=0 src=", iconUrl(kIconPrevActive), " style='border-width: 0' hspace=6></a>");
    page.line(
        "      <select size=1 name=NAV1 "
        "onChange=NewPageSelect(this.form.NAV1.options[this.form.NAV1.selectedIndex].value) target=_self>");
    // Every colon is removed, since a number follows the text: "Page:" would give entries such as
    // "Page 03".
    const QString label = modTools::GetLangText(136).remove(u':');
    // Lists all pages without a window, so the size of each file grows with the page count.
    for (long long q = 1; q <= c.pages; ++q)
        page.line("      <option value=", generator::IndexPageName(q),
                  q == p ? " selected>&nbsp;" : ">&nbsp;", label, " ", twoDigits(q), "&nbsp;&nbsp;</option>");
    page.line("      </select>");
    if (p == c.pages)
        page.line("      <img border=0 src=", iconUrl(kIconNextInactive),
                  " style='border-width: 0' hspace=6></td>");
    else
        page.line("      <a href=", generator::IndexPageName(p + 1),
                  "><img border=0 src=", iconUrl(kIconNextActive),
                  " style='border-width: 0' hspace=6></a></td>");
    page.line("      <td width=172></td>");
    WriteMenuCells(page, c.values, FrameStyle::IconsOrSelect, c.args.aspMode, c.args.slideShow,
                   c.args.pictureCount);
    page.line("   </tr></table>");
    page.line("   </td></tr></form>");
}

// R full rows of C cells: thumbnails, then fillers past the last picture.
void thumbnailGrid(PageText& page, const Context& c, long long p) {
    const IndexPageArgs& a = c.args;
    const PageValues& v = c.values;
    const Layout& l = c.layout;
    const long long perRow = a.perRow;
    // Picture numbers start at 1 and run on across pages. With 3 rows of 4, page 2 covers 13 to
    // 24; if there are 17 pictures, 13 to 17 are thumbnails and 18 to 24 fillers.
    for (long long k = (p - 1) * c.perPage + 1; k <= p * c.perPage; ++k) {
        // Each page begins one past a multiple of perRow, so remainder 1 marks the start of a row.
        // This needs perRow to be at least 2: with 1 the remainder is always 0 and no row would be
        // opened.
        if (k % perRow == 1)
            page.line("<tr>");
        if (k <= a.pictureCount) {
            // The number serves as the cell's id for the hover script and cannot clash with the
            // navigation ids, which begin with t.
            page.line("   <td id=", generator::NumberText(k), " class=thumbcell ",
                      HoverAttributes(v, v.gHtmlColorText), ">");
            page.line("   <a href=pages/", generator::PhotoPageName(k, a.aspMode == 1), ">");
            page.line("   <img src=thumbs/", generator::OutputName(a.thumbPattern, k), " vspace=", l.vspace,
                      " width=", l.size, " height=", l.size, " alt='", c.altWord, " ", k, "'",
                      v.gPicBorderStyle, "></a>");
            if (v.gShowPicNrs)
                page.line("   <br>", k);
        } else {
            // The border style is joined directly to the height value, so it has to begin with a
            // blank to remain a separate attribute.
            page.line("   <td class=thumbcell><img border=0 src=images/dummy.gif vspace=4 width=", l.size,
                      " height=", l.size, c.style == Style::Icons ? QString() : v.gPicBorderStyle, ">");
            // Stands in for the line break and number below a real thumbnail.
            if (v.gShowPicNrs)
                page.line("   <br><br>");
        }
        page.line("   </td>");
        // Spacers go between columns, not after the last: with 4 per row they follow cells 1, 2
        // and 3.
        if (k % perRow != 0 && l.spacer > 0)
            page.line("   <td class=thumbcell width=", l.spacer, "%></td>");
        if (k % perRow == 0)
            page.line("</tr>");
    }
}

void writePage(PageText& page, const Context& c, long long p) {
    const IndexPageArgs& a = c.args;
    const PageValues& v = c.values;
    // Icons and Select share one frame, as they differ just in the navigation itself.
    const FrameStyle frame = c.style == Style::Numbers ? FrameStyle::Numbers : FrameStyle::IconsOrSelect;
    WriteHead(page, a.title, PageKind::Index);
    WriteIndexScript(page, a.targetFrame);
    WriteBody(page, v, PageKind::Index);
    WriteCenterStart(page, v, PageKind::Index);
    WriteOuterTableStart(page, v, frame, a.title, a.showTitle);
    switch (c.style) {
    case Style::Numbers:
        numbersNavigation(page, c, p);
        break;
    case Style::Icons:
        iconsNavigation(page, c, p);
        break;
    case Style::Select:
        selectNavigation(page, c, p);
        break;
    }
    page.line("   <tr><td height=8><hr noshade></td></tr>");
    page.line(
        "   <tr><td height=8><img border=0 src=images/dummy.gif width=10 height=10 style='border-width: 0'>"
        "</td></tr>");
    page.line("   <tr><td valign=top align=center>");
    page.line("   <table cellspacing=0 cellpadding=2 width=100% style='border-collapse: collapse' "
              "bordercolor=#111111>");
    thumbnailGrid(page, c, p);
    page.line("       </table></td></tr>");
    page.blank();
    page.line("   <tr><td valign=top align=left><img border=0 src=images/dummy.gif width=10 height=10 "
              "style='border-width: 0'></td></tr>");
    page.line("   <tr><td height=16><hr noshade></td></tr>");
    // Opens the bottom row that the menu cells fill. WriteCreditFooter adds the credit cells and
    // closes the row, so nothing may come between them.
    if (c.style == Style::Numbers) {
        page.line("   <tr><td height=23>");
        page.line("   <table border=0 cellpadding=0 cellspacing=0 width=100% height=23>");
        page.line("      <tr>");
        WriteMenuCells(page, v, FrameStyle::Numbers, a.aspMode, a.slideShow, a.pictureCount);
    }
    WriteCreditFooter(page, v, frame);
    WritePageEnd(page, v, PageKind::Index);
}

// Stops at the first page that fails. The cancel request is polled after the last page too, so
// kCancelled can be returned although all pages have been written.
int createIndexPages(const PageValues& values, const IndexPageArgs& args, Style style, PageError* error) {
    // The values are matched to the members of Context by position, so a new member needs its
    // value at the same place here. The cast widens rows before the multiplication.
    Context c{values,
              args,
              style,
              generator::IndexPageCount(args.pictureCount, args.rows, args.perRow),
              static_cast<long long>(args.rows) * args.perRow,
              layoutFor(args.perRow),
              modTools::GetLangText(173)};
    // Checked before the loop, so a gallery that is too large leaves no pages behind.
    if (args.pictureCount > kLargestNumber)
        return failWith(error, core::kErrOverflow);
    for (long long p = 1; p <= c.pages; ++p) {
        // Tests the number of the page's last cell, fillers included. With 32765 pictures at 40
        // per page, page 819 ends at 32760 and is written, while page 820 would end at 32800 and
        // gives the overflow error.
        if (p * c.perPage > kLargestNumber)
            return failWith(error, core::kErrOverflow);
        PageText page;
        writePage(page, c, p);
        const QString path = platform::joinPath(args.galleryFolder, generator::IndexPageName(p));
        // The comparison is made for an only-new build alone; otherwise the file is written even
        // when its text is unchanged.
        if (!(args.onlyNew && page.sameAsFile(path)))
            if (const int r = page.saveResult(path, error))
                return r;
        // Polled only, never yielding: a click on the cancel button is seen once the build yields again.
        if (args.cancelRequested && args.cancelRequested())
            return core::kCancelled;
    }
    return 0;
}

} // namespace

int CreateIndexPagesNumbers(const PageValues& values, const IndexPageArgs& args, PageError* error) {
    return createIndexPages(values, args, Style::Numbers, error);
}

int CreateIndexPagesIcons(const PageValues& values, const IndexPageArgs& args, PageError* error) {
    return createIndexPages(values, args, Style::Icons, error);
}

int CreateIndexPagesSelect(const PageValues& values, const IndexPageArgs& args, PageError* error) {
    return createIndexPages(values, args, Style::Select, error);
}

} // namespace modHTML
