/*
 * Collects small helpers for texts, colours, key input, sorting and sizes that keep no state
 * between calls. The text helpers return a new value and leave their input alone, while the sort
 * routines reorder the caller's list in place. Folder, screen and shell requests go straight to
 * the platform layer.
 */
#include "core/modTools.h"

#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"
#include "platform/Screen.h"
#include "platform/Shell.h"

#include <utility>
#include <vector>

namespace modTools {

QString IfEmpty(const QString& value, const QString& def) {
    return value.isEmpty() ? def : value;
}

QVariant IfEmpty(const QVariant& value, const QVariant& def) {
    // Only missing values and empty strings take the default; a number 0 or a false is a value and
    // stays.
    if (!value.isValid() || value.isNull())
        return def;
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return def;
    return value;
}

// The lowest byte comes first in the result, so 255 gives "#FF0000" and 0xFF0000 gives "#0000FF".
QString ColorToHtml(qint64 color) {
    const auto part = [&](int shift) {
        return QString::number((color >> shift) & 0xFF, 16).toUpper().rightJustified(2, u'0');
    };
    return u'#' + part(0) + part(8) + part(16);
}

QString SafeFileName(const QString& text) {
    // The dot is in the set, so an extension must be added after this call: "a.b/c" gives "abc". A
    // text made only of these characters gives an empty name.
    static const QString forbidden = QStringLiteral("/\\:*?<>|.'\"");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!forbidden.contains(c))
            out.append(c);
    return out;
}

// Only the first run of maskChar is filled, and its length is a minimum width: with "#", "img###"
// gives "img007" for 7, "img1234" for 1234 and "img-007" for -7.
QString FillNumberMask(const QString& templ, QChar maskChar, qint64 number) {
    const qsizetype start = templ.indexOf(maskChar);
    if (start < 0)
        return templ;
    qsizetype end = start;
    while (end < templ.size() && templ[end] == maskChar)
        ++end;
    const qsizetype run = end - start;
    // Built from the magnitude so that the most negative number cannot overflow.
    const quint64 magnitude = number < 0 ? 0 - static_cast<quint64>(number) : static_cast<quint64>(number);
    QString digits = QString::number(magnitude).rightJustified(run, u'0');
    if (number < 0)
        digits.prepend(u'-');
    return templ.left(start) + digits + templ.mid(end);
}

int FilterKeyPress(bool numbersOnly, const QString& text, int selStart, int selLength, int keyAscii,
                   int limit) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && numbersOnly && keyAscii != 8 && keyAscii != ',' && keyAscii != '-' && keyAscii != '.')
        return 0;
    // With everything selected the key replaces the whole text, so the length limit is not tested;
    // an empty text also passes here.
    if (selStart <= 0 && selLength >= text.size())
        return keyAscii;
    QString result = text;
    if (keyAscii != 8)
        result.append(QChar(keyAscii));
    if (limit > 0 && result.size() > limit)
        return 0;
    return keyAscii;
}

void SortStrings(QStringList& arr, int first, int last, bool descending) {
    if (last < first || first < 0 || last >= arr.size())
        return;
    BubbleSortStrings(arr, first, last, descending);
}

// Bounds are inclusive, and a range outside the list leaves it untouched. Each text is encoded
// once into keys, which is offset by first, and every swap must move key and text together or
// later comparisons go wrong.
void BubbleSortStrings(QStringList& arr, int first, int last, bool descending) {
    if (last < first || first < 0 || last >= arr.size())
        return;
    // Compared as code-page bytes, the order of the stored texts.
    std::vector<QByteArray> keys;
    keys.reserve(last - first + 1);
    for (int i = first; i <= last; ++i)
        keys.push_back(platform::encodeCp1252(arr[i]));
    const auto key = [&](int i) -> QByteArray& { return keys[i - first]; };
    int end = last;
    while (end > 0) {
        int lastSwap = 0;
        for (int i = first; i <= end - 1; ++i) {
            const bool greater = key(i) > key(i + 1);
            if (descending ? !greater : greater) {
                std::swap(key(i), key(i + 1));
                arr.swapItemsAt(i, i + 1);
                lastSwap = i;
            }
        }
        // Everything after the last swap is already in place, so the next pass stops there. A pass
        // without swaps leaves 0 and ends the loop.
        end = lastSwap;
    }
}

QString TrimNull(const QString& text) {
    const qsizetype at = text.indexOf(QChar(0));
    return at < 0 ? text : text.left(at);
}

QString FormatByteSize(qint64 size) {
    if (size < 1024)
        return QString::number(size) + QStringLiteral(" bytes");
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(size) / 1024.0;
    int unit = 0;
    // The step to the next unit comes at 1000, not 1024, to keep at most three digits before the
    // point: 1536 gives "1.50 KB", but 1024000 gives "0.97 MB". The bound on unit keeps it inside
    // the table.
    while (value >= 1000.0 && unit < 5) {
        value /= 1024.0;
        ++unit;
    }
    // Three significant figures, cut rather than rounded, so a size never reads larger than it is.
    int decimals = value < 10 ? 2 : value < 100 ? 1 : 0;
    double scale = decimals == 2 ? 100 : decimals == 1 ? 10 : 1;
    const double cut = static_cast<double>(static_cast<long long>(value * scale)) / scale;
    return QString::number(cut, 'f', decimals) + u' ' + QLatin1String(units[unit]);
}

QString GetSystemFolder(int kind) {
    // Kind 3 is the only one answered; any other number gives an empty text, which callers must
    // expect.
    if (kind == 3)
        return platform::tempFolder();
    return {};
}

void GetScreenSize(int& width, int& height) {
    const QSize s = platform::screenSize();
    width = s.width();
    height = s.height();
}

void ShellOpen(const QString& target) {
    platform::shell().open(target);
}

} // namespace modTools
