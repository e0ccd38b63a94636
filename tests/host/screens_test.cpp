// The window with every screen, dialog and sheet opened once, as the screenshot tool opens them:
// none of them may log a QML warning (a binding loop, an undefined name, a failed load).

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "host/desktop_session.h"
#include "support/cli_runner.h"

using namespace orvanta::testing;

namespace {

// The lines QML writes: "qrc:/Orvanta/X.qml:12:5: QML Label: ...", "qml: ..." of console calls
// and a component that does not load.
QStringList qmlWarnings(const QString& log) {
    static const QRegularExpression warning(QStringLiteral(R"(\.qml:\d+|^qml:|QML\s)"));
    QStringList found;
    for (const QString& line : log.split('\n'))
        if (warning.match(line).hasMatch())
            found << line;
    return found;
}

TEST(ProgramScreens, EveryScreenOpensWithoutAQmlWarning) {
    // A display as a desktop has one: the offscreen platform's 800x600 screen squeezes the
    // window, which is no layout a user meets.
    const DesktopSession desktop;
    for (const char* size : {"400x720", "960x680"}) {
        SCOPED_TRACE(size);
        QTemporaryDir dataDir;
        QTemporaryDir pictures;
        // With an alarm set, its sign stands in the app bar and closing asks first.
        ASSERT_EQ(
            runCli({"--data-dir", dataDir.path(), "settings", "set", "alarmOn", "true"}).exitCode,
            0);
        QProcess shooter;
        shooter.setProcessEnvironment(
            desktop.environment(QProcessEnvironment::systemEnvironment()));
        shooter.setProcessChannelMode(QProcess::MergedChannels);
        shooter.start(ORVANTA_SCREENSHOTS_PATH, {"--data-dir", dataDir.path(), "--size", size,
                                                 "--out", QDir(pictures.path()).filePath("scene")});
        ASSERT_TRUE(shooter.waitForFinished(180000));
        const QString log = QString::fromUtf8(shooter.readAll());
        EXPECT_EQ(shooter.exitCode(), 0) << log.toStdString();
        EXPECT_GE(QDir(pictures.path()).entryList({"*.png"}).size(), 15) << log.toStdString();
        EXPECT_EQ(qmlWarnings(log).join('\n').toStdString(), "") << log.toStdString();
    }
}

}  // namespace
