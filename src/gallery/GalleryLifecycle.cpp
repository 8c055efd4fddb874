/*
 * Creates and deletes gallery sections in the settings file, and reads from it which gallery comes
 * first and which categories are in use. Creating and deleting both move gCurrentGallery, so the
 * caller's idea of the open gallery changes with the call. A failed deletion leaves it alone.
 */
#include "gallery/GalleryLifecycle.h"

#include "core/Language.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/GalleryState.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"

#include <QLocale>
#include <QSet>

namespace gallery {

bool isReservedSection(const QString& name) {
    return name.trimmed().compare(QStringLiteral("Main"), Qt::CaseInsensitive) == 0;
}

QString GetFirstGallery() {
    const QString file = gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile;
    // Only section headers can start with "[".
    QStringList lines;
    if (!platform::readIniHeaderLines(file, lines))
        return {};
    for (QString line : lines) {
        if (!line.startsWith(u'[') || line.toUpper() == QStringLiteral("[MAIN]"))
            continue;
        // Every bracket goes, not just the outer pair: "[Trip [1]]" gives "Trip 1".
        line.remove(u'[');
        line.remove(u']');
        return line;
    }
    return {};
}

bool removeGallerySection(const QString& name, QString* error) {
    if (name.trimmed().isEmpty() || isReservedSection(name))
        return false;
    // The empty key is what makes this a removal of the whole section instead of a single entry.
    return modIni::WriteIni(name, QString(), QString(), QString(), error) != 0;
}

QString newGalleryTitle() {
    const QString date = QLocale::system().toString(platform::now().date(), QLocale::ShortFormat);
    const QString base = modTools::GetLangText(235) + QStringLiteral(" (") + date + u')';
    // Two new galleries on one day would otherwise share one section and the second would replace
    // the first one's page keys.
    QString title = base;
    // The plain title is tested first, so numbering starts at 2. With the plain title and its " 2"
    // form both stored, the loop stops at " 3".
    for (int n = 2; sectionExists(title); ++n)
        title = base + u' ' + QString::number(n);
    return title;
}

GalleryPage newGalleryPage(const GalleryPage& current) {
    GalleryPage page = current;
    page.galleryTitle = newGalleryTitle();
    page.galleryFolder.clear();
    page.picFolder.clear();
    page.fileMask = QStringLiteral("pic#.jpg");
    page.showTitle = 1;
    page.thumbPrefix = QStringLiteral("th_");
    page.aspGallery = 0;
    page.aspFunctionFile = aspBoxRule(false, page.aspFunctionFile).path;
    page.targetFrame.clear();
    page.showIEScrollbar = 0;
    return page;
}

GalleryPage createNewGallery(const GalleryPage& current, SaveOutcome* outcome) {
    const GalleryPage page = newGalleryPage(current);
    gCurrentGallery = page.galleryTitle;
    // The empty old name makes this a plain save, not a rename. The page is returned whether or
    // not the save worked, so only outcome tells the caller.
    const SaveOutcome out = saveGallery(page, QString());
    if (outcome)
        *outcome = out;
    return page;
}

QString deleteOpenGallery(QString* error) {
    // Stays empty when the name was declined and is filled when the write failed; the test below
    // tells the two false results apart by it.
    QString failure;
    // The program's own section is never deleted; the first gallery is opened all the same.
    if (!removeGallerySection(gCurrentGallery, &failure) && !failure.isEmpty()) {
        if (error)
            *error = failure;
        return gCurrentGallery;
    }
    // Has to follow the removal, or the scan could return the gallery being deleted.
    gCurrentGallery = GetFirstGallery();
    return gCurrentGallery;
}

QStringList categoryList() {
    QStringList galleries = modIni::GetGalleryList().split(u'|', Qt::SkipEmptyParts);
    // The categories inherit this order: sorted galleries A, B, C with categories Sea, Alps, Sea
    // give Sea, Alps.
    modTools::SortStrings(galleries, 0, int(galleries.size()) - 1, false);
    QStringList categories;
    QSet<QString> seen;
    for (const QString& category :
         modIni::ReadIniValues(galleries, QStringLiteral("Category"), QString(), QString()))
        if (!category.isEmpty() && !seen.contains(category)) {
            seen.insert(category);
            categories.append(category);
        }
    return categories;
}

} // namespace gallery
