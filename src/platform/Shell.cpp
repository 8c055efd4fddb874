#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {
namespace {

// The target goes to the desktop's URL handler as one argument; no shell command line is built.
QUrl toUrl(const QString& target) {
    const QUrl asUrl(target, QUrl::StrictMode);
    if (asUrl.isValid() && asUrl.scheme().size() > 1)
        return asUrl;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

class DesktopShell : public ShellService {
public:
    void open(const QString& target) override {
        if (!target.isEmpty())
            QDesktopServices::openUrl(toUrl(target));
    }
    void explore(const QString& folder) override {
        if (!folder.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
    }
};

DesktopShell gDesktop;
ShellService* gShell = nullptr;

} // namespace

ShellService& shell() { return gShell ? *gShell : gDesktop; }

void setShell(ShellService* service) { gShell = service; }

} // namespace platform
