/*
 * Supplies the texts of the about box: the maker's details and the licence agreement in two
 * languages. Each detail is a macro with a default, so a definition passed in by the build
 * replaces it at compile time. makerInfo() gathers the details into a new structure on each call;
 * nothing is read at run time and no state is shared.
 */
#include "core/AboutInfo.h"

#ifndef MIROVANT_MAKER_NAME
// Each of these macros has to expand to a string literal, because QStringLiteral accepts nothing
// else.
#define MIROVANT_MAKER_NAME "The Mirovant developers"
#endif
#ifndef MIROVANT_MAKER_ADDRESS
#define MIROVANT_MAKER_ADDRESS "Gallery Lane 1|12345 Example Town"
#endif
#ifndef MIROVANT_MAKER_EMAIL
#define MIROVANT_MAKER_EMAIL "info@mirovant.example"
#endif
#ifndef MIROVANT_MAKER_PHONE
#define MIROVANT_MAKER_PHONE "+49 000 000000"
#endif
#ifndef MIROVANT_MAKER_FAX
#define MIROVANT_MAKER_FAX "+49 000 000001"
#endif
#ifndef MIROVANT_MAKER_WEBSITE
#define MIROVANT_MAKER_WEBSITE "https://www.mirovant.example/"
#endif

namespace core {

// A "|" at either end of the address setting or a doubled one adds no blank line, since empty
// parts are skipped: "A||B" gives the two lines "A" and "B". A setting without "|" gives a single
// line.
MakerInfo makerInfo() {
    MakerInfo info;
    info.name = QStringLiteral(MIROVANT_MAKER_NAME);
    // The address is one build setting; "|" separates its lines.
    info.postalAddress = QStringLiteral(MIROVANT_MAKER_ADDRESS).split(u'|', Qt::SkipEmptyParts);
    info.email = QStringLiteral(MIROVANT_MAKER_EMAIL);
    info.phone = QStringLiteral(MIROVANT_MAKER_PHONE);
    info.fax = QStringLiteral(MIROVANT_MAKER_FAX);
    info.website = QStringLiteral(MIROVANT_MAKER_WEBSITE);
    return info;
}

QString licenceTextGerman() {
    return QStringLiteral(
        "Lizenzvereinbarung\n\n"
        "1. Dieses Programm darf kostenlos benutzt, kopiert und weitergegeben werden, solange es "
        "unver\u00e4ndert und vollst\u00e4ndig mit allen Dateien weitergegeben wird. Ein Verkauf des "
        "Programms ist nicht gestattet.\n\n"
        "2. Die mit dem Programm erstellten Galerien geh\u00f6ren Ihnen. Sie d\u00fcrfen sie frei "
        "ver\u00f6ffentlichen, auch gewerblich.\n\n"
        "3. Das Programm wird so geliefert, wie es ist, ohne jede Gew\u00e4hrleistung. Die Entwickler "
        "haften nicht f\u00fcr Sch\u00e4den, die durch die Benutzung oder die Unm\u00f6glichkeit der "
        "Benutzung entstehen, insbesondere nicht f\u00fcr verlorene Bilder oder Daten. Legen Sie vor "
        "der Arbeit mit dem Programm Sicherungskopien Ihrer Bilder an.\n\n"
        "4. Mit der Benutzung des Programms erkennen Sie diese Vereinbarung an.");
}

// The pieces are joined by the compiler without a separator, so each piece that breaks off inside
// a sentence has to end with its own space.
QString licenceTextEnglish() {
    return QStringLiteral(
        "Licence agreement\n\n"
        "1. You may use, copy and pass on this program free of charge, as long as it is passed on "
        "unchanged and complete with all of its files. Selling the program is not allowed.\n\n"
        "2. The galleries you make with the program are yours. You may publish them freely, also "
        "for commercial purposes.\n\n"
        "3. The program is provided as it is, without warranty of any kind. The developers are not "
        "liable for any damage caused by using it or by being unable to use it, in particular not for "
        "lost pictures or data. Keep backup copies of your pictures before you work with the "
        "program.\n\n"
        "4. By using the program you accept this agreement.");
}

} // namespace core
