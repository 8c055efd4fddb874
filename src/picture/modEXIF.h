#pragma once
// The EXIF data of a JPEG file as a list of entries: an id, an English name and a value text per
// field. The picture list shows a few of them (maker, model, resolution, the two dates), the EXIF list
// window all of them. Names and decoded values are fixed English texts, not language texts.
//
// The reader trusts nothing in the file: every read of the segment walk and of the TIFF block is
// bounded by the file and the block, sizes and offsets are 64-bit, and an IFD is read at most once.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

struct EXIFEntry {
    QString Name;
    QString Value; // cut before its first NUL character
    qint16 Flag = 0;
    // 600 to 603 for the status entries, 605 to 724 for the known IFD0 and Exif fields, 0 otherwise.
    qint16 Id = 0;
};

namespace modEXIF {

// Status entry ids.
constexpr int IdImageType = 600;    // "JPEG file" / "Not a JPEG file"
constexpr int IdFileInfo = 601;     // an application segment "Found" / "Not found"
constexpr int IdExifData = 602;     // an Exif segment "Found" / "Not found"
constexpr int IdHeaderFormat = 603; // "Intel", "Motorola (Reading problems possible)", "<Unknown>"

// Ids of the fields the picture list shows.
constexpr int IdManufacturer = 613;
constexpr int IdModel = 614;
constexpr int IdResolutionWidth = 620;
constexpr int IdResolutionHeight = 621;
constexpr int IdGenerationDate = 667;
constexpr int IdDigitalizationDate = 668;

// The list holds at most this many entries; a file that would give more ends the reading there, as
// does a block whose field values together pass 1 MiB (a sound block is under 64 KiB).
constexpr int MaxEntries = 32767;

// Refills the entry list from the file. The status entries 600 to 603 come first, then the fields of
// IFD0, the Exif IFD, the GPS IFD and the Interoperability IFD in file order, IFD after IFD.
// False when the file cannot be opened, is no JPEG file (its first bytes are not FF D8 or its last
// are not FF D9), has no application segment before the picture data, no Exif segment among them,
// or a TIFF block of unknown byte order: the status entries say which (a file that cannot be opened
// leaves the list empty). True when the block was read, also when a damaged block ended the reading
// early (the entries read so far stay). Callers judge the outcome by entry 602, not by the result.
bool ReadEXIF(const QString& fileName);

// The entries of the last read, in order.
const QList<EXIFEntry>& EXIFEntries();

// The TIFF block of the last file that had one, as stored, and its byte order: 0 Intel (low byte
// first), 1 Motorola (high byte first), kept from the last block whose order was known.
const QByteArray& EXIFData();
int EXIFByteOrder();

// Name and value of the first entry with the id. Every entry passed on the way clears both outputs,
// so an id that no entry has gives two empty texts; with no entries at all they stay as they were.
void GetEXIFEntry(int id, QString& name, QString& value);

// Appends one entry. False, and nothing appended, when the list is full (MaxEntries).
bool AddEXIFEntry(const QString& name, const QString& value, int id, int flag);

// "2003:05:17 14:22:01" gives "17.05.2003 14:22:01"; a text without a date of three parts and a time
// part gives the empty text.
QString FormatEXIFDate(const QString& text);

// Two upper-case hexadecimal digits per byte, in order: FF D8 gives "FFD8".
QString BytesToHex(const QByteArray& bytes);
// The unsigned number of up to eight bytes read high byte first: 01 05 gives 261.
quint64 BytesToNumber(const QByteArray& bytes);
// The bytes reversed when the current byte order is Intel, unchanged when Motorola, so that
// BytesToNumber of the result reads a number in the block's byte order.
QByteArray SwapByteOrder(const QByteArray& bytes);

// Size in bytes of one element of a TIFF field type (1 BYTE ... 12 DOUBLE); 0 for any other type.
int TypeSize(int type);

// The value text of a field of that type from its value bytes (as stored, in the current byte
// order). BYTE, SHORT and LONG fields of up to four bytes give one number of their elements, the first
// highest (two SHORTs 2 and 1 give "131073"); longer ones list their elements separated by blanks, as
// signed fields of several elements do. RATIONAL, SRATIONAL, FLOAT and DOUBLE give their first element
// as a decimal number in the user's number format (15 significant digits at most, 7 for FLOAT); a
// zero denominator gives the empty text. ASCII and
// UNDEFINED give the bytes as characters. A value cut short by the block's end is read from the bytes
// it has; an unknown type gives the empty text.
QString FormatValue(int type, const QByteArray& valueBytes);

// The tag tables. Tag bytes are the tag's two bytes high byte first. The IFD0/Exif table gives a
// name, an id (605 to 724) and whether the value is decoded; an unknown tag gives "<Unknown>", id 0.
// The GPS and Interoperability tables give a name (empty for an unknown tag); their ids are 0.
void LookupTag(const QByteArray& tagBytes, QString& name, int& id, bool& decode);
void LookupGPSTag(const QByteArray& tagBytes, QString& name, bool& decode);
void LookupInteropTag(const QByteArray& tagBytes, QString& name, bool& decode);

// The readable description of a decoded field's value text (before it is cut at its first NUL);
// "<Unknown>" when the value is not one the tag lists.
QString DecodeTagValue(const QByteArray& tagBytes, const QString& valueText);

} // namespace modEXIF
