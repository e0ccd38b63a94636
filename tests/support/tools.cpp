/*
 * Finds external programs and runs them to their end for tests that depend on them. missingTools()
 * and runTool() both go through findTool(), so a tool reported as present is looked up in the same
 * places when it is run.
 */
#include "support/tools.h"

#include <QProcess>
#include <QStandardPaths>
#include <stdexcept>

namespace orvanta::testing {

QString findTool(const QString& name) {
    // Debian installs icecast2 and ffmpeg in /usr/bin; sbin is searched for tools run as root.
    QString path = QStandardPaths::findExecutable(name);
    // The PATH comes first; the fixed directories are tried only when it has no match.
    if (path.isEmpty()) {
        path = QStandardPaths::findExecutable(name, {"/usr/bin", "/usr/sbin", "/usr/local/bin"});
    }
    return path;
}

QString missingTools(const QStringList& names) {
    QStringList missing;
    for (const QString& name : names) {
        if (findTool(name).isEmpty())
            missing << name;
    }
    if (missing.isEmpty())
        return {};
    return missing.join(", ") + (missing.size() == 1 ? " is" : " are") + " not installed";
}

void runTool(const QString& name, const QStringList& arguments, std::chrono::milliseconds limit) {
    const QString path = findTool(name);
    if (path.isEmpty())
        throw std::runtime_error(name.toStdString() + " is not installed");
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A tool that reads its input sees the end at once instead of waiting until the limit.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(path, arguments);
    const bool finished = process.waitForFinished(static_cast<int>(limit.count()));
    if (!finished) {
        process.kill();
        // Waits for the killed process to be gone, so that the output read below is complete.
        process.waitForFinished(-1);
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw std::runtime_error(name.toStdString() + " " + arguments.join(' ').toStdString() +
                                 " failed: " + process.readAll().trimmed().toStdString());
    }
}

}  // namespace orvanta::testing
