#pragma once

#include <QObject>
#include <optional>

#include "platform/method_channel.h"

namespace orvanta {

// What the desktop's media controls show: the last "update" of the application.
struct MediaDisplay {
    QString title;   // the station's name
    QString artist;  // the song, empty while none is known
    QString art;     // the station logo's URL, empty when there is none
    bool playing = false;
    bool paused = false;    // playing, paused by the listener
    bool canPause = false;  // playing with the time-shift on

    bool operator==(const MediaDisplay&) const = default;
};

// Reads an "update" argument as the host does: a field that is missing or of another type is
// empty (not playing); an argument that is no map is nothing to show.
std::optional<MediaDisplay> readMediaUpdate(const QVariant& argument);

// The host's end of "radio/media", handed to the handler as its channel: the application's
// "update" calls arrive through `invoke`, and `press` sends the buttons of the desktop's media
// controls to the application's handler. It knows nothing of a bus or a window, so it lives as
// long as the handler that holds it.
class MediaControls final : public QObject, public MethodChannel {
    Q_OBJECT

public:
    QString name() const override { return QStringLiteral("radio/media"); }
    // "update" is applied (a malformed one shows nothing new) and answered with success; any
    // other method is not implemented.
    QCoro::Task<QVariant> invoke(QString method, QVariant argument = {}) override;
    void setHandler(Handler handler) override { _handler = std::move(handler); }

    // None until the first applied "update".
    const std::optional<MediaDisplay>& display() const { return _display; }
    // Sends "button" with `button` ("play", "pause", "stop", "next",
    // "previous") without waiting for the
    // operation it starts.
    void press(const QString& button);

signals:
    void displayChanged();

private:
    Handler _handler;
    std::optional<MediaDisplay> _display;
};

}  // namespace orvanta
