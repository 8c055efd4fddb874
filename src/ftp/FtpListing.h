#pragma once
// A server's folder listing as entries. The answer to LIST comes in the long form of the Unix "ls"
// or in the MS-DOS form; lines of neither form (a "total" line, a greeting, noise) are passed over,
// and so are the "." and ".." entries some servers list. The answer to MLSD is one line of facts
// per entry ("type=file;size=510;modify=20261217112000; a.jpg"), the only form that gives an
// entry's time to the second with its year, in UTC. The listing comes from outside and may be
// anything: every line is read within its own bounds.
#include "platform/EventLoop.h"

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
    // modified is the server's own time of the entry to the second (a "modify" fact), not a date
    // of the long form, which gives minutes at best and guesses the year of recent entries.
    bool exactTime = false;
};

// today places the Unix form's dates without a year: in today's year, or the year before when that
// date would lie more than a day ahead.
//
// A listing may have a hundred thousand lines: turn (when given) runs after every kListingSliceLines
// lines, and when it asks to stop, the entries read so far are returned.
QList<ListingEntry> parseListing(const QByteArray& listing, const QDate& today,
                                 const platform::Turn& turn = {});

// The answer to MLSD. Lines without a type fact of a file or a folder (the folder itself, its
// parent, noise) are passed over; a "modify" fact that is no time leaves the time invalid.
QList<ListingEntry> parseFactListing(const QByteArray& listing, const platform::Turn& turn = {});

constexpr int kListingSliceLines = 2048;

} // namespace ftp
