/*
 * Runs the command line program as a child process and turns its standard output into lines that
 * tests can query. The constructor prepares the data folder and starts the program; from then on
 * read() is called by the event loop whenever output arrives. It keeps each whole line as it came
 * and also parses the JSON objects, which logTexts() and reports() filter by key. Nothing new
 * arrives unless the event loop runs, which both wait methods take care of.
 */
#include "cli_play.h"

#include <QCoreApplication>
#include <QFile>

#include "support/wait_until.h"

namespace orvanta::testing {

CliPlay::CliPlay(QStringList arguments, const QByteArray& stationsJson, const QStringList& command,
                 const QString& program, const QProcessEnvironment& environment) {
    // The stations file must be complete before the program starts and reads it.
    if (!stationsJson.isEmpty()) {
        QFile file(_dataDir.filePath("stations.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(stationsJson);
    }
    QObject::connect(&_process, &QProcess::readyReadStandardOutput, [this] { read(); });
    _process.setProcessEnvironment(environment);
    _process.start(program, QStringList{"--data-dir", _dataDir.path()} + command + arguments);
    _process.waitForStarted(5000);
}

// Ends a program that still runs while the buffers read() fills still exist: they are destroyed
// before _process, and the data folder goes last.
CliPlay::~CliPlay() {
    if (_process.state() != QProcess::NotRunning) {
        _process.kill();
        _process.waitForFinished(5000);
    }
}

void CliPlay::read() {
    _pending += _process.readAllStandardOutput();
    qsizetype end;
    // Output arrives in pieces of any size. Whole lines are taken off the front, and an unfinished
    // one stays in _pending until its line break comes.
    while ((end = _pending.indexOf('\n')) >= 0) {
        const QByteArray line = _pending.left(end);
        _pending.remove(0, end + 1);
        _output.push_back(line);
        // A line that only looks like JSON is left to the tests that read outputLines().
        auto object = nlohmann::json::parse(line.toStdString(), nullptr, false);
        if (line.startsWith('{') && !object.is_discarded())
            _lines.push_back(std::move(object));
    }
}

bool CliPlay::waitForLog(const QString& text, int limitMs) {
    // The end of the process also ends the wait, so a program that quit early fails the test
    // without using up the limit. The search after it decides the result.
    return waitUntil(
               [&] {
                   for (const auto& line : logTexts())
                       if (line.contains(text))
                           return true;
                   return _process.state() == QProcess::NotRunning;
               },
               std::chrono::milliseconds(limitMs)) &&
           logTexts().filter(text).size() > 0;
}

bool CliPlay::waitForExit(int limitMs) {
    const bool ended = waitUntil([&] { return _process.state() == QProcess::NotRunning; },
                                 std::chrono::milliseconds(limitMs));
    // Takes in output that the event loop had not yet delivered when the process ended.
    read();
    return ended;
}

// The first 10 characters of a log line are its time stamp.
QStringList CliPlay::logTexts() const {
    QStringList texts;
    for (const auto& line : _lines)
        if (line.contains("log"))
            texts << QString::fromStdString(line["log"].get<std::string>()).mid(10);
    return texts;
}

std::vector<nlohmann::json> CliPlay::reports() const {
    std::vector<nlohmann::json> found;
    for (const auto& line : _lines)
        if (line.contains("stats"))
            found.push_back(line);
    return found;
}

}  // namespace orvanta::testing
