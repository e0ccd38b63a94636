/*
 * Provides the argument parsing, JSON output and folder locking that commands share. Commands take
 * their options out of the argument list first, so whatever remains can be checked as positional
 * words. The parsers throw UsageError with the caller's name for the value, before the command has
 * changed anything if they run ahead of the lock.
 */
#include "cli/cli.h"

#include <QUrl>
#include <cmath>
#include <cstdio>

#include "platform/clock.h"

namespace orvanta::cli {

void printJson(const nlohmann::ordered_json& object) {
    // Invalid UTF-8 is replaced instead of throwing, and line breaks inside strings are escaped,
    // so the object stays on one line.
    const std::string line = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // A pipe is buffered in blocks; flushing lets its reader see each line at once.
    std::fflush(stdout);
}

std::optional<QString> takeOption(QStringList& args, const QString& name) {
    const auto at = args.indexOf(name);
    if (at < 0)
        return std::nullopt;
    if (at + 1 >= args.size())
        throw UsageError(QString("%1 needs a value").arg(name).toStdString());
    // The next word is taken whatever it looks like. Only the first occurrence goes, so a repeated
    // option stays in `args`.
    QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool takeFlag(QStringList& args, const QString& name) {
    return args.removeAll(name) > 0;
}

int parseInt(const QString& text, const QString& what) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw UsageError(QString("%1 must be a whole number: %2").arg(what, text).toStdString());
    return value;
}

std::chrono::milliseconds parseDuration(const QString& text, const QString& what) {
    constexpr double longest = std::chrono::seconds(std::chrono::days(365)).count();
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0 || seconds > longest)
        throw UsageError(QString("%1 must be a number of seconds above 0 and within a year: %2")
                             .arg(what, text)
                             .toStdString());
    // Rounds up so that a tiny positive value never becomes zero: 0.0004 s gives 1 ms.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000)));
}

double parseVolume(const QString& text, const QString& what) {
    bool ok = false;
    const double level = text.toDouble(&ok);
    // Written as a negated range so that NaN, which fails both comparisons, is refused.
    if (!ok || !(level >= 0.0 && level <= 1.0))
        throw UsageError(QString("%1 must be from 0 to 1: %2").arg(what, text).toStdString());
    return level;
}

QString httpUrl(const QString& text, const QString& what) {
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") ||
        url.host().isEmpty())
        throw UsageError(
            QString("%1 must be an http or https address: %2").arg(what, text).toStdString());
    // Returns the text as typed, not QUrl's normalized form.
    return text;
}

QString nonBlank(const QString& text, const QString& what) {
    if (text.trimmed().isEmpty())
        throw UsageError(QString("%1 must not be empty").arg(what).toStdString());
    return text;
}

// `dataDir` is a reference, so the caller must keep it alive until the await ends.
QCoro::Task<DataFolderLock> lockDataFolder(const QString& dataDir) {
    SystemClock clock;
    try {
        co_return co_await DataFolderLock::acquire(dataDir, "orvanta-cli", clock);
    } catch (const DataFolderBusy& busy) {
        // The window holds the folder for as long as it is open.
        if (busy.holder() && busy.holder()->program == "orvanta")
            throw std::runtime_error(std::string(busy.what()) + ": the program is running");
        throw;
    }
}

QCoro::Task<std::optional<DataFolderLock>> lockDataFolderIfFree(const QString& dataDir) {
    SystemClock clock;
    try {
        // A zero wait makes a held folder give none at once; errors other than DataFolderBusy
        // still reach the caller.
        co_return co_await DataFolderLock::acquire(dataDir, "orvanta-cli", clock, Millis(0));
    } catch (const DataFolderBusy&) {
        co_return std::nullopt;
    }
}

}  // namespace orvanta::cli
