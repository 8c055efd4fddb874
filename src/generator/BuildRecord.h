#pragma once
// What each thumbnail and resized picture of a built gallery was made from: the source file (its
// path, size and modification time) and the settings that shape the file, with the output file's own
// size and modification time as the build left it. A build that makes only new photos remakes an
// output whose entry is missing or differs in any of these, so it gives the same gallery as a build
// that makes everything, and leaves the rest untouched. Photo pages are noted the same way, with no
// source file and a digest of what the page was made from as their settings (PhotoPages.cpp).
//
// The record of a gallery is the file "<gallery name>.built" beside the program, next to the
// gallery's caption file. It is our own text format: a first line naming it, its version and the maker
// of the files it vouches for (generator/OutputMaker.h), then one line per output file, fields
// separated by tabs, paths percent-encoded. A line that cannot be read is no entry; a file that cannot
// be read, of another version or of another maker, is an empty record.
#include "generator/PictureSteps.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

namespace generator {

// A source file as it stood before it was read.
struct SourceStamp {
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    friend bool operator==(const SourceStamp&, const SourceStamp&) = default;
};

// Empty when the file cannot be looked at.
std::optional<SourceStamp> sourceStampOf(const QString& path);

// What a photo page was made from: the first 128 bits of the SHA-256 digest of its inputs (they tell
// pages apart as well as the whole digest would). The record holds it as these 16 bytes and writes
// it as 32 lower-case hexadecimal digits, the settings of an entry with no source file.
using PageDigest = std::array<char, 16>;

// The text of everything besides the source that shapes a step's file.
QString thumbnailSettings(const PictureJob& job);
QString pictureSettings(const PictureJob& job);

class BuildRecord {
public:
    // The record file of a gallery: the program folder, the gallery name without the characters a
    // file name cannot hold, ".built", found whatever its letter case as the caption file is.
    static QString fileOf(const QString& galleryName);

    // The record as the file holds it; empty when the file is missing or not a record.
    static BuildRecord load(const QString& file);

    // Whether the output file is there as this record left it, made from the source as it stands in
    // source (taken by the caller; empty: the source cannot be looked at) with these settings. An
    // output is looked at once per build: once found as noted, or made, it is taken as it was.
    bool isCurrent(const QString& output, const QString& source, const std::optional<SourceStamp>& stamp,
                   const QString& settings) const;

    // Whether a page file is there as this record left it, made from these inputs; looked at once
    // per build as isCurrent's outputs are.
    bool isCurrentPage(const QString& output, const PageDigest& madeFrom) const;

    // The output file's size and time of change as this build found or left it, else as it is now;
    // empty when it cannot be looked at.
    std::optional<SourceStamp> outputStamp(const QString& output) const;

    // Notes an output file just written from the source as it stood before it was read. An output
    // that cannot be looked at now is forgotten instead.
    void made(const QString& output, const QString& source, const SourceStamp& stamp,
              const QString& settings);

    // Notes a page file just written from these inputs; forgotten when it cannot be looked at now.
    void madePage(const QString& output, const PageDigest& madeFrom);

    // Forgets an output the build removed.
    void forget(const QString& output) { m_entries.remove(output); }

    // Writes the record through the program's safe writer, with only the entries whose output files
    // are still there as they were made: files deleted or replaced since go from the record. Those
    // found current or made since the record was loaded are taken as they were found.
    bool save(const QString& file, QString* error = nullptr) const;

    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    // Thousands of entries are held through a build: a page's entry holds its digest in place of a
    // settings text and a source.
    struct Entry {
        QString source;
        SourceStamp sourceStamp;
        QString settings; // shared with the entries of the same settings
        SourceStamp outputStamp;
        PageDigest digest{}; // of a page
        bool page = false;
        // The output file was found, or left, as noted by this build: saving needs no new look at it.
        mutable bool seen = false;
    };
    // The settings text as the record holds it: thousands of entries share a few texts, each held
    // once.
    QString shared(const QString& settings);
    // Whether the entry's output file is there as noted: looked at once per build.
    static bool found(const QString& output, const Entry& entry);
    void note(const QString& output, Entry entry);

    QHash<QString, Entry> m_entries; // by output path
    QSet<QString> m_settingsTexts;
    qsizetype m_loadedSize = 0; // the bytes of the record as loaded
};

} // namespace generator
