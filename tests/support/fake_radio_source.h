#pragma once

#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "platform/completer.h"
#include "player/source_factory.h"

namespace orvanta::testing {

// A stream-engine stand-in whose start, stop and reserve the test controls.
// With `keepsSongs` it keeps `kept` as an engine keeps songs; a save writes nothing and is
// finished at once (whole when the song's start is kept), a recording is held until stopped.
class FakeRadioSource final : public RadioSource, public TimeShift, public SongSource {
public:
    FakeRadioSource(QUrl url, double reserveTarget);

    // Completes with `playerUrl`, after `startGate` when one is set; fails with `startError`, or
    // with StoppedError when stopped first.
    QCoro::Task<QUrl> start() override;
    // Closes both streams; never completes when `hangStop` is set.
    QCoro::Task<> stop() override;
    Broadcast<EngineStats>& stats() override { return _stats; }
    Broadcast<LogEvent>& log() override { return _log; }
    double reserve() const override { return reserveSeconds; }
    void updatePlayer(std::chrono::milliseconds position) override {
        positions.push_back(position);
    }
    bool endless() const override { return true; }
    void dropExcess() override { ++drops; }
    TimeShift* timeShift() override { return keepsHistory ? this : nullptr; }
    void pause() override { shifts.append("pause"); }
    void resume() override { shifts.append("resume"); }
    void back(double seconds) override { shifts.append("back " + QString::number(seconds)); }
    void toLive() override { shifts.append("live"); }

    SongSource* songs() override { return keepsSongs ? this : nullptr; }
    std::optional<Codec> codec() const override { return audioCodec; }
    std::optional<QString> stationName() const override { return std::nullopt; }
    std::vector<Song> keptSongs(std::uint64_t fromTitleFrame) const override {
        std::vector<Song> songs;
        std::copy_if(
            kept.begin(), kept.end(), std::back_inserter(songs),
            [fromTitleFrame](const Song& song) { return song.titleFrame >= fromTitleFrame; });
        return songs;
    }
    std::optional<Song> oldestKeptSong() const override {
        return kept.empty() ? std::nullopt : std::optional(kept.front());
    }
    std::optional<Song> playingSong() const override {
        return kept.empty() ? std::nullopt : std::optional(kept.back());
    }
    void saveSong(std::uint64_t titleFrame, double overlap,
                  std::shared_ptr<FrameSink> sink) override {
        songCalls.append(QString("save %1 +%2 s").arg(titleFrame).arg(overlap));
        // As the engine: a song whose start is gone is never whole.
        const auto song = std::find_if(kept.begin(), kept.end(), [titleFrame](const Song& song) {
            return song.titleFrame == titleFrame;
        });
        sink->finish(song == kept.end() || song->startKept);
    }
    void saveEverySong(double, SinkForSong) override {}
    void record(std::shared_ptr<FrameSink> sink) override {
        songCalls.append("record");
        recording = std::move(sink);
    }
    void stopRecording() override {
        songCalls.append("stop recording");
        if (auto sink = std::exchange(recording, nullptr))
            sink->finish(false);
    }

    const QUrl url;
    const double reserveTarget;
    QUrl playerUrl{QStringLiteral("http://127.0.0.1:40000/stream.mp3")};
    std::optional<Completer<>> startGate;
    std::optional<QString> startError;
    bool hangStop = false;
    double reserveSeconds = 0;
    // As an engine with a time-shift: pause, back and live apply.
    bool keepsHistory = true;

    int stopCalls = 0;
    int drops = 0;
    QStringList shifts;  // the time-shift calls: "pause", "resume", "back 15", "live"
    bool keepsSongs = false;
    std::vector<Song> kept;
    // None until the first frame.
    std::optional<Codec> audioCodec = Codec::mp3;
    // "save FRAME +OVERLAP s", "record", "stop recording"
    QStringList songCalls;
    std::shared_ptr<FrameSink> recording;
    std::vector<std::chrono::milliseconds> positions;

private:
    bool _stopped = false;
    Broadcast<EngineStats> _stats;
    Broadcast<LogEvent> _log;
};

// Makes FakeRadioSources and keeps every one it made; the settings below apply to each new one.
class FakeSourceFactory final : public SourceFactory {
public:
    std::shared_ptr<RadioSource> createEngine(const QUrl& url, double reserveTarget,
                                              double timeShiftSeconds) override;
    // A fake whose url is "tone:" and whose player URL is that of the tone.
    std::shared_ptr<RadioSource> createTone() override;

    std::vector<std::shared_ptr<FakeRadioSource>> created;
    double lastTimeShiftSeconds = 0;
    std::optional<Completer<>> startGate;
    std::optional<QString> startError;
    bool hangStop = false;
    bool keepsSongs = false;
    std::vector<SongSource::Song> kept;
};

}  // namespace orvanta::testing
