/*
 * Translates between the text stored in a gallery's section and the values the page fields can
 * hold. Reading starts from a copy of the current page, and stored text passes through a default
 * for missing values and, for boxes and lists, a check of what the field accepts. Opening and
 * importing share one reader and differ in its defaults and in the fields they add around it.
 * Writing goes through one key table whose order must match the list of values.
 */
#include "gallery/GalleryPage.h"

#include "core/Language.h"
#include "core/Numbers.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "platform/CaseBlind.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QLocale>
#include <optional>

namespace gallery {
namespace {

// A missing key comes back as empty text, which callers either keep or turn into the field's
// default.
QString read(const QString& section, const char* key) {
    return modIni::ReadIni(section, QString::fromLatin1(key), QString(), QString());
}

// A stored value "taken as a whole number": the whole text must be a number (blanks around it
// allowed, "." as the decimal point); it is rounded with halves to the even neighbour.
std::optional<long long> wholeNumber(const QString& text) {
    bool ok = false;
    // The C locale keeps "2.5" readable in the same way whatever the system language is.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The bounds are those of a 32-bit int, because callers narrow the result to int. Text such as
    // "3 rows" is no number at all.
    if (!ok || value < -2147483648.0 || value > 2147483647.0)
        return std::nullopt;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return core::roundHalfEven(value);
}

QStringList numberEntries(int from, int to) {
    QStringList entries;
    for (int i = from; i <= to; ++i)
        entries.append(QString::number(i));
    return entries;
}

// A check box takes only 0 and 1; anything else leaves it as it was.
int boxValue(const QString& stored, int def, int current) {
    // With a default of 1, an empty text gives 1, "0" gives 0 and "2" gives the current value.
    // Rounding comes before the test, so "0.5" counts as 0.
    const auto n = wholeNumber(modTools::IfEmpty(stored, QString::number(def)));
    return n && (*n == 0 || *n == 1) ? int(*n) : current;
}

bool isFile(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

// writePageKeys pairs these with its values by position, so a key added, removed or moved here
// needs the same change there.
const char* const kPageKeys[] = {
    "GalleryFolder", "PicFolder",       "FileMask",  "ThumbPrefix",     "IndexRows",       "TargetFrame",
    "ASPGallery",    "ASPFunctionFile", "ShowTitle", "ShowIEScrollbar", "IntervalDiashow", "IndexStyle",
    "ResolutionX",   "ResolutionY",     "PixPerRow", "Category",        "Center",          "BackImage",
    "PicNrs",        "PicBorder",       "TopLine",   "PicTextAbove",
};

} // namespace

QStringList pageKeys() {
    QStringList keys;
    for (const char* key : kPageKeys)
        keys.append(QString::fromLatin1(key));
    return keys;
}

QStringList rowsEntries() {
    return numberEntries(1, 20);
}
QStringList pixPerRowEntries() {
    return numberEntries(2, 8);
}
QStringList intervalEntries() {
    return numberEntries(3, 10);
}

QString rowsEntryFor(const QString& stored) {
    const auto n = wholeNumber(modTools::IfEmpty(stored, QStringLiteral("5")));
    // Rounding comes first, so "4.5" selects "4", while "0", "21" and "abc" all end at "20".
    return n && *n >= 1 && *n <= 20 ? QString::number(*n) : QStringLiteral("20");
}

QString pixPerRowEntryFor(const QString& stored) {
    const auto n = wholeNumber(modTools::IfEmpty(stored, QStringLiteral("8")));
    // Here the default and the fallback are the same entry: empty text, "1" and "9" all select
    // "8".
    return n && *n >= 2 && *n <= 8 ? QString::number(*n) : QStringLiteral("8");
}

QString rowsEntryOf(const QString& galleryName) {
    return rowsEntryFor(read(galleryName, "IndexRows"));
}

QString pixPerRowEntryOf(const QString& galleryName) {
    return pixPerRowEntryFor(read(galleryName, "PixPerRow"));
}

QString listButtonCaption(int pictureCount) {
    return modTools::GetLangText(52) + QStringLiteral(" (") + QString::number(pictureCount) + u')';
}

AspBoxState aspBoxRule(bool ticked, const QString& currentPath) {
    if (!ticked)
        return {false, QString()};
    // The lookup ignores letter case, so the program's copy is found however its name is spelled
    // on disk. It wins over the path passed in, which stays only when no copy is found.
    const QString shipped = platform::findCaseBlind(
        platform::programFolder(), QStringLiteral("kivRYXFunctions.asp"), platform::EntryKind::File);
    return {true, shipped.isEmpty() ? currentPath : shipped};
}

void readTakenFields(const QString& section, GalleryPage& page, const GalleryPage& current,
                     TakenFieldDefaults defaults) {
    const QString& s = section;
    page.fileMask = modTools::IfEmpty(read(s, "FileMask"), QStringLiteral("pic#.jpg"));
    page.thumbPrefix = modTools::IfEmpty(read(s, "ThumbPrefix"), QStringLiteral("th_"));
    page.targetFrame = read(s, "TargetFrame");
    page.showTitle = boxValue(read(s, "ShowTitle"), defaults.showTitle, current.showTitle);
    page.showIEScrollbar = boxValue(read(s, "ShowIEScrollbar"), 0, current.showIEScrollbar);

    // Compared as text, not as a number: "5" is accepted, while "05" or "5.0" leaves the field
    // alone.
    const QString interval = modTools::IfEmpty(read(s, "IntervalDiashow"), QStringLiteral("3"));
    if (intervalEntries().contains(interval))
        page.intervalDiashow = interval;

    const auto style =
        wholeNumber(modTools::IfEmpty(read(s, "IndexStyle"), QString::number(defaults.indexStyle)));
    // A refused style keeps what the page already had, which may be -1 for no choice.
    if (style && *style >= 0 && *style <= 3)
        page.indexStyle = int(*style);

    page.resolutionX = modTools::IfEmpty(read(s, "ResolutionX"), QStringLiteral("640"));
    page.resolutionY = modTools::IfEmpty(read(s, "ResolutionY"), QStringLiteral("480"));
    // Unlike the interval, an unusable entry does not keep the page's value: a stored "12" becomes
    // "8". The rows entry below also falls back to a fixed entry.
    page.pixPerRow = pixPerRowEntryOf(s);
    page.center = boxValue(read(s, "Center"), 0, current.center);
    page.backImage = read(s, "BackImage");
    page.picNrs = boxValue(read(s, "PicNrs"), 1, current.picNrs);
    page.picBorder = boxValue(read(s, "PicBorder"), 1, current.picBorder);
    page.topLine = boxValue(read(s, "TopLine"), 1, current.topLine);
    page.picTextAbove = boxValue(read(s, "PicTextAbove"), 0, current.picTextAbove);
    page.indexRows = rowsEntryOf(s);
}

void setAspFromStored(GalleryPage& page, const QString& storedPath) {
    // The ASP box is not read back: it is ticked only while the stored functions file still exists,
    // so a path that has gone is dropped at the next save.
    page.aspGallery = isFile(storedPath) ? 1 : 0;
    // While the stored file exists, the click rule may still swap in the copy from the program
    // folder, so the page can show another path than the stored one.
    page.aspFunctionFile = aspBoxRule(page.aspGallery == 1, storedPath).path;
}

GalleryPage readGalleryPage(const QString& galleryName, const GalleryPage& current) {
    const QString& s = galleryName;
    // The copy matters: a field whose stored value is refused is simply not assigned and so keeps
    // what was shown before.
    GalleryPage page = current;
    page.galleryTitle = galleryName;
    page.galleryFolder = read(s, "GalleryFolder");
    page.picFolder = read(s, "PicFolder");
    page.category = read(s, "Category");
    setAspFromStored(page, read(s, "ASPFunctionFile"));
    // A gallery without these two keys opens with the title line on and index style 1; an import
    // passes 0 for both.
    readTakenFields(s, page, current, {.showTitle = 1, .indexStyle = 1});
    return page;
}

bool writePageKeys(const QString& section, const GalleryPage& page) {
    // Value i is written under key i of kPageKeys. Any negative index style is stored as -1, which
    // a later read refuses, so the style then shown stays.
    const QString values[] = {
        page.galleryFolder,
        page.picFolder,
        page.fileMask,
        page.thumbPrefix,
        page.indexRows,
        page.targetFrame,
        QString::number(page.aspGallery),
        page.aspFunctionFile,
        QString::number(page.showTitle),
        QString::number(page.showIEScrollbar),
        page.intervalDiashow,
        QString::number(page.indexStyle < 0 ? -1 : page.indexStyle),
        page.resolutionX,
        page.resolutionY,
        page.pixPerRow,
        page.category,
        QString::number(page.center),
        page.backImage,
        QString::number(page.picNrs),
        QString::number(page.picBorder),
        QString::number(page.topLine),
        QString::number(page.picTextAbove),
    };
    // Stops the build when an entry is missing on one side. It compares only the counts, so two
    // swapped entries would pass and land under each other's keys.
    static_assert(std::size(values) == std::size(kPageKeys));
    // saveGallery runs this inside a write batch and leaves without committing when it gets false.
    for (size_t i = 0; i < std::size(values); ++i)
        if (modIni::WriteIni(section, QString::fromLatin1(kPageKeys[i]), values[i], QString()) == 0)
            return false;
    return true;
}

QString galleryDisplayName(const QString& galleryName) {
    // Category "Travel" and gallery "Rome" give "Travel.Rome"; without a category the result is
    // "...Rome", two dots from the placeholder and one as separator.
    return modTools::IfEmpty(read(galleryName, "Category"), QStringLiteral("..")) + u'.' + galleryName;
}

QString windowCaption(const QString& displayName) {
    return QStringLiteral("Mirovant - ") + displayName;
}

bool usablePictureFolder(const QString& picFolder) {
    // isDir is false for a path that does not exist, so no separate existence test is needed.
    return !picFolder.isEmpty() && QFileInfo(picFolder).isDir();
}

} // namespace gallery
