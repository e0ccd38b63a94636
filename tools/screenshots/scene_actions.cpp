#include "scene_actions.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "find_item.h"
#include "player/detach.h"
#include "ui/app_context.h"

namespace orvanta {

namespace {

// Long enough for the pushed screen to lay out its page.
constexpr int kLayoutDelayMs = 300;

}  // namespace

SceneActions::SceneActions(QQuickWindow& window) : QObject(&window), _window(window) {
    setObjectName(QStringLiteral("shooter"));
}

void SceneActions::ringAlarm() {
    _ring(false);
}

void SceneActions::ringAlarmTone() {
    _ring(true);
}

void SceneActions::_ring(bool tone) {
    // The window's context, as QML's `App` is.
    RadioHandler& handler = *AppContext::create(nullptr, nullptr)->handler();
    if (handler.alarmRinging())
        detach(handler.stop());  // ends the ring at once, the shutdown follows
    handler.alarmRings(tone);
}

void SceneActions::openSettingsAtEnd() {
    if (QQuickItem* button = findItem(_window.contentItem(), QStringLiteral("settingsButton")))
        QMetaObject::invokeMethod(button, "clicked");
    QTimer::singleShot(kLayoutDelayMs, this, [this] {
        QQuickItem* scroll = findItem(_window.contentItem(), QStringLiteral("settingsScroll"));
        QObject* page = scroll ? scroll->property("contentItem").value<QObject*>() : nullptr;
        if (!page)
            return;
        const qreal end =
            page->property("contentHeight").toReal() - page->property("height").toReal();
        page->setProperty("contentY", std::max<qreal>(0, end));
    });
}

void SceneActions::openAlarmStationList() {
    openSettingsAtEnd();
    QTimer::singleShot(2 * kLayoutDelayMs, this, [this] {
        QQuickItem* row = findItem(_window.contentItem(), QStringLiteral("alarmStationRow"));
        QQuickItem* list = row ? findItem(row, QStringLiteral("choices")) : nullptr;
        QObject* popup = list ? list->property("popup").value<QObject*>() : nullptr;
        if (popup)
            QMetaObject::invokeMethod(popup, "open");
    });
}

}  // namespace orvanta
