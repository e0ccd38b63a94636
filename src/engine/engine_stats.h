/*
 * Carries a source's state as a plain value that C++ code reads through typed getters and
 * QML-style bindings through properties. A source fills a Fields struct and wraps it; from then on
 * the class offers no setter, so a new state means a new object. Optional values reach the
 * bindings as text, with empty standing for absent.
 */
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <optional>

#include "engine/codec.h"

namespace orvanta {

// An immutable snapshot of a playback source's state, published by the source many times a second.
class EngineStats {
    // A gadget has properties but no change signals. CONSTANT fits because a snapshot's values
    // don't change; bindings update when the whole snapshot is replaced.
    Q_GADGET
    Q_PROPERTY(double reserveSeconds READ reserveSeconds CONSTANT)
    Q_PROPERTY(bool connected READ connected CONSTANT)
    Q_PROPERTY(bool started READ started CONSTANT)
    Q_PROPERTY(int reconnects READ reconnects CONSTANT)
    Q_PROPERTY(int losslessJoins READ losslessJoins CONSTANT)
    Q_PROPERTY(int gapJoins READ gapJoins CONSTANT)
    Q_PROPERTY(double silenceSeconds READ silenceSeconds CONSTANT)
    Q_PROPERTY(QString codec READ codecText CONSTANT)
    Q_PROPERTY(QString title READ titleText CONSTANT)
    Q_PROPERTY(QString stationName READ stationNameText CONSTANT)
    Q_PROPERTY(bool direct READ direct CONSTANT)
    Q_PROPERTY(double historySeconds READ historySeconds CONSTANT)
    Q_PROPERTY(double behindLiveSeconds READ behindLiveSeconds CONSTANT)

public:
    // Open struct for building a snapshot: set the members that are known and leave the others at
    // these defaults, which are also what a default-constructed EngineStats reports.
    struct Fields {
        double reserveSeconds = 0;
        bool connected = false;
        bool started = false;
        int reconnects = 0;
        int losslessJoins = 0;
        int gapJoins = 0;
        double silenceSeconds = 0;
        // Stays empty while unknown, which is distinct from either codec.
        std::optional<Codec> codec;
        std::optional<QString> title;
        std::optional<QString> stationName;
        bool direct = false;
        // Audio behind the listener that it can go back to.
        double historySeconds = 0;
        // How far the listener is behind live after a pause or a move back; 0 at live.
        double behindLiveSeconds = 0;
    };

    EngineStats() = default;
    explicit EngineStats(Fields fields) : _f(std::move(fields)) {}

    double reserveSeconds() const { return _f.reserveSeconds; }
    bool connected() const { return _f.connected; }
    bool started() const { return _f.started; }
    int reconnects() const { return _f.reconnects; }
    int losslessJoins() const { return _f.losslessJoins; }
    int gapJoins() const { return _f.gapJoins; }
    double silenceSeconds() const { return _f.silenceSeconds; }
    // This getter and the others returning references point into the snapshot, so copy the value
    // if it must outlive it.
    const std::optional<Codec>& codec() const { return _f.codec; }
    const std::optional<QString>& title() const { return _f.title; }
    const std::optional<QString>& stationName() const { return _f.stationName; }
    bool direct() const { return _f.direct; }
    double historySeconds() const { return _f.historySeconds; }
    double behindLiveSeconds() const { return _f.behindLiveSeconds; }
    const Fields& fields() const { return _f; }

    // For bindings: "MP3"/"AAC", or empty when absent.
    QString codecText() const { return _f.codec ? codecDisplayName(*_f.codec) : QString(); }
    // An absent title and an empty one look the same here; title() tells them apart.
    QString titleText() const { return _f.title.value_or(QString()); }
    QString stationNameText() const { return _f.stationName.value_or(QString()); }

    bool operator==(const EngineStats& other) const;

private:
    Fields _f;
};

}  // namespace orvanta

// Must stand outside the namespace with the full type name; it lets QVariant hold a snapshot.
Q_DECLARE_METATYPE(orvanta::EngineStats)
