/*
 * Stages the scenes that need more than one call on a named item: the shooter invokes these
 * methods by name, and they act on the window's items and on the app context's handler, controls
 * and recorder. A method returns before its delayed steps run, so those timers must fire within
 * the shooter's 800 ms settle time to show in the picture. Items or popups that are not found are
 * skipped silently, and the picture is still taken.
 */
#include "scene_actions.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "find_item.h"
#include "platform/detach.h"
#include "ui/shared/app_context.h"

namespace orvanta {

namespace {

// Long enough for the pushed screen to lay out its page.
constexpr int kLayoutDelayMs = 300;

RadioHandler& handler() {
    // The window's context, as QML's `App` is.
    return *AppContext::create(nullptr, nullptr)->handler();
}

}  // namespace

// As a child of the window it is deleted with it, and findChild reaches it by name although it is
// not in the item tree.
SceneActions::SceneActions(QQuickWindow& window) : QObject(&window), _window(window) {
    setObjectName(QStringLiteral("shooter"));
}

void SceneActions::ringAlarm() {
    _ring(false);
}

void SceneActions::ringAlarmTone() {
    _ring(true);
}

// The fallback scene follows the ringing one, so it arrives here with a ring still on.
void SceneActions::_ring(bool tone) {
    if (handler().alarmRinging())
        detach(handler().stop());  // ends the ring at once, the shutdown follows
    handler().alarmRings(tone);
}

void SceneActions::playUnreachable() {
    AppContext& app = *AppContext::create(nullptr, nullptr);
    // An empty list plays nothing.
    const QStringList ids = app.stations()->property("ids").toStringList();
    if (!ids.isEmpty())
        app.controls()->playStation(ids.last());
}

void SceneActions::openSettingsAtEnd() {
    if (QQuickItem* button = findItem(_window.contentItem(), QStringLiteral("settingsButton")))
        QMetaObject::invokeMethod(button, "clicked");
    QTimer::singleShot(kLayoutDelayMs, this, [this] {
        QQuickItem* scroll = findItem(_window.contentItem(), QStringLiteral("settingsScroll"));
        QObject* page = scroll ? scroll->property("contentItem").value<QObject*>() : nullptr;
        if (!page)
            return;
        // The furthest scroll offset: content 1500 high in a view of 600 gives 900. Content
        // shorter than the view gives a negative number, which is held at 0.
        const qreal end =
            page->property("contentHeight").toReal() - page->property("height").toReal();
        page->setProperty("contentY", std::max<qreal>(0, end));
    });
}

void SceneActions::openAlarmStationList() {
    openSettingsAtEnd();
    // Fires at 600 ms, after the scroll at 300 ms, and leaves 200 ms for the list to open before
    // the grab.
    QTimer::singleShot(2 * kLayoutDelayMs, this, [this] {
        QQuickItem* row = findItem(_window.contentItem(), QStringLiteral("alarmStationRow"));
        // Searched from the row down, so an item of the same name elsewhere is not taken.
        QQuickItem* list = row ? findItem(row, QStringLiteral("choices")) : nullptr;
        QObject* popup = list ? list->property("popup").value<QObject*>() : nullptr;
        if (popup)
            QMetaObject::invokeMethod(popup, "open");
    });
}

// Popups are not items, so findItem would miss them; findChild walks the object tree instead.
void SceneActions::_open(const char* name) {
    if (QObject* popup = _window.findChild<QObject*>(QString::fromUtf8(name)))
        QMetaObject::invokeMethod(popup, "open");
}

void SceneActions::openSleepSheetWithTimer() {
    handler().startSleepTimer(std::chrono::minutes(30));
    _open("sleepSheet");
}

void SceneActions::announceSongSavedInPart() {
    if (QQuickItem* button = findItem(_window.contentItem(), QStringLiteral("songHistoryButton")))
        QMetaObject::invokeMethod(button, "clicked");
    QTimer::singleShot(kLayoutDelayMs, this, [] {
        const QString title = QStringLiteral("Hari Mata Hari - Strah me da te volim");
        // Emits the recorder's own signal, so no recording has to run or fail.
        emit AppContext::create(nullptr, nullptr)
            ->recorder()
            ->songSaveFailed(title, title + QStringLiteral(" (part).mp3"));
    });
}

void SceneActions::openDeleteWithFocus() {
    if (QObject* dialog = _window.findChild<QObject*>(QStringLiteral("deleteDialog")))
        dialog->setProperty("stationName", QStringLiteral("Radio Sarajevo"));
    _open("deleteDialog");
    // Tab waits until the dialog has had time to open; sent at once, it could come before the
    // dialog has the focus.
    QTimer::singleShot(kLayoutDelayMs, this, [this] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
        QGuiApplication::sendEvent(&_window, &press);
        QGuiApplication::sendEvent(&_window, &release);
    });
}

}  // namespace orvanta
