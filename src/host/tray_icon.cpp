/*
 * Offers the player's controls in a tray menu and decides whether closing the window hides it or
 * goes through. The menu and its actions live as long as the object, while the icon comes and goes
 * with the setting; player and language changes refresh the texts of both. An event filter on the
 * window catches its close events, and a flag raised during `quit` lets that one pass.
 */
#include "host/tray_icon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QScopedValueRollback>
#include <QWindow>

#include "ui/shared/app_context.h"

namespace orvanta {

namespace {

// Marked where used with QT_TRANSLATE_NOOP, so that lupdate finds each text.
QString text(const char* source) {
    return QCoreApplication::translate("Tray", source);
}

QIcon programIcon() {
    return QIcon::fromTheme(QStringLiteral("works.orvanta.Orvanta"),
                            QIcon(QStringLiteral(":/icons/works.orvanta.Orvanta.svg")));
}

}  // namespace

TrayIcon::TrayIcon(QWindow& window, AppContext& app, std::function<void()> show)
    : _window(window), _app(app), _show(std::move(show)) {
    PlayerView& player = *_app.player();
    RadioControls& controls = *_app.controls();
    // The player's state is read at the click, not taken from the label shown.
    _playOrStop = _menu.addAction(QString(), this, [&player, &controls] {
        player.playing() ? controls.stop() : controls.play();
    });
    _next = _menu.addAction(QString(), &controls, &RadioControls::skipToNext);
    _previous = _menu.addAction(QString(), &controls, &RadioControls::skipToPrevious);
    _menu.addSeparator();
    _showWindow = _menu.addAction(QString(), this, [this] { _show(); });
    _quit = _menu.addAction(QString(), this, &TrayIcon::quit);
    _updateTexts();

    connect(&player, &PlayerView::changed, this, &TrayIcon::_updateTexts);
    connect(_app.appearance(), &Appearance::languageChanged, this, &TrayIcon::_updateTexts);
    connect(_app.settings(), &AppSettings::trayIconChanged, this, &TrayIcon::_updateShown);
    _window.installEventFilter(this);
    // Comes last, since it may show the icon at once, which needs the finished menu.
    _updateShown();
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::keepsPlaying() const {
    // The tray is asked each time because it can disappear while the program runs, and a hidden
    // window then could not be reached through it.
    return _icon && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::quit() {
    // Only this close request quits: one the alarm's question turns away leaves the window's
    // later closes to the tray.
    const QScopedValueRollback quitting(_quitting, true);
    _window.close();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // Qt calls the filter installed last first, and returning true ends delivery. A close turned
    // into a hide therefore does not reach a filter installed earlier, such as that of
    // WindowPlacementFile; one that passes here does.
    if (watched == &_window && event->type() == QEvent::Close && !_quitting && keepsPlaying()) {
        event->ignore();
        _window.hide();
        return true;
    }
    return false;
}

void TrayIcon::_updateShown() {
    if (!_app.settings()->trayIcon()) {
        _icon.reset();
        if (!_window.isVisible())
            _show();  // a hidden window must not be left without a way back
        return;
    }
    if (_icon)
        return;
    _icon = std::make_unique<QSystemTrayIcon>(programIcon());
    _icon->setContextMenu(&_menu);
    connect(_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Other reasons, such as a middle click or the request for the context menu, do
                // not show the window.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    _show();
            });
    // The tooltip is set only while an icon exists, so a new one needs this call before it is
    // shown.
    _updateTexts();
    _icon->show();
}

void TrayIcon::_updateTexts() {
    const PlayerView& player = *_app.player();
    _playOrStop->setText(player.playing() ? text(QT_TRANSLATE_NOOP("Tray", "Stop"))
                                          : text(QT_TRANSLATE_NOOP("Tray", "Play")));
    // Stop stays available whenever something plays; Play needs a player that can start.
    _playOrStop->setEnabled(player.playing() || player.canPlay());
    _next->setText(text(QT_TRANSLATE_NOOP("Tray", "Next station")));
    _previous->setText(text(QT_TRANSLATE_NOOP("Tray", "Previous station")));
    _showWindow->setText(text(QT_TRANSLATE_NOOP("Tray", "Show Orvanta")));
    _quit->setText(text(QT_TRANSLATE_NOOP("Tray", "Quit")));
    if (!_icon)
        return;
    // One line each for program, station and song; a missing station or song leaves no empty line.
    QStringList tip{QStringLiteral("Orvanta")};
    if (player.hasStation())
        tip << player.stationName();
    if (!player.song().isEmpty())
        tip << player.song();
    _icon->setToolTip(tip.join('\n'));
}

}  // namespace orvanta
