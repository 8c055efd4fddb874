/*
 * Reads the Exif fields of a JPEG file into a list of names and readable values. ReadEXIF checks
 * the file, lets walkSegments find the Exif segment and hands its TIFF block to TiffWalk, which
 * goes through the directories field by field. A field is looked up in a tag table, turned into
 * text by FormatValue, for some tags put into words by DecodeTagValue, and appended by
 * AddEXIFEntry. The list, the block and its byte order are module-wide variables, so the byte
 * order must be set before a number is read, and the list serves one file at a time.
 */
#include "picture/modEXIF.h"

#include "core/Numbers.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>

namespace {

// Emptied at the start of ReadEXIF and filled through AddEXIFEntry. EXIFEntries hands out a
// reference to this very list, so what a caller holds changes with the next read.
QList<EXIFEntry> g_entries;
// The TIFF block from its byte order mark on; offsets inside it count from its first byte.
QByteArray g_data;
// 0 for low byte first ("II"), 1 for high byte first ("MM"). SwapByteOrder consults it for every
// number, so it must match the block being read.
int g_byteOrder = 0;

// The type codes as a TIFF field stores them: the numbers are set by the file format and cannot be
// chosen freely.
enum FieldType {
    Byte = 1,
    Ascii = 2,
    Short = 3,
    Long = 4,
    Rational = 5,
    SByte = 6,
    Undefined = 7,
    SShort = 8,
    SLong = 9,
    SRational = 10,
    Float = 11,
    Double = 12,
};

// ---- Numbers and texts ---------------------------------------------------------------------------

// The unsigned number of the bytes in the block's byte order.
quint64 orderedNumber(const QByteArray& bytes) {
    // With the low byte first, 2C 01 is reversed to 01 2C and read as 300.
    return modEXIF::BytesToNumber(modEXIF::SwapByteOrder(bytes));
}

// The same bytes as a two's complement number of their own width.
qint64 orderedSigned(const QByteArray& bytes) {
    const quint64 raw = orderedNumber(bytes);
    const int bits = 8 * static_cast<int>(std::min<qsizetype>(bytes.size(), 8));
    // No bytes give 0. Eight bytes fill the result already, so the cast alone yields the sign, and
    // signBit << 1 below would shift the bit out at that width.
    if (bits == 0 || bits == 64) {
        return static_cast<qint64>(raw);
    }
    // A single byte FF: raw is 255, the sign bit 128, and 255 - 256 gives -1.
    const quint64 signBit = quint64{1} << (bits - 1);
    return (raw & signBit) ? static_cast<qint64>(raw) - static_cast<qint64>(signBit << 1)
                           : static_cast<qint64>(raw);
}

// A decimal number as the user reads numbers: their decimal separator, no grouping, at most 15
// significant digits (7 for a single-precision number, which holds no more).
QString decimalText(double value, int digits = 15) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value + 0.0, 'g', digits); // + 0.0: no "-0" for a zero numerator over a minus
}

// The value's elements, each of elementSize bytes; the last one may be cut short by the block's end.
QList<QByteArray> elements(const QByteArray& bytes, int elementSize) {
    // elementSize must be at least 1, or the loop would not advance; FormatValue passes 1, 2 or 4.
    // Seven bytes in steps of four give one element of four bytes and one of three.
    QList<QByteArray> out;
    for (qsizetype k = 0; k < bytes.size(); k += elementSize) {
        out.append(bytes.mid(k, elementSize));
    }
    return out;
}

// Divides the first four bytes by the next four; further rationals in the same value are not read.
// 1 over 250 gives 0.004, written with the user's decimal separator. An empty text stands for no
// value.
QString rationalText(const QByteArray& bytes, bool isSigned) {
    const QByteArray numerator = bytes.mid(0, 4);
    const QByteArray denominator = bytes.mid(4, 4);
    if (denominator.isEmpty()) {
        return QString(); // cut off by the block's end
    }
    // Both numbers become doubles before the division, so the fraction is kept; a double holds any
    // 32-bit number exactly.
    const double n = isSigned ? static_cast<double>(orderedSigned(numerator))
                              : static_cast<double>(orderedNumber(numerator));
    const double d = isSigned ? static_cast<double>(orderedSigned(denominator))
                              : static_cast<double>(orderedNumber(denominator));
    // A camera writes 0/0 for a value it does not know: such a field simply has no value.
    if (d == 0) {
        return QString();
    }
    return decimalText(n / d);
}

// ---- Tag tables ----------------------------------------------------------------------------------

struct TagRow {
    quint16 key;
    const char* name;
    // Whether readEntry passes the value's text on to DecodeTagValue to be put into words.
    bool decode;
};

// The row for 0x00FE, first in the table, has id 605, and the one for 0x010F, in ninth place, has
// 605 + 8 = 613.
constexpr int kFirstTagId = 605;

