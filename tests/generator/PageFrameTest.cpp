/*
 * Checks the pieces from which index and photo pages are put together: the escaping of script
 * text, the values read from the stored settings, the menu cells and the frame around a page. The
 * fixture stores known colours and icons, setPageValues turns them into m_values, and each writer
 * adds its lines to a PageText that is then compared as a whole. The writers append in the order
 * they are called, so that order decides how the page reads. Nothing is written to the gallery
 * folder by these tests.
 */
#include "PagesFixture.h"

#include "core/modIni.h"
#include "gallery/GalleryState.h"
#include "generator/PageFrame.h"
#include "generator/PageValues.h"

namespace {

using modHTML::FrameStyle;
using modHTML::PageKind;
using modHTML::PageText;
using pages_test::PagesTest;

// Reads the literal as UTF-8, which the "Köln" case needs.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

// Lines as one text, so a difference prints readably.
std::string text(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

// Builds the expected lines from literals, one list entry per page line, in the form
// PageText::lines() is compared with.
QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out.append(q(t));
    return out;
}

TEST(PageFrame, JsTextEscapesOnlyBackslashAndApostrophe) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"index02.htm", "index02.htm"},
        {"Peter's Fotos", "Peter\\'s Fotos"},
        {"C:\\Bilder\\", "C:\\\\Bilder\\\\"},
        {"\"Köln\" & <Bonn>", "\"Köln\" & <Bonn>"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modHTML::JsText(q(c.in)), q(c.out)) << c.in;
}

TEST_F(PagesTest, PageValuesComeFromTheStoredGalleryAndTheSwitches) {
    modHTML::PageSwitches s;
    s.center = true;
    s.showPicBorder = false;
    // Style 0 stands for a gallery without index pages, as the check of gHasIndexPages shows;
    // style 3 below has them.
    s.indexStyle = 0;
    setPageValues(s, QString());
    // The four colours are all different, so a value read from the wrong key fails here.
    EXPECT_EQ(m_values.gHtmlColorBack, q("#F0F0E0"));
    EXPECT_EQ(m_values.gHtmlColorText, q("#202020"));
    EXPECT_EQ(m_values.gHtmlColorHover, q("#6464F0"));
    EXPECT_EQ(m_values.gHtmlColorLine, q("#C0C0C0"));
    EXPECT_TRUE(m_values.gShowFooter); // no ShowFooter stored counts as shown
    EXPECT_TRUE(m_values.gCenterGallery);
    // Holds a whole attribute with its leading space, so a writer can put it straight into a tag.
    // It is filled when borders are off and empty when they are on.
    EXPECT_EQ(m_values.gPicBorderStyle, q(" style='border-width: 0'"));
    EXPECT_FALSE(m_values.gHasIndexPages);

    s.showPicBorder = true;
    s.indexStyle = 3;
    // Reads the values anew after the switches changed; m_values does not follow the switches by
    // itself.
    setPageValues(s, q("0"));
    EXPECT_FALSE(m_values.gShowFooter);
    EXPECT_TRUE(m_values.gPicBorderStyle.isEmpty());
    EXPECT_TRUE(m_values.gHasIndexPages);
}

