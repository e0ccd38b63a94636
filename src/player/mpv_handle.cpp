/*
 * Drives one libmpv instance from the Qt event loop. The constructor applies the options,
 * initialises mpv and only then attaches the wakeup callback. From there commands, property writes
 * and observations go out with the caller's id, which ties a later event to its request. A wakeup
 * queues a drain, and the drain hands mpv's events one by one to the handler. Strings are
 * converted to UTF-8 in local buffers that outlast the call they are passed to.
 */
#include "player/mpv_handle.h"

#include "player/mpv_library.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <deque>
#include <stdexcept>

namespace orvanta {

namespace {

// An mpv node map of strings and nested maps. The nodes point into the texts and arrays held
// here, so the map lives until mpv has copied it; a nested map is complete before it is added.
class NodeMap {
public:
    void add(const QByteArray& key, const QString& value) {
        mpv_node node{};
        node.format = MPV_FORMAT_STRING;
        node.u.string = keep(value.toUtf8());
        append(key, node);
    }
    void add(const QByteArray& key, NodeMap& map) { append(key, map.node()); }

    mpv_node node() {
        // Points into the vectors as they are now, so an add() after this call could leave the
        // returned node with stale pointers.
        _list = {static_cast<int>(_values.size()), _values.data(), _keys.data()};
        mpv_node node{};
        node.format = MPV_FORMAT_NODE_MAP;
        node.u.list = &_list;
        return node;
    }

private:
    // Returns a pointer into the stored copy, not the argument, so it stays valid while later
    // texts are added.
    char* keep(QByteArray text) { return _texts.emplace_back(std::move(text)).data(); }
    void append(const QByteArray& key, mpv_node value) {
        _keys.push_back(keep(key));
        _values.push_back(value);
    }

    std::deque<QByteArray> _texts;  // a deque never moves what it holds
    std::vector<char*> _keys;
    std::vector<mpv_node> _values;
    mpv_node_list _list{};
};

}  // namespace

QString mpvErrorText(int error) {
    return QString::fromUtf8(mpvLibrary().errorString(error));
}

MpvHandle::MpvHandle(const Options& options, EventHandler onEvent)
    : _api(mpvLibrary()), _mpv(_api.create()), _onEvent(std::move(onEvent)) {
    if (!_mpv)
        throw std::runtime_error("mpv: cannot create a player");
    for (const auto& [name, value] : options) {
        const int status =
            _api.setOptionString(_mpv, name.toUtf8().constData(), value.toUtf8().constData());
        // A constructor that throws gets no destructor call, so mpv is ended by hand here and
        // after a failed initialise.
        if (status < 0) {
            _api.terminateDestroy(_mpv);
            throw std::runtime_error(QStringLiteral("mpv: option %1=%2 refused: %3")
                                         .arg(name, value, mpvErrorText(status))
                                         .toStdString());
        }
    }
    if (const int status = _api.initialize(_mpv); status < 0) {
        _api.terminateDestroy(_mpv);
        throw std::runtime_error("mpv: cannot initialise: " + mpvErrorText(status).toStdString());
    }
    _api.setWakeupCallback(_mpv, &MpvHandle::wakeup, this);
}

MpvHandle::~MpvHandle() {
    _api.setWakeupCallback(_mpv, nullptr, nullptr);
    _api.terminateDestroy(_mpv);
}

void MpvHandle::observe(std::uint64_t id, const char* name, mpv_format format) {
    _api.observeProperty(_mpv, id, name, format);
}

int MpvHandle::commandAsync(std::uint64_t id, const QStringList& args) {
    std::vector<QByteArray> bytes;
    bytes.reserve(args.size());
    for (const auto& arg : args)
        bytes.push_back(arg.toUtf8());
    // argv only borrows from `bytes`, which is complete by now and so no longer moves. The null
    // entry marks the end: {"stop"} becomes {"stop", nullptr}.
    std::vector<const char*> argv;
    argv.reserve(bytes.size() + 1);
    for (const auto& arg : bytes)
        argv.push_back(arg.constData());
    argv.push_back(nullptr);
    return _api.commandAsync(_mpv, id, argv.data());
}

int MpvHandle::loadFileAsync(std::uint64_t id, const QString& url, const QString& flags,
                             const Options& options) {
    // Declared before `command`, whose node points into it, so both maps are alive during the
    // call.
    NodeMap perEntry;
    for (const auto& [name, value] : options)
        perEntry.add(name.toUtf8(), value);
    NodeMap command;
    command.add("name", QStringLiteral("loadfile"));
    command.add("url", url);
    command.add("flags", flags);
    command.add("options", perEntry);
    mpv_node node = command.node();
    return _api.commandNodeAsync(_mpv, id, &node);
}

int MpvHandle::setFlag(std::uint64_t id, const char* name, bool value) {
    // MPV_FORMAT_FLAG is read as an int, so the address of a bool would not do. mpv copies the
    // value, so a local is enough.
    int flag = value ? 1 : 0;
    return _api.setPropertyAsync(_mpv, id, name, MPV_FORMAT_FLAG, &flag);
}

int MpvHandle::setDouble(std::uint64_t id, const char* name, double value) {
    return _api.setPropertyAsync(_mpv, id, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvHandle::requestLog(const char* level) {
    _api.requestLogMessages(_mpv, level);
}

// Runs on a thread of mpv's, so it touches nothing but the atomic flag and Qt's event queue.
void MpvHandle::wakeup(void* self) {
    auto* handle = static_cast<MpvHandle*>(self);
    // One queued drain covers every event that arrives before it runs.
    if (handle->_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        handle, [handle] { handle->drain(); }, Qt::QueuedConnection);
}

void MpvHandle::drain() {
    // Cleared before reading, so an event queued during the drain wakes a new one.
    _drainQueued = false;
    QPointer<MpvHandle> alive(this);
    while (alive) {
        // A timeout of 0 never blocks the Qt loop: an empty queue gives MPV_EVENT_NONE at once.
        const mpv_event* event = _api.waitEvent(_mpv, 0);
        // Read before the handler runs, because the handler may destroy this object and the
        // event's memory with it; `alive` then ends the loop.
        const bool last = event->event_id == MPV_EVENT_NONE;
        _onEvent(*event);
        if (last)
            return;
    }
}

}  // namespace orvanta
