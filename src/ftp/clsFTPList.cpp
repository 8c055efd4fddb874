/*
 * Entries stand in one list in the order they were added, and a hash beside it maps each
 * case-folded name to a position in that list, so lookup by number and by name reach the same
 * stored item. Positions stay valid because entries are only appended, or cleared together with
 * the hash.
 */
#include "ftp/clsFTPList.h"

void clsFTPList::Add(qint32 lAttrib, const QDateTime& dtCreationTime, const QDateTime& dtLastAccessTime,
                     const QDateTime& dtLastWriteTime, qint64 lFileSize, const QString& sFileName,
                     bool writeTimeExact) {
    clsFTPItem item;
    item.ReadOnly = lAttrib & kFtpAttributeReadOnly;
    item.Hidden = lAttrib & kFtpAttributeHidden;
    item.System = lAttrib & kFtpAttributeSystem;
    item.Directory = lAttrib & kFtpAttributeDirectory;
    item.Archive = lAttrib & kFtpAttributeArchive;
    item.Normal = lAttrib & kFtpAttributeNormal;
    item.Temporary = lAttrib & kFtpAttributeTemporary;
    item.Compressed = lAttrib & kFtpAttributeCompressed;
    item.Offline = lAttrib & kFtpAttributeOffline;
    item.CreationTime = dtCreationTime;
    item.LastAccessTime = dtLastAccessTime;
    item.LastWriteTime = dtLastWriteTime;
    item.FileSize = lFileSize;
    item.WriteTimeExact = writeTimeExact;
    // The cut comes before the key is made, so the stored name and its key agree.
    const qsizetype nul = sFileName.indexOf(QChar(0));
    item.Filename = nul >= 0 ? sFileName.left(nul) : sFileName;
    const QString key = item.Filename.toCaseFolded();
    // The size before the append is the new item's position, counted from 0.
    if (!m_firstByKey.contains(key))
        m_firstByKey.insert(key, m_items.size());
    m_items.append(std::move(item));
}

const clsFTPItem* clsFTPList::Item(int index) const {
    // Index 1 reads m_items[0]; 0, a negative index and Count() + 1 give nullptr.
    if (index < 1 || index > m_items.size())
        return nullptr;
    return &m_items[index - 1];
}

const clsFTPItem* clsFTPList::Item(const QString& key) const {
    const auto found = m_firstByKey.constFind(key.toCaseFolded());
    return found == m_firstByKey.cend() ? nullptr : &m_items[*found];
}

void clsFTPList::Clear() {
    m_items.clear();
    m_firstByKey.clear();
}
