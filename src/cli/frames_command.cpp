// `frames [--metaint N] FILE`: shows how a recorded stream is cut into frames.

#include <QFile>
#include <cstdio>

#include "cli/commands.h"
#include "engine/audio_frame.h"
#include "engine/icy.h"

namespace orvanta::cli {

namespace {

// The input is read and handed on in pieces of 64 KiB, so a long recording never has to fit in
// memory whole.
constexpr qint64 readChunk = 64 * 1024;

nlohmann::ordered_json codecJson(const std::optional<Codec>& codec) {
    if (!codec)
        return nullptr;
    return codecName(*codec).toStdString();
}

}  // namespace

QCoro::Task<int> framesCommand(Invocation invocation) {
    QStringList& args = invocation.args;
    std::optional<int> metaint;
    if (const auto value = takeOption(args, "--metaint")) {
        metaint = parseInt(*value, "--metaint");
        // A metaint of 0 or less is refused here, before the file is opened.
        if (*metaint < 1)
            throw UsageError("--metaint must be at least 1");
    }
    if (args.size() != 1)
        throw UsageError("frames needs exactly one FILE (- for standard input)");

    QFile input;
    // The comma expression names the file before opening it, and its value is that of open(); "-"
    // takes the already open stdin instead.
    const bool opened = args.first() == "-"
                            ? input.open(stdin, QIODevice::ReadOnly)
                            : (input.setFileName(args.first()), input.open(QIODevice::ReadOnly));
    if (!opened) {
        throw std::runtime_error(
            QString("cannot read %1: %2").arg(args.first(), input.errorString()).toStdString());
    }

    // Offsets count audio bytes, after the metadata has been taken out.
    qint64 received = 0;
    // The offset just past the last frame reported; whatever lies between it and the next frame's
    // start counts as skipped.
    qint64 frameEnd = 0;
    qint64 skipped = 0;
    qint64 frames = 0;
    double seconds = 0;
    // An optional, because the callback asks the very splitter it is handed to for unread(),
    // codec() and sampleRate(): it captures the variable by reference and the splitter is then
    // built in place.
    std::optional<FrameSplitter> splitter;
    splitter.emplace([&](AudioFrame frame) {
        // With 1000 bytes received, 200 unread and a frame of 400, the frame starts at 400; if the
        // last one ended at 380, 20 bytes were skipped.
        const qint64 offset = received - splitter->unread() - frame.size();
        skipped += offset - frameEnd;
        frameEnd = offset + frame.size();
        ++frames;
        seconds += frame.duration();
        printJson({{"offset", offset},
                   {"codec", codecJson(splitter->codec())},
                   {"sampleRate", splitter->sampleRate().value_or(0)},
                   {"length", frame.size()},
                   {"duration", frame.duration()},
                   {"hash", frame.hash()}});
    });
    auto toSplitter = [&](QByteArrayView audio) {
        // Counted before add(), since the callback that add() runs computes its offsets from this
        // total.
        received += audio.size();
        splitter->add(audio);
    };
    std::optional<IcyStripper> stripper;
    if (metaint) {
        stripper.emplace(*metaint, toSplitter, [](const QString& title) {
            printJson({{"title", title.toStdString()}});
        });
    }

    while (true) {
        const QByteArray chunk = input.read(readChunk);
        if (chunk.isEmpty())
            break;
        if (stripper) {
            stripper->add(chunk);
        } else {
            toSplitter(chunk);
        }
    }
    // Bytes passed over after the last frame count as skipped too, but not those the splitter
    // still holds unread.
    skipped += received - splitter->unread() - frameEnd;
    printJson({{"frames", frames},
               {"seconds", seconds},
               {"codec", codecJson(splitter->codec())},
               {"skipped", skipped}});
    co_return 0;
}

}  // namespace orvanta::cli
