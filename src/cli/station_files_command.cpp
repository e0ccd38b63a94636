// `stations import FILE [--check]` and `stations export FILE`: the list in and out as M3U or PLS.

#include <QFileInfo>
#include <cstdio>

#include "cli/commands.h"
#include "platform/clock.h"
#include "platform/curl_http_client.h"
#include "platform/json_file.h"
#include "stations/station_export.h"
#include "stations/station_import.h"
#include "stations/station_store.h"

namespace orvanta::cli {

namespace {

void printRefusal(const ImportRefusal& refusal) {
    std::fprintf(stderr, "orvanta-cli: line %d refused (%s): %s\n", refusal.line,
                 refusal.reason.toUtf8().constData(), refusal.location.toUtf8().constData());
}

// The exit code once every write of the list has finished.
QCoro::Task<int> savedExitCode(const StationStore& store) {
    const bool saved = co_await store.saved();
    if (saved)
        co_return 0;
    std::fputs("orvanta-cli: stations.json could not be saved\n", stderr);
    co_return 1;
}

}  // namespace

QCoro::Task<int> stationsImportCommand(Invocation invocation) {
    const bool check = takeFlag(invocation.args, "--check");
    if (invocation.args.size() != 1)
        throw UsageError("usage: stations import FILE [--check]");
    // The file is read before the list is opened: one that holds no station leaves the data
    // folder as it was, even on a first start.
    ImportPlan plan = importPlan(readPlaylistFile(invocation.args.first()));
    const bool holdsStations = !plan.candidates.isEmpty();
    ImportSum sum{0, 0, plan.refused};
    std::unique_ptr<StationStore> store;
    std::optional<DataFolderLock> lock;
    SystemClock clock;
    if (holdsStations) {
        lock = co_await lockDataFolder(invocation.dataDir);
        store = co_await StationStore::open(invocation.dataDir, clock);
        LinkChecker checker;
        if (check)
            checker = [&clock](QString link) {
                return checkLink(
                    std::move(link),
                    LinkCheckContext{clock, [] { return std::make_unique<CurlHttpClient>(); }});
            };
        sum = co_await importStations(*store, std::move(plan), std::move(checker));
    }
    for (const auto& refusal : sum.refused)
        printRefusal(refusal);
    printJson({{"added", sum.added}, {"skipped", sum.skipped}, {"refused", sum.refused.size()}});
    if (!holdsStations) {
        std::fputs("orvanta-cli: the file holds no http or https station\n", stderr);
        co_return 1;
    }
    const int exitCode = co_await savedExitCode(*store);
    co_return exitCode;
}

QCoro::Task<int> stationsExportCommand(Invocation invocation) {
    if (invocation.args.size() != 1)
        throw UsageError("usage: stations export FILE");
    const QString path = invocation.args.first();
    const auto format = playlistFormatOf(QFileInfo(path).fileName());
    if (!format)
        throw UsageError(
            QString("FILE must end with .m3u, .m3u8 or .pls: %1").arg(path).toStdString());
    const auto lock = co_await lockDataFolder(invocation.dataDir);
    SystemClock clock;
    const auto store = co_await StationStore::open(invocation.dataDir, clock);
    const auto stations = store->stations();
    replaceUserFile(path, playlistText(stations, *format));
    printJson({{"exported", stations.size()}});
    // What loading wrote (the defaults of a first start) lands before the command ends.
    const int exitCode = co_await savedExitCode(*store);
    co_return exitCode;
}

}  // namespace orvanta::cli
