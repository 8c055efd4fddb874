#pragma once
// Message boxes, input boxes and file and folder dialogs. Logic asks through this interface; the
// program installs the Qt windows, tests install scripted answers. Message boxes carry no title of
// their own: they show the program's name.
#include <QString>
#include <QStringList>

namespace platform {

enum class MsgIcon { None, Critical, Warning, Question, Information };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual MsgAnswer messageBox(const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
    // False when the user cancelled. Without a title of its own the box shows the program's name.
    virtual bool inputBox(const QString& prompt, const QString& defaultText, QString& answer,
                          const QString& title = QString()) = 0;
    // The chosen folder, or the empty text when cancelled. root limits where the user may go.
    virtual QString browseForFolder(const QString& title, const QString& startFolder, const QString& root) = 0;
    // The chosen file, or the empty text when cancelled. filter as in "Pictures (*.jpg *.jpeg)".
    virtual QString openFileName(const QString& title, const QString& startFolder, const QString& filter) = 0;
};

DialogService& dialogs();
// Installs a service (not owned); nullptr leaves the quiet fallback that answers Cancel / No.
void setDialogs(DialogService* service);

} // namespace platform
