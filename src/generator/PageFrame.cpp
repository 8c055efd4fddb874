/*
 * Writes the markup around a page's own content and holds the helpers that quote text for scripts.
 * The functions append lines to the caller's PageText and keep no state, but a table or row opened
 * by one is often closed by another. An index page therefore calls them in a fixed order: head,
 * script, body, centre start, outer table, menu cells, credit footer, page end. FrameStyle selects
 * the table markup, while PageKind selects the head, body and closing lines. Cells with hover
 * attributes depend on the hiLiteElement function that the script part defines.
 */
#include "generator/PageFrame.h"

#include "core/Language.h"
#include "generator/GalleryImages.h"

namespace modHTML {

namespace {

// The text returns to the hover colour when the pointer leaves, so a navigation cell simply swaps
// its two colours.
QString navHover(const PageValues& v) {
    return HoverAttributes(v, v.gHtmlColorHover);
}

// The fixed id is what the hover script looks up, so a page can hold one such cell. The height is
// asked for when this cell starts the row.
void statisticsCell(PageText& page, const PageValues& v, bool withHeight) {
    page.line("      <td id=stat class=menu ", withHeight ? "height=23 " : "", "width=80 align=center ",
              navHover(v), " onClick=NewPageSelect('stats.asp')>", modTools::GetLangText(170), "</td>");
}

void slideShowCell(PageText& page, const PageValues& v, bool withHeight) {
    page.line("      <td id=dia class=menu ", withHeight ? "height=23 " : "", "width=80 align=center ",
              navHover(v), " onClick=NewPageSelect('diashow.htm')>", modTools::GetLangText(176), "</td>");
}

// The first flag matters for the Numbers style alone; the other styles use one wider cell wherever
// it stands.
void countCell(PageText& page, FrameStyle style, bool first, int pictureCount) {
    const char* start = style != FrameStyle::Numbers ? "      <td width=107 align=center>"
                        : first                      ? "      <td height=23 width=100 align=center>"
                                                     : "      <td width=100 align=center>";
    page.line(start, pictureCount, " ", modTools::GetLangText(149), " </td>");
}

// Takes the place of an absent link, so that the row keeps its number of cells and its width.
void emptyCell(PageText& page, bool withHeight) {
    page.line(withHeight ? "      <td width=80 align=center height=10></td>"
                         : "      <td width=80 align=center></td>");
}

// The credit text's cell, then the cell with the link and its icon; indent leads every line. The
// photo pages put the link on a line of its own and give the icon their picture border style.
void creditCells(PageText& page, FrameStyle style, const char* indent, const char* textCellSize,
                 const char* linkCellSize, bool linkOnOwnLine, const QString& iconStyle) {
    page.line(indent, "<td class=created ", textCellSize, " align=right>Created with Mirovant</td>");
    if (linkOnOwnLine) {
        page.line(indent, "<td ", linkCellSize, " align=center>");
        page.line(indent, "<a target=_blank href=", CreditUrl(), ">");
    } else {
        page.line(indent, "<td ", linkCellSize, " align=center><a target=_blank href=", CreditUrl(), ">");
    }
    // Closes the link and the cell opened in either branch above. The icon style follows the
    // height value directly, so it must be empty or begin with a blank.
    page.line(indent, "<img border=0 src=", CreditIconUrl(style),
              " style='border-width: 0' width=16 height=16", iconStyle, "></a></td>");
}

// The credit footer as a row of its own across columns, holding a table of the full width. The
// slide show's footer has an empty line after the row's first line.
void creditRow(PageText& page, FrameStyle style, const char* indent, int columns, bool blankAfterFirstLine) {
    page.line(indent, "<tr><td height=16 colspan=", columns, ">");
    if (blankAfterFirstLine)
        page.blank();
    page.line(indent, "<table border=0 cellpadding=0 cellspacing=0 width=100%>");
    // The empty cell pushes the credit to the right; 46%, 49% and 5% fill the row.
    page.line(indent, "<tr><td class=created align=left width=46%></td>");
    creditCells(page, style, indent, "width=49%", "width=5%", false, QString());
    page.line(indent, "</tr></table></td></tr>");
}

} // namespace

// Under the pointer the background takes the hover colour and the text the background colour;
// afterwards the background colour returns and the text gets outColor. The element needs an id, as
// the handlers pass this.id. The attribute values are not quoted, so a blank inside a colour would
// cut the handler short.
QString HoverAttributes(const PageValues& v, const QString& outColor) {
    return QStringLiteral("onMouseover=hiLiteElement(this.id,'") + v.gHtmlColorHover + QStringLiteral("','") +
           v.gHtmlColorBack + QStringLiteral("') onMouseout=hiLiteElement(this.id,'") + v.gHtmlColorBack +
           QStringLiteral("','") + outColor + QStringLiteral("')");
}

QString CreditUrl() {
    // QStringLiteral accepts just a string literal, so the macro must expand to one.
    return QStringLiteral(MIROVANT_CREDIT_URL);
}

QString CreditIconUrl(FrameStyle style) {
    // Photo pages lie one folder below the gallery folder and have to step up to reach images/.
    return (style == FrameStyle::Photo ? QStringLiteral("../images/") : QStringLiteral("images/")) +
           generator::CreditIconFile();
}

// For text placed between single quotes in a script: O'Neil becomes O\'Neil. Going through the
// source once keeps the added backslashes from being escaped again.
QString JsText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'\'')
            out += u'\\';
        out += c;
    }
    return out;
}

