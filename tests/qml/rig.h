#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>
#include <deque>
#include <memory>

#include "platform/completer.h"
#include "platform/system_color_scheme.h"
#include "player/radio_handler.h"
#include "support/fake_audio_player.h"
#include "support/fake_audio_session.h"
#include "support/fake_connectivity.h"
#include "support/fake_http_client.h"
#include "support/fake_method_channel.h"
#include "support/fake_radio_source.h"
#include "support/manual_clock.h"
#include "support/test_station.h"
#include "ui/shared/app_context.h"

namespace orvanta::testing {

// The real store, settings, handler and screens' C++ over a temporary folder, with a fake player,
// fake sources, a manual clock, link checks the test answers and a silent catalog. QML tests
// reach it as the singleton `Rig` of "OrvantaTest"; the screens reach the same objects as `App`.
class Rig : public QObject {
    Q_OBJECT
    // The handler itself, for checks of what the screens caused; the screens never see it.
    Q_PROPERTY(QObject* handler READ handler CONSTANT)
    Q_PROPERTY(QStringList checkedLinks READ checkedLinks NOTIFY checksChanged)
    Q_PROPERTY(QStringList playerCalls READ playerCalls)
    // The time-shift calls the last source received ("pause", "resume", "back 15", "live").
    Q_PROPERTY(QStringList shifts READ shifts)
    Q_PROPERTY(QVariantList stations READ stations)
    // The recorder's calls on the current source: "save FRAME +OVERLAP s", "record", ...
    Q_PROPERTY(QStringList songCalls READ songCalls)
    Q_PROPERTY(QString folder READ folder CONSTANT)
    Q_PROPERTY(int imageRequests READ imageRequests)
    Q_PROPERTY(int imageConnections READ imageConnections)
    Q_PROPERTY(QString lastImageTarget READ lastImageTarget)
    Q_PROPERTY(int pendingTimers READ pendingTimers)

public:
    Rig();
    ~Rig() override;

    // Replaces the list: each entry a map of "name", "url" and optionally "hls", "logo";
    // stops playback and clears the log first, and sets the settings back to their defaults.
    Q_INVOKABLE void reset(const QVariantList& stations);
    // Runs what is queued on the event loop (handler steps, deliveries) without moving time.
    Q_INVOKABLE void settle();
    Q_INVOKABLE void advance(int milliseconds);
    // The local wall-clock time from now on, as "2024-05-06T07:05:00"; it moves with advance().
    Q_INVOKABLE void setLocalTime(const QString& isoTime);
    // The screens' models follow whether the item's window is seen, as the program's window.
    Q_INVOKABLE void followWindowOf(QQuickItem* item);
    // The manual clock's timers that are scheduled and not cancelled.
    int pendingTimers() const { return int(_clock.pendingTimers()); }
    // Lets the current start finish: the fake source starts and the fake player plays.
    Q_INVOKABLE void startPlaying(const QString& stationName);
    // Publishes statistics from the current source: EngineStats fields by name ("codec" by
    // its name, "mp3" or "aac").
    Q_INVOKABLE void publishStats(const QVariantMap& fields);
    Q_INVOKABLE void ringAlarm(bool ringing);
    // Puts a song into the history as having begun at `isoTime` (local time).
    Q_INVOKABLE void addSong(const QString& isoTime, const QString& station, const QString& title);
    // The web addresses the program has asked the desktop to open, oldest first.
    Q_PROPERTY(QStringList openedUrls READ openedUrls)
    QStringList openedUrls() const { return _openedUrls; }
    Q_PROPERTY(QString clipboardText READ clipboardText)
    QString clipboardText() const;
    // Sources from now on (and the current one) keep their audio with these songs, oldest
    // first, the last one playing; each begins at frame 100 * its index. Until then, and after
    // reset(), sources keep no audio. With `firstKeptSeconds` the first song's start is gone and
    // that much of it is kept.
    Q_INVOKABLE void keepSongs(const QStringList& titles, int firstKeptSeconds = -1);
    // Puts a song of the station with `stationId` into the history, as addSong does.
    Q_INVOKABLE void addSongOf(const QString& isoTime, const QString& stationId,
                               const QString& station, const QString& title);
    QStringList songCalls() const;
    // The rig's temporary folder.
    QString folder() const { return _dir.path(); }
    // Song events of the current source, one per text and in order, for the event log.
    Q_INVOKABLE void sourceSays(const QStringList& lines);

