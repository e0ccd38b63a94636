#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <ostream>
#include <vector>

namespace orvanta::testing {

struct ContinuityOptions {
    // The source is played in a loop (as the Icecast feed plays generatedMp3()): its first frame
    // follows its last.
    bool sourceLoops = false;
    // Silent frames made by the engine (silentFrameLike) may stand between two source frames
    // that follow each other; a silent frame never replaces a source frame.
    bool silenceAllowed = false;
};

// Silent frames the engine inserted, one run between two source frames.
struct SilenceRun {
    int atFrame;  // index in the recording of the run's first frame
    int frames;
    double seconds;
};

struct ContinuityReport {
    // The first discontinuity, in words; empty when the recording is one continuous run.
    QString problem;
    int frames = 0;  // frames in the recording, up to the problem
    double seconds = 0;
    int firstSourceFrame = -1;  // the source frame the recording starts with
    // At a problem that is a step to another source frame than the next: the frames it skips
    // or plays again.
    int lostFrames = 0;
    int repeatedFrames = 0;
    std::vector<SilenceRun> silences;

    bool continuous() const { return problem.isEmpty(); }
};

// Checks that `recording` (the bytes the engine served to the player, as `orvanta-cli play
// --record` writes them) is a continuous run of the frames of `source`: it may begin and end
// anywhere, but no frame of the source may be left out or repeated in between, every byte must
// belong to a whole frame, and silence is allowed only as `options` says. Frames are cut with
// the engine's own FrameSplitter and compared byte for byte.
ContinuityReport checkContinuity(QByteArrayView recording, QByteArrayView source,
                                 ContinuityOptions options = {});

// For gtest messages: the problem, or a summary of the continuous run.
std::ostream& operator<<(std::ostream& out, const ContinuityReport& report);

}  // namespace orvanta::testing
