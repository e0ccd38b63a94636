#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QAction;
class QWindow;

namespace orvanta {

class AppContext;

// The program's icon in the desktop's tray (a StatusNotifierItem on the session bus), there while
// the `trayIcon` setting is on and the desktop has a tray. Its tooltip names the station and the
// song; its menu plays or stops, changes the station, shows the window and quits. While it is
// there, closing the window only hides it and the radio plays on; `quit` ends the run as closing
// the window does without it. Activating the icon shows the window where it was.
class TrayIcon : public QObject {
    Q_OBJECT

public:
    TrayIcon(QWindow& window, AppContext& app, std::function<void()> show);
    ~TrayIcon() override;

    // Whether a close of the window now hides it instead of ending the run.
    bool keepsPlaying() const;
    // Ends the run whatever the setting: the menu's Quit, Ctrl+Q, the media controls' Quit.
    void quit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _updateShown();
    void _updateTexts();

    QWindow& _window;
    AppContext& _app;
    std::function<void()> _show;
    bool _quitting = false;
    QMenu _menu;
    QAction* _playOrStop;
    QAction* _next;
    QAction* _previous;
    QAction* _showWindow;
    QAction* _quit;
    std::unique_ptr<QSystemTrayIcon> _icon;  // while shown
};

}  // namespace orvanta
