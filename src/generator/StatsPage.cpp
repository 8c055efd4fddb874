/*
 * Writes stats.asp, a server page that lists a gallery's most visited photo pages as a table whose
 * rows open the pages. Two moments have to be kept apart: colours, language texts and the title
 * are fixed when the page is built, while the VBScript lines read the hit counts from the database
 * each time the page is requested. CreateStatsPage appends the sections to one PageText in
 * document order and saves it at the end. The row and cell ids that the server script writes must
 * match those the hover functions look up.
 */
#include "generator/StatsPage.h"

#include "core/Language.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "generator/PageFrame.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

namespace {

// The server script below is VBScript: Q stands for its string quote.
constexpr const char* Q = "\"";

// Quotes inside the text are not doubled here, so text from the user goes through VbText first.
QString quoted(const QString& text) {
    return u'"' + text + u'"';
}

void hoverFunctions(PageText& page, const PageValues& v, const QString& targetFrame) {
    page.line("<SCRIPT LANGUAGE=JavaScript><!--");
    // The row under the mouse takes the hover colour and the texts of its four text cells the
    // background colour; leaving it gives them the text colour back.
    const struct {
        const char* name;
        const QString& color;
    } functions[] = {{"hiLiteElement", v.gHtmlColorBack}, {"hiLiteElement2", v.gHtmlColorText}};
    for (const auto& f : functions) {
        page.line("function ", f.name, "(sID,sColor) {");
        page.line(" document.getElementById(sID).bgColor=sColor");
        page.line(" document.getElementById(sID).style.cursor='hand';");
        // The cell ids are the row's id plus a letter: for row p3 the cells p3a, p3c, p3g and, on
        // the line after the loop, p3i. These are the place, picture number, hits and last hit
        // cells of serverScript, so changing a letter there breaks the hover effect.
        for (const char* cell : {"a", "c", "g"})
            page.line(" document.getElementById(sID + '", cell, "').style.color='", f.color, "';");
        page.line(" document.getElementById(sID + 'i').style.color='", f.color, "';}");
    }
    // Written inside the same script block, since the rows call NewPageSelect when they are
    // clicked.
    WriteNewPageSelect(page, targetFrame);
    page.line("//--></SCRIPT>");
    page.blank();
}

void headerRows(PageText& page, const PageValues& v, const QString& indexIcon) {
    page.line("<table border=0 cellpadding=0 cellspacing=0 width=630 height=116 "
              "style=border-collapse:collapse collapse bordercolor=#111111>");
    page.line("<tr>");
    // The left margin of a gallery that is not centred is a single cell spanning the rows below
    // it, so those rows count only their own eleven columns.
    if (!v.gCenterGallery)
        page.line("<td height=197 rowspan=100><img style='border-width: 0' src=images/dummy.gif width=15 "
                  "height=15></td>");
    page.line("<td class=header3 height=32 colspan=11 valign=middle>Sample - Test</td></tr>");
    page.line("<tr><td class=header2t height=40 colspan=9 width=90%>Access statistics (Top 10)</td>");
    page.line("<td height=40 colspan=2 align=right>");
    page.line("<a href=index.htm onFocus=if(this.blur)this.blur()>");
    page.line("<img border=0 src=images/", indexIcon, " alt='Index' style='border-width: 0'></a></td></tr>");
    page.line("<tr><td height=14 colspan=11><hr noshade></td></tr>");
}

// The eleven widths add up to 615, which with the 15 pixel margin makes the table's 630. They are
// repeated in the cells a to k of serverScript, and the rules and footer rows span the same eleven
// columns, so a column has to be added or removed in all these places.
void columnHeads(PageText& page) {
    const struct {
        const char* width;
        const char* align;
        int text; // language text, 0 for an empty cell
    } heads[] = {
        {"107", "middle align=center", 172}, {"67", "middle align=left", 0},
        {"61", "middle align=center", 173},  {"16", "middle align=center", 0},
        {"73", "middle align=center", 0},    {"13", "middle align=center", 0},
        {"85", "middle align=center", 174},  {"22", "middle align=center", 0},
        {"110", "middle align=center", 175}, {"42", "middle align=left", 0},
        {"19", "top align=left", 0},
    };
    page.line("<tr>");
    for (const auto& h : heads)
        page.line(" <td width=", h.width, " height=12 valign=", h.align, ">",
                  h.text ? modTools::GetLangText(h.text) : QString(), "</td>");
    page.line("</tr>");
    page.line("<tr><td height=9 colspan=11 valign=middle align=center><hr noshade></td></tr>");
}

// One cell line of a result row: the cell's id is the row's id and the cell's letter.
void cell(PageText& page, char letter, const QString& rest) {
    // The line ends inside an open VBScript string, so rest carries on with the cell's attributes
    // and must close that string itself. For i = 3 and letter g the server sends a cell with the
    // id p3g.
    page.line(" response.write ", Q, "<td id=p", Q, " & i & ", Q, QString(QChar::fromLatin1(letter)), rest);
}

void serverScript(PageText& page, const PageValues& v, const QString& title, const QString& prefix,
                  const QString& ext) {
    const QString hits = QStringLiteral("rsStat.fields(\"CNT_Hits\")");
    const QString key = QStringLiteral("rsStat.fields(\"CNT_Page\")");
    page.line("<%");
    page.blank();
    // Comes before the connection is opened, which reads its data source from the session value
    // DBDSN.
    page.line("Call InitSessionDSN");
    page.blank();
    page.line("set conn=server.createobject(", quoted("ADODB.Connection"), ")");
    page.line("conn.open Session(", quoted("DBDSN"), ")");
    page.blank();
    // The "%" after the title is the only wildcard, so the rows are those whose CNT_Page begins
    // with the title. The descending order is needed by the loop, which finds places by comparing
    // each count with the one before it.
    page.line("strSQL = ", Q, "SELECT * FROM tblCountHits WHERE (CNT_Page Like '", SqlLikeInVbText(title),
              "%') ORDER BY CNT_Hits DESC", Q, " ");
    page.blank();
    page.line("set rsStat = Server.CreateObject(", quoted("ADODB.Recordset"), ")");
    page.line("rsStat.open strSQL, conn");
    page.blank();
    page.line("i = 1");
    page.line("intLastCount = 0");
    page.line("intPlace = 0");
    page.line("strThumbFilePrefix = ", quoted(VbText(prefix)));
    page.line("strThumbFileExt = ", quoted(VbText(ext)));
    page.blank();
    page.line("do until rsStat.EOF");
    page.blank();
    // Counts are longs: a picture past 32,767 hits must not break the page.
    page.line(" if intLastCount <> CLng(", hits, ") then");
    // The place rises only when the count changes, so equal counts share one: hits of 50, 50 and
    // 30 get places 1, 1 and 2. The loop ends at the eleventh place, not the eleventh row, so ties
    // can make the list longer than ten rows.
    page.line("    intPlace = intPlace + 1");
    page.line("    if intPlace = 11 then exit do");
    page.line(" end if");
    page.line(" intLastCount = ", hits);
    page.blank();
    // Two cuts take the number out of the key: "Trip.page_0012" becomes "page_0012" and then
    // "0012". Cutting at ".page_" first removes the title, whose own underscores would otherwise
    // mislead the second cut.
    page.line(" strPicNr = right(", key, ",len(", key, ")-instr(1,", key, ",", quoted(".page_"), "))");
    page.line(" strPicNr = right(strpicnr,len(strpicnr)-instr(1,strpicnr,", quoted("_"), "))");
    page.blank();
    // The row number i makes the id, and the handlers hand it on as this.id. The link uses
    // strPicNr as text, because the page files keep their leading zeros, as in
    // pages/page_0012.asp.
    page.line(" response.write ", Q, "<tr height=70 valign=middle align=center id=p", Q, " & i & ", Q,
              " onMouseover=hiLiteElement(this.id,'", v.gHtmlColorHover,
              "') onMouseout=hiLiteElement2(this.id,'", v.gHtmlColorBack,
              "') onClick=NewPageSelect('pages/page_", Q, " & strPicNr & ", Q, ".asp')>", Q);
    page.blank();
    // Ends both the cell's tag and the VBScript string that cell leaves open.
    const QString closeCell = QStringLiteral("></td>\"");
    cell(page, 'a', QStringLiteral(" width=107><b>\" &intPlace & \"</b></td>\""));
    cell(page, 'b', QStringLiteral(" width=67>\""));
    // Only the first three places have a picture, place1.gif to place3.gif, and tied rows show the
    // same one.
    page.line(" if intPlace <= 3 then");
    page.line("    response.write ", Q, "<img border=0 src=images/place", Q, " & intPlace & ", Q,
              ".gif style='border-width: 0' width=18 height=18></td>", Q);
    page.line(" end if");
    // CInt drops the leading zeros for display, so "0012" is shown as 12.
    cell(page, 'c', QStringLiteral(" width=61>\" & CInt(strPicNr) & \"</td>\""));
    cell(page, 'd', QStringLiteral(" width=16") + closeCell);
    cell(page, 'e',
         QStringLiteral(" width=73><img src=thumbs/\" & strThumbFilePrefix & strPicNr & strThumbFileExt & \" "
                        "width=64 height=64") +
             v.gPicBorderStyle + closeCell);
    cell(page, 'f', QStringLiteral(" width=13") + closeCell);
    cell(page, 'g', QStringLiteral(" width=85><b>\" & ") + hits + QStringLiteral(" & \"</b></td>\""));
    cell(page, 'h', QStringLiteral(" width=22") + closeCell);
    cell(page, 'i', QStringLiteral(" width=110>\" & rsStat.fields(\"CND_LastHit\") & \"</td>\""));
    cell(page, 'j', QStringLiteral(" width=42") + closeCell);
    cell(page, 'k', QStringLiteral(" width=19") + closeCell);
    page.line(" response.write ", quoted("</tr>"));
    page.blank();
    page.line(" rsStat.MoveNext");
    // Counts rows, not places, so that tied rows still get different ids.
    page.line(" i = i + 1");
    page.blank();
    page.line("loop");
    page.blank();
    page.line("rsStat.close");
    page.line("set rsStat = nothing");
    page.blank();
    page.line("conn.close");
    page.line("set conn = nothing");
    page.blank();
    page.line("%>");
}

} // namespace

