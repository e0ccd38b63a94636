// The engine's cost while it streams, with the station and the player as in-memory fakes: CPU
// time per minute of audio (reserve full, player playing), the heap it holds with a full 30 s
// reserve and a full 90 s history, the time-shift's history at 320 kbit/s over 30 minutes, and
// the same with a station that sends a new title with every frame.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <functional>
#include <optional>
#include <vector>

#include "engine/radio_engine.h"
#include "platform/connectivity_reports.h"
#include "platform/diagnostics.h"
#include "support/fake_dns.h"
#include "support/fake_http_client.h"
#include "support/generated_frames.h"
#include "support/manual_clock.h"

namespace {

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

// A player that takes every byte and keeps none of it.
class DiscardingResponse final : public StreamResponse {
public:
    void setContentType(QByteArray) override {}
    bool write(QByteArrayView bytes) override {
        written += bytes.size();
        return true;
    }
    QCoro::Task<> close() override { co_return; }
    void whenDone(std::function<void()>) override {}
    qint64 written = 0;
};

class OneRequestServer final : public StreamServer {
public:
    QCoro::Task<quint16> listen() override { co_return quint16(40000); }
    void onRequest(QByteArray, std::function<void(StreamRequest)> handler) override {
        _handler = std::move(handler);
    }
    QCoro::Task<> close() override { co_return; }
    void request(std::shared_ptr<StreamResponse> response) {
        _handler(StreamRequest{std::nullopt, std::move(response)});
    }

private:
    std::function<void(StreamRequest)> _handler;
};

// The body a station sends for `count` frames numbered on from `firstIndex`.
using MakeFrames = std::function<QByteArray(int count, quint32 firstIndex)>;

// What the fake station sends: its frames, their length, and the ICY interval (none: no titles).
struct StationBody {
    MakeFrames make = mp3Frames;
    double frameSeconds = mp3FrameSeconds;
    std::optional<int> metaint;
};

// 100 ms pieces of a live station, numbered on from `firstFrame`.
std::vector<QByteArray> liveSteps(int steps, quint32 firstFrame, const StationBody& body = {}) {
    std::vector<QByteArray> pieces;
    int sent = 0;
    for (int step = 1; step <= steps; ++step) {
        const int due = static_cast<int>(step * 0.1 / body.frameSeconds) - sent;
        pieces.push_back(body.make(due, firstFrame + quint32(sent)));
        sent += due;
    }
    return pieces;
}

// ADTS frames of nothing but their 7-byte header: the most frames a byte of audio can carry.
QByteArray bareAdtsFrames(int count, quint32) {
    const char header[] = {'\xFF', '\xF1', '\x50', '\x80', '\x00', '\xFF', '\xFC'};
    QByteArray out;
    for (int n = 0; n < count; ++n)
        out.append(header, sizeof header);
    return out;
}

// `frames` of `frameBytes` each with an ICY block after every frame, each with another title of
// 500 characters (the longest kept).
StationBody titlePerFrame(QByteArray (*frames)(int, quint32), int frameBytes, double frameSeconds) {
    const auto make = [frames, frameBytes](int count, quint32 firstIndex) {
        const QByteArray audio = frames(count, firstIndex);
        QByteArray body;
        for (int n = 0; n < count; ++n) {
            QByteArray title = "Song " + QByteArray::number(firstIndex + quint32(n)) + " ";
            title += QByteArray(500 - title.size(), 'x');
            QByteArray block = "StreamTitle='" + title + "';";
            block.resize((block.size() + 15) / 16 * 16, '\0');
            body += audio.mid(qsizetype(n) * frameBytes, frameBytes);
            body += char(block.size() / 16);
            body += block;
        }
        return body;
    };
    return {make, frameSeconds, frameBytes};
}

// An engine started on a fake station with a full 30 s reserve and a player that plays.
struct StreamingEngine {
    std::shared_ptr<Clock> clock;
    FakeHttp http{clock};
    OneRequestServer* server = nullptr;
    std::unique_ptr<RadioEngine> engine;
    std::shared_ptr<DiscardingResponse> player = std::make_shared<DiscardingResponse>();
    std::shared_ptr<FakeExchange> station;
    double position = 0;

