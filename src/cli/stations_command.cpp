/*
 * Runs the stations commands: it turns the arguments into a deferred change, opens the station
 * store under the data folder lock, applies the change and prints the resulting list as JSON.
 * Parsing comes before locking, so a malformed command line fails without opening the store.
 * Import and export branch off first, because they do their own locking and opening. Ids and index
 * ranges need the loaded list and are therefore checked inside the deferred change.
 */
#include <QStringList>
#include <cstdio>
#include <exception>
#include <functional>

#include "cli/commands.h"
#include "platform/clock.h"
#include "stations/station_store.h"

namespace orvanta::cli {

namespace {

void printStations(const StationStore& store) {
    for (const auto& station : store.stations())
        printJson(station.toJson());
    const auto last = store.last();
    // Printed after the stations; `last` is JSON null when the store has none.
    printJson({{"last", last ? nlohmann::ordered_json(last->toStdString()) : nullptr}});
}

void expectArguments(const QStringList& args, qsizetype count, const char* usage) {
    if (args.size() != count)
        throw UsageError(std::string("usage: stations ") + usage);
}

// Hands the id back so that the check can sit inside the call that uses it: an unknown id throws
// before rename or remove runs.
QString existingId(const StationStore& store, const QString& id) {
    if (!store.byId(id))
        throw UsageError(QString("no station with id %1").arg(id).toStdString());
    return id;
}

// With three stations the accepted indexes are 0 to 2, so "3" throws a UsageError naming the
// argument and the range.
int indexIn(const StationStore& store, const QString& text, const QString& what) {
    const int index = parseInt(text, what);
    const auto count = store.stations().size();
    if (index < 0 || index >= count)
        throw UsageError(QString("%1 must be an index from 0 to %2: %3")
                             .arg(what)
                             .arg(count - 1)
                             .arg(text)
                             .toStdString());
    return index;
}

using Change = std::function<void(StationStore&)>;

// Reads the change from the command line; what needs the list (ids, indices) is checked when the
// change is applied, before the store is touched. UsageError either way.
Change parseChange(QStringList args) {
    // takeFirst needs a non-empty list; stationsCommand calls this only when there are arguments.
    const QString action = args.takeFirst();
    if (action == "add") {
        const bool hls = takeFlag(args, "--hls");
        const auto logo = takeOption(args, "--logo");
        expectArguments(args, 2, "add NAME URL [--hls] [--logo URL]");
        const QString name = nonBlank(args[0], "NAME");
        const QString url = httpUrl(args[1], "URL");
        if (logo)
            httpUrl(*logo, "--logo");
        // Captures by copy, since the change runs after this function's locals are gone.
        return [=](StationStore& store) { store.add(name, url, hls, logo); };
    }
    if (action == "rename") {
        expectArguments(args, 2, "rename ID NAME");
        const QString name = nonBlank(args[1], "NAME");
        return [=](StationStore& store) { store.rename(existingId(store, args[0]), name); };
    }
    if (action == "remove") {
        expectArguments(args, 1, "remove ID");
        return [=](StationStore& store) { store.remove(existingId(store, args[0])); };
    }
    if (action == "move") {
        expectArguments(args, 2, "move FROM TO");
        // The results are dropped on purpose: a word that is no number fails here, before the data
        // folder is locked. The range is checked later, by indexIn.
        parseInt(args[0], "FROM");
        parseInt(args[1], "TO");
        return [=](StationStore& store) {
            const int from = indexIn(store, args[0], "FROM");
            const int to = indexIn(store, args[1], "TO");
            store.move(from, to);
        };
    }
    throw UsageError(QString("unknown stations action %1").arg(action).toStdString());
}

}  // namespace

QCoro::Task<int> stationsCommand(Invocation invocation) {
    if (invocation.args.value(0) == "import") {
        invocation.args.removeFirst();
        co_return co_await stationsImportCommand(std::move(invocation));
    }
    if (invocation.args.value(0) == "export") {
        invocation.args.removeFirst();
        co_return co_await stationsExportCommand(std::move(invocation));
    }
    // Without arguments the change stays empty, and the command only prints the list.
    const Change change = invocation.args.isEmpty() ? Change() : parseChange(invocation.args);
    const auto lock = co_await lockDataFolder(invocation.dataDir);
    SystemClock clock;
    const auto store = co_await StationStore::open(invocation.dataDir, clock);
    // C++ allows no co_await inside a catch handler, so the exception is kept here and rethrown
    // once the store's writes have finished.
    std::exception_ptr refused;
    try {
        if (change)
            change(*store);
    } catch (const UsageError&) {
        refused = std::current_exception();
    }
    if (refused) {
        // What loading wrote (the defaults of a first start) still lands before the error.
        co_await store->saved();
        std::rethrow_exception(refused);
    }
    printStations(*store);
    // The list is already printed at this point, so a failed save shows in stderr and the exit
    // code, not in the JSON.
    if (!co_await store->saved()) {
        std::fputs("orvanta-cli: stations.json could not be saved\n", stderr);
        co_return 1;
    }
    co_return 0;
}

}  // namespace orvanta::cli
