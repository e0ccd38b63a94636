#pragma once

#include <QByteArrayView>
#include <map>
#include <utility>
#include <vector>

namespace orvanta::testing {

// Tells where frames of a recording came from in a source whose frames are all distinct: for
// checking that what a listener got is the source's audio in order, without repeats or holes.
class FramePositions {
public:
    explicit FramePositions(QByteArrayView source);

    int sourceFrames() const { return _count; }
    // The source position of each frame of `recording`, in order; -1 for a frame not in the source.
    std::vector<int> of(QByteArrayView recording) const;
    // Whether every frame of `recording` is in the source and follows the one before it (the
    // source wrapping round to its start, as a looped feed does).
    bool consecutive(QByteArrayView recording) const;

private:
    std::map<std::pair<quint32, qsizetype>, int> _positions;
    int _count = 0;
};

}  // namespace orvanta::testing
