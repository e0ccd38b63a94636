/*
 * Restores the window's last placement from a text file and writes it back on a close event.
 * `restoreAndShow` checks the file against the present screens, places the window and only then
 * starts listening; from there `_remember` tracks the normal geometry that `_save` writes. The
 * file is in physical pixels and Qt's geometry in logical ones, so reading divides by the device
 * pixel ratio and writing multiplies.
 */
#include "host/window_placement.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScreen>

namespace orvanta {

namespace {

constexpr int kSmallestSide = 300;

QList<QRect> physicalScreens() {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        screens << QRect(logical.topLeft() * ratio, logical.size() * ratio);
    }
    return screens;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}  // namespace

std::optional<WindowPlacement> parseWindowPlacement(const QString& text,
                                                    const QList<QRect>& screens) {
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    // Words after the fifth are ignored.
    if (words.size() < 5)
        return std::nullopt;
    int numbers[5];
    for (int at = 0; at < 5; ++at) {
        bool ok = false;
        numbers[at] = words[at].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    const auto [left, top, right, bottom, maximized] = numbers;
    // Subtracting in 64 bits keeps far-apart numbers from overflowing this check; swapped edges
    // give a negative side and are refused too.
    if (qint64(right) - left < kSmallestSide || qint64(bottom) - top < kSmallestSide)
        return std::nullopt;
    // QRect's corner point is inclusive, the file's is not: "100 50 900 650 0" ends at (899, 649)
    // and measures 800 by 600.
    const QRect restored(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // One shared pixel is enough; with no screens nothing is accepted.
    const bool visible = std::any_of(screens.begin(), screens.end(), [&](const QRect& screen) {
        return screen.intersects(restored);
    });
    if (!visible)
        return std::nullopt;
    return WindowPlacement{restored, maximized != 0};
}

QString formatWindowPlacement(const WindowPlacement& placement) {
    const QRect& rect = placement.restored;
    return QStringLiteral("%1 %2 %3 %4 %5\n")
        .arg(rect.left())
        .arg(rect.top())
        .arg(rect.left() + rect.width())
        .arg(rect.top() + rect.height())
        .arg(placement.maximized ? 1 : 0);
}

WindowPlacementFile::WindowPlacementFile(QQuickWindow& window, const QString& dataDir)
    : _window(window), _path(QDir(dataDir).filePath(QStringLiteral("window.txt"))) {}

void WindowPlacementFile::restoreAndShow() {
    const qreal ratio = _window.devicePixelRatio();
    std::optional<WindowPlacement> placement;
    QFile file(_path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        placement = parseWindowPlacement(QString::fromUtf8(file.read(256)), physicalScreens());
    if (placement) {
        const QRect& physical = placement->restored;
        // At ratio 2, a physical 800 by 600 at (100, 50) becomes 400 by 300 at (50, 25).
        const QRect logical(physical.topLeft() / ratio, physical.size() / ratio);
        if (onWayland())
            _window.resize(logical.size());
        else
            _window.setGeometry(logical);
    }
    // Taken before the window is shown, so one that starts maximised still has a normal rectangle
    // to save.
    _normal = _window.geometry();
    for (auto changed :
         {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged, &QWindow::heightChanged})
        connect(&_window, changed, this, &WindowPlacementFile::_remember);
    _window.installEventFilter(this);
    if (placement && placement->maximized)
        _window.showMaximized();
    else
        _window.show();
}

bool WindowPlacementFile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &_window && event->type() == QEvent::Close)
        _save();
    return false;
}

void WindowPlacementFile::_remember() {
    // Without this, the geometry of a maximised or full-screen window would replace the one to
    // return to.
    if (_window.windowStates() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    _normal = _window.geometry();
}

void WindowPlacementFile::_save() {
    const qreal ratio = _window.devicePixelRatio();
    const Qt::WindowStates states = _window.windowStates();
    // A window that is minimised at the close is saved as not maximised, even if it carries both
    // states.
    const WindowPlacement placement{
        QRect(_normal.topLeft() * ratio, _normal.size() * ratio),
        states.testFlag(Qt::WindowMaximized) && !states.testFlag(Qt::WindowMinimized)};
    // QSaveFile replaces the old file only at commit, so a failed write leaves the previous
    // placement intact.
    QSaveFile file(_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(formatWindowPlacement(placement).toUtf8());
        file.commit();
    }
}

}  // namespace orvanta
