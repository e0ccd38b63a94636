/*
 * Runs a helper program for a test on top of QProcess, from launch to reaping. The constructor
 * only stores the settings; start() applies them and returns once the program has started, and the
 * destructor goes through stop(), so a test that leaves early still ends its helper. Waiting is
 * done by explicit calls, so no running event loop is needed. The output is appended to a log
 * file, which describe() reads back for failure messages.
 */
#include "support/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace orvanta::testing {

namespace {

// The most describe() quotes from the end of the log, in bytes.
constexpr qint64 kLogTail = 4000;

}  // namespace

ChildProcess::ChildProcess(QString program, QStringList arguments, QString logFile,
                           std::optional<RunAs> runAs, int graceMs)
    : _program(std::move(program)),
      _arguments(std::move(arguments)),
      _logFile(std::move(logFile)),
      _runAs(runAs),
      _graceMs(graceMs) {}

ChildProcess::~ChildProcess() {
    stop();
}

void ChildProcess::start() {
    _process.setProgram(_program);
    _process.setArguments(_arguments);
    _process.setStandardInputFile(QProcess::nullDevice());
    _process.setStandardOutputFile(_logFile, QIODevice::Append);
    _process.setProcessChannelMode(QProcess::MergedChannels);
    const auto runAs = _runAs;
    // Runs in the child between fork and exec: only system calls here. The account is changed
    // first because a change of credentials clears the parent-death signal.
    _process.setChildProcessModifier([runAs] {
        if (runAs) {
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. _exit ends the child without running the exit handlers it inherited from
            // the test program.
            if (setgroups(0, nullptr) != 0 || setgid(runAs->gid) != 0 || setuid(runAs->uid) != 0) {
                _exit(126);
            }
        }
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            _exit(126);
    });
    _process.start();
    if (!_process.waitForStarted(5000)) {
        throw std::runtime_error("cannot start " + _program.toStdString() + ": " +
                                 _process.errorString().toStdString());
    }
}

bool ChildProcess::running() {
    // Without an event loop QProcess learns of the exit only while waiting on it.
    _process.waitForFinished(0);
    return _process.state() != QProcess::NotRunning;
}

void ChildProcess::stop() {
    // Makes a second call harmless, such as the destructor's after a test has already stopped the
    // program.
    if (_process.state() == QProcess::NotRunning)
        return;
    _process.terminate();
    if (!_process.waitForFinished(_graceMs)) {
        _process.kill();
        // SIGKILL cannot be caught or ignored, so this waits without a limit for the process to be
        // reaped.
        _process.waitForFinished(-1);
    }
}

QString ChildProcess::describe() {
    QString state = running() ? "running" : QString("exited with %1").arg(_process.exitCode());
    QFile log(_logFile);
    QString tail;
    if (log.open(QIODevice::ReadOnly)) {
        // A log of 10000 bytes is read from offset 6000. The cut may fall inside a UTF-8
        // character, which then shows as a replacement character.
        if (log.size() > kLogTail)
            log.seek(log.size() - kLogTail);
        tail = QString::fromUtf8(log.readAll());
    }
    // Passing all three values in one call keeps a "%1" inside the log text from being taken for a
    // placeholder.
    return QString("%1 (%2): %3").arg(QFileInfo(_program).fileName(), state, tail.trimmed());
}

std::optional<RunAs> unprivilegedAccountIfRoot() {
    if (geteuid() != 0)
        return std::nullopt;
    const passwd* user = getpwnam("nobody");
    const group* grp = getgrnam("nogroup");
    // Stops here instead of letting the helper run as root.
    if (user == nullptr || grp == nullptr) {
        throw std::runtime_error("running as root, but there is no nobody/nogroup account");
    }
    return RunAs{user->pw_uid, grp->gr_gid};
}

}  // namespace orvanta::testing
