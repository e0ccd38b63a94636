#include "host/first_frame.h"

#include <QQuickWindow>

#include "platform/diagnostics.h"

namespace orvanta {

void reportFirstFrame(QQuickWindow& window) {
    // The window as context object queues the call to its own thread when frameSwapped comes
    // from the render thread.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [] { writeDiagnostic(QStringLiteral("[window] first frame")); }, Qt::SingleShotConnection);
}

}  // namespace orvanta