    explicit StreamingEngine(std::shared_ptr<Clock> engineClock, double timeShiftSeconds = 0,
                             const StationBody& body = {})
        : clock(std::move(engineClock)) {
        const QUrl url("http://127.0.0.1:8000/live");
        QList<std::pair<QByteArray, QByteArray>> headers;
        if (body.metaint)
            headers.append({"icy-metaint", QByteArray::number(*body.metaint)});
        http.script(url, FakeAnswer::open(200, headers));
        EngineServices services{
            clock,
            http.factory(),
            std::make_shared<FakeResolver>(clock),
            std::make_shared<FakeTcpProbe>(clock),
            std::make_shared<ConnectivityReports>(),
            [this] {
                auto made = std::make_unique<OneRequestServer>();
                server = made.get();
                return made;
            },
            [](qsizetype) { return qsizetype(0); },
        };
        engine = std::make_unique<RadioEngine>(url, 30, std::move(services), timeShiftSeconds);
        auto starting = engine->start();
        station = http.last();
        station->push(body.make(static_cast<int>(31 / body.frameSeconds), 0));
    }

    // Once the engine has started: the player connects.
    void connectPlayer() { server->request(player); }

    // 100 ms of the station in real time, and of the player playing.
    void step(const QByteArray& piece) {
        station->push(piece);
        position += 0.1;
        engine->updatePlayer(std::chrono::milliseconds(std::lround(position * 1000)));
    }
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Production timing: the system clock and Qt timers, the station in real time. The process does
// nothing else meanwhile, so its CPU time is the engine's (with the event loop it runs on).
void engineCpuInRealTime(benchmark::State& state) {
    constexpr int seconds = 10;
    for (auto _ : state) {
        StreamingEngine streaming(std::make_shared<SystemClock>());
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);  // started, with a full reserve
        loop.exec();
        streaming.connectPlayer();
        const std::vector<QByteArray> steps = liveSteps(seconds * 10, 1'000'000);
        std::size_t next = 0;
        QTimer station;
        station.setTimerType(Qt::PreciseTimer);
        QObject::connect(&station, &QTimer::timeout, [&] {
            if (next < steps.size())
                streaming.step(steps[next++]);
            if (next == steps.size())
                loop.quit();
        });
        const double cpuBefore = processCpuSeconds();
        station.start(100);
        loop.exec();
        const double cpu = processCpuSeconds() - cpuBefore;
        state.counters["cpu_ms_per_minute"] = cpu * 1000 * 60 / seconds;
        state.counters["core_percent"] = cpu / seconds * 100;
        state.counters["reserve_s"] = streaming.engine->reserve();
    }
}
BENCHMARK(engineCpuInRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The heap the engine holds with a full 30 s reserve and a full 90 s history, reached in
// virtual time.
void engineMemoryWithFullReserveAndHistory(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto clock = std::make_shared<ManualClock>();
        auto streaming = std::make_unique<StreamingEngine>(clock);
        clock->advance(100ms);
        streaming->connectPlayer();
        for (const QByteArray& piece : liveSteps(900, 1'000'000)) {  // 90 s
            streaming->step(piece);
            clock->advance(100ms);
        }
        const std::size_t after = mallinfo2().uordblks;
        state.counters["heap_MiB"] = double(after - before) / (1024.0 * 1024.0);
        state.counters["reserve_s"] = streaming->engine->reserve();
    }
}
BENCHMARK(engineMemoryWithFullReserveAndHistory)->Unit(benchmark::kMillisecond)->Iterations(1);

// The cost of what the song list asks the engine at every statistics change: the oldest kept song
// and those after the newest it has; and of the whole list, which it asked for before.
void measureKeptSongs(benchmark::State& state, const RadioEngine& engine) {
    constexpr int calls = 100;
    const std::vector<SongSource::Song> all = engine.keptSongs(0);
    state.counters["kept_songs"] = double(all.size());
    std::size_t seen = 0;
    const double followBefore = processCpuSeconds();
    for (int call = 0; call < calls; ++call) {
        seen += engine.oldestKeptSong().has_value();
        seen += engine.keptSongs(all.back().titleFrame + 1).size();
    }
    state.counters["follow_us_per_call"] = (processCpuSeconds() - followBefore) * 1e6 / calls;
    const double allBefore = processCpuSeconds();
    for (int call = 0; call < calls; ++call)
        seen += engine.keptSongs(0).size();
    state.counters["whole_list_ms_per_call"] = (processCpuSeconds() - allBefore) * 1000 / calls;
    benchmark::DoNotOptimize(seen);
}

// What the engine's buffer may hold with a 30-minute time-shift: 1830 s (time-shift and reserve)
// of 320 kbit/s audio.
constexpr double boundSeconds = 30 * 60 + 30;
constexpr double audioBound = boundSeconds * 40'000;

// 30 minutes of `body` with a 30-minute time-shift, in virtual time: the CPU time of each
// 5 minutes (flat while the history grows and once it is full) and the heap at its end, which
// the buffer's bound caps at about 72 MB, titles included.
void historyOver30Minutes(benchmark::State& state, const StationBody& body) {
    constexpr int slices = 7;  // the last one runs with the history full
    constexpr int stepsPerSlice = 5 * 60 * 10;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto clock = std::make_shared<ManualClock>();
        auto streaming = std::make_unique<StreamingEngine>(clock, 30 * 60.0, body);
        clock->advance(100ms);
        streaming->connectPlayer();
        double history = 0;
        const Subscription stats = streaming->engine->stats().subscribe(
            [&history](const EngineStats& published) { history = published.historySeconds(); });
        quint32 next = 1'000'000;
        for (int slice = 0; slice < slices; ++slice) {
            const std::vector<QByteArray> steps = liveSteps(stepsPerSlice, next, body);
            next += quint32(5 * 60 / body.frameSeconds) + 1;
            const double cpuBefore = processCpuSeconds();
            for (const QByteArray& piece : steps) {
                streaming->step(piece);
                clock->advance(100ms);
            }
            const double cpu = processCpuSeconds() - cpuBefore;
            state.counters["cpu_ms_per_minute_" + std::to_string(slice * 5) + "min"] =
                cpu * 1000 / 5;
        }
        const std::size_t after = mallinfo2().uordblks;
        state.counters["heap_MiB"] = double(after - before) / (1024.0 * 1024.0);
        state.counters["heap_of_audio_bound"] = double(after - before) / audioBound;
        state.counters["history_s"] = history;
        if (body.metaint)
            measureKeptSongs(state, *streaming->engine);
    }
}

void historyAt320kbitOver30Minutes(benchmark::State& state) {
    historyOver30Minutes(state, {mp3Frames320, mp3FrameSeconds, std::nullopt});
}
BENCHMARK(historyAt320kbitOver30Minutes)->Unit(benchmark::kMillisecond)->Iterations(1);

// A station that sends another 500-character title with every frame: at 128 kbit/s, and with
// ADTS frames of 7 bytes, where the titles are nearly all of what arrives.
void titlePerFrameAt128kbitOver30Minutes(benchmark::State& state) {
    historyOver30Minutes(state, titlePerFrame(mp3Frames, mp3FrameBytes, mp3FrameSeconds));
}
BENCHMARK(titlePerFrameAt128kbitOver30Minutes)->Unit(benchmark::kMillisecond)->Iterations(1);

void titlePerBareAdtsFrameOver30Minutes(benchmark::State& state) {
    historyOver30Minutes(state, titlePerFrame(bareAdtsFrames, 7, aacFrameSeconds));
}
BENCHMARK(titlePerBareAdtsFrameOver30Minutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    setDiagnosticSink([](const QString&) {});  // the "[stats] " lines are not measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