// IFD0 and Exif IFD. A row's entry id is kFirstTagId plus its place in the table, so rows are never
// reordered, inserted or removed: other parts of the program find fields by these ids.
constexpr std::array<TagRow, 120> kMainTags{{
    {0x00FE, "New Subfile Type", false},
    {0x00FF, "SubfileType", false},
    {0x0100, "Image width", false},
    {0x0101, "Image height", false},
    {0x0102, "Number of bits per component", false},
    {0x0103, "Compression scheme", true},
    {0x0106, "Pixel composition", true},
    {0x010E, "Image title", false},
    {0x010F, "Manufacturer", false},
    {0x0110, "Model", false},
    {0x0111, "Strip Offsets", false},
    {0x0112, "Orientation of image", true},
    {0x0115, "Samples Per Pixel", false},
    {0x0116, "Number of rows per strip", false},
    {0x0117, "Bytes per compressed strip", false},
    {0x011A, "Resolution, Width", false},
    {0x011B, "Resolution, Height", false},
    {0x011C, "Image data arrangement, Planar Configuration", true},
    {0x0128, "Unit of X and Y resolution", true},
    {0x012D, "Transfer function", false},
    {0x0131, "Software", false},
    {0x0132, "Changing date", false},
    {0x013B, "Person who created the image", false},
    {0x013D, "Predictor", false},
    {0x013E, "White point chromaticity", false},
    {0x013F, "Chromaticities of primaries", false},
    {0x0142, "Tile Width", false},
    {0x0143, "Tile Length", false},
    {0x0144, "Tile Offsets", false},
    {0x0145, "Tile Byte Counts", false},
    {0x014A, "Sub IFDs", false},
    {0x015B, "JPEG Tables", false},
    {0x0200, "Special Mode", false},
    {0x0201, "Offset to JPEG SOI", false},
    {0x0202, "Bytes of JPEG data", false},
    {0x0204, "Digi Zoom", false},
    {0x0207, "Software Release", false},
    {0x0208, "Pict Info", false},
    {0x0209, "Camera ID", false},
    {0x0211, "Color space transformation matrix coefficients", false},
    {0x0212, "Subsampling ratio of Y to C", true},
    {0x0213, "Y and C positioning", true},
    {0x0214, "Pair of black and white reference values", false},
    {0x0F00, "Data Dump", false},
    {0x828D, "CFA Repeat Pattern Dim", false},
    {0x828E, "CFA Pattern", false},
    {0x828F, "Battery Level", false},
    {0x8298, "Person who created the image Copyright holder", false},
    {0x829A, "Exposure time", false},
    {0x829D, "F number", false},
    {0x83BB, "IPTC/NAA", false},
    {0x8769, "Exif IFD", false},
    {0x8773, "InterColorProfile", false},
    {0x8822, "Exposure program", true},
    {0x8824, "Spectral sensitivity", false},
    {0x8825, "GPS IFD", false},
    {0x8827, "ISO speed rating", false},
    {0x8828, "Optoelectric conversion factor", false},
    {0x8829, "Interlace", false},
    {0x882A, "Time Zone Offset", false},
    {0x882B, "Self Timer Mode", false},
    {0x9000, "Exif Version", false},
    {0x9003, "Generation date", false},
    {0x9004, "Digitalization date", false},
    {0x9101, "Component Configuration", true},
    {0x9102, "Image compression", false},
    {0x9201, "Shutter Speed", false},
    {0x9202, "Aperture Value", false},
    {0x9203, "Brightness Value", false},
    {0x9204, "Exposure Bias Value", false},
    {0x9205, "Maximum lens aperture", false},
    {0x9206, "Subject distance", false},
    {0x9207, "Metering mode", true},
    {0x9208, "Light source", true},
    {0x9209, "Flash", true},
    {0x920A, "Lens focal length (Zoom)", false},
    {0x920B, "Flash Energy", false},
    {0x920C, "Spatial Frequency Response", false},
    {0x920D, "Noise", false},
    {0x9211, "Image Number", false},
    {0x9212, "Security Classification", false},
    {0x9213, "Image History", false},
    {0x9214, "Subject area", true},
    {0x9215, "Exposure Index", false},
    {0x9216, "TIFF/EP Standard ID", false},
    {0x927C, "Manufacturer notes", true},
    {0x9286, "Comments", true},
    {0x9290, "DateTime subseconds", false},
    {0x9291, "DateTimeOriginal subseconds", false},
    {0x9292, "DateTimeDigitized subseconds", false},
    {0xA000, "Flashpix version", false},
    {0xA001, "Color space information", true},
    {0xA002, "Exif Image Width", false},
    {0xA003, "Exif Image Height", false},
    {0xA004, "Related audio file", false},
    {0xA005, "Interoperability IFD", false},
    {0xA20B, "Flash energy", false},
    {0xA20C, "Spatial frequency response", false},
    {0xA20E, "Focal plane X resolution", false},
    {0xA20F, "Focal plane Y resolution", false},
    {0xA210, "Focal plane resolution unit", false},
    {0xA214, "Subject location", false},
    {0xA215, "Exposure index", false},
    {0xA217, "Sensing method", true},
    {0xA300, "File source", true},
    {0xA301, "Scene type", true},
    {0xA302, "CFA pattern", true},
    {0xA401, "Image processing", true},
    {0xA402, "Exposure mode", true},
    {0xA403, "White balance", true},
    {0xA404, "Digital zoom", false},
    {0xA405, "Focal length in 35 mm film", false},
    {0xA406, "Scene capture type", true},
    {0xA407, "Gain control", true},
    {0xA408, "Contrast", true},
    {0xA409, "Saturation", true},
    {0xA40A, "Sharpness", true},
    {0xA40B, "Device settings description", false},
    {0xA40C, "Subject distance range", true},
    {0xA420, "Unique image ID", false},
}};

