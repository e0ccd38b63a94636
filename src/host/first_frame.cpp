#include "host/first_frame.h"

#include <QQuickWindow>

#include "platform/diagnostics.h"

namespace orvanta {

void afterFirstFrame(QQuickWindow& window, std::function<void()> then) {
    // The window as context object queues the call to its own thread when frameSwapped comes
    // from the render thread.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, std::move(then),
                     Qt::SingleShotConnection);
}

void reportFirstFrame(QQuickWindow& window) {
    afterFirstFrame(window, [] { writeDiagnostic(QStringLiteral("[window] first frame")); });
}

}  // namespace orvanta
