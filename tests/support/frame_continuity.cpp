/*
 * Decides whether a recording is an unbroken run of a source's frames. FrameSplitter cuts both
 * byte streams; the source's frames go into a hash index once, then each recorded frame is looked
 * up there and must be the successor of the source frame recorded before it. Engine-made silence
 * is collected in runs on the side and leaves the expected successor unchanged. The check stops at
 * the first problem, so the totals in the report cover what came before it.
 */
#include "support/frame_continuity.h"

#include <QMultiHash>
#include <optional>

#include "engine/audio_frame.h"

namespace orvanta::testing {

namespace {

struct PlacedFrame {
    AudioFrame frame;
    qsizetype offset;  // where its bytes begin in the input
};

// Every frame of `bytes`, with its offset. A stretch that is not whole frames (garbage, a cut
// frame) is reported by the offset where it begins; the splitter skips such bytes silently.
std::vector<PlacedFrame> splitPlaced(QByteArrayView bytes, std::optional<qsizetype>& strayAt) {
    std::vector<AudioFrame> frames;
    FrameSplitter splitter([&frames](AudioFrame frame) { frames.push_back(std::move(frame)); });
    splitter.add(bytes);
    std::vector<PlacedFrame> placed;
    placed.reserve(frames.size());
    qsizetype offset = 0;
    for (AudioFrame& frame : frames) {
        const QByteArrayView rest = bytes.sliced(offset);
        const QByteArrayView own(frame.bytes());
        // The splitter gives out frames without offsets, so each is searched for from the end of
        // the one before. A hit at 0 means there is no gap; a later hit means that bytes were
        // skipped. With 10 stray bytes after a frame ending at 417, `at` is 10, strayAt becomes
        // 417 and the next frame's offset 427.
        const qsizetype at = rest.startsWith(own) ? 0 : rest.indexOf(own);
        if (at != 0 && !strayAt)
            strayAt = offset;
        offset += at;
        placed.push_back({std::move(frame), offset});
        // The frame has been moved into `placed`, so its size is read from there.
        offset += placed.back().frame.size();
    }
    // Bytes left over after the last frame the splitter gave out count as stray too.
    if (offset != bytes.size() && !strayAt)
        strayAt = offset;
    return placed;
}

QString framesText(int count) {
    return QString("%1 frame%2").arg(count).arg(count == 1 ? "" : "s");
}

// Made by silentFrameLike: such a frame is its own silent likeness.
bool isEngineSilence(const AudioFrame& frame) {
    const std::optional<AudioFrame> silent = silentFrameLike(frame);
    return silent && silent->bytes() == frame.bytes();
}

quint64 identity(const AudioFrame& frame) {
    // Hash in the upper half, size in the lower. Different frames may still share a key, which is
    // why find() compares the bytes as well.
    return (quint64(frame.hash()) << 32) | quint64(frame.size());
}

class Checker {
public:
    Checker(QByteArrayView source, ContinuityOptions options) : _options(options) {
        std::optional<qsizetype> stray;
        // Stray bytes in the source are tolerated: `stray` is not looked at, and the whole frames
        // around them are joined up.
        for (PlacedFrame& placed : splitPlaced(source, stray))
            _source.push_back(std::move(placed.frame));
        for (int i = 0; i < int(_source.size()); ++i)
            _index.insert(identity(_source[i]), i);
    }

    ContinuityReport check(QByteArrayView recording) {
        std::optional<qsizetype> strayAt;
        const std::vector<PlacedFrame> frames = splitPlaced(recording, strayAt);
        ContinuityReport report;
        if (_source.empty()) {
            report.problem = "the source holds no frames";
            return report;
        }
        int previous = -1;  // source index of the last source frame recorded
        for (int k = 0; k < int(frames.size()); ++k) {
            const PlacedFrame& placed = frames[k];
            // A frame behind stray bytes is not judged, as the stray stretch comes first and is
            // reported after the loop. Frames before it are still checked, so a jump among them is
            // reported instead.
            if (strayAt && *strayAt < placed.offset)
                break;
            const QString where = QString("recorded frame %1 (byte %2, %3 s in)")
                                      .arg(k)
                                      .arg(placed.offset)
                                      .arg(report.seconds, 0, 'f', 3);
            // Tested before the lookup: a frame equal to engine silence is judged as silence even
            // if the source holds the same bytes.
            if (isEngineSilence(placed.frame)) {
                if (!_options.silenceAllowed) {
                    report.problem = where + " is inserted silence, which is not allowed here";
                    return report;
                }
                // The last run grows only if it ends right before frame k. A run at frame 10 with
                // 3 frames goes on at k = 13, while k = 14 opens a new one.
                if (report.silences.empty() ||
                    report.silences.back().atFrame + report.silences.back().frames != k) {
                    report.silences.push_back({k, 0, 0});
                }
                ++report.silences.back().frames;
                report.silences.back().seconds += placed.frame.duration();
            } else {
                const std::optional<int> at = find(placed.frame, previous);
                if (!at) {
                    report.problem = where + " is not a frame of the source";
                    return report;
                }
                if (previous < 0) {
                    report.firstSourceFrame = *at;
                } else if (*at != next(previous)) {
                    report.problem = where + " " + jump(previous, *at, report);
                    return report;
                }
                previous = *at;
            }
            ++report.frames;
            report.seconds += placed.frame.duration();
        }
        if (strayAt) {
            report.problem = QString(
                                 "the recording holds bytes that are not whole frames from "
                                 "byte %1 on (after %2 s of frames)")
                                 .arg(*strayAt)
                                 .arg(report.seconds, 0, 'f', 3);
        }
        return report;
    }

private:
    int count() const { return int(_source.size()); }

