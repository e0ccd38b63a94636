#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>
#include <optional>

class QQuickWindow;

namespace orvanta {

// Where the window was when it was last closed: its restored (normal) rectangle in physical
// pixels, and whether it was maximised. window.txt holds it as one line "LEFT TOP RIGHT BOTTOM M"
// (right and bottom exclusive).
struct WindowPlacement {
    QRect restored;
    bool maximized = false;
    bool operator==(const WindowPlacement&) const = default;
};

// The placement `text` gives, when it holds five whole numbers, a rectangle of at least 300 by 300
// and that rectangle meets one of `screens` (physical pixels); none otherwise.
std::optional<WindowPlacement> parseWindowPlacement(const QString& text,
                                                    const QList<QRect>& screens);
QString formatWindowPlacement(const WindowPlacement& placement);

// Keeps `window`'s placement in DIR/window.txt: restore() applies a usable file before the window
// is first shown (on Wayland, where the compositor places windows, only the size and the
// maximised state); from then on every close request writes the file. A file that cannot be read
// or written changes nothing and says nothing.
class WindowPlacementFile : public QObject {
    Q_OBJECT

public:
    WindowPlacementFile(QQuickWindow& window, const QString& dataDir);

    // Shows the window, placed as the file says or where the system puts it.
    void restoreAndShow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _remember();
    void _save();

    QQuickWindow& _window;
    QString _path;
    QRect _normal;  // the last geometry while neither maximised nor minimised
};

}  // namespace orvanta