TEST_F(PagesTest, MenuCellsFollowAspModeAndSlideShow) {
    setPageValues({}, QString());
    // Names ending in 1 are the forms used for the first cell of a Numbers row, which carries
    // height=23 for the row. The mouseover call passes the hover colour and then the background,
    // and the mouseout call passes the same two swapped.
    const char* stat1 = "      <td id=stat class=menu height=23 width=80 align=center "
                        "onMouseover=hiLiteElement(this.id,'#6464F0','#F0F0E0') "
                        "onMouseout=hiLiteElement(this.id,'#F0F0E0','#6464F0') "
                        "onClick=NewPageSelect('stats.asp')>Visitors' stats</td>";
    const char* stat = "      <td id=stat class=menu width=80 align=center "
                       "onMouseover=hiLiteElement(this.id,'#6464F0','#F0F0E0') "
                       "onMouseout=hiLiteElement(this.id,'#F0F0E0','#6464F0') "
                       "onClick=NewPageSelect('stats.asp')>Visitors' stats</td>";
    const char* dia1 = "      <td id=dia class=menu height=23 width=80 align=center "
                       "onMouseover=hiLiteElement(this.id,'#6464F0','#F0F0E0') "
                       "onMouseout=hiLiteElement(this.id,'#F0F0E0','#6464F0') "
                       "onClick=NewPageSelect('diashow.htm')>Slide show</td>";
    const char* dia = "      <td id=dia class=menu width=80 align=center "
                      "onMouseover=hiLiteElement(this.id,'#6464F0','#F0F0E0') "
                      "onMouseout=hiLiteElement(this.id,'#F0F0E0','#6464F0') "
                      "onClick=NewPageSelect('diashow.htm')>Slide show</td>";
    const char* count1 = "      <td height=23 width=100 align=center>45 pictures </td>";
    const char* count = "      <td width=100 align=center>45 pictures </td>";
    // The count cell is 107 wide in the IconsOrSelect style and 100 in the Numbers style, so the
    // two are not interchangeable.
    const char* count23 = "      <td width=107 align=center>45 pictures </td>";
    const char* empty = "      <td width=80 align=center></td>";
    const char* empty10 = "      <td width=80 align=center height=10></td>";
    const char* last = "      <td width=140 align=center></td>";
    // All four combinations of ASP mode and slide show for both styles. The number of cells stays
    // fixed, with empty cells in place of missing entries: Numbers has four and puts them after
    // the count, IconsOrSelect has three and puts them in front.
    const struct {
        FrameStyle style;
        int asp;
        bool slideShow;
        QStringList expected;
    } cases[] = {
        {FrameStyle::Numbers, 1, true, lines({stat1, dia, count, last})},
        {FrameStyle::Numbers, 1, false, lines({stat1, count, empty, last})},
        {FrameStyle::Numbers, 0, true, lines({dia1, count, empty, last})},
        {FrameStyle::Numbers, 0, false, lines({count1, empty, empty, last})},
        {FrameStyle::IconsOrSelect, 1, true, lines({count23, stat, dia})},
        {FrameStyle::IconsOrSelect, 1, false, lines({empty10, count23, stat})},
        {FrameStyle::IconsOrSelect, 0, true, lines({empty10, count23, dia})},
        {FrameStyle::IconsOrSelect, 0, false, lines({empty, empty, count23})},
    };
    for (const auto& c : cases) {
        // A new page for each case, because the writers append and the cells of earlier cases
        // would otherwise remain.
        PageText page;
        modHTML::WriteMenuCells(page, m_values, c.style, c.asp, c.slideShow, 45);
        EXPECT_EQ(text(page.lines()), text(c.expected)) << "asp " << c.asp << " slide show " << c.slideShow;
    }
}

