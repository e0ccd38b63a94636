// FrameSplitter over one hour of 128 kbit/s MP3 in 4 KiB chunks, against FNV-1a alone over the
// same bytes: every byte has to be hashed once, so the hash rate is the splitter's ceiling.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>

#include "engine/audio_frame.h"

namespace {

using namespace orvanta;

constexpr qsizetype chunkSize = 4096;

// 3600 s of MPEG-1 Layer III at 128 kbit/s, 44100 Hz: frames of 417 or 418 bytes (padding as
// an encoder sets it to hold the bitrate), pseudo-random bodies.
const QByteArray& oneHour() {
    static const QByteArray stream = [] {
        QByteArray bytes;
        bytes.reserve(3600 * 128000 / 8 + 1024);
        std::mt19937 random(1);
        long long carried = 0;  // bits per frame, 144 * 128000 / 44100 = 417.96...
        while (bytes.size() < 3600 * 128000 / 8) {
            carried += 144 * 128000 % 44100;
            const bool padded = carried >= 44100;
            if (padded)
                carried -= 44100;
            QByteArray frame(padded ? 418 : 417, '\0');
            frame[0] = char(0xFF);
            frame[1] = char(0xFB);
            frame[2] = char(padded ? 0x92 : 0x90);
            frame[3] = char(0x64);
            for (qsizetype i = 4; i < frame.size(); ++i)
                frame[i] = char(random());
            bytes += frame;
        }
        return bytes;
    }();
    return stream;
}

void splitter(benchmark::State& state) {
    const QByteArray& stream = oneHour();
    for (auto _ : state) {
        std::size_t frames = 0;
        FrameSplitter split([&](AudioFrame frame) {
            benchmark::DoNotOptimize(frame.hash());
            ++frames;
        });
        for (qsizetype at = 0; at < stream.size(); at += chunkSize) {
            split.add(QByteArrayView(stream).sliced(at, std::min(chunkSize, stream.size() - at)));
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

void fnv1aOnly(benchmark::State& state) {
    const QByteArray& stream = oneHour();
    for (auto _ : state) {
        for (qsizetype at = 0; at < stream.size(); at += chunkSize) {
            const qsizetype n = std::min(chunkSize, stream.size() - at);
            benchmark::DoNotOptimize(_fnv1a(stream.constData() + at, std::size_t(n)));
        }
    }
    state.SetBytesProcessed(state.iterations() * stream.size());
}

BENCHMARK(splitter)->Name("FrameSplitter/one_hour_128k_4KiB")->Unit(benchmark::kMillisecond);
BENCHMARK(fnv1aOnly)->Name("Fnv1aOnly/one_hour_128k_4KiB")->Unit(benchmark::kMillisecond);

// Prints the ratio of the two rates after the usual console table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // A single run, or the median when repetitions are asked for.
            if (!run.aggregate_name.empty() && run.aggregate_name != "median")
                continue;
            const auto found = run.counters.find("bytes_per_second");
            if (found != run.counters.end())
                _rates[run.run_name.function_name] = found->second;
        }
    }
    void printRatio() const {
        const auto split = _rates.find("FrameSplitter/one_hour_128k_4KiB");
        const auto hash = _rates.find("Fnv1aOnly/one_hour_128k_4KiB");
        if (split == _rates.end() || hash == _rates.end())
            return;
        std::printf("FrameSplitter %.1f MB/s, FNV-1a alone %.1f MB/s, ratio %.3f (goal >= 0.8)\n",
                    split->second / 1e6, hash->second / 1e6, split->second / hash->second);
    }

private:
    std::map<std::string, double> _rates;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}
