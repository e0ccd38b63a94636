// orvanta-cli stations import and export, on real files as a user hands them over.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/cli_runner.h"
#include "support/files.h"
#include "support/link_fixture_station.h"
#include "support/test_station.h"

using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

// The stations a run of `stations` prints, without ids, after the five defaults.
std::vector<Json> addedStations(const CliRun& list) {
    std::vector<Json> stations;
    // Only objects with an "id" count as stations. The id is erased so that the rest can be
    // compared with literals and with the list of another data folder.
    for (auto object : list.objects())
        if (object.contains("id")) {
            object.erase("id");
            stations.push_back(object);
        }
    // The `min` keeps the start inside the vector: a run that printed fewer than five stations
    // gives an empty result instead of an iterator past the end.
    return {stations.begin() + std::min<size_t>(5, stations.size()), stations.end()};
}

// Gives each test its own temporary folder for playlists and, inside it, the path of a data
// folder. The fixture never creates that data folder, so its existence shows that a command wrote
// to it.
class StationFilesCli : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }
    QString data() const { return path("data"); }
    // Every run in a test gets the same data folder, so a later `stations` lists what an earlier
    // `import` or `add` stored.
    CliRun run(const QStringList& args) const {
        return runCli(QStringList{"--data-dir", data()} + args);
    }
    // The bytes go to disk unchanged, so a case can hold a BOM, CRLF or invalid UTF-8. `name`
    // needs the extension of the format under test.
    CliRun import(const QString& name, const QByteArray& bytes) const {
        writeBytes(path(name), bytes);
        return run({"stations", "import", path(name)});
    }

    QTemporaryDir _dir;
};

// `name` becomes part of the test's name, so it must be unique in the suite and hold only letters,
// digits and underscores. A case that leaves out `refusedLines` expects no refusal at all.
struct ImportCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    Json sum;
    std::vector<Json> stored;  // after the defaults, without ids
    QStringList refusedLines;  // the line numbers standard error names, in order
};

class ImportFiles : public StationFilesCli, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportFiles, AddTheHttpEntriesInOrderAndSumThemUp) {
    const ImportCase& c = GetParam();
    const CliRun result = import(c.fileName, c.bytes);
    EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
    // Exactly one object, the sum, may be printed. The check has to stop the test, as `front()` of
    // an empty list is undefined.
    ASSERT_EQ(result.objects().size(), 1u) << result.lines.join('\n').toStdString();
    EXPECT_EQ(result.objects().front(), c.sum);
    QStringList refusedLines;
    for (const auto& line : result.errors.split('\n'))
        if (line.contains(" refused "))
            refusedLines.append(line.section(' ', 2, 2));
    EXPECT_EQ(refusedLines, c.refusedLines) << result.errors.toStdString();
    // A second run reads the list back, which proves that the stations were stored and not just
    // counted.
    EXPECT_EQ(addedStations(run({"stations"})), c.stored);
}

// `ordered_json` compares keys in their order too, so name, url and hls must stand here as the
// command prints them. A station that is not HLS has no "hls" key, rather than a false one.
Json station(const char* name, const char* url, bool hls = false) {
    Json object = {{"name", name}, {"url", url}};
    if (hls)
        object["hls"] = true;
    return object;
}