// These keys overlap with those of the Interoperability table (0x0001 and 0x0002 stand in both),
// so a key means something only together with the IFD it was found in. The rows carry no ids, and
// their order does not matter.
constexpr std::array<TagRow, 31> kGpsTags{{
    {0x0000, "GPS tag version", false},
    {0x0001, "GPS North or South Latitude", false},
    {0x0002, "GPS Latitude", false},
    {0x0003, "GPS East or West Longitude", false},
    {0x0004, "GPS Longitude", false},
    {0x0005, "GPS Altitude Reference", false},
    {0x0006, "GPS Altitude", false},
    {0x0007, "GPS time (atomic clock)", false},
    {0x0008, "GPS satellites used for measurement", false},
    {0x0009, "GPS receiver status", false},
    {0x000A, "GPS measurement mode", false},
    {0x000B, "GPS Measurement precision", false},
    {0x000C, "GPS Speed unit", false},
    {0x000D, "GPS Speed of GPS receiver", false},
    {0x000E, "GPS Reference for direction of movement", false},
    {0x000F, "GPS Direction of movement", false},
    {0x0010, "GPS Reference for direction of image", false},
    {0x0011, "GPS Direction of image", false},
    {0x0012, "GPS Geodetic survey data used", false},
    {0x0013, "GPS Reference for latitude of destination", false},
    {0x0014, "GPS Latitude of destination", false},
    {0x0015, "GPS Reference for longitude of destination", false},
    {0x0016, "GPS Longitude of destination", false},
    {0x0017, "GPS Reference for bearing of destination", false},
    {0x0018, "GPS Bearing of destination", false},
    {0x0019, "GPS Reference for distance to destination", false},
    {0x001A, "GPS Distance to destination", false},
    {0x001B, "GPS Name of GPS processing method", false},
    {0x001C, "GPS Name of GPS area", false},
    {0x001D, "GPS date", false},
    {0x001E, "GPS differential correction", false},
}};

constexpr std::array<TagRow, 4> kInteropTags{{
    {0x0001, "Interoperability Identification", true},
    {0x0002, "Interoperability Version", false},
    {0x1000, "Related Image File Format", false},
    {0x1001, "Related Image Width\\Length", false},
}};

// The tag of its two bytes, high byte first; fewer bytes count from the low end.
quint16 tagOf(const QByteArray& tagBytes) {
    return static_cast<quint16>(modEXIF::BytesToNumber(tagBytes.right(2)));
}

// Searches from the top and returns a pointer into the table itself, from which LookupTag works
// out the row's place and so its id. Null for a tag that is not listed.
template <std::size_t N>
const TagRow* findRow(const std::array<TagRow, N>& table, const QByteArray& tagBytes) {
    const quint16 key = tagOf(tagBytes);
    const auto it = std::find_if(table.begin(), table.end(), [key](const TagRow& r) { return r.key == key; });
    return it == table.end() ? nullptr : &*it;
}

// ---- Value descriptions --------------------------------------------------------------------------

struct Meaning {
    int number;
    const char* text; // UTF-8
};

// The number must match exactly, so a fraction finds nothing. No match gives an empty text, which
// DecodeTagValue turns into "<Unknown>".
QString meaningOf(std::initializer_list<Meaning> meanings, double number) {
    for (const Meaning& m : meanings) {
        if (m.number == number) {
            return QString::fromUtf8(m.text);
        }
    }
    return QString();
}

// The number of first byte of the value, -1 for an empty value.
int firstByte(const QString& valueText) {
    // The mask removes the sign a char may have: byte FF becomes 255 and cannot be mistaken for
    // the -1 of an empty value.
    return valueText.isEmpty() ? -1
                               : static_cast<int>(platform::encodeCp1252(valueText.left(1)).at(0)) & 0xFF;
}

// Tests which of the codes 1 to 6 occur, so the names come out in the order of the codes, each
// once, and other bytes such as a filling 0 are passed over. The bytes 1, 2, 3, 0 give "Y Cb Cr ".
QString componentConfiguration(const QString& valueText) {
    const QByteArray bytes = platform::encodeCp1252(valueText);
    static const char* const kComponents[] = {"Y ", "Cb ", "Cr ", "R ", "G ", "B "};
    QString out;
    for (int c = 1; c <= 6; ++c) {
        if (bytes.contains(static_cast<char>(c))) {
            out += QLatin1String(kComponents[c - 1]);
        }
    }
    return out;
}

// A user comment starts with an eight-byte character code; the text runs to its terminating NUL, or
// to the end when the writer left the NUL out.
QString userComment(const QString& valueText) {
    // The search starts behind the character code, whose own NULs would otherwise end the text at
    // once. For "ASCII", three NULs, "Hello" and a NUL, the end is found at 13 and the five
    // characters from place 8 are returned.
    const qsizetype end = valueText.indexOf(QChar(0), 9);
    return end < 0 ? valueText.mid(8) : valueText.mid(8, end - 8);
}

// The value still carries its terminating NUL here, because readEntry cuts at a NUL only after
// decoding; with it left in, neither comparison could match.
QString interopIdentification(const QString& valueText) {
    QString id = valueText;
    id.remove(QChar(0));
    id = id.trimmed();
    if (id == QLatin1String("R98")) {
        return QStringLiteral("Conforming to the R98 interoperability rules");
    }
    if (id == QLatin1String("THM")) {
        return QStringLiteral("The file conforming to DCF thumbnail file");
    }
    return QString();
}

