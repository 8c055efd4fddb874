/*
 * Chooses the message box for the way a build ended. tellBuildOutcome handles the other endings
 * itself and passes a finished build to tellFinished, which warns about failed pictures or asks
 * whether to open the gallery, using failedPicturesText for the list in both cases.
 */
#include "mainwindow/ui/BuildReport.h"

#include "core/Errors.h"
#include "core/Language.h"
#include "core/modTools.h"
#include "platform/Dialogs.h"

namespace mainwindow {
namespace {

void tell(const QString& text, platform::MsgIcon icon) {
    platform::dialogs().messageBox(text, icon, platform::MsgButtons::Ok);
}

// Pictures that could not be made are named in the closing words, so the holes in the gallery are no
// surprise.
void tellFinished(const generator::BuildOutcome& outcome, const generator::BuildSnapshot& s) {
    const QString missing =
        outcome.failedPictures.isEmpty() ? QString() : failedPicturesText(outcome.failedPictures);
    // Without pages there is no question to ask: failed pictures get a plain warning, and a build
    // without failures ends with no box.
    if (!outcome.pagesWritten) {
        if (!missing.isEmpty())
            tell(missing, platform::MsgIcon::Warning);
        return;
    }
    QString question = modTools::GetLangText(807) + QStringLiteral("\r\n\r\n");
    if (!missing.isEmpty())
        question += missing + QStringLiteral("\r\n\r\n");
    question += modTools::GetLangText(808);
    // The path is made from the build's snapshot rather than the current settings, so it belongs
    // to the gallery that was built.
    if (platform::dialogs().messageBox(question, platform::MsgIcon::Question, platform::MsgButtons::YesNo) ==
        platform::MsgAnswer::Yes)
        modTools::ShellOpen(generator::firstPagePath(s.page.galleryFolder, s.page.indexStyle != 0,
                                                     !s.page.aspFunctionFile.isEmpty()));
}

} // namespace

void tellBuildOutcome(const generator::BuildOutcome& outcome, const generator::BuildSnapshot& snapshot) {
    using generator::BuildEnd;
    // There is no default case, so an ending added to BuildEnd shows nothing until it gets a case
    // here.
    switch (outcome.end) {
    case BuildEnd::NoTask:
        tell(modTools::GetLangText(803), platform::MsgIcon::Information);
        return;
    case BuildEnd::FolderRefused:
        tell(modTools::GetLangText(856).replace(QStringLiteral("%var%"), outcome.refusedFolder),
             platform::MsgIcon::Warning);
        return;
    case BuildEnd::Cancelled:
        tell(modTools::GetLangText(814), platform::MsgIcon::Warning);
        return;
    case BuildEnd::PhotoPagesFailed:
        tell(modTools::GetLangText(813), platform::MsgIcon::Warning);
        return;
    case BuildEnd::Error:
        core::showError(outcome.errorNumber, outcome.errorText);
        return;
    case BuildEnd::Finished:
        tellFinished(outcome, snapshot);
        return;
    }
}

QString failedPicturesText(const QStringList& failed) {
    // For 7 failed pictures the result is the text with 7, five names on lines of their own and a
    // last line with 2; for 5 or fewer the last line is left out.
    constexpr int kNamed = 5;
    QString text =
        modTools::GetLangText(857).replace(QStringLiteral("%var%"), QString::number(failed.size()));
    for (int i = 0; i < failed.size() && i < kNamed; ++i)
        text += QStringLiteral("\r\n") + failed[i];
    if (failed.size() > kNamed)
        text += QStringLiteral("\r\n") +
                modTools::GetLangText(858).replace(QStringLiteral("%var%"),
                                                   QString::number(failed.size() - kNamed));
    return text;
}

} // namespace mainwindow
