/*
 * Drives the command-line program as real processes and checks what its station, settings, play
 * and alarm commands print, return and leave in the data folder. Most tests run a command and then
 * compare its JSON output with the bytes of stations.json or settings.json. Exit code 2 stands for
 * a refused command line, which must change nothing, and 1 for a failure while carrying it out.
 * The later tests put several processes, or this test acting as the running program, on the same
 * folder to check the lock, and kill a process during a save.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/clock.h"
#include "platform/data_folder_lock.h"
#include "support/cli_runner.h"
#include "support/files.h"
#include "support/live_mp3_route.h"
#include "support/run_task.h"
#include "support/settings_files.h"
#include "support/test_station.h"

using namespace orvanta;
using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

// Each test starts with a data folder that does not exist yet, so the first command that needs the
// stations has to create it with the defaults.
class CliTest : public ::testing::Test {
protected:
    QString data() const { return QDir(_dir.path()).filePath("data"); }
    QString file(const char* name) const { return QDir(data()).filePath(name); }

    CliRun run(const QStringList& args) const {
        return runCli(QStringList{"--data-dir", data()} + args);
    }

    QTemporaryDir _dir;
};

// Passes over objects without an id, which drops the "last" object that ends the listing.
QStringList idsOf(const std::vector<Json>& objects) {
    QStringList ids;
    for (const auto& object : objects)
        if (object.contains("id"))
            ids.append(QString::fromStdString(object["id"]));
    return ids;
}

// The order matters: tests compare whole lists of ids against it and move stations by index.
const QStringList defaultIds = {"naxi-exyu", "radio-gorazde", "radio-stari-grad", "radio-bir",
                                "bh-radio-1"};

TEST_F(CliTest, StationsOnAnEmptyFolderWritesTheFiveDefaults) {
    const auto result = run({"stations"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const auto objects = result.objects();
    // Five stations and the closing "last" object.
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(idsOf(objects), defaultIds);
    // Comparing the dumped text fixes the order of the keys and the plain UTF-8 letters, not only
    // the values.
    EXPECT_EQ(objects[1].dump(),
              R"({"id":"radio-gorazde","name":"Radio Goražde",)"
              R"("url":"https://webtvstream.bhtelecom.ba/radio_gorazde.m3u8","hls":true})");
    EXPECT_EQ(objects.back(), (Json{{"last", nullptr}}));

    // The listing alone must have created the file. Its indentation is checked as text, its
    // content through the parser.
    const QByteArray bytes = readBytes(file("stations.json"));
    EXPECT_TRUE(bytes.startsWith("{\n  \"stations\": [\n    {\n      \"id\": \"naxi-exyu\","));
    const Json saved = Json::parse(bytes.toStdString());
    EXPECT_EQ(saved["stations"].size(), 5u);
    EXPECT_EQ(saved["stations"][4], objects[4]);
    EXPECT_TRUE(saved["last"].is_null());
}

TEST_F(CliTest, StationChangesPrintTheNewListAndPersist) {
    auto result = run({"stations", "add", "Test FM", "http://127.0.0.1:1/live", "--hls", "--logo",
                       "http://127.0.0.1:1/logo.png"});
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    auto objects = result.objects();
    ASSERT_EQ(objects.size(), 7u);
    // A new station goes to the end, at index 5 after the five defaults; the seventh object is
    // "last".
    const Json added = objects[5];
    EXPECT_EQ(added["name"], "Test FM");
    EXPECT_EQ(added["hls"], true);
    EXPECT_EQ(added["logo"], "http://127.0.0.1:1/logo.png");
    // The program chooses the id, so the test has to take it from the output before it can rename
    // the station.
    const QString addedId = QString::fromStdString(added["id"]);

    EXPECT_EQ(run({"stations", "rename", addedId, "Renamed"}).exitCode, 0);
    // Index 5 is valid here only because the list now has six stations.
    EXPECT_EQ(run({"stations", "move", "5", "0"}).exitCode, 0);
    result = run({"stations", "remove", "radio-bir"});
    ASSERT_EQ(result.exitCode, 0);
    objects = result.objects();
    EXPECT_EQ(idsOf(objects), (QStringList{addedId, "naxi-exyu", "radio-gorazde",
                                           "radio-stari-grad", "bh-radio-1"}));
    EXPECT_EQ(objects[0]["name"], "Renamed");

    const Json saved = Json::parse(readBytes(file("stations.json")).toStdString());
    EXPECT_EQ(saved["stations"][0], objects[0]);
    // A further process reads the list back, which shows that the changes live in the file and not
    // just in the output.
    EXPECT_EQ(idsOf(run({"stations"}).objects()), idsOf(objects));
}

TEST_F(CliTest, SettingsSetThemeDarkWritesTheDocumentedFile) {
    auto result = run({"settings"});
    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.objects().size(), 1u);
    EXPECT_EQ(result.objects()[0]["theme"], "system");
    EXPECT_FALSE(QFileInfo::exists(file("settings.json"))) << "reading must not write";

    result = run({"settings", "set", "theme", "dark"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    const QByteArray bytes = readBytes(file("settings.json"));
    // The whole file is compared, so the defaults of the other settings and the formatting are
    // checked too.
    EXPECT_EQ(bytes, darkThemeSettingsFile);
    ASSERT_EQ(result.objects().size(), 1u);
    EXPECT_EQ(result.objects()[0], Json::parse(bytes.toStdString()));

    // Values arrive as text, and each must be saved in its setting's own type: number, boolean or
    // string. The runs build on one another, so the file read afterwards holds them all.
    const std::pair<const char*, const char*> valid[] = {
        {"reserveTarget", "60"},
        {"refill", "false"},
        {"showReserve", "false"},
        {"language", "bs"},
        {"sleepTimer", "false"},
        {"volume", "0.6"},
        {"trayIcon", "true"},
        {"notifyTitles", "true"},
        {"timeShiftMinutes", "0"},
        {"songOverlapSeconds", "5"},
        {"recordingsFolder", "/music/saved"},
    };
    for (const auto& [key, value] : valid)
        EXPECT_EQ(run({"settings", "set", key, value}).exitCode, 0);
    const QByteArray written = readBytes(file("settings.json"));
    const Json saved = Json::parse(written.toStdString());
    // Compared as text because 60 and 60.0 are equal as JSON numbers; this shows that the value is
    // stored as a floating-point number.
    EXPECT_EQ(saved["reserveTarget"].dump(), "60.0");
    EXPECT_EQ(saved["language"], "bs");
    EXPECT_EQ(saved["sleepTimer"], false);
    EXPECT_EQ(saved["trayIcon"], true);
    EXPECT_EQ(saved["notifyTitles"], true);
    EXPECT_EQ(saved["volume"], 0.6);
    EXPECT_EQ(saved["timeShiftMinutes"], 0);
    // One above the highest value allowed. The byte comparisons in the loop below also show that
    // this refusal left the file alone.
    EXPECT_EQ(run({"settings", "set", "timeShiftMinutes", "31"}).exitCode, 2);
    EXPECT_EQ(saved["songOverlapSeconds"], 5);
    EXPECT_EQ(saved["recordingsFolder"], "/music/saved");
    EXPECT_EQ(run({"settings", "set", "songOverlapSeconds", "6"}).exitCode, 2);

    // Number parsers commonly accept "nan" and "inf", and a NaN fails every range comparison, so
    // these need a refusal of their own beside the values out of range.
    for (const char* volume : {"1.01", "-0.1", "x", "nan", "inf", ""}) {
        SCOPED_TRACE(volume);
        EXPECT_EQ(run({"settings", "set", "volume", volume}).exitCode, 2);
        EXPECT_EQ(readBytes(file("settings.json")), written);
    }
}

TEST_F(CliTest, AlarmSettingsTakeTheirValuesAndRefuseOthersWith2) {
    // One setting to change and the complete "alarm" object expected after it.
    struct Good {
        const char* key;
        const char* value;
        Json alarm;  // the file's "alarm" after it
    };
    // The rows depend on their order, as each starts from the file the row before it left. The
    // first shows the defaults: 7:00 on days 1 to 5. "05" is read as 5, and the days "7,1,3,3" are
    // stored sorted and without the repeat as 1, 3, 7. An empty station removes its key, while
    // empty days stay as an empty array.
    const Good good[] = {
        {"alarmOn", "true", {{"on", true}, {"hour", 7}, {"minute", 0}, {"days", {1, 2, 3, 4, 5}}}},
        {"alarmHour", "23", {{"on", true}, {"hour", 23}, {"minute", 0}, {"days", {1, 2, 3, 4, 5}}}},
        {"alarmMinute",
         "05",
         {{"on", true}, {"hour", 23}, {"minute", 5}, {"days", {1, 2, 3, 4, 5}}}},
        {"alarmDays", "7,1,3,3", {{"on", true}, {"hour", 23}, {"minute", 5}, {"days", {1, 3, 7}}}},
        {"alarmStation",
         "radio-bir",
         {{"on", true},
          {"hour", 23},
          {"minute", 5},
          {"days", {1, 3, 7}},
          {"station", "radio-bir"}}},
        {"alarmHour",
         "0",
         {{"on", true}, {"hour", 0}, {"minute", 5}, {"days", {1, 3, 7}}, {"station", "radio-bir"}}},
        {"alarmStation", "", {{"on", true}, {"hour", 0}, {"minute", 5}, {"days", {1, 3, 7}}}},
        {"alarmDays", "", {{"on", true}, {"hour", 0}, {"minute", 5}, {"days", Json::array()}}},
        {"alarmOn", "false", {{"on", false}, {"hour", 0}, {"minute", 5}, {"days", Json::array()}}},
    };
    for (const auto& [key, value, alarm] : good) {
        SCOPED_TRACE(std::string(key) + " " + value);
        const auto result = run({"settings", "set", key, value});
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
        const Json saved = Json::parse(readBytes(file("settings.json")).toStdString());
        EXPECT_EQ(saved["alarm"], alarm);
        ASSERT_EQ(result.objects().size(), 1u);
        // The command prints the settings as they were saved, not merely the one that changed.
        EXPECT_EQ(result.objects()[0], saved);
    }

    const QByteArray settings = readBytes(file("settings.json"));
    // Parsing is strict: a sign, a space, a decimal point or an empty entry between commas is
    // refused, though the number itself would be in range. 24, 60 and 8 lie just above the highest
    // hour, minute and day; -1 and 0 lie just below the lowest hour and day.
    const std::pair<const char*, const char*> bad[] = {
        {"alarmOn", "yes"},    {"alarmOn", ""},       {"alarmHour", "24"},    {"alarmHour", "-1"},
        {"alarmHour", "7.0"},  {"alarmHour", " 7"},   {"alarmHour", ""},      {"alarmHour", "+7"},
        {"alarmMinute", "60"}, {"alarmMinute", "x"},  {"alarmMinute", "100"}, {"alarmDays", "0"},
        {"alarmDays", "8"},    {"alarmDays", "1,,2"}, {"alarmDays", "1,2,"},  {"alarmDays", "1;2"},
        {"alarmDays", "mon"},  {"alarmDays", "1, 2"},
    };
    for (const auto& [key, value] : bad) {
        // The quotes make an empty value or a leading space visible in a failure message.
        SCOPED_TRACE(std::string(key) + " '" + value + "'");
        const auto result = run({"settings", "set", key, value});
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_FALSE(result.errors.isEmpty());
        EXPECT_TRUE(result.objects().empty());
        EXPECT_EQ(readBytes(file("settings.json")), settings);
    }
}

TEST_F(CliTest, ABadCommandLineExitsWith2AndChangesNothing) {
    // Both files must exist beforehand, with a theme other than the default, so that a command
    // that rewrote or reset one would show up in the comparison.
    ASSERT_EQ(run({"stations"}).exitCode, 0);
    ASSERT_EQ(run({"settings", "set", "theme", "light"}).exitCode, 0);
    const QByteArray stations = readBytes(file("stations.json"));
    const QByteArray settings = readBytes(file("settings.json"));

    // With five stations the indexes run from 0 to 4, so a move to 5 is out of range. Theme names
    // are case-sensitive, a name made only of spaces counts as empty, and an address needs http or
    // https and a host. The last entry gives no command at all, only the data folder.
    const QStringList bad[] = {
        {"stations", "move", "0", "5"},
        {"stations", "move", "-1", "0"},
        {"stations", "move", "a", "1"},
        {"stations", "rename", "no-such-id", "x"},
        {"stations", "remove", "no-such-id"},
        {"stations", "add", "only-a-name"},
        {"stations", "add", "Name", ""},
        {"stations", "add", "Name", "http://x/", "--logo"},
        {"stations", "add", "x", "not a url at all"},
        {"stations", "add", "x", "ftp://127.0.0.1/live"},
        {"stations", "add", "x", "http:///live"},
        {"stations", "add", "", "http://127.0.0.1/live"},
        {"stations", "add", " \t", "http://127.0.0.1/live"},
        {"stations", "add", "x", "http://127.0.0.1/live", "--logo", "logo.png"},
        {"stations", "rename", "naxi-exyu", " "},
        {"play", "http://127.0.0.1:1/live", "--duration", "1e300"},
        {"play", "http://127.0.0.1:1/live", "--duration", "0"},
        {"play", "http://127.0.0.1:1/live", "--duration", "nan"},
        {"play", "http://127.0.0.1:1/live", "--duration", "inf"},
        {"play", "http://127.0.0.1:1/live", "--reserve", "nan"},
        {"play", "http://127.0.0.1:1/live", "--volume", "1.5"},
        {"play", "http://127.0.0.1:1/live", "--volume", "-0.1"},
        {"play", "http://127.0.0.1:1/live", "--volume", "half"},
        {"play", "not a url at all"},
        {"stations", "shuffle"},
        {"settings", "set", "theme", "DARK"},
        {"settings", "set", "reserveTarget", "15"},
        {"settings", "set", "reserveTarget", "thirty"},
        {"settings", "set", "refill", "yes"},
        {"alarm"},
        {"alarm", "snooze"},
        {"alarm", "ring", "now"},
        {"alarm", "ring", "--duration", "0"},
        {"alarm", "ring", "--audio", "loud"},
        {"settings", "set", "theme"},
        {"settings", "get", "theme"},
        {"no-such-command"},
        {},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto result = run(args);
        EXPECT_EQ(result.exitCode, 2);
        // A refusal must be explained on standard error and must print no JSON, which a script
        // could take for a result.
        EXPECT_FALSE(result.errors.isEmpty());
        EXPECT_TRUE(result.objects().empty());
        EXPECT_EQ(readBytes(file("stations.json")), stations);
        EXPECT_EQ(readBytes(file("settings.json")), settings);
    }
}

TEST_F(CliTest, AnEmptyDataFolderNameIsRefused) {
    QTemporaryDir workingDir;
    // Starts the process directly because it needs a working directory of its own. Qt takes an
    // empty path as the current folder, so a program that let the empty name through would write
    // its files there.
    QProcess process;
    process.setWorkingDirectory(workingDir.path());
    process.start(ORVANTA_CLI_PATH, {"--data-dir", "", "stations"});
    ASSERT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("--data-dir"));
    EXPECT_TRUE(QDir(workingDir.path()).isEmpty()) << "nothing may land in the current folder";
}

TEST_F(CliTest, AFolderThatCannotBeMadeIsReportedAsAFailure) {
    // A plain file under the folder's name makes creating the folder fail.
    writeBytes(data(), "a file where the folder should be");
    for (const QStringList& args :
         {QStringList{"stations"}, {"settings", "set", "refill", "false"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const auto result = run(args);
        // The arguments are valid, so this is 1 and not 2.
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.errors, "orvanta-cli: cannot create folder " + data() + "\n");
    }
}

TEST_F(CliTest, ThirtyConcurrentAddsAllLandInTheFile) {
    std::vector<QStringList> adds;
    for (int i = 0; i < 30; ++i)
        adds.push_back({"--data-dir", data(), "stations", "add", QString("Station %1").arg(i),
                        QString("http://127.0.0.1/%1").arg(i)});
    // Each process reads the list, adds one station and writes it back. Unless they take turns,
    // two could read the same list and the later write would drop the other's station.
    const auto runs = runCliTogether(adds);
    for (const auto& result : runs)
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();

    const Json saved = Json::parse(readBytes(file("stations.json")).toStdString());
    QStringList names;
    for (const auto& station : saved["stations"])
        names.append(QString::fromStdString(station["name"]));
    // Five defaults and thirty added ones.
    EXPECT_EQ(names.size(), 35);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(names.contains(QString("Station %1").arg(i))) << i;
    // The lock file stays after use, and Hidden is needed to see it. Any other name would be a
    // temporary file left by a save.
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".lock", "stations.json"}));
}

TEST_F(CliTest, WhileTheProgramHoldsTheFolderCommandsGiveUpAndSaySo) {
    // Creates the folder and the station file before the lock is taken, as no command gets to
    // write afterwards.
    ASSERT_EQ(run({"stations"}).exitCode, 0);
    const QByteArray before = readBytes(file("stations.json"));
    SystemClock clock;
    // This test process plays the running program. The lock must stay held until all commands have
    // ended, so the variable is kept although nothing reads it.
    const auto program = runTask(DataFolderLock::acquire(data(), "orvanta", clock));

    const std::vector<QStringList> commands = {
        {"stations", "add", "Late", "http://127.0.0.1/late"},
        {"settings", "set", "theme", "dark"},
        {"play", "--station", "any", "--duration", "1", "--audio", "null"},
    };
    std::vector<QStringList> argLists;
    for (const auto& args : commands)
        argLists.push_back(QStringList{"--data-dir", data()} + args);
    // Run side by side, the commands wait for the lock at the same time instead of one after
    // another.
    const auto runs = runCliTogether(argLists);
    // The message must name the lock's holder, and the pid is this test's own because it took the
    // lock.
    const QString refusal =
        QString(
            "orvanta-cli: the data folder %1 stayed locked: held by orvanta (pid %2): "
            "the program is running\n")
            .arg(data())
            .arg(QCoreApplication::applicationPid());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(commands[i].join(' ').toStdString());
        EXPECT_EQ(runs[i].exitCode, 1);
        EXPECT_EQ(runs[i].errors, refusal);
    }
    EXPECT_EQ(readBytes(file("stations.json")), before);
    EXPECT_FALSE(QFileInfo::exists(file("settings.json")));
}

TEST_F(CliTest, AOneOffLinkPlaysBesideTheProgramAndWritesNothing) {
    const QString listed = "http://127.0.0.1:1/listed";
    ASSERT_EQ(run({"stations", "add", "Listed", listed}).exitCode, 0);
    const QByteArray before = readBytes(file("stations.json"));
    SystemClock clock;
    const auto program = runTask(DataFolderLock::acquire(data(), "orvanta", clock));

    // Neither station answers: what counts is that each run plays, not that it hears anything.
    for (const QString& url : {QString("http://127.0.0.1:1/other"), listed}) {
        SCOPED_TRACE(url.toStdString());
        QElapsedTimer elapsed;
        elapsed.start();
        const auto result = run({"play", url, "--duration", "1", "--audio", "null"});
        // Playing takes 1 second, so the limit leaves room for a slow start but none for waiting
        // on the held lock.
        EXPECT_LT(elapsed.elapsed(), 8000) << "no wait for the lock";
        // The run gets as far as playing and fails there; a refusal because of the lock would read
        // differently.
        EXPECT_EQ(result.errors, "orvanta-cli: nothing was played\n");
    }
    EXPECT_EQ(readBytes(file("stations.json")), before) << "the listed one is not the last";
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{".lock", "stations.json"}));
}

TEST_F(CliTest, AOneOffLinkBesideTheProgramKeepsNoneOfItsSongs) {
    TestStation station;
    Route live = liveMp3Route(10);
    // Puts a metadata block after every 16000 bytes of audio, through which the title reaches the
    // player.
    live.metaint = 16000;
    live.titles = {{0, "Heard beside the window"}};
    station.setRoute("/live", live);
    ASSERT_EQ(run({"stations"}).exitCode, 0);
    SystemClock clock;
    const auto program = runTask(DataFolderLock::acquire(data(), "orvanta", clock));

    const auto result =
        run({"play", station.url("/live").toString(), "--duration", "4", "--audio", "null"});
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // Shows that the title was received; without this, a missing history file could just mean that
    // no song was heard.
    EXPECT_TRUE(result.lines.join('\n').contains("Heard beside the window"));
    EXPECT_FALSE(QFileInfo::exists(file("history.json")));
}

TEST_F(CliTest, KillingTheProcessDuringASaveNeverLeavesABrokenFile) {
    ASSERT_EQ(run({"stations"}).exitCode, 0);
    // The fixed seed gives the same series of delays in each run of the test.
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        QProcess process;
        process.start(ORVANTA_CLI_PATH, {"--data-dir", data(), "stations", "add",
                                         QString("Station %1").arg(round), "http://127.0.0.1/"});
        ASSERT_TRUE(process.waitForStarted());
        // Waits less than 60 ms, a different time each round, so that the kill falls at varying
        // points of the start, the change and the save.
        QThread::usleep(random() % 60000);
        process.kill();
        // The process must be gone before the file is read, or it might still be writing.
        process.waitForFinished();
        // A file cut short would make the parser throw and fail the test.
        const Json saved = Json::parse(readBytes(file("stations.json")).toStdString());
        // Whether a round's station was saved depends on the timing, so only the five defaults are
        // certain.
        EXPECT_GE(saved["stations"].size(), 5u);
    }
}

}  // namespace
