/*
 * Leads from a control to its place in the help. A fixed table gives the number for a window and
 * control name, helpAnchor() turns that number into an anchor by its range, and helpPage() finds
 * the page file for a language. The three steps do not call each other, so a new number has to fit
 * both the table and the ranges.
 */
#include "core/HelpTopics.h"

#include "platform/CaseBlind.h"
#include "platform/ProgramFolder.h"

#include <QHash>

namespace core {
namespace {

// One row of the table. Several controls may share a number and so lead to the same anchor; the
// names have to be Latin-1, as they are converted with fromLatin1.
struct Topic {
    const char* window;
    const char* control;
    int number;
};

// The controls that carry a help number; every other control carries none.
const Topic kTopics[] = {
    // The gallery page.
    {"frmMain", "txtGalleryTitle", 1001},
    {"frmMain", "cboKategorie", 1001},
    {"frmMain", "txtGalleryFolder", 1001},
    {"frmMain", "cmdGalleryFolder_904", 1001},
    {"frmMain", "cmdViewGalleryFolder", 1001},
    {"frmMain", "txtPicFolder", 1001},
    {"frmMain", "cmdPicFolder_904", 1001},
    {"frmMain", "cmdViewPicFolder", 1001},
    // The build tab.
    {"frmMain", "chkDoIndex_081", 1003},
    {"frmMain", "chkDoPages_082", 1003},
    {"frmMain", "chkDoPhotos_079", 1003},
    {"frmMain", "chkDoThumbs_078", 1003},
    {"frmMain", "chkDoCSS_083", 1003},
    {"frmMain", "chkDoDiaShow_100", 1003},
    {"frmMain", "chkOnlyNew_080", 1003},
    {"frmMain", "chkCheckAll_227", 1003},
    {"frmMain", "chkCheckHTML_228", 1003},
    {"frmMain", "chkCheckPictures_229", 1003},
    {"frmMain", "cboPicCreateOptions", 1003},
    {"frmMain", "cmdBuildGallery_084", 1003},
    // The gallery's settings and look.
    {"frmMain", "txtFileMask", 2000},
    {"frmMain", "txtThumbPrefix", 2001},
    {"frmMain", "txtTargetFrame", 2002},
    {"frmMain", "txtBackImage", 2003},
    {"frmMain", "cmdBackImage_904", 2003},
    {"frmMain", "cmdBackImageDelete", 2003},
    {"frmMain", "cboIndexStyle", 2004},
    {"frmMain", "cboRows", 2005},
    {"frmMain", "cboPixPerRow", 2006},
    {"frmMain", "txtPicResolutionX", 2007},
    {"frmMain", "txtPicResolutionY", 2007},
    {"frmMain", "updPicResolutionX", 2007},
    {"frmMain", "updPicResolutionY", 2007},
    {"frmMain", "cboIntervalDiashow", 2008},
    {"frmMain", "chkShowTitle_069", 2009},
    {"frmMain", "chkCenter_187", 2009},
    {"frmMain", "chkShowPicNrs_232", 2009},
    {"frmMain", "chkShowPicBorder_233", 2009},
    {"frmMain", "chkShowTopLine_236", 2009},
    {"frmMain", "chkShowPicTextAbove_237", 2009},
    {"frmMain", "txtASPFunctionFile", 2010},
    {"frmMain", "chkASPGallery_071", 2010},
    {"frmMain", "cmdASPFunctionFile_904", 2010},
    {"frmMain", "cmdColorDef_073", 2011},
    {"frmMain", "cmdIconDef_074", 2012},
    {"frmMain", "cmdFontDef_186", 2013},
    {"frmMain", "chkShowIEScrollbar", 2014},
    {"frmMain", "cmdScrollbar_076", 2014},
    // The upload window.
    {"frmFTP", "txtFTPServer", 3000},
    {"frmFTP", "txtFTPUser", 3000},
    {"frmFTP", "txtFTPKennwort", 3000},
    {"frmFTP", "txtFTPFolder", 3000},
    {"frmFTP", "cmdChooseFTPFolder_904", 3000},
    {"frmFTP", "cmdConnect_205", 3000},
    {"frmFTP", "cmdDisconnect_206", 3000},
    {"frmFTP", "cboSelectType", 3000},
    {"frmFTP", "lsvGalleryFiles", 3000},
    {"frmFTP", "cmdSelectAll_213", 3000},
    {"frmFTP", "cmdSelectNone_214", 3000},
    {"frmFTP", "cmdSelectNew_215", 3000},
    {"frmFTP", "cmdTransfer_212", 3000},
    {"frmFTP", "cmdClose_906", 3000},
    // The program settings dialog.
    {"frmEinstellungen", "cbiLanguage", 3001},
};

} // namespace

int helpNumber(const QString& window, const QString& control) {
    // Built on the first call and kept for the later ones. The key joins both names, so
    // "frmMain/txtFileMask" gives 2000, and equal control names in different windows stay apart.
    // Should a pair appear twice in the table, the later row would win.
    static const QHash<QString, int> numbers = [] {
        QHash<QString, int> h;
        for (const Topic& t : kTopics)
            h.insert(QString::fromLatin1(t.window) + u'/' + QString::fromLatin1(t.control), t.number);
        return h;
    }();
    if (window.isEmpty() || control.isEmpty())
        return 0;
    // The comparison is case-sensitive, so the names have to be spelled exactly as in the table.
    return numbers.value(window + u'/' + control, 0);
}

// The thousands choose the letter and the remainder is the count within that group: 2014 lies in
// the second range and gives "M" and 14, thus "M14". The upper bounds are fixed, so 2015 gives an
// empty anchor even if a table row used it; a new topic past the end needs its range widened as
// well.
QString helpAnchor(int number) {
    if (number >= 1000 && number <= 1003)
        return u'N' + QString::number(number - 1000);
    if (number >= 2000 && number <= 2014)
        return u'M' + QString::number(number - 2000);
    if (number >= 3000 && number <= 3001)
        return u'X' + QString::number(number - 3000);
    return {};
}

QString helpPage(const QString& languageCode) {
    const QString folder = platform::joinPath(platform::programFolder(), QStringLiteral("help"));
    // For "DE" the name built is "content_DE.htm", which also matches a file called
    // "content_de.htm". The search ignoring case matters here because the code is stored in
    // capitals and is not converted.
    const QString page =
        platform::findCaseBlind(folder, QStringLiteral("content_") + languageCode + QStringLiteral(".htm"),
                                platform::EntryKind::File);
    if (!page.isEmpty())
        return page;
    // Reached when the page for the requested language is not there, which includes an empty or
    // unknown code.
    const QString english =
        platform::findCaseBlind(folder, QStringLiteral("content_en.htm"), platform::EntryKind::File);
    return english.isEmpty() ? platform::joinPath(folder, QStringLiteral("content_en.htm")) : english;
}

} // namespace core
