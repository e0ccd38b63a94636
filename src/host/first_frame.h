#pragma once

class QQuickWindow;

namespace orvanta {

// Writes "[window] first frame" once, when `window` has shown its first frame. The line is
// written on the main thread even where the scene graph renders on a thread of its own.
void reportFirstFrame(QQuickWindow& window);

}  // namespace orvanta