// Chooses by the tag alone, without knowing the table it came from. Coded values are compared
// through n, the number at the front of the text FormatValue made; values kept as characters are
// looked at directly. An empty result means that there is no description.
QString describe(quint16 key, const QString& valueText) {
    const double n = core::leadingNumber(valueText);
    switch (key) {
    // The GPS table has a 0x0001 too, but its row is not marked for decoding, so in the walk only
    // the Interoperability field comes here.
    case 0x0001:
        return interopIdentification(valueText);
    case 0x0103:
        return meaningOf({{1, "Uncompressed"}, {6, "JPEG compression (thumbnails only)"}}, n);
    case 0x0106:
        return meaningOf({{2, "RGB"}, {6, "YCbCr"}}, n);
    case 0x0112:
        return meaningOf({{1, "1st Row is top, 1st Col is left"},
                          {2, "1st Row is top, 1st Col is right"},
                          {3, "1st Row is bottom, 1st Col is right"},
                          {4, "1st Row is bottom, 1st Col is left"},
                          {5, "1st Row is left, 1st Col is top"},
                          {6, "1st Row is right, 1st Col is top"},
                          {7, "1st Row is right, 1st Col is bottom"},
                          {8, "1st Row is left, 1st Col is bottom"}},
                         n);
    case 0x011C:
        return meaningOf({{1, "Chunky format"}, {2, "Planar format"}}, n);
    case 0x0128:
        return meaningOf({{2, "Inches"}, {3, "Centimeters"}}, n);
    case 0x0212:
        // Two SHORTs read as one number, the first high: 2,1 and 2,2.
        return meaningOf({{131073, "YCbCr4:2:2"}, {131074, "YCbCr4:2:0"}}, n);
    case 0x0213:
        return meaningOf({{1, "Centered"}, {2, "Co-sited"}}, n);
    case 0x8822:
        return meaningOf({{1, "Manual"},
                          {2, "Normal program"},
                          {3, "Aperture priority"},
                          {4, "Shutter priority"},
                          {5, "Creative program (biased toward depth of field)"},
                          {6, "Action program (biased toward fast shutter speed)"},
                          {7, "Portrait mode (for closeup photos with the background out of focus)"},
                          {8, "Landscape mode (for landscape photos with the background in focus)"}},
                         n);
    case 0x9101:
        return componentConfiguration(valueText);
    case 0x9207:
        return meaningOf({{1, "Average"},
                          {2, "Center Weighted Average"},
                          {3, "Spot"},
                          {4, "MultiSpot"},
                          {5, "Pattern"},
                          {6, "Partial"}},
                         n);
    case 0x9208:
        return meaningOf({{0, "<Unknown>"},
                          {1, "Daylight"},
                          {2, "Fluorescent"},
                          {3, "Tungsten"},
                          {4, "Flash"},
                          {9, "Fine weather"},
                          {10, "Cloudy weather"},
                          {11, "Shade"},
                          {12, "Daylight fluorescent (D 5700 – 7100K)"},
                          {13, "Day white fluorescent (N 4600 – 5400K)"},
                          {14, "Cool white fluorescent (W 3900 – 4500K)"},
                          {15, "White fluorescent (WW 3200 – 3700K)"},
                          {17, "Standard light A"},
                          {18, "Standard light B"},
                          {19, "Standard light C"},
                          {20, "D55"},
                          {21, "D65"},
                          {22, "D75"},
                          {23, "D50"},
                          {24, "ISO studio tungsten"}},
                         n);
    case 0x9214:
        return meaningOf({{2, "The main subject given as x y coordinates"},
                          {3, "The area of the main subject is given as a circle"},
                          {4, "The area of the main subject is given as a rectangle"}},
                         n);
    case 0x927C:
        // A note of 418 characters or fewer gives an empty text and so ends up as "<Unknown>".
        return valueText.mid(418, 54);
    case 0x9286:
        return userComment(valueText);
    case 0xA001:
        return meaningOf({{1, "sRGB"}, {65535, "Uncalibrated"}}, n);
    case 0xA217:
        return meaningOf({{1, "Not defined"},
                          {2, "One-chip color area sensor"},
                          {3, "Two-chip color area sensor"},
                          {4, "Three-chip color area sensor"},
                          {5, "Color sequential area sensor"},
                          {6, "Trilinear sensor"},
                          {7, "Color sequential linear sensor"}},
                         n);
    case 0xA300:
        // An Undefined value reaches this point as characters, not digits, so the code of its
        // first character is compared instead of n.
        return firstByte(valueText) == 3 ? QStringLiteral("DSC") : QString();
    case 0xA301:
        return firstByte(valueText) == 1 ? QStringLiteral("A directly photographed image") : QString();
    case 0xA302:
        return QStringLiteral("Sorry skipping this :(");
    case 0xA401:
        return meaningOf({{0, "Normal process"}, {1, "Custom process"}}, n);
    case 0xA402:
        return meaningOf({{0, "Auto exposure"}, {1, "Manual exposure"}, {2, "Auto bracket"}}, n);
    case 0xA403:
        return meaningOf({{0, "Auto"}, {1, "Manual"}}, n);
    case 0xA406:
        return meaningOf({{0, "Standard"}, {1, "Landscape"}, {2, "Portrait"}, {3, "Night scene"}}, n);
    case 0xA407:
        return meaningOf({{0, "None"},
                          {1, "Low gain up"},
                          {2, "High gain up"},
                          {3, "Low gain down"},
                          {4, "High gain down"}},
                         n);
    case 0xA408:
    case 0xA40A:
        return meaningOf({{0, "Normal"}, {1, "Soft"}, {2, "Hard"}}, n);
    case 0xA409:
        return meaningOf({{0, "Normal"}, {1, "Low saturation"}, {2, "High saturation"}}, n);
    case 0xA40C:
        return meaningOf({{1, "Macro"}, {2, "Close View"}, {3, "Distant view"}}, n);
    default:
        return QString();
    }
}