    // An opaque PNG of that size on a local HTTP server ("http://127.0.0.1:PORT/WxH.png"), or
    // in a file (a "file:" URL); other paths of the server answer 404.
    Q_INVOKABLE QString serveImage(int width, int height);
    Q_INVOKABLE QString imageFile(int width, int height);
    // A 1-bit palette PNG of that size on the same server, its left half red, its right white.
    Q_INVOKABLE QString servePaletteImage(int width, int height);
    // An "image/png" answer that does not end: PNG bytes at 8 MiB/s (closed after 64 MiB).
    Q_INVOKABLE QString serveEndlessImage();
    // A file of the rig's folder holding `text` as UTF-8; its URL. An empty text names a file
    // that is not there (yet).
    Q_INVOKABLE QString textFile(const QString& name, const QString& text);
    // Requests the image server has received, and its connections still open.
    int imageRequests() const { return int(_images.requests().size()); }
    int imageConnections() const { return _images.openConnections(); }
    // The request target (path and query) of the newest image request, as sent.
    QString lastImageTarget() const {
        return _images.requests().isEmpty() ? QString()
                                            : QString::fromUtf8(_images.requests().back().target);
    }

    // The links checked so far, oldest first; each waits for answerCheck().
    QObject* handler() const { return _handler.get(); }
    QStringList checkedLinks() const { return _checkedLinks; }
    // Answers the oldest open check: {"url", "name", "hls"} or {"problem": member name}.
    Q_INVOKABLE void answerCheck(const QVariantMap& result);

    // Answers the oldest open catalog search with these catalog entries (maps of the catalog's
    // JSON fields), or with 503 Service Unavailable.
    Q_INVOKABLE void answerCatalog(const QVariantList& entries);
    Q_INVOKABLE void failCatalog();

    // QML texts follow the language setting, as the program's window does.
    void retranslateOnLanguageChange(QQmlEngine* engine);

    QStringList playerCalls() const { return _player->calls; }
    QStringList shifts() const;
    // The store's stations as maps of their fields, in order.
    QVariantList stations() const;

signals:
    void checksChanged();

private slots:
    void _openUrl(const QUrl& url) { _openedUrls << url.toString(QUrl::FullyEncoded); }

private:
    QCoro::Task<LinkCheck> _check(QString link);
    void _answerSearch(FakeAnswer answer);

    QTemporaryDir _dir;
    ManualClock _clock;
    // The catalog pages' transport; a search stays unanswered until answerCatalog() or its
    // time-out.
    FakeHttp _catalogHttp{std::shared_ptr<Clock>(std::shared_ptr<Clock>(), &_clock)};
    FakeSourceFactory _sources;
    FakeConnectivity _connectivity;
    FakeAudioSession _session;
    FakeMethodChannel _media{QStringLiteral("radio/media")};
    FakeMethodChannel _locks{QStringLiteral("radio/locks")};
    std::unique_ptr<StationStore> _store;
    std::unique_ptr<AppSettings> _settings;
    std::unique_ptr<SongHistory> _history;
    FakeAudioPlayer* _player = nullptr;
    std::unique_ptr<RadioHandler> _handler;
    std::unique_ptr<SongRecorder> _recorder;
    SystemColorScheme _desktop{QDBusConnection(QStringLiteral("no bus"))};
    std::unique_ptr<Appearance> _appearance;
    std::unique_ptr<AppContext> _context;
    QStringList _checkedLinks;
    QStringList _openedUrls;
    std::deque<Completer<LinkCheck>> _openChecks;
    TestStation _images;
};

}  // namespace orvanta::testing
