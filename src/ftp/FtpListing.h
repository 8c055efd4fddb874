#pragma once
// A server's folder listing (the answer to LIST) as entries. Servers answer in the long form of the
// Unix "ls" or in the MS-DOS form; lines of neither form (a "total" line, a greeting, noise) are
// passed over, and so are the "." and ".." entries some servers list. The listing comes from outside
// and may be anything: every line is read within its own bounds.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace ftp {

struct ListingEntry {
    bool directory = false;
    qint64 size = 0;
    QDateTime modified; // local time; invalid when the listing's date cannot be a date
    QString name;       // decoded from the single-byte code page
};

// today places the Unix form's dates without a year: in today's year, or the year before when that
// date would lie more than a day ahead.
QList<ListingEntry> parseListing(const QByteArray& listing, const QDate& today);

} // namespace ftp
