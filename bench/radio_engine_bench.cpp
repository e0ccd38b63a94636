// The engine's cost while it streams, with the station and the player as in-memory fakes: CPU
// time per minute of audio (reserve full, player playing), the heap it holds with a full 30 s
// reserve and a full 90 s history, and the time-shift's history at 320 kbit/s over 30 minutes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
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

using MakeFrames = QByteArray (*)(int count, quint32 firstIndex);

// 100 ms pieces of a live MP3 station, numbered on from `firstFrame`.
std::vector<QByteArray> liveSteps(int steps, quint32 firstFrame, MakeFrames make = mp3Frames) {
    std::vector<QByteArray> pieces;
    int sent = 0;
    for (int step = 1; step <= steps; ++step) {
        const int due = static_cast<int>(step * 0.1 / mp3FrameSeconds) - sent;
        pieces.push_back(make(due, firstFrame + quint32(sent)));
        sent += due;
    }
    return pieces;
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
                             MakeFrames make = mp3Frames)
        : clock(std::move(engineClock)) {
        const QUrl url("http://127.0.0.1:8000/live");
        http.script(url, FakeAnswer::open());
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
        station->push(make(static_cast<int>(31 / mp3FrameSeconds), 0));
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

// 30 minutes at 320 kbit/s with a 30-minute time-shift, in virtual time: the CPU time of each
// 5 minutes (flat while the history grows and once it is full) and the heap at its end, which
// the history's bound caps at about 72 MB of audio.
void historyAt320kbitOver30Minutes(benchmark::State& state) {
    constexpr int slices = 7;  // the last one runs with the history full
    constexpr int stepsPerSlice = 5 * 60 * 10;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        auto clock = std::make_shared<ManualClock>();
        auto streaming = std::make_unique<StreamingEngine>(clock, 30 * 60.0, mp3Frames320);
        clock->advance(100ms);
        streaming->connectPlayer();
        double history = 0;
        const Subscription stats = streaming->engine->stats().subscribe(
            [&history](const EngineStats& published) { history = published.historySeconds(); });
        quint32 next = 1'000'000;
        for (int slice = 0; slice < slices; ++slice) {
            const std::vector<QByteArray> steps = liveSteps(stepsPerSlice, next, mp3Frames320);
            next += quint32(5 * 60 / mp3FrameSeconds) + 1;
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
        state.counters["history_s"] = history;
    }
}
BENCHMARK(historyAt320kbitOver30Minutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    setDiagnosticSink([](const QString&) {});  // the "[stats] " lines are not measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
