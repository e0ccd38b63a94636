#include <QDir>
#include <cstdio>

#include "cli/commands.h"
#include "player/song_history.h"

namespace orvanta::cli {

// Reads the file without the data folder's lock: it is replaced whole, never written in place,
// so the history can be read while the window or `play` writes it.
QCoro::Task<int> historyCommand(Invocation invocation) {
    QStringList& args = invocation.args;
    const bool json = takeFlag(args, "--json");
    if (!args.isEmpty())
        throw UsageError("usage: history [--json]");
    QList<SongEntry> songs;
    try {
        songs = SongHistory::read(QDir(invocation.dataDir).filePath("history.json"));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvanta-cli: history.json could not be read: %s\n", error.what());
        co_return 1;
    }
    for (auto song = songs.crbegin(); song != songs.crend(); ++song) {
        if (json) {
            printJson(SongHistory::toJson(*song));
            continue;
        }
        const QString line = song->time().toLocalTime().toString("yyyy-MM-dd HH:mm") + "  " +
                             song->station() + "  " + song->title() + "\n";
        std::fputs(line.toUtf8().constData(), stdout);
    }
    co_return 0;
}

}  // namespace orvanta::cli
