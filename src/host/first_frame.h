#pragma once

#include <functional>

class QQuickWindow;

namespace orvanta {

// Runs `then` once, on the main thread, when `window` has shown its first frame (even where the
// scene graph renders on a thread of its own). A window destroyed before that never runs it.
void afterFirstFrame(QQuickWindow& window, std::function<void()> then);

// Writes "[window] first frame" once, when `window` has shown its first frame.
void reportFirstFrame(QQuickWindow& window);

}  // namespace orvanta
