#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "support/child_process.h"

namespace orvanta::testing {

// An X display of the test's own (Xvfb, 1280x900) with a real window manager (openbox) on it, and
// the tools a user's desktop is driven with here (xdotool, xprop, xwininfo). openbox runs with a
// small configuration of its own: Alt+F4 closes the active window (WM_DELETE_WINDOW), Super+Up
// maximises it.
class DesktopSession {
public:
    // Throws std::runtime_error when the display or the window manager does not come up.
    DesktopSession();
    ~DesktopSession();

    // The environment of a program that is to show its window on this display.
    QProcessEnvironment environment(QProcessEnvironment base) const;
    // Runs `tool arguments` on this display; its standard output, trimmed, or "" when it fails.
    QString run(const QString& tool, const QStringList& arguments) const;
    // The X window ids (decimal) of the shown windows of process `pid`.
    QStringList shownWindows(qint64 pid) const;

private:
    QTemporaryDir _folder;
    QString _display;
    std::unique_ptr<ChildProcess> _server;
    std::unique_ptr<ChildProcess> _windowManager;
};

}  // namespace orvanta::testing