// ---- Reading the TIFF block ----------------------------------------------------------------------

bool isNumericType(int type) {
    // The types whose text is worked out from numbers. Unknown types have size 0 and do not count,
    // and neither do the two types that are taken over as characters.
    return type != Ascii && type != Undefined && modEXIF::TypeSize(type) > 0;
}

// The IFD's place in the file decides its tag table.
enum class Table { Main, Gps, Interop };

// Fields whose value is the offset of a further IFD within the same block; notePointer picks them
// out.
constexpr quint16 kExifIfdTag = 0x8769;
constexpr quint16 kGpsIfdTag = 0x8825;
constexpr quint16 kInteropIfdTag = 0xA005;

// The fields of a sound block do not overlap, so their values together are at most the block's size
// (under 64 KiB). A hostile block can point every one of thousands of fields at the same long stretch
// and make the list hold thousands of copies of it: the reading ends once the values read pass this.
constexpr qint64 kMaxValueBytes = qint64{1} << 20;

// Walks the IFDs of one TIFF block and appends an entry per field. Offsets inside the block come from
// the file and may be anything: every read is cut at the block's end, and sizes are computed in 64
// bits so that a count times a type size cannot wrap round to a small number.
class TiffWalk {
public:
    // Only a reference is kept, so the block must stay alive and unchanged until run returns.
    explicit TiffWalk(const QByteArray& block) : m_block(block) {}

    // Starts at IFD0, whose offset stands in bytes 4 to 7 of the block, and goes on with the IFDs
    // that its fields, and those of the Exif IFD, point to. Entries appended before a stop remain
    // in the list.
    void run() {
        const std::optional<quint64> ifd0 = number(4, 4);
        if (!ifd0) {
            return;
        }
        // The IFD in hand, with the table its tags are looked up in; takePending sets both for the
        // next round, and no offset ends the loop.
        std::optional<qint64> offset = static_cast<qint64>(*ifd0);
        Table table = Table::Main;
        while (offset) {
            // An IFD that a pointer leads back to is not read again: a looped file would never end.
            if (m_visited.insert(*offset).second && !readIfd(*offset, table)) {
                // A broken block or a full list ends the whole walk; IFDs still pending are not
                // tried.
                return;
            }
            offset = takePending(table);
        }
    }

private:
    // All reading of the block goes through here, which is what keeps the offsets of the file in
    // check. A place outside the block gives no bytes, and a stretch that runs over its end gives
    // the part inside: 10 bytes asked at 95 of a block of 100 give 5.
    QByteArray bytes(qint64 pos, qint64 length) const {
        const qint64 size = m_block.size();
        if (pos < 0 || pos >= size || length <= 0) {
            return QByteArray();
        }
        return m_block.mid(pos, std::min(length, size - pos));
    }

    // A number in the block's byte order; a number cut by the block's end is read from the bytes it
    // has, one with no bytes left is no number at all.
    std::optional<quint64> number(qint64 pos, qint64 length) const {
        const QByteArray b = bytes(pos, length);
        if (b.isEmpty()) {
            return std::nullopt;
        }
        return orderedNumber(b);
    }

    // The next IFD to read: the Exif IFD first, then GPS, then Interoperability.
    std::optional<qint64> takePending(Table& table) {
        // The order of this list is the order of reading. Interoperability comes last although its
        // pointer may be noted before the GPS IFD has been read.
        for (auto [pending, kind] : {std::pair{&m_exif, Table::Main}, std::pair{&m_gps, Table::Gps},
                                     std::pair{&m_interop, Table::Interop}}) {
            if (*pending != 0) {
                table = kind;
                // Set back to 0 as it is taken, so the same pointer is not handed out twice.
                return std::exchange(*pending, 0);
            }
        }
        return std::nullopt;
    }

    // False when the block ended the reading.
    bool readIfd(qint64 offset, Table table) {
        // An IFD is a two-byte count followed by entries of 12 bytes each. The offset that TIFF
        // places behind the last entry is not followed, so only IFD0 and the IFDs found through
        // the three pointers are listed.
        const std::optional<quint64> count = number(offset, 2);
        if (!count) {
            return false;
        }
        // The count may be false, up to 65535; the loop then stops at the block's end, where
        // readEntry finds no bytes and returns false.
        for (qint64 j = 0; j < static_cast<qint64>(*count); ++j) {
            if (!readEntry(offset + 2 + 12 * j, table)) {
                return false;
            }
        }
        return true;
    }