// For text inside a double-quoted VBScript string, where a quote is written twice. The sequence %>
// would end the ASP block even within a string, so it is split: a%>b becomes a%" & ">b.
QString VbText(const QString& text) {
    QString out = text;
    out.replace(u'"', QStringLiteral("\"\""));
    // Must come after the doubling, because the quotes added here end and reopen the string and
    // have to stay single.
    return out.replace(QStringLiteral("%>"), QStringLiteral("%\" & \">"));
}

void WriteHead(PageText& page, const QString& title, PageKind kind, bool withBase) {
    page.line("<html><head>");
    page.line("<title>", title, "</title>");
    page.line("<meta http-equiv=expires content=0>");
    // Index pages lie beside gallery.css; the other kinds look for it one folder up.
    page.line(kind == PageKind::Index ? "<link rel=stylesheet type=text/css href=gallery.css>"
                                      : "<link rel=stylesheet type=text/css href=../gallery.css>");
    if (withBase)
        page.line("<base target=_self>");
    page.line("</head>");
    page.blank();
}

// Written inside a script block that the caller has opened. The frame name becomes part of the
// script as a property, so it must be a valid JavaScript identifier: "main" gives
// parent.main.location.href.
void WriteNewPageSelect(PageText& page, const QString& targetFrame) {
    page.line("function NewPageSelect(sUrl) {");
    // Without a frame name the function is complete after this one statement, whose line also
    // holds the closing brace.
    if (targetFrame.isEmpty()) {
        page.line("   parent.location.href=sUrl; }");
        return;
    }
    // Checked in the browser, so that the links still work when the page is opened outside its
    // frameset.
    page.line("   if (parent.frames.length>0) {");
    page.line("      parent.", targetFrame, ".location.href=sUrl; }");
    page.line("   else {");
    page.line("      parent.location.href=sUrl; }");
    page.line("   }");
}

// Defines hiLiteElement with three arguments, the form that HoverAttributes calls. The script is
// wrapped in an HTML comment, so the opening and closing marks must stay paired.
void WriteIndexScript(PageText& page, const QString& targetFrame) {
    page.line("<SCRIPT LANGUAGE=JavaScript><!--");
    page.line("function hiLiteElement(sID,sBackColor,sForeColor) {");
    page.line(" document.getElementById(sID).bgColor = sBackColor");
    page.line(" document.getElementById(sID).style.cursor='hand';");
    page.line(" document.getElementById(sID).style.color=sForeColor;}");
    page.blank();
    WriteNewPageSelect(page, targetFrame);
    page.line("//--></SCRIPT>");
    page.blank();
}

