/*
 * Puts scripted answers in place of dialogs and the shell by registering each object with the
 * platform in its constructor. The destructor registers null, not whatever was set before, so two
 * objects of the same kind must not overlap in lifetime. Each dialog call records its arguments
 * first and then takes the next queued answer, so unanswered questions are recorded too.
 */
#include "support/ScriptedHost.h"

namespace testing_support {

ScriptedDialogs::ScriptedDialogs() { platform::setDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() { platform::setDialogs(nullptr); }

platform::MsgAnswer ScriptedDialogs::messageBox(const QString& text, platform::MsgIcon icon,
                                                platform::MsgButtons buttons) {
    messages.append({text, icon, buttons});
    // A queued answer is returned without checking that it fits the buttons shown.
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (buttons) {
    case platform::MsgButtons::Ok:
        return platform::MsgAnswer::Ok;
    case platform::MsgButtons::YesNo:
        return platform::MsgAnswer::No;
    default:
        return platform::MsgAnswer::Cancel;
    }
}

bool ScriptedDialogs::inputBox(const QString& prompt, const QString& defaultText, QString& answer,
                               const QString& title) {
    inputPrompts.append(prompt);
    inputDefaults.append(defaultText);
    inputTitles.append(title);
    if (inputAnswers.isEmpty())
        return false;
    const QString a = inputAnswers.takeFirst();
    // Only a null entry cancels and leaves answer untouched; an entry of "" is accepted as empty
    // text.
    if (a.isNull())
        return false;
    answer = a;
    return true;
}

QString ScriptedDialogs::browseForFolder(const QString& title, const QString& startFolder, const QString& root) {
    folderTitles.append(title);
    folderStarts.append(startFolder);
    folderRoots.append(root);
    // The three lists grow together, so the same index in each belongs to one call.
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

QString ScriptedDialogs::openFileName(const QString& title, const QString& startFolder, const QString& filter) {
    fileTitles.append(title);
    fileStarts.append(startFolder);
    fileFilters.append(filter);
    return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
}

RecordingShell::RecordingShell() { platform::setShell(this); }

RecordingShell::~RecordingShell() { platform::setShell(nullptr); }

} // namespace testing_support
