/*
 * Boils a window's visibility and exposure down to one flag and signals only when that flag flips.
 * Both sources of change lead to the same fresh look at the window.
 */
#include "ui/shared/window_sight.h"

#include <QEvent>
#include <QWindow>

namespace orvanta {

void WindowSight::setSeen(bool seen) {
    if (seen == _seen)
        return;
    _seen = seen;
    emit seenChanged(seen);
}

void WindowSight::follow(QWindow& window) {
    connect(&window, &QWindow::visibilityChanged, this, [this, &window] { _look(window); });
    // Exposure has no signal of its own: it arrives as an event.
    window.installEventFilter(this);
    // A window already hidden reports no change, so the starting state is read here.
    _look(window);
}

bool WindowSight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose)
        _look(*static_cast<QWindow*>(watched));
    // The event is only observed; true would keep it from the window itself.
    return false;
}

void WindowSight::_look(const QWindow& window) {
    const QWindow::Visibility visibility = window.visibility();
    setSeen(visibility != QWindow::Hidden && visibility != QWindow::Minimized &&
            window.isExposed());
}

}  // namespace orvanta