// Here the functions take two arguments and the text colour is fixed in the script: the background
// colour in hiLiteElement, the normal text colour in hiLiteElement2. A third argument, as
// HoverAttributes passes, would be ignored.
void WritePhotoScript(PageText& page, const PageValues& v, const QString& targetFrame) {
    page.line("<SCRIPT LANGUAGE=JavaScript><!--");
    page.line("function hiLiteElement(sID,sColor) {");
    page.line(" document.getElementById(sID).bgColor=sColor");
    page.line(" document.getElementById(sID).style.cursor='hand';");
    page.line(" document.getElementById(sID).style.color='", v.gHtmlColorBack, "';}");
    page.line("function hiLiteElement2(sID,sColor) {");
    page.line(" document.getElementById(sID).bgColor=sColor");
    page.line(" document.getElementById(sID).style.cursor='hand';");
    page.line(" document.getElementById(sID).style.color='", v.gHtmlColorText, "';}");
    WriteNewPageSelect(page, targetFrame);
    page.line("//--></SCRIPT>");
    page.blank();
}

void WriteBody(PageText& page, const PageValues& v, PageKind kind) {
    // An empty address means no background picture. Otherwise it is relative to the gallery
    // folder, and photo pages put ../ before it.
    if (v.gBackImageUrl.isEmpty())
        page.line("<body topmargin=0 leftmargin=0>");
    else
        page.line("<body topmargin=0 leftmargin=0 background=", kind == PageKind::Photo ? "../" : "",
                  v.gBackImageUrl, ">");
    page.blank();
}

void WriteCenterStart(PageText& page, const PageValues& v, PageKind kind) {
    // WriteCenterEnd tests the same flag, so the value must not change between the two calls or
    // the tags would no longer match.
    if (!v.gCenterGallery)
        return;
    page.line(kind == PageKind::Photo ? "    <center>" : "<center>");
    page.blank();
}

void WriteCenterEnd(PageText& page, const PageValues& v) {
    if (!v.gCenterGallery)
        return;
    page.line("</center>");
    page.blank();
}

// Leaves the outer table open for the caller's rows. The first row holds the left margin cell, if
// there is one, and the title.
void WriteOuterTableStart(PageText& page, const PageValues& v, FrameStyle style, const QString& title,
                          bool showTitle) {
    const bool photo = style == FrameStyle::Photo;
    page.line(
        photo ? "<table border=0 cellpadding=0 cellspacing=0 border-collapse: collapse bordercolor=#111111 "
                "style=border-collapse: collapse>"
              : "<table border=0 cellpadding=0 cellspacing=0 width=630 style=border-collapse: collapse "
                "bordercolor=#111111>");
    page.line("<tr>");
    // A centred gallery needs no left margin. The margin cell spans the rows below it; a row
    // beyond the span would start at the left edge, so the span has to cover every row of the
    // outer table.
    if (!v.gCenterGallery)
        page.line(photo ? "    <td rowspan=100><img style='border-width: 0' src=../images/dummy.gif width=15 "
                          "height=15></td>"
                        : "   <td rowspan=12><img style='border-width: 0' src=images/dummy.gif width=15 "
                          "height=15></td>");
    if (showTitle) {
        const char* cell = style == FrameStyle::Numbers ? "   <td class=header3 width=616 height=27>"
                           : photo                      ? "    <td class=header3 height=27>"
                                                        : "   <td class=header3 height=27>";
        page.line(cell, title, "</td></tr>");
    } else {
        // Without a title the row still has to be closed, as it was opened above.
        page.line(photo ? "    </tr>" : "       </tr>");
    }
    if (style == FrameStyle::IconsOrSelect)
        page.line("   <tr><td height=6></td></tr>");
    else if (photo)
        page.blank();
    // Without the line the row remains, with a blank of the same cell height, so the content below
    // hardly moves.
    if (v.gShowTopLine)
        page.line(photo ? "    <tr><td height=1><hr noshade></td></tr>"
                        : "   <tr><td height=16><hr noshade></td></tr>");
    else
        page.line(photo ? "    <tr><td height=1>&nbsp;</td></tr>" : "   <tr><td height=16>&nbsp;</td></tr>");
}

