/*
 * Builds numbered names for a batch of pictures and then gives them to the files. The two preview
 * functions write each row's newName in list order from one running counter and stop at the first
 * value they cannot use. renamePictures takes the names from the rows, so a preview has to come
 * first. It then works row by row and stops at the first failure without undoing earlier renames.
 */
#include "picture/BatchRename.h"

#include "core/Errors.h"
#include "core/Numbers.h"
#include "core/modFile.h"
#include "core/modIni.h"
#include "core/modTools.h"
#include "gallery/PictureText.h"
#include "platform/CaseBlind.h"
#include "platform/FileBuffer.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

#include <cstdint>
#include <optional>

namespace picture {

namespace {

constexpr QChar kMaskChar = u'#';

// A box's text as a whole number (halves to the even neighbour) within the range the counters
// always had; nothing for a text that is no number.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < INT32_MIN - 0.5 || value > INT32_MAX + 0.5)
        return std::nullopt;
    const long long rounded = core::roundHalfEven(value);
    // The bounds above keep the value small enough to round, yet let 2147483647.5 through, which
    // rounds to the even 2147483648; hence this second check.
    if (rounded < INT32_MIN || rounded > INT32_MAX)
        return std::nullopt;
    return rounded;
}

// An empty start box counts as 1.
std::optional<qint64> startNumber(const QString& text) {
    return text.isEmpty() ? std::optional<qint64>(1) : wholeNumber(text);
}

// Leaves n unchanged when it returns false. An empty step has no default and fails, while zero and
// negative steps are allowed. The sum of two 32-bit values cannot overflow 64 bits.
bool advance(qint64& n, const QString& stepText) {
    const std::optional<qint64> step = wholeNumber(stepText);
    if (!step)
        return false;
    const qint64 next = n + *step;
    if (next < INT32_MIN || next > INT32_MAX)
        return false;
    n = next;
    return true;
}

// The shortened old name; nothing when more characters are to go than the name has.
std::optional<QString> shortened(const QString& base, const NumberMasks& masks) {
    // Cutting 2 from "photo" keeps 3 characters: "pho" when cut at the end, otherwise "oto".
    // Cutting all 5 still gives a result, an empty text.
    const long long keep = core::roundHalfEven(base.size() - core::leadingNumber(masks.cut));
    if (keep < 0)
        return std::nullopt;
    return masks.cutAtEnd ? base.left(keep) : base.right(keep);
}

RenameResult failed(int number, const QString& text) {
    return {RenameOutcome::Failed, number, text};
}

} // namespace