Json sum(int added, int skipped, int refused) {
    return {{"added", added}, {"skipped", skipped}, {"refused", refused}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportFiles,
    ::testing::Values(
        ImportCase{"PlainM3uNamedByHost",
                   "list.m3u",
                   "http://127.0.0.1:8000/live\nhttps://radio.example:8443/a.mp3\n",
                   sum(2, 0, 0),
                   {station("127.0.0.1", "http://127.0.0.1:8000/live"),
                    station("radio.example", "https://radio.example:8443/a.mp3")}},
        ImportCase{"ExtendedM3uWithCrLfAndBom",
                   "list.M3U",
                   "\xEF\xBB\xBF#EXTM3U\r\n#EXTINF:-1,Radio Šeher \r\nhttp://a.example/x\r\n"
                   "#EXTINF:-1,Stream\r\nhttp://a.example/hls/live.M3U8\r\n",
                   sum(2, 0, 0),
                   {station("Radio Šeher", "http://a.example/x"),
                    station("Stream", "http://a.example/hls/live.M3U8", true)}},
        ImportCase{"M3u8",
                   "list.m3u8",
                   "#EXTM3U\n#EXTINF:-1,Ćevap FM\nhttp://a.example/c\n",
                   sum(1, 0, 0),
                   {station("Ćevap FM", "http://a.example/c")}},
        ImportCase{"Latin1",
                   "list.m3u",
                   "#EXTINF:-1,Caf\xE9 M\xFCnchen\nhttp://a.example/l\n",
                   sum(1, 0, 0),
                   {station("Café München", "http://a.example/l")}},
        ImportCase{
            "PlsWithTitlesAndCanonicalUrls",
            "list.pls",
            "[playlist]\nFile1=HTTP://A.example:80/./one\nTitle1=One\nFile2=http://b.example/\n"
            "NumberOfEntries=2\nVersion=2\n",
            sum(2, 0, 0),
            {station("One", "http://a.example/one"), station("b.example", "http://b.example/")}},
        ImportCase{"DuplicatesInTheFileAndInTheList",
                   "list.m3u",
                   "http://a.example/d\nhttp://a.example:80/d\n"
                   "https://webtvstream.bhtelecom.ba/radio_gorazde.m3u8\n",
                   sum(1, 2, 0),
                   {station("a.example", "http://a.example/d")}},
        ImportCase{"OtherSchemesAndRelativePathsRefusedWithTheirLines",
                   "list.m3u",
                   "#EXTM3U\nfile:///music/a.mp3\nftp://a.example/x\nhttp://a.example/ok\n"
                   "stream.mp3\nC:\\Music\\b.mp3\n",
                   sum(1, 0, 4),
                   {station("a.example", "http://a.example/ok")},
                   {"2", "3", "5", "6"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EmptyCase {
    const char* name;
    QByteArray bytes;
};

class ImportWithoutStations : public StationFilesCli,
                              public ::testing::WithParamInterface<EmptyCase> {};

// An import that finds nothing to add must fail before it writes anything, so not even the data
// folder may appear.
TEST_P(ImportWithoutStations, ExitsWith1AndStoresNothing) {
    const CliRun result = import("list.m3u", GetParam().bytes);
    EXPECT_EQ(result.exitCode, 1) << result.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data())) << "the data folder was touched";
}

// 7919 is odd, so each 256 steps yield every byte value once, zeros and line breaks included. The
// bytes start 0, 239, 222 and are the same in every run.
QByteArray binaryBytes() {
    QByteArray bytes;
    for (int i = 0; i < 4096; ++i)
        bytes.append(char((i * 7919) % 256));
    return bytes;
}

// A file whose entries are all refused counts as one without stations. The repeated text is 33
// bytes long, so 317750 copies stay 10 bytes below 10 MiB; the long line is exactly 10 MiB without
// a single line break.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportWithoutStations,
    ::testing::Values(
        EmptyCase{"Empty", ""}, EmptyCase{"OnlyHeader", "#EXTM3U\r\n"},
        EmptyCase{"PlsWithoutEntries", "[playlist]\nNumberOfEntries=0\nVersion=2\n"},
        EmptyCase{"OnlyLocalFiles", "/music/a.mp3\nfile:///music/b.mp3\n"},
        EmptyCase{"Binary", binaryBytes()},
        EmptyCase{"TenMebibytesOfText",
                  QByteArray("just some words, no station here\n").repeated(10 * 1024 * 1024 / 33)},
        EmptyCase{"OneLongLine", QByteArray(10 * 1024 * 1024, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit code 1 stands for a command that failed on its file, 2 for a command line that is
// incomplete. Neither may create the data folder.
TEST_F(StationFilesCli, AMissingFileExitsWith1AndAMissingArgumentWith2) {
    const CliRun missing = run({"stations", "import", path("none.m3u")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.errors.contains("cannot open")) << missing.errors.toStdString();
    EXPECT_EQ(run({"stations", "import"}).exitCode, 2);
    EXPECT_EQ(run({"stations", "export"}).exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(data()));
}

TEST_F(StationFilesCli, ExportWritesTheListInTheFormatOfTheExtension) {
    // The quotes and the comma in the name check that both formats write a title as it is, without
    // escaping. With the five defaults this makes the six stations counted below.
    ASSERT_EQ(run({"stations", "add", "Naše \"FM\", 1", "http://127.0.0.1:1/a"}).exitCode, 0);

    const CliRun m3u = run({"stations", "export", path("all.m3u8")});
    ASSERT_EQ(m3u.exitCode, 0) << m3u.errors.toStdString();
    EXPECT_EQ(m3u.objects(), (std::vector<Json>{{{"exported", 6}}}));
    // Kept for the export through the link further down, which must produce the same bytes.
    const QByteArray m3uText = readBytes(path("all.m3u8"));
    EXPECT_TRUE(m3uText.startsWith("#EXTM3U\n#EXTINF:-1,Naxi Ex Yu\nhttps://"));
    EXPECT_TRUE(m3uText.endsWith("\n#EXTINF:-1,Naše \"FM\", 1\nhttp://127.0.0.1:1/a\n"));

    ASSERT_EQ(run({"stations", "export", path("all.pls")}).exitCode, 0);
    const QByteArray pls = readBytes(path("all.pls"));
    EXPECT_TRUE(pls.startsWith("[playlist]\nFile1=https://"));
    EXPECT_TRUE(pls.contains("\nTitle2=Radio Goražde\nLength2=-1\nFile3="));
    EXPECT_TRUE(
        pls.endsWith("File6=http://127.0.0.1:1/a\nTitle6=Naše \"FM\", 1\nLength6=-1\n"
                     "NumberOfEntries=6\nVersion=2\n"));

    // A new export is the user's alone, as its links may hold a password; written over through
    // a symbolic link, the file stays where the link leads and keeps its permissions.
    const auto mode = [](const QString& file) {
        // `struct` is needed because `stat` is also the name of the function.
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(file).constData(), &info), 0);
        // The mask drops the file type bits and leaves the permissions.
        return info.st_mode & 0777;
    };
    EXPECT_EQ(mode(path("all.pls")), 0600u);
    ::chmod(QFile::encodeName(path("all.m3u8")).constData(), 0644);
    // The link's own extension selects the format, and ".m3u" gives the same text as ".m3u8". The
    // target was set to 0644 before, unlike the 0600 of a new export, so a file replaced by a new
    // one would show in its mode.
    ASSERT_TRUE(QFile::link(path("all.m3u8"), path("link.m3u")));
    ASSERT_EQ(run({"stations", "export", path("link.m3u")}).exitCode, 0);
    EXPECT_TRUE(QFileInfo(path("link.m3u")).isSymLink());
    EXPECT_EQ(readBytes(path("all.m3u8")), m3uText);
    EXPECT_EQ(mode(path("all.m3u8")), 0644u);

    // An unknown extension is a usage error, found before the target is created.
    const CliRun other = run({"stations", "export", path("all.txt")});
    EXPECT_EQ(other.exitCode, 2);
    EXPECT_FALSE(QFileInfo::exists(path("all.txt")));
    // The list is sorted by name. The link counts as a file, the data folder does not.
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files),
              (QStringList{"all.m3u8", "all.pls", "link.m3u"}))
        << "a temporary file was left behind";
}

// The names hold parentheses, a dash and a comma, which a reader of titles could mistake for
// separators.
TEST_F(StationFilesCli, AnExportImportsIntoAnotherListAsItWas) {
    for (const auto& [name, url] : {std::pair{"Radio (Sarajevo) - 128k", "http://127.0.0.1:1/one"},
                                    std::pair{"Ćiribu, ćiriba", "https://127.0.0.1:2/two.m3u8"}})
        ASSERT_EQ(run({"stations", "add", name, url}).exitCode, 0);
    const auto original = addedStations(run({"stations"}));
    for (const char* file : {"list.m3u", "list.m3u8", "list.pls"}) {
        SCOPED_TRACE(file);
        ASSERT_EQ(run({"stations", "export", path(file)}).exitCode, 0);
        // Each format gets a data folder of its own; in a shared one the second import would skip
        // everything as duplicates.
        const QString other = path(QString("other-") + file);
        const CliRun imported = runCli({"--data-dir", other, "stations", "import", path(file)});
        ASSERT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
        // The export holds seven stations, and the five defaults are already in the other list:
        // two added, five skipped.
        EXPECT_EQ(imported.objects().front(), sum(2, 5, 0));
        auto stored = addedStations(runCli({"--data-dir", other, "stations"}));
        // An ".m3u8" address comes back as HLS.
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stored[1]["hls"], true);
        // `add` stored this station without "hls", so the key goes before the comparison with the
        // original.
        stored[1].erase("hls");
        EXPECT_EQ(stored, original);
    }
}

TEST_F(StationFilesCli, CheckProbesEachEntryAndKeepsWhatTheLinkCheckFound) {
    TestStation server;
    addLinkFixtureRoutes(server);
    const auto at = [&](const char* route) { return server.url(route).toString().toUtf8(); };
    writeBytes(path("list.m3u"), "#EXTM3U\n#EXTINF:-1,Mine\n" + at("/list/x.pls") + "\n" +
                                     at("/page") + "\n" + at("/mp3") + "\n" + at("/list/x.pls") +
                                     "\n");
    // Calls `runCli` directly to pass a time limit, as every entry is fetched from the test
    // server.
    const CliRun checked =
        runCli({"--data-dir", data(), "stations", "import", "--check", path("list.m3u")},
               std::chrono::seconds(60));
    EXPECT_EQ(checked.exitCode, 0) << checked.errors.toStdString();
    EXPECT_EQ(checked.objects().front(), sum(2, 1, 1));
    EXPECT_TRUE(checked.errors.contains("line 4 refused (webPage)"))
        << checked.errors.toStdString();
    const auto stored = addedStations(run({"stations"}));
    const auto url = [&](const char* route) { return server.url(route).toString().toStdString(); };
    // A title from the file wins: "Mine" stays, while its playlist address is replaced by the
    // stream it leads to. The entry without a title takes the name found by the check, not the
    // host.
    EXPECT_EQ(stored, (std::vector<Json>{{{"name", "Mine"}, {"url", url("/list/stream.mp3")}},
                                         {{"name", "Radio XY"}, {"url", url("/mp3")}}}));
}

}  // namespace
