#pragma once
// The entries of one remote folder listing, in the server's order, each findable by its name
// without regard to letter case.
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// Attribute bits of a listed entry.
constexpr qint32 kFtpAttributeReadOnly = 0x1;
constexpr qint32 kFtpAttributeHidden = 0x2;
constexpr qint32 kFtpAttributeSystem = 0x4;
constexpr qint32 kFtpAttributeDirectory = 0x10;
constexpr qint32 kFtpAttributeArchive = 0x20;
constexpr qint32 kFtpAttributeNormal = 0x80;
constexpr qint32 kFtpAttributeTemporary = 0x100;
constexpr qint32 kFtpAttributeCompressed = 0x800;
constexpr qint32 kFtpAttributeOffline = 0x1000;

struct clsFTPItem {
    bool ReadOnly = false;
    bool Hidden = false;
    bool System = false;
    bool Directory = false;
    bool Archive = false;
    bool Normal = false;
    bool Temporary = false;
    bool Compressed = false;
    bool Offline = false;
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QDateTime LastWriteTime;
    qint64 FileSize = 0;
    QString Filename;
    // LastWriteTime is the server's own time of the file to the second, with its year (a listing in
    // the machine form gives it); otherwise a listing's date, often without seconds or year.
    bool WriteTimeExact = false;
};

class clsFTPList {
public:
    // Appends one entry built from the attribute bits, the times, the size and the name (up to its
    // first NUL). Two names that differ only in letter case are both kept; the name finds the first.
    void Add(qint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
             const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFileName,
             bool writeTimeExact = false);
    // The entry at a position counted from 1, or nullptr outside the list.
    const clsFTPItem* Item(int index) const;
    // The entry of that name, letter case aside, or nullptr.
    const clsFTPItem* Item(const QString& key) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    // Room for that many entries, so that a long listing is not copied as it grows.
    void Reserve(qsizetype count) {
        m_items.reserve(count);
        m_firstByKey.reserve(count);
    }
    void Clear();

    QList<clsFTPItem>::const_iterator begin() const { return m_items.cbegin(); }
    QList<clsFTPItem>::const_iterator end() const { return m_items.cend(); }

private:
    QList<clsFTPItem> m_items;
    QHash<QString, qsizetype> m_firstByKey; // folded name -> position
};
