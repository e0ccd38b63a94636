/*
 * Checks the history command against a history.json placed in a temporary data folder before the
 * program runs. The file holds songs oldest first and the command must print them newest first, as
 * JSON objects or as plain lines. A folder without the file, a file that does not parse and a
 * surplus argument are told apart by exit codes 0, 1 and 2.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "support/cli_runner.h"
#include "support/files.h"

using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

const QByteArray twoSongs = R"({"songs": [
    {"time": "2026-12-25T08:00:00+01:00", "stationId": "a", "station": "Alpha", "title": "Old"},
    {"time": "2026-12-25T09:30:00+01:00", "stationId": "b", "station": "Beta", "title": "New"}
]})";

TEST(HistoryCli, PrintsTheSongsNewestFirstAsLinesOrJson) {
    QTemporaryDir dir;
    writeBytes(QDir(dir.path()).filePath("history.json"), twoSongs);

    const auto json = runCli({"--data-dir", dir.path(), "history", "--json"});
    EXPECT_EQ(json.exitCode, 0) << json.errors.toStdString();
    // ordered_json keeps the order of keys, so this comparison checks that order as well as the
    // values.
    EXPECT_EQ(json.objects(), (std::vector<Json>{
                                  Json::parse(R"({"time": "2026-12-25T09:30:00+01:00",
                                      "stationId": "b", "station": "Beta", "title": "New"})"),
                                  Json::parse(R"({"time": "2026-12-25T08:00:00+01:00",
                                      "stationId": "a", "station": "Alpha", "title": "Old"})"),
                              }));

    const auto plain = runCli({"--data-dir", dir.path(), "history"});
    EXPECT_EQ(plain.exitCode, 0);
    ASSERT_EQ(plain.lines.size(), 2);
    // Only the end of the line is compared; the text before the station's name is left open.
    EXPECT_TRUE(plain.lines[0].endsWith("  Beta  New")) << plain.lines[0].toStdString();
    EXPECT_TRUE(plain.lines[1].endsWith("  Alpha  Old"));
}

TEST(HistoryCli, NoFileIsAnEmptyHistoryAndABrokenOneExitsOneUntouched) {
    QTemporaryDir dir;
    const auto empty = runCli({"--data-dir", dir.path(), "history"});
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_TRUE(empty.lines.isEmpty());

    const QString path = QDir(dir.path()).filePath("history.json");
    writeBytes(path, "{broken");
    const auto broken = runCli({"--data-dir", dir.path(), "history", "--json"});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(broken.errors.contains("history.json could not be read"));
    // The unreadable file must keep its bytes, so that a failed read never costs the user the old
    // history.
    EXPECT_EQ(readBytes(path), "{broken");

    EXPECT_EQ(runCli({"--data-dir", dir.path(), "history", "extra"}).exitCode, 2);
}

}  // namespace
