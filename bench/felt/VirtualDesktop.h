#pragma once
// A virtual X server on a display number it finds free, and a window manager on it, both held to
// one processor; stopped with the object.
#include "PinnedProcess.h"

#include <memory>

namespace qorv::felt {

class TVirtualDesktop
{
public:
    // Folder: a private folder for the window manager's settings. Without WindowManager the server
    // runs alone.
    TVirtualDesktop(const QString &Folder, int Cpu, bool WindowManager);
    ~TVirtualDesktop();
    TVirtualDesktop(const TVirtualDesktop &) = delete;
    TVirtualDesktop &operator=(const TVirtualDesktop &) = delete;

    // Empty when the server (and the window manager) run.
    QByteArray Error;
    // ":N".
    const QByteArray &Display() const { return FDisplay; }
    TXConnection &X() { return *FX; }

private:
    bool WaitForWindowManager();

    std::unique_ptr<TPinnedProcess> FServer;
    std::unique_ptr<TPinnedProcess> FManager;
    std::unique_ptr<TXConnection> FX;
    QByteArray FDisplay;
};

} // namespace qorv::felt