// The part before the extension must hold more than blanks, so ".jpg" fails. A NUL is refused
// because it would end the path early in the system's file calls.
bool usablePictureName(const QString& name) {
    return !modFile::StripFileExt(name).trimmed().isEmpty() && !name.startsWith(u'.') &&
           !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

QString jpegPictureName(const QString& typed) {
    const QString name = modFile::StripFileExt(typed) + QStringLiteral(".jpg");
    // The whole typed name counts: "../escape" loses ".", "/escape" with its extension.
    return usablePictureName(typed) && usablePictureName(name) ? name : QString();
}

void UpdateTemplateNames(QList<RenameRow>& rows, const TemplateMasks& masks) {
    std::optional<qint64> n = startNumber(masks.start);
    if (!n)
        return;
    for (RenameRow& row : rows) {
        row.newName =
            modTools::FillNumberMask(masks.templ, kMaskChar, *n) + u'.' + modFile::GetFileExt(row.shown);
        // Start 5 and step 10 number the rows 5, 15, 25. The step is read only after a name is
        // set, so even with an unusable step the first row gets its new name.
        if (!advance(*n, masks.step))
            return;
    }
}

void UpdateNumberNames(QList<RenameRow>& rows, const NumberMasks& masks) {
    std::optional<qint64> n = startNumber(masks.start);
    if (!n)
        return;
    for (RenameRow& row : rows) {
        const std::optional<QString> base = shortened(modFile::StripFileExt(row.shown), masks);
        if (!base)
            return;
        row.newName = modTools::FillNumberMask(masks.mask, kMaskChar, *n) + *base + u'.' +
                      modFile::GetFileExt(row.shown);
        if (!advance(*n, masks.step))
            return;
    }
}

KeptMasks readKeptMasks(const QString& gallery) {
    const auto read = [&](const char* key, const char* def) {
        return modTools::IfEmpty(modIni::ReadIni(gallery, QString::fromLatin1(key), QString(), QString()),
                                 QString::fromLatin1(def));
    };
    return {read("LastRenameMask", "pic###"), read("LastNumberMask", "##-"), read("LastRenameStartNr", "1"),
            read("LastRenameStep", "1")};
}

bool storeKeptMasks(const QString& gallery, const KeptMasks& masks, QString* error) {
    // The batch has to exist before the WriteIni calls and be committed after them, so that the
    // four values reach the file together.
    platform::IniWriteBatch batch(gProgramIniFile.isEmpty() ? modIni::ProgramIniPath() : gProgramIniFile);
    modIni::WriteIni(gallery, QStringLiteral("LastRenameMask"), masks.renameMask, QString());
    modIni::WriteIni(gallery, QStringLiteral("LastNumberMask"), masks.numberMask, QString());
    modIni::WriteIni(gallery, QStringLiteral("LastRenameStartNr"), masks.startNr, QString());
    modIni::WriteIni(gallery, QStringLiteral("LastRenameStep"), masks.step, QString());
    return batch.commit(error);
}

RenameResult renamePictures(const QString& folder, const QList<RenameRow>& rows, const QString& textFile,
                            const AskExistingName& askExisting) {
    // A row the preview never reached has an empty new name and fails here too, which is why the
    // message gives the shown name instead.
    for (const RenameRow& row : rows)
        if (!usablePictureName(row.newName))
            return failed(core::kErrBadFileName,
                          core::errorText(core::kErrBadFileName) + QStringLiteral(" (%1)").arg(row.shown));
    // The folder's pictures as each rename leaves them: whose names differ only in letter case decides
    // where their captions are.
    QStringList pictures = gallery::picturesIn(folder);
    for (const RenameRow& row : rows) {
        const QString from = platform::joinPath(folder, row.onDisk);
        const QString to = platform::joinPath(folder, row.newName);
        // Looked up afresh for each row, so a name that an earlier row of this batch has just
        // taken is found as well.
        const QString existing = platform::findCaseBlind(folder, row.newName);
        if (!existing.isEmpty()) {
            const ExistingName answer = askExisting(row.newName);
            if (answer == ExistingName::Cancel)
                return {RenameOutcome::Cancelled, 0, QString()};
            if (answer == ExistingName::Skip)
                continue;
            // Rename, but never over another file: only the picture itself may hold the name.
            if (QFileInfo(existing).fileName() != row.onDisk)
                return failed(core::kErrFileExists, core::errorText(core::kErrFileExists));
        }
        // A row that keeps its exact name needs no rename; a change of letter case alone still
        // does.
        if (row.newName != row.onDisk) {
            // An existing target is refused, so a file that appeared meanwhile stays.
            QString reason;
            if (!platform::renameFile(from, to, false, nullptr, &reason))
                return failed(core::kErrFileAccess, core::errorText(core::kErrFileAccess, reason));
        }
        // Built before the list changes, because moveCaption needs the names both as they were and
        // as they are now. The file already has its new name at this point, so a caption that
        // cannot be moved ends the batch with the file renamed.
        const gallery::CaseTwins before(pictures);
        pictures.removeOne(row.onDisk);
        pictures.append(row.newName);
        QString captionError;
        if (!textFile.isEmpty() && !gallery::moveCaption(textFile, row.onDisk, before, row.newName,
                                                         gallery::CaseTwins(pictures), &captionError))
            return failed(core::kErrFileAccess, core::errorText(core::kErrFileAccess, captionError));
    }
    return {};
}

} // namespace picture