// Adds cells to a row that the caller has opened and leaves it open. The choices of cells within a
// style have equal total widths: 80 + 80 + 100 for Numbers and 80 + 80 + 107 for the others,
// whichever links are present.
void WriteMenuCells(PageText& page, const PageValues& v, FrameStyle style, int aspMode, bool slideShow,
                    int pictureCount) {
    // Any other mode counts as a gallery without a statistics page.
    const bool stats = aspMode == 1;
    if (style == FrameStyle::Numbers) {
        // The first cell of the row carries the row's height.
        if (stats && slideShow) {
            statisticsCell(page, v, true);
            slideShowCell(page, v, false);
            countCell(page, style, false, pictureCount);
        } else if (stats || slideShow) {
            // Exactly one of the two is set here, since the case of both was handled above.
            stats ? statisticsCell(page, v, true) : slideShowCell(page, v, true);
            countCell(page, style, false, pictureCount);
            emptyCell(page, false);
        } else {
            countCell(page, style, true, pictureCount);
            emptyCell(page, false);
            emptyCell(page, false);
        }
        // Brings the Numbers cells to 400 wide. With the 185 and 30 of the credit cells the row
        // comes to 615, which is the table's 630 less the margin of 15.
        page.line("      <td width=140 align=center></td>");
        return;
    }
    // Styles with icons or a list: the count stays next to the navigation, the links at the right.
    if (stats && slideShow) {
        // These cells add up to 267 and, with the 348 used by either navigation, also give 615.
        countCell(page, style, false, pictureCount);
        statisticsCell(page, v, false);
        slideShowCell(page, v, false);
    } else if (stats || slideShow) {
        emptyCell(page, true);
        countCell(page, style, false, pictureCount);
        stats ? statisticsCell(page, v, false) : slideShowCell(page, v, false);
    } else {
        emptyCell(page, false);
        emptyCell(page, false);
        countCell(page, style, false, pictureCount);
    }
}

// How much is closed depends on the style. Numbers finishes the menu row and the outer table,
// IconsOrSelect adds a row of its own and ends the outer table, and the remaining styles write
// just the credit and leave their tables to the caller.
void WriteCreditFooter(PageText& page, const PageValues& v, FrameStyle style) {
    switch (style) {
    case FrameStyle::Numbers:
        if (v.gShowFooter) {
            creditCells(page, style, "      ", "width=185", "width=30", false, QString());
        } else {
            // With the footer switched off, empty cells of the same widths keep the menu cells in
            // place.
            page.line("      <td class=created width=185 align=right></td>");
            page.line("      <td width=30 align=center>");
        }
        page.line("   </tr></table></td></tr>");
        page.line("   <td height=16></td></tr></table>");
        break;
    case FrameStyle::IconsOrSelect:
        if (v.gShowFooter) {
            page.line("   <tr><td height=23>");
            page.line("   <table border=0 cellpadding=0 cellspacing=0 width=100% height=10>");
            page.line("      <tr><td width=400 height=10></td>");
            creditCells(page, style, "      ", "width=185 height=10", "width=30 height=10", false, QString());
            page.line("   </tr></table></td></tr>");
        }
        // Outside the condition, because the outer table has to be closed with or without the
        // credit.
        page.line("   <td height=16></td></tr></table>");
        break;
    case FrameStyle::Photo:
        if (v.gShowFooter)
            creditCells(page, style, "    ", "width=49%", "width=5%", true, v.gPicBorderStyle);
        // The photo page's table stays open here; WritePageEnd closes it.
        break;
    case FrameStyle::SlideShow:
        if (v.gShowFooter)
            creditRow(page, style, "   ", 6, true);
        break;
    case FrameStyle::Statistics:
        if (v.gShowFooter)
            creditRow(page, style, "", 11, false);
        break;
    }
}

// A photo page still has its table open at this point, while WriteCreditFooter has already closed
// an index page's. The centre tag was opened before the table, so it is closed after it.
void WritePageEnd(PageText& page, const PageValues& v, PageKind kind) {
    if (kind == PageKind::Photo)
        page.line("    </table>");
    else
        page.blank();
    WriteCenterEnd(page, v);
    page.line("</body></html>");
}

} // namespace modHTML