    // Reads one 12-byte entry: the tag at 0, the type at 2, the count at 4, and at 8 either the
    // value itself or its offset in the block. Returns false when the walk must end: the entry is
    // cut off, a number lies outside the block, the value limit is passed or the list is full.
    bool readEntry(qint64 pos, Table table) {
        const std::optional<quint64> tag = number(pos, 2);
        const std::optional<quint64> type = number(pos + 2, 2);
        const std::optional<quint64> count = number(pos + 4, 4);
        if (!tag || !type || !count) {
            return false;
        }
        const int fieldType = static_cast<int>(*type);
        // The largest count, 4294967295, times 8 bytes needs 35 bits. An unknown type has size 0,
        // so its field is still listed, with an empty value.
        const qint64 size = static_cast<qint64>(*count) * modEXIF::TypeSize(fieldType);
        QByteArray value;
        // A value of up to four bytes stands in the entry itself: two Shorts fit, while three take
        // 6 bytes and are reached through an offset.
        if (size <= 4) {
            value = bytes(pos + 8, size);
        } else {
            const std::optional<quint64> valueOffset = number(pos + 8, 4);
            if (!valueOffset) {
                return false;
            }
            value = bytes(static_cast<qint64>(*valueOffset), size);
            // Counted after the cut at the block's end, so a huge count in a small block adds only
            // the bytes really copied. The value that passes the limit is no longer listed.
            m_valueBytes += value.size();
            if (m_valueBytes > kMaxValueBytes) {
                return false;
            }
        }
        if (size > 0 && value.isEmpty() && isNumericType(fieldType)) {
            return false; // a number that lies wholly outside the block: the block is broken here
        }

        // The lookups expect the high byte first whatever the block's order, so the tag is put
        // together anew from its number.
        QByteArray tagBytes;
        tagBytes.append(static_cast<char>(*tag >> 8)).append(static_cast<char>(*tag & 0xFF));
        QString name;
        int id = 0;
        bool decode = false;
        switch (table) {
        case Table::Main:
            // Only this lookup gives an id; GPS and Interoperability fields keep 0 and so cannot
            // be told apart by id.
            modEXIF::LookupTag(tagBytes, name, id, decode);
            break;
        case Table::Gps:
            modEXIF::LookupGPSTag(tagBytes, name, decode);
            break;
        case Table::Interop:
            modEXIF::LookupInteropTag(tagBytes, name, decode);
            break;
        }
        QString text = modEXIF::FormatValue(fieldType, value);
        if (decode) {
            text = modEXIF::DecodeTagValue(tagBytes, text);
        }
        // The cut comes after decoding because a user comment has NULs in its character code,
        // ahead of the text: cut earlier, the comment would be lost. It also removes the
        // terminating NUL of ordinary texts.
        const qsizetype nul = text.indexOf(QChar(0));
        if (nul >= 0) {
            text.truncate(nul);
        }
        if (!modEXIF::AddEXIFEntry(name, text, id, 0)) {
            return false;
        }
        // The same numbers in the other two tables are not taken as pointers, so a GPS or
        // Interoperability IFD leads nowhere further.
        if (table == Table::Main) {
            notePointer(static_cast<quint16>(*tag), text);
        }
        return true;
    }

    // The three sub-IFD pointers of the IFD0/Exif table; a later pointer of a kind replaces an earlier
    // one that is still pending.
    void notePointer(quint16 tag, const QString& valueText) {
        // Any other tag finds no place to be noted in and is passed over.
        qint64* pending = tag == kExifIfdTag      ? &m_exif
                          : tag == kGpsIfdTag     ? &m_gps
                          : tag == kInteropIfdTag ? &m_interop
                                                  : nullptr;
        if (!pending) {
            return;
        }
        // Takes the offset back from the text made for the list. Values below 1 become 0, which
        // stands for none, and the upper limit, 2 to the power of 32, is the first number a
        // four-byte offset cannot hold; it also keeps the cast within range.
        const double n = core::leadingNumber(valueText);
        *pending = (n >= 1 && n < 4294967296.0) ? static_cast<qint64>(n) : 0;
    }

    const QByteArray& m_block;
    // The offsets of all IFDs begun so far, whichever table they were read with, so one offset is
    // read once at most.
    std::set<qint64> m_visited;
    // The three offsets still to be read, 0 for none; notePointer sets them and takePending clears
    // them.
    qint64 m_exif = 0;
    qint64 m_gps = 0;
    qint64 m_interop = 0;
    // Bytes of the values reached through an offset, added up over all IFDs. Values inside their
    // entry are not counted, being four bytes at most.
    qint64 m_valueBytes = 0;
};

// ---- The segment walk ----------------------------------------------------------------------------

// Reads the file at given places; a read past the end gives the bytes up to the end.
class FileBytes {
public:
    // The size is taken once, and reads are limited to it even if the file grows meanwhile.
    explicit FileBytes(QFile& file) : m_file(file), m_size(file.size()) {}

    qint64 size() const { return m_size; }

    QByteArray at(qint64 pos, qint64 length) {
        // Negative places are expected: ReadEXIF asks for the place two bytes before the end,
        // which is below 0 in a file of one byte or none. Such a place, or a failed seek, gives no
        // bytes.
        if (pos < 0 || pos >= m_size || length <= 0 || !m_file.seek(pos)) {
            return QByteArray();
        }
        return m_file.read(std::min(length, m_size - pos));
    }

private:
    QFile& m_file;
    qint64 m_size;
};

struct SegmentWalk {
    // Set as soon as one application segment (E0 to EF) is met, Exif or not, so ReadEXIF can tell
    // a file without such segments from one that merely lacks Exif data.
    bool applicationSegment = false;
    // Without a value when there is no Exif segment; an Exif segment that ends right behind its
    // header gives a block that is present but empty.
    std::optional<QByteArray> tiffBlock;
};

