#pragma once
// The real message boxes and dialogs of the program, on Qt widgets.
#include "platform/Dialogs.h"

namespace platform {

class QtDialogs : public DialogService {
public:
    MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons) override;
    bool inputBox(const QString& prompt, const QString& defaultText, QString& answer,
                  const QString& boxTitle = QString()) override;
    QString browseForFolder(const QString& title, const QString& startFolder, const QString& root) override;
    QString openFileName(const QString& title, const QString& startFolder, const QString& filter) override;
};

// Installs the Qt dialogs for the rest of the run.
void installQtDialogs();

} // namespace platform