    // Empty after the last frame of a source that does not loop. In check() an index compared with
    // the empty value is unequal, so any source frame that comes there is a problem.
    std::optional<int> next(int index) const {
        if (index + 1 < count())
            return index + 1;
        if (_options.sourceLoops)
            return 0;
        return std::nullopt;
    }

    // The source index of `frame`; of several equal frames, the first one after `previous`.
    std::optional<int> find(const AudioFrame& frame, int previous) const {
        std::optional<int> best;
        int bestDistance = 0;
        for (auto it = _index.find(identity(frame));
             it != _index.end() && it.key() == identity(frame); ++it) {
            if (_source[it.value()].bytes() != frame.bytes())
                continue;
            // Steps from the frame after `previous`, wrapping at the end. With 100 frames and
            // previous 98, index 99 has distance 0 and index 0 has distance 1. Before the first
            // source frame previous is -1, so the distance is the index itself and the lowest of
            // equal frames wins.
            const int distance = (it.value() - previous - 1 + count()) % count();
            if (!best || distance < bestDistance) {
                best = it.value();
                bestDistance = distance;
            }
        }
        return best;
    }

    // Describes a step from source frame `from` to `to` that is not to the next frame, and
    // counts its frames in `report`.
    QString jump(int from, int to, ContinuityReport& report) const {
        if (!next(from)) {
            return QString("is source frame %1 after the source's last frame %2").arg(to).arg(from);
        }
        const int expected = *next(from);
        int lost = to - expected;
        int repeated = from - to + 1;
        if (_options.sourceLoops) {
            lost = (lost + count()) % count();
            repeated = (repeated + count()) % count();
        }
        const QString step = QString("is source frame %1 where source frame %2 should follow %3")
                                 .arg(to)
                                 .arg(expected)
                                 .arg(from);
        // A jump can be read as a loss or as a repeat, and the shorter reading is reported. In a
        // loop of 100 frames, going from 10 to 13 gives lost 2 and repeated 98, so 2 are lost;
        // going from 10 to 9 gives lost 98 and repeated 2. Without a loop one of the two is zero
        // or negative and drops out.
        if (lost > 0 && (repeated <= 0 || lost <= repeated)) {
            report.lostFrames = lost;
            return step + QString(": %1 lost (%2 s)")
                              .arg(framesText(lost))
                              .arg(lost * _source[from].duration(), 0, 'f', 3);
        }
        report.repeatedFrames = repeated;
        return step + QString(": %1 repeated (%2 s)")
                          .arg(framesText(repeated))
                          .arg(repeated * _source[from].duration(), 0, 'f', 3);
    }

    ContinuityOptions _options;
    std::vector<AudioFrame> _source;
    QMultiHash<quint64, int> _index;
};

}  // namespace

ContinuityReport checkContinuity(QByteArrayView recording, QByteArrayView source,
                                 ContinuityOptions options) {
    return Checker(source, options).check(recording);
}

std::ostream& operator<<(std::ostream& out, const ContinuityReport& report) {
    if (!report.continuous())
        return out << report.problem.toStdString();
    out << "continuous: " << report.frames << " frames (" << report.seconds
        << " s) from source frame " << report.firstSourceFrame;
    for (const SilenceRun& run : report.silences) {
        out << "; silence " << run.seconds << " s at recorded frame " << run.atFrame;
    }
    return out;
}

}  // namespace orvanta::testing
