#pragma once
// Scripted stand-ins for what a test cannot click: message boxes, dialogs and the shell. Each records
// what the program asked and answers from a queue. Installing one is scoped to its lifetime.
#include "platform/Dialogs.h"
#include "platform/Shell.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace testing_support {

struct AskedMessage {
    QString text;
    platform::MsgIcon icon;
    platform::MsgButtons buttons;
};

class ScriptedDialogs : public platform::DialogService {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Answers handed out in order; when a queue is empty the safe answer is given (Ok, No, Cancel, "").
    QList<platform::MsgAnswer> answers;
    QStringList inputAnswers; // an entry of QString() means "cancelled"
    QStringList folderAnswers;
    QStringList fileAnswers;

    QList<AskedMessage> messages;
    QStringList inputPrompts;
    QStringList inputDefaults;
    QStringList inputTitles;
    QStringList folderTitles;
    QStringList folderStarts;
    QStringList folderRoots;
    QStringList fileTitles;
    QStringList fileStarts;
    QStringList fileFilters;

    platform::MsgAnswer messageBox(const QString& text, platform::MsgIcon icon,
                                   platform::MsgButtons buttons) override;
    bool inputBox(const QString& prompt, const QString& defaultText, QString& answer,
                  const QString& title = QString()) override;
    QString browseForFolder(const QString& title, const QString& startFolder, const QString& root) override;
    QString openFileName(const QString& title, const QString& startFolder, const QString& filter) override;
};

class RecordingShell : public platform::ShellService {
public:
    RecordingShell();
    ~RecordingShell() override;

    QStringList opened;
    QStringList explored;

    void open(const QString& target) override { opened.append(target); }
    void explore(const QString& folder) override { explored.append(folder); }
};

} // namespace testing_support
