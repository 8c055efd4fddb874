#pragma once
// Opening files and addresses with the desktop's handler. Tests install a recorder instead.
#include <QString>

namespace platform {

class ShellService {
public:
    virtual ~ShellService() = default;
    // Opens a file with its program, or a web address in the browser. Failures are not reported.
    virtual void open(const QString& target) = 0;
    // Shows a folder in the desktop's file manager.
    virtual void explore(const QString& folder) = 0;
};

ShellService& shell();
// Installs a service (not owned); nullptr returns to the desktop's handler.
void setShell(ShellService* service);

} // namespace platform
