#pragma once
// The frame that the gallery's pages share: head, scripts, body line, centring, the first rows of
// the outer table, the menu cells of the index pages and the credit footer. Each piece appends its
// lines to a page exactly as the browser gets them; the page writers decide the order.
#include "generator/PageText.h"
#include "generator/PageValues.h"

#include <QString>

namespace modHTML {

// Index pages (and the other pages in the gallery folder) or photo pages (one folder down).
enum class PageKind { Index, Photo };

// The outer table's first rows come in three forms. The slide show and the statistics page lay out
// their own tables and take only the credit footer from the frame, each in a form of its own.
enum class FrameStyle {
    Numbers,       // index pages with numbered page cells
    IconsOrSelect, // index pages with icons or a drop-down list of pages
    Photo,         // photo pages
    SlideShow,     // the slide show: credit footer only
    Statistics,    // the statistics page: credit footer only
};

// Where the credit link points (a build setting).
QString CreditUrl();
// The credit icon in the gallery's own images folder, as a page of that style addresses it.
QString CreditIconUrl(FrameStyle style);

// A text for a JavaScript string literal in single quotes: "\" and "'" are escaped, so a title, file
// name or translation with an apostrophe cannot break the page's script.
QString JsText(const QString& text);

// A text for a VBScript string literal in double quotes inside a server script block: the quote is
// doubled, and every "%>" is split into "%" & ">" so that the text cannot end the block; the string
// the script computes is the text as it stands.
QString VbText(const QString& text);

// The mouse-over pair of a cell that reacts to the mouse: the hover colour with text in the background
// colour, and back to the background colour with text in outColor (the hover colour for navigation
// and menu cells, the text colour for thumbnails).
QString HoverAttributes(const PageValues& v, const QString& outColor);

// "<html><head>" to "</head>" and an empty line. The slide show leaves out the base line.
void WriteHead(PageText& page, const QString& title, PageKind kind, bool withBase = true);

// NewPageSelect(sUrl): loads a page into the target frame of an enclosing frameset when one is named.
void WriteNewPageSelect(PageText& page, const QString& targetFrame);

// The index pages' script: hover colouring with the colours passed, and NewPageSelect.
void WriteIndexScript(PageText& page, const QString& targetFrame);

// The photo pages' script: two hover functions with the text colours fixed, and NewPageSelect.
void WritePhotoScript(PageText& page, const PageValues& v, const QString& targetFrame);

// The body line, with the gallery's background picture when it has one, and an empty line.
void WriteBody(PageText& page, const PageValues& v, PageKind kind);

// "<center>" after the body line of a centred page; nothing otherwise.
void WriteCenterStart(PageText& page, const PageValues& v, PageKind kind);
// "</center>" before the page's last line of a centred page; nothing otherwise.
void WriteCenterEnd(PageText& page, const PageValues& v);

// The outer table, its first row (margin cell when not centred, the title or an empty row) and the
// top line row.
void WriteOuterTableStart(PageText& page, const PageValues& v, FrameStyle style, const QString& title,
                          bool showTitle);

// The three menu cells of an index page: statistics (ASP mode 1), slide show and picture count.
void WriteMenuCells(PageText& page, const PageValues& v, FrameStyle style, int aspMode, bool slideShow,
                    int pictureCount);

// The credit footer: on index pages with the rows that close the outer table, on photo pages only
// the footer cells, on the slide show and the statistics page a row of its own across their columns
// (nothing there when the footer is switched off).
void WriteCreditFooter(PageText& page, const PageValues& v, FrameStyle style);

// The last lines: an empty line (index pages) or "    </table>" (photo pages), the centring end
// and "</body></html>".
void WritePageEnd(PageText& page, const PageValues& v, PageKind kind);

} // namespace modHTML