// Looks at the application segments in order until one is an Exif segment. The walk ends at the
// start of the picture data (or the end marker): the compressed data holds no segments, and its
// bytes read as lengths would lead anywhere.
SegmentWalk walkSegments(FileBytes& file) {
    // The length is given because the text contains NULs, at the first of which it would otherwise
    // end.
    static const QByteArray kExifHeader("Exif\0\0", 6);
    SegmentWalk walk;
    // Behind the two-byte start marker, which ReadEXIF has already checked.
    qint64 p = 2;
    for (;;) {
        const QByteArray marker = file.at(p, 4);
        // Marker and length take four bytes; with fewer left there is no further segment.
        if (marker.size() < 4) {
            return walk;
        }
        const auto m0 = static_cast<quint8>(marker[0]);
        const auto m1 = static_cast<quint8>(marker[1]);
        if (m0 == 0xFF && (m1 == 0xDA || m1 == 0xD9)) {
            return walk;
        }
        // JPEG lengths have the high byte first, whatever the byte order of the TIFF block, so
        // SwapByteOrder plays no part here.
        const qint64 length = (static_cast<quint8>(marker[2]) << 8) | static_cast<quint8>(marker[3]);
        if (m0 == 0xFF && m1 >= 0xE0 && m1 <= 0xEF) {
            walk.applicationSegment = true;
            // The length counts its own two bytes and the six of the header, hence at least 8.
            // With the marker at p, the header starts at p + 4 and the block at p + 10, and length
            // - 8 bytes remain: a length of 108 means a block of 100.
            if (length >= 8 && file.at(p + 4, 6) == kExifHeader) {
                walk.tiffBlock = file.at(p + 10, length - 8);
                return walk;
            }
        }
        // The marker's two bytes are not part of the length. Even a length of 0 moves p on by 2,
        // so the walk reaches the end of the file at the latest.
        p += 2 + length;
    }
}

bool isRegularFile(const QString& fileName) {
    std::error_code ec;
    // The form with an error code does not throw for a file-system error: a missing or unreachable
    // file gives false. Links are followed, so a link to a plain file counts as one.
    return !fileName.isEmpty() && std::filesystem::is_regular_file(
                                      std::filesystem::path(QFile::encodeName(fileName).toStdString()), ec);
}

QString found(bool yes) {
    return yes ? QStringLiteral("Found") : QStringLiteral("Not found");
}

} // namespace

