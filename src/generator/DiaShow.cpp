/*
 * Assembles the slide show page line by line in memory and saves it in one step at the end.
 * CreateDiaShow looks up the icon names and splits the file mask, then has the script written into
 * the page head and the button row into the body table. The two halves meet only through names in
 * the generated text: the buttons call the script's functions, and the script finds its targets as
 * animation, pictext and ctlstartstop. Renaming one of these on one side breaks the page in the
 * browser, not the build.
 */
#include "generator/DiaShow.h"

#include "core/Language.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryState.h"
#include "generator/OutputNames.h"
#include "generator/PageFrame.h"
#include "generator/StatsPage.h"
#include "platform/ProgramFolder.h"

namespace modHTML {

namespace {

// The file name of an icon as stored in the gallery (no default): the build has copied the icons
// into images/ under their own names.
QString iconName(int id) {
    return modFile::GetFileName(
        modIni::ReadIni(gCurrentGallery, gallery::settingKey(id), QString(), QString()));
}

// Bare file names; each place that uses one puts images/ in front.
struct Icons {
    QString start, pause, index, first, prev, next;
};

// The blanks around the 20s belong to the slide show's icon cells, byte for byte.
constexpr const char* kIconTail = "' style='border-width: 0' width= 20  height= 20 ></a></td>";

// Writes the whole script and then closes the head, so nothing meant for the head can follow this
// call.
void script(PageText& page, const Icons& icons, const generator::MaskParts& mask, int pictureCount,
            int interval) {
    // Names and texts inside the script's single-quoted strings are escaped, so an apostrophe in a
    // file name or translation cannot end the string early.
    const QString start = JsText(icons.start);
    // The icon shows what a click will do: pause while the show runs, start while it stands still.
    const QString pause = JsText(icons.pause);
    const QString word = JsText(modTools::GetLangText(173));

    page.line("<script language=JavaScript><!--");
    page.blank();
    page.line("var IE4 = (document.all && !document.getElementById) ? true : false;");
    page.line("var NS4 = (document.layers) ? true : false;");
    page.line("var IE5 = (document.all && document.getElementById) ? true : false;");
    page.line("var N6 = (document.getElementById && !document.all) ? true : false;");
    page.blank();
    page.line("var aPic = new Array();");
    page.line("i = 0;");
    // File numbers start at 1 but array places at 0: with pictureCount 3, aPic[0] to aPic[2] hold
    // pictures 1 to 3.
    for (int n = 1; n <= pictureCount; ++n)
        page.line("aPic[i] = 'pictures/", JsText(mask.before + generator::NumberText(n) + mask.after),
                  "';i++;");
    page.blank();
    page.line("var iSpeed = ", interval, ";");
    page.line("var iFade = 3;");
    // The show's state is shared by the functions below: bRunning, the pending timer in iTimeOut,
    // and j, the place of the picture on show. j starts at -1 because fRun steps forward before
    // showing, so its first call lands on 0.
    page.line("var bRunning = true;");
    page.line("var iTimeOut;");
    page.line("var iPicLen = aPic.length;");
    page.line("var j = -1;");
    page.blank();
    page.line("var aLoad = new Array();");
    // The image objects start without a source. Each gets one only when its turn comes, so the
    // browser does not fetch the whole gallery at the start.
    page.line("for (i = 0; i < iPicLen; i++){ aLoad[i] = new Image() }");
    page.blank();

    // Called from the body's onload to fetch the start and pause icons early, so that swapping
    // them later needs no wait. Its own var j hides the global j; without the var it would move
    // the show's position.
    page.line("function fLoadPix() {");
    page.line("  if(!document.picArr) document.picArr = new Array();");
    page.line("  var i,j = document.picArr.length;");
    page.line("  var a = fLoadPix.arguments;");
    page.line("  for(i=0; i<a.length; i++) {");
    page.line("    if (a[i].indexOf('#')!=0) {");
    page.line("      document.picArr[j] = new Image;");
    page.line("      document.picArr[j++].src=a[i]; } } }");
    page.blank();

    // Reads aLoad[iPic].src, so the caller must have set that first. The blend needs its order:
    // Apply holds the old picture, the source changes, then Play fades to the new one. iPic counts
    // from 0, hence the + 1 in the caption.
    page.line("function fShowPic(iPic) {");
    page.line("  if (document.all){");
    page.line("    document.images.animation.style.filter='blendTrans(duration=iFade)';");
    page.line("    document.images.animation.filters.blendTrans.Apply();");
    page.line("    document.images.animation.src = aLoad[iPic].src;");
    page.line("    document.images.animation.filters.blendTrans.Play();");
    page.line("    document.all.pictext.innerText = '", word, " ' + (iPic + 1);");
    page.line("  } else {");
    page.line("    document.getElementById('animation').src = aLoad[iPic].src;");
    page.line("    document.getElementById('pictext').innerHTML = '", word, " ' + (iPic + 1); } }");
    page.blank();

    // Shared by fRun and fGoNext. Past the end it wraps: with 3 pictures, j goes from 2 to 3 and
    // back to 0.
    const char* const stepForward[] = {"  j++;", "  if (j > (iPicLen-1)) j=0;", "  aLoad[j].src = aPic[j];",
                                       "  fShowPic(j);"};
    page.line("function fRun(){");
    for (const char* l : stepForward)
        page.line(l);
    // Each run books the next one, so a single timer is pending while the show runs and clearing
    // it stops the show. An interval of 5 waits 5000 milliseconds.
    page.line("  iTimeOut = setTimeout('fRun()', iSpeed * 1000); }");
    page.blank();

    page.line("function fControl() {");
    page.line("  if (bRunning) { bRunning = false;");
    page.line("    clearTimeout(iTimeOut);");
    page.line("    document.ctlstartstop.src = 'images/", start, "'; }");
    page.line("  else { bRunning = true;");
    page.line("    document.ctlstartstop.src = 'images/", pause, "';");
    // Resuming moves to the next picture after 1 millisecond instead of waiting out a full
    // interval.
    page.line("    iTimeOut = setTimeout('fRun()', 1); } }");
    page.blank();

    page.line("function fGoFirst() {");
    // With j at -1 the coming fRun shows place 0. The old timer is cleared first, or two chains of
    // fRun would go on side by side. This also restarts a paused show.
    page.line("  j = -1;");
    page.line("  clearTimeout(iTimeOut);");
    page.line("  bRunning = true;");
    page.line("  document.ctlstartstop.src = 'images/", pause, "';");
    page.line("  iTimeOut = setTimeout('fRun()', 1); }");
    page.blank();

    // Stepping by hand stops the show.
    const auto stopShow = [&] {
        page.line("  bRunning = false;");
        page.line("  clearTimeout(iTimeOut);");
        // The closing brace ends the generated function whose opening line was written before
        // stopShow was called, so stopShow must come last in it.
        page.line("  document.ctlstartstop.src = 'images/", start, "'; }");
        page.blank();
    };
    page.line("function fGoNext() {");
    for (const char* l : stepForward)
        page.line(l);
    stopShow();
    page.line("function fGoPrev() {");
    page.line("  j--;");
    // Wraps backwards: with 3 pictures, j goes from 0 to -1 and then to 2.
    page.line("  if (j==-1) j=(iPicLen-1);");
    page.line("  aLoad[j].src = aPic[j];");
    page.line("  fShowPic(j);");
    stopShow();

    page.line("//--></script>");
    page.blank();
    page.line("</head>");
    page.blank();
}

// With the index cell the row has six cells, which is what the colspan=6 of the other rows spans.
// The caption cell is left empty for fShowPic to fill.
void controlRow(PageText& page, const PageValues& v, const Icons& icons) {
    page.line("   <tr>");
    page.blank();
    page.line("     <!-- Bildtext -->");
    page.line("     <td id=pictext class=header2t align=left height=6 width=539></td>");
    page.blank();
    if (v.gHasIndexPages) {
        page.line("     <!-- Index -->");
        page.line("     <td align=center height=6 width=38>");
        page.line("     <a href=index.htm onFocus=if(this.blur)this.blur()>");
        page.line("     <img border=0 src=images/", icons.index, " alt='", modTools::GetLangText(121),
                  "' style='border-width: 0'></a></td>");
        page.line("     ");
    }
    // The order here is the order on the page. The icon member is a reference into the caller's
    // Icons, so the table must not outlive this call.
    const struct {
        const char* comment;
        const char* width;
        const char* function;
        const char* name;
        const QString& icon;
        int text;
    } buttons[] = {
        {"First", "37", "fGoFirst", "ctlgofirst", icons.first, 126},
        {"Prev", "37", "fGoPrev", "ctlgoprev", icons.prev, 122},
        {"Next", "36", "fGoNext", "ctlgonext", icons.next, 125},
    };
    for (const auto& b : buttons) {
        page.line("          <!-- ", b.comment, " -->");
        page.line("          <td align=center height=6 width=", b.width, ">");
        page.line("          <a href=javascript:", b.function, "(); onFocus=if(this.blur)this.blur()>");
        page.line("          <img name=", b.name, " src=images/", b.icon, " alt='",
                  modTools::GetLangText(b.text), kIconTail);
        page.blank();
    }
    page.line("          <!-- Controller -->");
    page.line("          <td align=center height=6 width=27>");
    page.line("          <a href=javascript:fControl(); onFocus=if(this.blur)this.blur()>");
    // Starts with the pause icon because the show runs as soon as the page has loaded. The alt
    // text names both actions since fControl changes only the picture.
    page.line("          <img name=ctlstartstop src=images/", icons.pause, " alt='",
              modTools::GetLangText(128), " / ", modTools::GetLangText(129), kIconTail);
    page.blank();
    page.line("   </tr>");
}

} // namespace

int CreateDiaShow(const PageValues& v, const QString& galleryFolder, const QString& title, int pictureCount,
                  int interval, const QString& fileMask, bool showTitle, PageError* error) {
    using namespace gallery;
    // The names must stand in the order of the Icons fields. Only the active forms of first,
    // previous and next are needed, because stepping wraps and no button is ever switched off.
    const Icons icons{iconName(kIconStart),       iconName(kIconPause),      iconName(kIconIndex),
                      iconName(kIconFirstActive), iconName(kIconPrevActive), iconName(kIconNextActive)};
    if (!fileMask.contains(u'#')) {
        // Without the number's place the pictures' names cannot be formed.
        return failWith(error, core::kErrInvalidCall);
    }
    const generator::MaskParts mask = generator::SplitMask(fileMask);

    PageText page;
    page.line("<html><head>");
    page.line("<title>", title, "</title>");
    page.line("<meta http-equiv=expires content=0>");
    page.line("<link rel=stylesheet type=text/css href=gallery.css>");
    page.blank();
    script(page, icons, mask, pictureCount, interval);

    // The onload value is written without quotes, so a blank put between the two calls or their
    // arguments would cut it short. fRun comes last and sets the show going.
    const QString onload = QStringLiteral("<body onload=fLoadPix('images/") + JsText(icons.start) +
                           QStringLiteral("','images/") + JsText(icons.pause) +
                           QStringLiteral("');fRun() topmargin=0 leftmargin=0");
    if (v.gBackImageUrl.isEmpty())
        page.line(onload, ">");
    else
        page.line(onload, " background=", v.gBackImageUrl, ">");
    page.blank();
    WriteCenterStart(page, v, PageKind::Index);

    page.line("<table border=0 cellpadding=0 cellspacing=0 width=640>");
    page.line("   <tr>");
    // A gallery that is not centred gets a spacer cell as its left margin. It spans the rows
    // below, so their colspan=6 does not count it.
    if (!v.gCenterGallery)
        page.line("   <td height=443 rowspan=10><img style='border-width: 0' src=images/dummy.gif width=15 "
                  "height=15></td>");
    page.blank();
    if (showTitle)
        page.line("   <td class=header3 height=27 colspan=6>", title, "</td>");
    else
        page.line("   <td></td>");
    // Both forms end the title row and add one row of the same height, so the layout keeps its row
    // count.
    page.line(v.gShowTopLine ? "   </tr><tr><td height=12 colspan=6><hr noshade></td></tr>"
                             : "   </tr><tr><td height=12 colspan=6>&nbsp;</td></tr>");
    controlRow(page, v, icons);
    page.line("   <tr><td height=10 colspan=6><hr noshade></td></tr>");
    page.line("   <tr><td valign=top align=center colspan=6>");
    page.blank();
    page.line("   <!--- PIC --->");
    // The first picture stands in the page itself and is there before the script runs. fShowPic
    // later swaps the source of this element, found by its id.
    page.line("   <img id=animation border=0 src='pictures/", mask.before, generator::NumberText(1),
              mask.after, "'", v.gPicBorderStyle, ">");
    page.line("   <!--- PIC --->");
    page.blank();
    page.line("   </td></tr>");
    page.line("   <tr><td height=5 colspan=6><hr noshade></td></tr>");
    WriteCreditFooter(page, v, FrameStyle::SlideShow);
    page.blank();
    page.line("</table>");
    WriteCenterEnd(page, v);
    page.line("</body></html>");

    return page.saveResult(platform::joinPath(galleryFolder, QStringLiteral("diashow.htm")), error);
}

} // namespace modHTML
