#pragma once

#include <QMetaType>
#include <QObject>
#include <QStringList>
#include <vector>

#include "player/audio_player.h"

namespace orvanta {

// The buttons a media session offers.
enum class MediaControl { skipToPrevious, play, stop, skipToNext };

// The media transport state in the usual shape of a media session: controls, playing flag and
// processing state. Immutable.
class TransportState {
    Q_GADGET
    Q_PROPERTY(QStringList controls READ controlNames CONSTANT)
    Q_PROPERTY(bool playing READ playing CONSTANT)
    Q_PROPERTY(QString processingState READ processingStateText CONSTANT)

public:
    // Idle, not playing, no controls.
    TransportState() = default;
    // Previous, stop or play, next; loading while a start is being loaded, otherwise ready when
    // playing and idle when not.
    static TransportState of(bool playing, bool loading);

    const std::vector<MediaControl>& controls() const { return _controls; }
    bool playing() const { return _playing; }
    ProcessingState processingState() const { return _processingState; }

    // "skipToPrevious", "play", "stop", "skipToNext".
    QStringList controlNames() const;
    QString processingStateText() const { return processingStateName(_processingState); }

    bool operator==(const TransportState&) const = default;

private:
    std::vector<MediaControl> _controls;
    bool _playing = false;
    ProcessingState _processingState = ProcessingState::idle;
};

}  // namespace orvanta

Q_DECLARE_METATYPE(orvanta::TransportState)
