#pragma once

#include <QStringList>
#include <chrono>
#include <nlohmann/json.hpp>
#include <vector>

namespace orvanta::testing {

// What one run of orvanta-cli gave.
struct CliRun {
    int exitCode = -1;
    QStringList lines;  // standard output
    QString errors;     // standard error
    // The JSON objects among the output lines (diagnostic lines do not begin with "{").
    std::vector<nlohmann::ordered_json> objects() const;
};

// Runs orvanta-cli with `args` and keeps this process's event loop running meanwhile, so that
// local test servers in the test answer it. Fails the test when it takes longer than `limit`.
CliRun runCli(const QStringList& args, std::chrono::milliseconds limit = std::chrono::seconds(20));

// Starts one orvanta-cli per argument list at once and waits for all of them, in the same way.
std::vector<CliRun> runCliTogether(const std::vector<QStringList>& argLists,
                                   std::chrono::milliseconds limit = std::chrono::seconds(60));

}  // namespace orvanta::testing
