// orvanta-cli's help, and its agreement with README's synopsis.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "support/cli_runner.h"

using namespace orvanta::testing;

namespace {

// The lines of `text` that show a command line ("    orvanta-cli ...").
QStringList synopsisLines(const QString& text) {
    // Lines are kept whole, indentation included, so help and README must agree to the character
    // and in order.
    QStringList lines;
    for (const auto& line : text.split('\n'))
        if (line.startsWith("    orvanta-cli "))
            lines << line;
    return lines;
}

QStringList readmeSynopsis() {
    QFile readme(ORVANTA_README_PATH);
    EXPECT_TRUE(readme.open(QIODevice::ReadOnly));
    return synopsisLines(QString::fromUtf8(readme.readAll()));
}

TEST(HelpCli, ListsEveryCommandAsReadmeDoes) {
    for (const char* asked : {"--help", "help"}) {
        SCOPED_TRACE(asked);
        const CliRun run = runCli({asked});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.errors, "");
        EXPECT_EQ(synopsisLines(run.lines.join('\n')), readmeSynopsis());
    }
}

TEST(HelpCli, OneCommandShowsItsSynopsisAndWhatItDoes) {
    const QStringList readme = readmeSynopsis();
    for (const QString command :
         {"stations", "settings", "frames", "check", "search", "play", "alarm"}) {
        // One bracketed option group may stand before the command. The space or line end after it
        // keeps a longer word that merely starts with the same letters from matching.
        const auto entry = readme.filter(
            QRegularExpression("^    orvanta-cli (\\[[^]]*\\] )?" + command + "( |$)"));
        // Exactly one README line may match; entry[0] below relies on it.
        ASSERT_EQ(entry.size(), 1) << command.toStdString();
        // Both ways of asking must give the same two lines: the README's synopsis, then a
        // description that is not blank.
        for (const QStringList& args : {QStringList{command, "--help"}, {"help", command}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const CliRun run = runCli(args);
            EXPECT_EQ(run.exitCode, 0);
            ASSERT_EQ(run.lines.size(), 2) << run.lines.join('\n').toStdString();
            EXPECT_EQ(run.lines[0], entry[0]);
            EXPECT_FALSE(run.lines[1].trimmed().isEmpty());
        }
    }
    // An unknown topic counts as a bad command line, not as a request for the general help.
    EXPECT_EQ(runCli({"help", "no-such-command"}).exitCode, 2);
}

}  // namespace
