#pragma once
// The real message boxes and dialogs of the program, on Qt widgets.
#include "platform/Dialogs.h"

#include <memory>

class QLocale;
class QTranslator;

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

// Qt's own texts in these dialogs (the standard buttons of the questions, the input box's buttons,
// the whole folder dialog) in the language of `locale`, the system's for the program: the boxes come
// from the system and speak its language. Installed in the application while the returned translator
// lives; null where Qt has no translation for that language. The program's own texts come from its
// language files and keep following its language setting.
std::unique_ptr<QTranslator> installQtTexts(const QLocale& locale);

} // namespace platform