namespace modEXIF {

// Works through the file in stages, each leaving its finding in the list, so that after a false
// result the entries show how far the reading came. The list is emptied first, even for a file
// that cannot be opened.
bool ReadEXIF(const QString& fileName) {
    g_entries.clear();
    // Only plain files: opening a pipe or a device could wait for ever.
    if (!isRegularFile(fileName)) {
        return false;
    }
    QFile qfile(fileName);
    if (!qfile.open(QIODevice::ReadOnly)) {
        return false;
    }
    FileBytes file(qfile);

    // Asks for the start marker in the first two bytes and the end marker in the very last two, so
    // a file with anything behind the end marker does not count as a JPEG.
    const bool jpeg = file.at(0, 2) == QByteArray("\xFF\xD8", 2) &&
                      file.at(file.size() - 2, 2) == QByteArray("\xFF\xD9", 2);
    AddEXIFEntry(QStringLiteral("Image Type"),
                 jpeg ? QStringLiteral("JPEG file") : QStringLiteral("Not a JPEG file"), IdImageType, 0);
    if (!jpeg) {
        return false;
    }

    const SegmentWalk walk = walkSegments(file);
    AddEXIFEntry(QStringLiteral("File information"), found(walk.applicationSegment), IdFileInfo, 0);
    if (!walk.applicationSegment) {
        return false;
    }
    AddEXIFEntry(QStringLiteral("Exif data"), found(walk.tiffBlock.has_value()), IdExifData, 0);
    if (!walk.tiffBlock) {
        return false;
    }

    // The block must be stored and the byte order set before the walk starts, since each number
    // the walk reads is ordered by g_byteOrder.
    g_data = *walk.tiffBlock;
    const QByteArray order = g_data.left(2);
    if (order == "II") {
        g_byteOrder = 0;
        AddEXIFEntry(QStringLiteral("Header format"), QStringLiteral("Intel"), IdHeaderFormat, 0);
    } else if (order == "MM") {
        g_byteOrder = 1;
        AddEXIFEntry(QStringLiteral("Header format"), QStringLiteral("Motorola (Reading problems possible)"),
                     IdHeaderFormat, 0);
    } else {
        AddEXIFEntry(QStringLiteral("Header format"), QStringLiteral("<Unknown>"), IdHeaderFormat, 0);
        return false;
    }

    // The result is true once the header is known, even when the walk ends early; the list then
    // holds the fields read up to that point.
    TiffWalk(g_data).run();
    return true;
}

const QList<EXIFEntry>& EXIFEntries() {
    return g_entries;
}

const QByteArray& EXIFData() {
    return g_data;
}

int EXIFByteOrder() {
    return g_byteOrder;
}

// Searches from the front, so the first of several entries with the same id is the one returned.
// Fields without an id of their own all share 0.
void GetEXIFEntry(int id, QString& name, QString& value) {
    for (const EXIFEntry& e : g_entries) {
        if (e.Id == id) {
            name = e.Name;
            value = e.Value;
            return;
        }
        name.clear();
        value.clear();
    }
}

// The one place where entries are appended, and so where the limit is kept: at MaxEntries nothing
// is added, and the false result makes TiffWalk stop.
bool AddEXIFEntry(const QString& name, const QString& value, int id, int flag) {
    if (g_entries.size() >= MaxEntries) {
        return false;
    }
    g_entries.append(EXIFEntry{name, value, static_cast<qint16>(flag), static_cast<qint16>(id)});
    return true;
}

// Turns the Exif form into day, month, year: "2004:05:17 12:30:00" becomes "17.05.2004 12:30:00".
// Without a space, or with fewer than three parts between colons in the date, the result is empty.
// The parts are only rearranged, not checked to be numbers.
QString FormatEXIFDate(const QString& text) {
    const QStringList a = text.split(QLatin1Char(' '));
    if (a.size() < 2) {
        return QString();
    }
    const QStringList b = a[0].split(QLatin1Char(':'));
    if (b.size() < 3) {
        return QString();
    }
    return b[2] + QLatin1Char('.') + b[1] + QLatin1Char('.') + b[0] + QLatin1Char(' ') + a[1];
}

// Two upper-case digits per byte in the order they stand, without regard to the byte order: 0A FF
// gives "0AFF".
QString BytesToHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Reads the first byte as the highest: 01 2C gives 300. No bytes give 0, and of more than eight
// only the last eight count, the earlier ones being shifted out.
quint64 BytesToNumber(const QByteArray& bytes) {
    quint64 n = 0;
    for (const char c : bytes) {
        n = (n << 8) | static_cast<quint8>(c);
    }
    return n;
}

// Gives the bytes with the highest first, as BytesToNumber needs them: a block with the high byte
// first has them so already, any other is reversed. Pass one number at a time, since reversing
// several together would also swap their places.
QByteArray SwapByteOrder(const QByteArray& bytes) {
    if (g_byteOrder == 1) {
        return bytes;
    }
    QByteArray reversed = bytes;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

// Bytes per element. An unknown type gives 0, on which readEntry and isNumericType rely to treat
// it as a field without a value.
int TypeSize(int type) {
    switch (type) {
    case Byte:
    case Ascii:
    case SByte:
    case Undefined:
        return 1;
    case Short:
    case SShort:
        return 2;
    case Long:
    case SLong:
    case Float:
        return 4;
    case Rational:
    case SRational:
    case Double:
        return 8;
    default:
        return 0;
    }
}

// Makes the text of a field from its raw bytes, which may be cut short by the block's end.
// Integers list all their elements, rationals and floating-point numbers give the first only, and
// an unknown type gives an empty text.
QString FormatValue(int type, const QByteArray& valueBytes) {
    const int size = TypeSize(type);
    switch (type) {
    case Byte:
    case Short:
    case Long: {
        const QList<QByteArray> parts = elements(valueBytes, size);
        QStringList texts;
        quint64 combined = 0;
        for (const QByteArray& part : parts) {
            const quint64 n = orderedNumber(part);
            texts.append(QString::number(n));
            // Moves the earlier elements up by the width of this one. In values longer than eight
            // bytes the first ones drop out, which does no harm, as the combined number is used
            // for up to four bytes only.
            combined = (combined << (8 * part.size())) | n;
        }
        // Short values are shown as a single number: the Shorts 2 and 1 give 2 * 65536 + 1 =
        // 131073, the form describe expects for tag 0x0212. Three Shorts take 6 bytes and are
        // listed one by one, as in "8 8 8".
        if (valueBytes.size() <= 4) {
            return valueBytes.isEmpty() ? QString() : QString::number(combined);
        }
        return texts.join(QLatin1Char(' '));
    }
    case SByte:
    case SShort:
    case SLong: {
        QStringList texts;
        for (const QByteArray& part : elements(valueBytes, size)) {
            texts.append(QString::number(orderedSigned(part)));
        }
        return texts.join(QLatin1Char(' '));
    }
    case Ascii:
    // Decoded as characters with the NULs left in: describe needs them for the user comment, and
    // readEntry cuts the text afterwards.
    case Undefined:
        return platform::decodeCp1252(valueBytes);
    case Rational:
        return rationalText(valueBytes, false);
    case SRational:
        return rationalText(valueBytes, true);
    case Float:
        if (valueBytes.isEmpty()) {
            return QString();
        }
        // The bytes are ordered as a whole number first, and its bits are then taken as the float:
        // 3F 80 00 00, high byte first, gives 1.
        return decimalText(std::bit_cast<float>(static_cast<quint32>(orderedNumber(valueBytes.left(4)))), 7);
    case Double:
        if (valueBytes.isEmpty()) {
            return QString();
        }
        return decimalText(std::bit_cast<double>(orderedNumber(valueBytes.left(8))));
    default:
        return QString();
    }
}

// A tag missing from the table still gives a name, "<Unknown>", with id 0, so its field appears in
// the list with its value undecoded.
void LookupTag(const QByteArray& tagBytes, QString& name, int& id, bool& decode) {
    decode = false;
    const TagRow* row = findRow(kMainTags, tagBytes);
    if (!row) {
        name = QStringLiteral("<Unknown>");
        id = 0;
        return;
    }
    name = QString::fromLatin1(row->name);
    // The row's distance from the start of the table is its place, which is why findRow must
    // return a pointer into the table and not to a copy.
    id = kFirstTagId + static_cast<int>(row - kMainTags.data());
    decode = row->decode;
}

// Unlike LookupTag, an unlisted tag gives an empty name here, and there is no id to hand out.
void LookupGPSTag(const QByteArray& tagBytes, QString& name, bool& decode) {
    const TagRow* row = findRow(kGpsTags, tagBytes);
    decode = row && row->decode;
    name = row ? QString::fromLatin1(row->name) : QString();
}

void LookupInteropTag(const QByteArray& tagBytes, QString& name, bool& decode) {
    const TagRow* row = findRow(kInteropTags, tagBytes);
    decode = row && row->decode;
    name = row ? QString::fromLatin1(row->name) : QString();
}

// For tags marked for decoding, the result replaces the value's text in the list, so a code
// without a known meaning shows as "<Unknown>" and not as its number.
QString DecodeTagValue(const QByteArray& tagBytes, const QString& valueText) {
    const QString text = describe(tagOf(tagBytes), valueText);
    return text.isEmpty() ? QStringLiteral("<Unknown>") : text;
}

} // namespace modEXIF
