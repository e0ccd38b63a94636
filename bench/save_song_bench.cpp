// "Save" on a 10-minute song that is kept whole: how long the main thread is held by the call
// that hands the song's frames to its file, the longest pass of the event loop after it while the
// file is written, and how many passes that takes. Run under `strace -c -f -e trace=write` for
// the number of write calls.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>

#include "engine/song_cutter.h"
#include "player/song_file.h"
#include "support/generated_frames.h"

namespace {

using namespace orvanta;
using namespace orvanta::testing;

double milliseconds(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

void saveTenMinuteSong(benchmark::State& state) {
    const auto frames = static_cast<quint32>(10 * 60 / mp3FrameSeconds);
    PlayBuffer buffer;
    buffer.markTitle(QStringLiteral("Artist - Song"));
    for (quint32 n = 0; n < frames; ++n)
        buffer.append(mp3Frame(n));
    buffer.markTitle(QStringLiteral("Next"));
    buffer.append(mp3Frame(frames));

    for (auto _ : state) {
        QTemporaryDir dir;
        bool finished = false;
        QString error;
        auto file =
            SongFile::create(dir.path(), "Artist - Song", Codec::mp3,
                             songTags("Artist - Song", "Station", QDate(2026, 1, 1)),
                             {.finished = [&finished](bool, const QString&) { finished = true; }},
                             SongFile::Unfinished::markedPart, &error);
        QElapsedTimer call;
        call.start();
        SongCapture(buffer, 0, 0, std::move(file)).advance(buffer);
        const double callMs = milliseconds(call);
        double longestPassMs = 0;
        int passes = 0;
        while (!finished) {
            QElapsedTimer pass;
            pass.start();
            QCoreApplication::processEvents();
            longestPassMs = std::max(longestPassMs, milliseconds(pass));
            ++passes;
        }
        state.counters["call_ms"] = callMs;
        state.counters["longest_pass_ms"] = longestPassMs;
        state.counters["passes"] = passes;
        state.counters["frames"] = frames;
    }
}
BENCHMARK(saveTenMinuteSong)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