// The photo pages reuse the frame one folder down, with their own indentation and script.
TEST_F(PagesTest, PhotoPageFramePieces) {
    // The border switch keeps its default here, and the expected images carry border-width: 0.
    modHTML::PageSwitches s;
    s.showTopLine = true;
    setPageValues(s, QString());
    // Given relative to the gallery folder; the body line must show it with ../ in front, because
    // photo pages lie one folder deeper.
    m_values.gBackImageUrl = q("images/backpic.jpg");
    PageText page;
    modHTML::WriteHead(page, q("Fotos"), PageKind::Photo);
    // The target frame main turns up in the script as parent.main, used when the page is shown
    // inside frames.
    modHTML::WritePhotoScript(page, m_values, q("main"));
    modHTML::WriteBody(page, m_values, PageKind::Photo);
    modHTML::WriteCenterStart(page, m_values, PageKind::Photo);
    modHTML::WriteOuterTableStart(page, m_values, FrameStyle::Photo, q("Fotos"), true);
    modHTML::WriteCreditFooter(page, m_values, FrameStyle::Photo);
    modHTML::WritePageEnd(page, m_values, PageKind::Photo);
    const QStringList expected = lines({
        "<html><head>",
        "<title>Fotos</title>",
        "<meta http-equiv=expires content=0>",
        "<link rel=stylesheet type=text/css href=../gallery.css>",
        "<base target=_self>",
        "</head>",
        "",
        "<SCRIPT LANGUAGE=JavaScript><!--",
        "function hiLiteElement(sID,sColor) {",
        " document.getElementById(sID).bgColor=sColor",
        " document.getElementById(sID).style.cursor='hand';",
        " document.getElementById(sID).style.color='#F0F0E0';}",
        "function hiLiteElement2(sID,sColor) {",
        " document.getElementById(sID).bgColor=sColor",
        " document.getElementById(sID).style.cursor='hand';",
        " document.getElementById(sID).style.color='#202020';}",
        "function NewPageSelect(sUrl) {",
        "   if (parent.frames.length>0) {",
        "      parent.main.location.href=sUrl; }",
        "   else {",
        "      parent.location.href=sUrl; }",
        "   }",
        "//--></SCRIPT>",
        "",
        "<body topmargin=0 leftmargin=0 background=../images/backpic.jpg>",
        "",
        "<table border=0 cellpadding=0 cellspacing=0 border-collapse: collapse bordercolor=#111111 "
        "style=border-collapse: collapse>",
        "<tr>",
        "    <td rowspan=100><img style='border-width: 0' src=../images/dummy.gif width=15 height=15></td>",
        "    <td class=header3 height=27>Fotos</td></tr>",
        "",
        "    <tr><td height=1><hr noshade></td></tr>",
        "    <td class=created width=49% align=right>Created with Mirovant</td>",
        "    <td width=5% align=center>",
        "    <a target=_blank href=@CREDIT_URL@>",
        "    <img border=0 src=../images/ryxIcon16.gif style='border-width: 0' width=16 height=16 "
        "style='border-width: 0'></a></td>",
        "    </table>",
        "</body></html>",
    });
    // Works on a copy of the lines, since the credit address is replaced by a marker before
    // comparing. The expected text then holds whatever address CreditUrl returns.
    QStringList written = page.lines();
    written.replaceInStrings(modHTML::CreditUrl(), q("@CREDIT_URL@"));
    EXPECT_EQ(text(written), text(expected));

    // Centred, title hidden, top line hidden, no footer.
    s.center = true;
    // Without the top line the row stays but holds a blank instead of the rule, so the table keeps
    // its rows.
    s.showTopLine = false;
    // Replaces m_values, so the background picture set above is gone from here on. WriteBody is
    // not called again, so that does not show.
    setPageValues(s, q("0"));
    PageText centred;
    modHTML::WriteCenterStart(centred, m_values, PageKind::Photo);
    modHTML::WriteOuterTableStart(centred, m_values, FrameStyle::Photo, q("Fotos"), false);
    modHTML::WriteCreditFooter(centred, m_values, FrameStyle::Photo);
    modHTML::WritePageEnd(centred, m_values, PageKind::Photo);
    // The hidden title leaves an empty row, and the table is closed even though the footer writes
    // no cells. The center tag opened by WriteCenterStart is closed again at the page end.
    EXPECT_EQ(text(centred.lines()),
              text(lines({
                  "    <center>",
                  "",
                  "<table border=0 cellpadding=0 cellspacing=0 border-collapse: collapse "
                  "bordercolor=#111111 style=border-collapse: collapse>",
                  "<tr>",
                  "    </tr>",
                  "",
                  "    <tr><td height=1>&nbsp;</td></tr>",
                  "    </table>",
                  "</center>",
                  "",
                  "</body></html>",
              })));
}

} // namespace
