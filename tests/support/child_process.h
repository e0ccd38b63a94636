#pragma once

#include <sys/types.h>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

namespace orvanta::testing {

// An account a helper program is run as (the test program may run as root, which some servers
// refuse).
struct RunAs {
    uid_t uid;
    gid_t gid;
};

// A helper program a test runs in the background (a server, an encoder). The kernel kills it when
// the test program dies, crash included, so nothing is left running; destruction terminates and
// reaps it. Its standard output and error go to `logFile`, read back for failure messages.
class ChildProcess {
public:
    ChildProcess(QString program, QStringList arguments, QString logFile,
                 std::optional<RunAs> runAs = std::nullopt, int graceMs = 500);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The environment it starts with; the test program's own unless set.
    void setEnvironment(const QProcessEnvironment& environment) {
        _process.setProcessEnvironment(environment);
    }
    // Throws std::runtime_error when the program cannot be started.
    void start();
    bool running();
    // Asks it to end (SIGTERM), kills it when it is still running after the grace period, and
    // reaps it.
    void stop();
    // The program name, its exit state and the tail of its log, for a failure message.
    QString describe();

private:
    QString _program;
    QStringList _arguments;
    QString _logFile;
    std::optional<RunAs> _runAs;
    int _graceMs;
    QProcess _process;
};

// The account "nobody"/"nogroup" when this program runs as root, else none (run as ourselves).
std::optional<RunAs> unprivilegedAccountIfRoot();

}  // namespace orvanta::testing
