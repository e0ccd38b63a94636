#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>
#include <vector>

namespace orvanta::testing {

// `orvanta-cli play` (or another command that plays, such as `alarm ring`) running in the
// background with a fresh data folder, its output collected while the test's event loop runs
// (the local servers live on that loop too).
class CliPlay {
public:
    // `stationsJson`, when given, is the data folder's stations.json before the program starts;
    // `program` is another build's orvanta-cli, for comparisons; `environment` the program's.
    explicit CliPlay(
        QStringList arguments, const QByteArray& stationsJson = {},
        const QStringList& command = {"play"}, const QString& program = ORVANTA_CLI_PATH,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
    ~CliPlay();

    // Runs the event loop until a log line contains `text`; false when it does not come in
    // `limitMs` of real time.
    bool waitForLog(const QString& text, int limitMs);
    // Waits for the process to end by itself; false when it is still running after `limitMs`.
    bool waitForExit(int limitMs);
    void terminate() { _process.terminate(); }

    int exitCode() const { return _process.exitCode(); }
    // The texts of the {"log"} lines, without their time stamps.
    QStringList logTexts() const;
    // Every line of standard output as it came, JSON or not.
    const QList<QByteArray>& outputLines() const { return _output; }
    // The {"stats"} objects, oldest first.
    std::vector<nlohmann::json> reports() const;
    QString dataDir() const { return _dataDir.path(); }
    QByteArray errors() { return _process.readAllStandardError(); }

private:
    void read();

    QTemporaryDir _dataDir;
    QProcess _process;
    QByteArray _pending;
    QList<QByteArray> _output;
    std::vector<nlohmann::json> _lines;
};

}  // namespace orvanta::testing
