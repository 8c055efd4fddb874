#pragma once
// What the about box says of the program's maker, and the licence agreement it shows. The values
// are chosen when the program is built (CMake cache variables), not stored in the settings file.
#include <QString>
#include <QStringList>

namespace core {

struct MakerInfo {
    QString name;
    QStringList postalAddress; // one line each
    QString email;
    QString phone;
    QString fax;
    QString website;
};

MakerInfo makerInfo();

// The licence agreement in German and in English.
QString licenceTextGerman();
QString licenceTextEnglish();

} // namespace core