// The title passes through two languages: it is first made literal for the LIKE pattern and its
// SQL string, then VbText fits the result into the VBScript string around the statement. "It's
// 50%" leaves the loop as "It''s 50[%]". The caller adds its own wildcard afterwards, so that one
// stays active.
QString SqlLikeInVbText(const QString& title) {
    QString sql;
    sql.reserve(title.size());
    for (const QChar c : title) {
        // The database reads "%" and "_" as wildcards and "[" as the start of a set of characters;
        // put into a set of their own they stand for themselves. That also leaves no "%>" to end the
        // server script.
        if (c == u'[' || c == u'%' || c == u'_')
            sql += u'[' + QString(c) + u']';
        else if (c == u'\'')
            sql += QStringLiteral("''");
        else
            sql += c;
    }
    return VbText(sql);
}

int CreateStatsPage(const PageValues& v, const QString& galleryFolder, const QString& title,
                    const QString& targetFrame, const QString& thumbPattern, const QString& aspFileName,
                    PageError* error) {
    // Only the file name is kept, because the page links the icon from the gallery's images
    // folder.
    const QString indexIcon = modFile::GetFileName(
        modIni::ReadIni(gCurrentGallery, gallery::settingKey(gallery::kIconIndex), QString(), QString()));
    const qsizetype hash = thumbPattern.indexOf(u'#');
    if (hash < 0) {
        // Without the number's place no thumbnail name can be formed.
        return failWith(error, core::kErrInvalidCall);
    }
    // The first "#" marks where the number goes: "tn_#.jpg" gives "tn_" and ".jpg", from which the
    // server script forms thumbs/tn_0012.jpg. A further "#" would stay in the ending.
    const QString prefix = thumbPattern.left(hash);
    const QString ext = thumbPattern.mid(hash + 1);

    PageText page;
    // The include stands ahead of everything else, so the functions file is in place before the
    // server script runs.
    page.line("<!--#include file=", Q, aspFileName, Q, "-->");
    WriteHead(page, title, PageKind::Index);
    hoverFunctions(page, v, targetFrame);
    WriteBody(page, v, PageKind::Index);
    WriteCenterStart(page, v, PageKind::Index);
    headerRows(page, v, indexIcon);
    columnHeads(page);
    serverScript(page, v, title, prefix, ext);
    page.line("<tr><td height=20 colspan=11><hr noshade></td></tr>");
    WriteCreditFooter(page, v, FrameStyle::Statistics);
    page.line("<tr>");
    for (int k = 0; k < 11; ++k)
        page.line(" <td height=29></td>");
    page.line("</tr>");
    page.line("<tr><td width=31 height=1></td></tr>");
    page.line("</table>");
    WriteCenterEnd(page, v);
    page.line("</body></html>");

    // The page is written out only here, once all sections are complete, and the result of saving
    // is the result of the function.
    return page.saveResult(platform::joinPath(galleryFolder, QStringLiteral("stats.asp")), error);
}

} // namespace modHTML
