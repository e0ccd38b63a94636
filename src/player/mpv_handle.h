#pragma once

#include <mpv/client.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvanta {

struct MpvLibrary;

// Owns one mpv client instance for its whole life. mpv calls its wakeup callback from its own
// threads; that callback only queues one drain of the event queue onto the Qt loop, where
// `onEvent` sees every event in order. Destroying the handle first detaches the callback (mpv
// holds its wakeup lock while calling it, so none is running afterwards), then terminates mpv; a
// drain still queued is dropped with this QObject. Each drain ends with an MPV_EVENT_NONE, when
// mpv's queue, its log lines included, has been read.
class MpvHandle final : public QObject {
public:
    using Options = std::vector<std::pair<QString, QString>>;
    using EventHandler = std::function<void(const mpv_event&)>;

    // Sets `options` before initialising mpv; throws std::runtime_error naming the option that mpv
    // refused, or when libmpv cannot be opened or mpv cannot be created or initialised.
    MpvHandle(const Options& options, EventHandler onEvent);
    ~MpvHandle() override;
    MpvHandle(const MpvHandle&) = delete;
    MpvHandle& operator=(const MpvHandle&) = delete;

    // Property changes arrive as MPV_EVENT_PROPERTY_CHANGE with `id` as reply_userdata.
    void observe(std::uint64_t id, const char* name, mpv_format format);
    // Replies arrive as MPV_EVENT_COMMAND_REPLY with `id` as reply_userdata; returns mpv's error
    // code when the command could not even be queued.
    int commandAsync(std::uint64_t id, const QStringList& args);
    // `loadfile` with named arguments: mpv versions differ in its positional ones (0.38 put an
    // index before the options). `options` apply to this entry only. The reply is as above.
    int loadFileAsync(std::uint64_t id, const QString& url, const QString& flags,
                      const Options& options);
    // The reply arrives as MPV_EVENT_SET_PROPERTY_REPLY with `id` as reply_userdata.
    int setFlag(std::uint64_t id, const char* name, bool value);
    int setDouble(std::uint64_t id, const char* name, double value);
    // mpv's log lines at `level` and more severe arrive as MPV_EVENT_LOG_MESSAGE.
    void requestLog(const char* level);

private:
    static void wakeup(void* self);
    void drain();

    const MpvLibrary& _api;
    mpv_handle* _mpv = nullptr;
    EventHandler _onEvent;
    std::atomic<bool> _drainQueued{false};
};

// mpv's text for one of its error codes.
QString mpvErrorText(int error);

}  // namespace orvanta
