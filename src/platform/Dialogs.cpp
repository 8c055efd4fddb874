#include "platform/Dialogs.h"

namespace platform {
namespace {

// Used when no window system is set up: nothing is asked, the safe answer is given.
class QuietDialogs : public DialogService {
public:
    MsgAnswer messageBox(const QString&, MsgIcon, MsgButtons buttons) override {
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Cancel;
        case MsgButtons::YesNo:
            return MsgAnswer::No;
        }
        return MsgAnswer::Cancel;
    }
    // The answer text is left untouched, so callers must go by the false result.
    bool inputBox(const QString&, const QString&, QString&, const QString&) override { return false; }
    QString browseForFolder(const QString&, const QString&, const QString&) override { return {}; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
};

// gQuiet lets dialogs() always return a usable reference.
QuietDialogs gQuiet;
DialogService* gDialogs = nullptr;

} // namespace

DialogService& dialogs() { return gDialogs ? *gDialogs : gQuiet; }

// Only the pointer is kept: the service must outlive its installation, or be replaced before it is
// destroyed.
void setDialogs(DialogService* service) { gDialogs = service; }

} // namespace platform
