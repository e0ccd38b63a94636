// alarm ring [--duration S] [--audio null|auto]: rings the alarm now, as the program does at the
// alarm minute, and plays it like play until --duration ends or SIGINT/SIGTERM comes.

#include <cstdio>

#include "cli/commands.h"
#include "cli/headless_run.h"

namespace orvanta::cli {

QCoro::Task<int> alarmCommand(Invocation invocation) {
    QStringList args = invocation.args;
    const auto duration = takeOption(args, "--duration");
    const auto audio = takeOption(args, "--audio");
    if (args != QStringList{"ring"})
        throw UsageError("usage: alarm ring [--duration S] [--audio null|auto]");
    HeadlessRun run;
    run.dataDir = invocation.dataDir;
    if (duration)
        run.duration = parseDuration(*duration, "--duration");
    if (audio)
        run.audio = parseAudioOutput(*audio);
    run.services = systemEngineServices();
    const auto lock = co_await lockDataFolder(invocation.dataDir);

    const QStringList failures = co_await runHeadless(
        std::move(run), [](Application&, SystemPlayback& playback) { playback.alarm().ringNow(); });
    for (const auto& failure : failures)
        std::fprintf(stderr, "orvanta-cli: %s\n", qPrintable(failure));
    co_return failures.isEmpty() ? 0 : 1;
}

}  // namespace orvanta::cli
