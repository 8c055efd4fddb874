#include "ftp/FtpListing.h"

#include "platform/Cp1252.h"

namespace ftp {

namespace {

// Many entries of a listing share their time (a build writes many files a second), and making a
// local time is costly: the last one made is kept with the text it was made from.
struct TimeCache {
    QByteArray text;
    QDateTime time;
    bool has(QByteArrayView key) const { return !text.isNull() && text == key; }
    const QDateTime& keep(QByteArrayView key, const QDateTime& made) {
        text = key.toByteArray();
        time = made;
        return time;
    }
};

// A line split at runs of blanks, each word with where it ends, so the name after the last fixed
// field can be taken as it stands, blanks inside it included.
struct Word {
    QByteArrayView text;
    qsizetype end = 0;
};

QList<Word> splitWords(QByteArrayView line, int most) {
    QList<Word> words;
    qsizetype at = 0;
    while (at < line.size() && words.size() < most) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const qsizetype start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            words.append(Word{line.sliced(start, at - start), at});
    }
    return words;
}

bool allDigits(QByteArrayView text) {
    if (text.isEmpty())
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// A size; false for no number or one too big for 64 bits.
bool readSize(QByteArrayView text, qint64* size) {
    if (!allDigits(text) || text.size() > 18)
        return false;
    *size = text.toLongLong();
    return true;
}

int monthNumber(QByteArrayView text) {
    static const char* const names[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
    if (text.size() != 3)
        return 0;
    for (int i = 0; i < 12; ++i) {
        if (text.compare(QByteArrayView(names[i], 3), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

// "hh:mm" into a time; false when it is no such text.
bool readClock(QByteArrayView text, QTime* time) {
    const qsizetype colon = text.indexOf(':');
    if (colon < 1 || colon > 2 || text.size() - colon - 1 != 2)
        return false;
    const QByteArrayView hours = text.first(colon);
    const QByteArrayView minutes = text.sliced(colon + 1);
    if (!allDigits(hours) || !allDigits(minutes))
        return false;
    *time = QTime(hours.toInt(), minutes.toInt());
    return time->isValid();
}

// The name that follows the last fixed field: one blank after it, the rest of the line.
QString nameAfter(QByteArrayView line, qsizetype end) {
    return platform::decodeCp1252(line.sliced(qMin(end + 1, line.size())).toByteArray());
}

// "drwxr-xr-x 2 owner group 4096 Dec 17 11:20 name", the group or the link count may be missing.
bool readUnixLine(QByteArrayView line, const QDate& today, TimeCache& cache, ListingEntry* entry) {
    const QList<Word> words = splitWords(line, 9);
    if (words.size() < 6)
        return false;
    const QByteArrayView mode = words[0].text;
    if (mode.size() < 10 || !QByteArrayView("-dlbcps").contains(mode[0]))
        return false;
    for (qsizetype m = 3; m + 2 < words.size(); ++m) {
        const int month = monthNumber(words[m].text);
        qint64 size = 0;
        if (month == 0 || !readSize(words[m - 1].text, &size) || !allDigits(words[m + 1].text) ||
            words[m + 1].text.size() > 2)
            continue;
        const int day = words[m + 1].text.toInt();
        const QByteArrayView yearOrClock = words[m + 2].text;
        // Month, day and year or time, as they stand in the line.
        const QByteArrayView stamp = line.sliced(words[m].end - 3, words[m + 2].end - words[m].end + 3);
        if (cache.has(stamp)) {
            entry->modified = cache.time;
        } else {
            QTime time(0, 0);
            QDate date;
            if (yearOrClock.size() == 4 && allDigits(yearOrClock)) {
                date = QDate(yearOrClock.toInt(), month, day);
            } else if (readClock(yearOrClock, &time)) {
                date = QDate(today.year(), month, day);
                if (date.isValid() && date > today.addDays(1))
                    date = QDate(today.year() - 1, month, day);
            } else {
                continue;
            }
            entry->modified = cache.keep(stamp, date.isValid() ? QDateTime(date, time) : QDateTime());
        }
        entry->directory = mode[0] == 'd';
        entry->size = size;
        entry->name = nameAfter(line, words[m + 2].end);
        if (mode[0] == 'l') {
            const qsizetype arrow = entry->name.indexOf(QStringLiteral(" -> "));
            if (arrow >= 0)
                entry->name.truncate(arrow);
        }
        return true;
    }
    return false;
}

// "12-17-26  11:20AM       <DIR>          name" or "... 1234 name"; the year has two or four digits.
bool readDosLine(QByteArrayView line, ListingEntry* entry) {
    const QList<Word> words = splitWords(line, 3);
    if (words.size() < 3)
        return false;
    const QByteArrayView stamp = words[0].text;
    if (stamp.size() != 8 && stamp.size() != 10)
        return false;
    if (stamp[2] != '-' || stamp[5] != '-')
        return false;
    const QByteArrayView monthText = stamp.first(2);
    const QByteArrayView dayText = stamp.sliced(3, 2);
    const QByteArrayView yearText = stamp.sliced(6);
    if (!allDigits(monthText) || !allDigits(dayText) || !allDigits(yearText))
        return false;
    int year = yearText.toInt();
    if (yearText.size() == 2)
        year += year < 70 ? 2000 : 1900;

    QByteArrayView clock = words[1].text;
    if (clock.size() < 3)
        return false;
    const QByteArray half = clock.last(2).toByteArray().toUpper();
    const bool pm = half == "PM";
    if (half == "AM" || pm)
        clock.chop(2);
    QTime time;
    if (!readClock(clock, &time))
        return false;
    if ((half == "AM" || pm) && time.hour() >= 1 && time.hour() <= 12)
        time = QTime(time.hour() % 12 + (pm ? 12 : 0), time.minute());

    if (words[2].text == "<DIR>") {
        entry->directory = true;
        entry->size = 0;
    } else if (readSize(words[2].text, &entry->size)) {
        entry->directory = false;
    } else {
        return false;
    }
    // The name stands after the blanks that follow the size column.
    qsizetype at = words[2].end;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    entry->name = platform::decodeCp1252(line.sliced(at).toByteArray());
    const QDate date(year, monthText.toInt(), dayText.toInt());
    entry->modified = date.isValid() ? QDateTime(date, time) : QDateTime();
    return true;
}

// "YYYYMMDDHHMMSS" in UTC, maybe followed by "." and a fraction of the second, which is dropped.
QDateTime factTime(QByteArrayView text) {
    const qsizetype dot = text.indexOf('.');
    const QByteArrayView whole = dot >= 0 ? text.first(dot) : text;
    if (whole.size() != 14 || !allDigits(whole) || (dot >= 0 && !allDigits(text.sliced(dot + 1))))
        return {};
    const QDate date(whole.first(4).toInt(), whole.sliced(4, 2).toInt(), whole.sliced(6, 2).toInt());
    const QTime time(whole.sliced(8, 2).toInt(), whole.sliced(10, 2).toInt(), whole.sliced(12, 2).toInt());
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC).toLocalTime();
}

// "type=file;size=510;modify=20261217112000; a.jpg": facts, each ended by ";", one blank, the name.
bool readFactLine(QByteArrayView line, TimeCache& cache, ListingEntry* entry) {
    const qsizetype blank = line.indexOf(' ');
    if (blank < 1)
        return false;
    bool typed = false;
    for (QByteArrayView facts = line.first(blank); !facts.isEmpty();) {
        const qsizetype end = facts.indexOf(';');
        const QByteArrayView fact = end >= 0 ? facts.first(end) : facts;
        facts = end >= 0 ? facts.sliced(end + 1) : QByteArrayView();
        const qsizetype equals = fact.indexOf('=');
        if (equals < 1)
            continue;
        const QByteArrayView name = fact.first(equals);
        const QByteArrayView value = fact.sliced(equals + 1);
        const auto is = [](QByteArrayView text, const char* word) {
            return text.compare(QByteArrayView(word), Qt::CaseInsensitive) == 0;
        };
        if (is(name, "type")) {
            if (!is(value, "file") && !is(value, "dir"))
                return false;
            entry->directory = is(value, "dir");
            typed = true;
        } else if (is(name, "size")) {
            if (!readSize(value, &entry->size))
                return false;
        } else if (is(name, "modify")) {
            entry->modified = cache.has(value) ? cache.time : cache.keep(value, factTime(value));
            entry->exactTime = entry->modified.isValid();
        }
    }
    if (!typed)
        return false;
    entry->name = platform::decodeCp1252(line.sliced(blank + 1).toByteArray());
    return true;
}

// Every line of a listing that read() makes an entry of; a name ends at a NUL, and empty names and
// the "." and ".." entries are passed over.
template <typename Read>
QList<ListingEntry> readLines(const QByteArray& listing, const platform::Turn& turn, const Read& read) {
    QList<ListingEntry> entries;
    entries.reserve(listing.count('\n') + 1);
    platform::Slices slices(turn, kListingSliceLines);
    qsizetype start = 0;
    while (start < listing.size() && slices.step()) {
        qsizetype end = listing.indexOf('\n', start);
        if (end < 0)
            end = listing.size();
        QByteArrayView line = QByteArrayView(listing).sliced(start, end - start);
        start = end + 1;
        while (line.endsWith('\r'))
            line.chop(1);
        ListingEntry entry;
        if (!read(line, &entry))
            continue;
        const qsizetype nul = entry.name.indexOf(QChar(0));
        if (nul >= 0)
            entry.name.truncate(nul);
        if (entry.name.isEmpty() || entry.name == QLatin1String(".") || entry.name == QLatin1String(".."))
            continue;
        entries.append(entry);
    }
    return entries;
}

} // namespace

QList<ListingEntry> parseListing(const QByteArray& listing, const QDate& today, const platform::Turn& turn) {
    TimeCache cache;
    return readLines(listing, turn, [&](QByteArrayView line, ListingEntry* entry) {
        return readUnixLine(line, today, cache, entry) || readDosLine(line, entry);
    });
}

QList<ListingEntry> parseFactListing(const QByteArray& listing, const platform::Turn& turn) {
    TimeCache cache;
    return readLines(listing, turn, [&](QByteArrayView line, ListingEntry* entry) {
        return readFactLine(line, cache, entry);
    });
}

} // namespace ftp
