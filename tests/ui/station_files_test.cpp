/*
 * Runs playlist import and export against a station store opened on a temporary directory. The
 * fixture writes a stations.json with the single station Alpha and opens the store on it, then
 * each test puts a StationFiles object and its signal spies on that store. An import can still be
 * going on when importFrom returns, so the tests wait for its end before they look at the outcome,
 * while exports are checked right after exportTo returns. Outcomes are read from the signals'
 * arguments, the store's stations and the files on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "stations/station_store.h"
#include "support/file_replacements.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "support/wait_until.h"
#include "ui/stations/station_files.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// The window's import and export over a real store holding Alpha and real files.
class StationFilesTest : public ::testing::Test {
protected:
    StationFilesTest() {
        // Written before the store opens, since the store takes its stations from this file.
        // Alpha's URL is the one a playlist repeats later to be counted as a duplicate.
        writeBytes(path("stations.json"),
                   R"({"stations": [{"id": "A", "name": "Alpha", "url": "http://alpha.example/"}],
                       "last": null})");
        _store = runTask(StationStore::open(_dir.path(), _clock));
    }
    // Waits for a pending save while the directory still exists; the members are destroyed only
    // after this body.
    ~StationFilesTest() override { runTask(_store->saved()); }

    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

    // Imports `name` and waits for its end, imported or failed.
    void importAndWait(StationFiles& files, const QString& name) {
        files.importFrom(url(name));
        ASSERT_TRUE(waitUntil([&] { return !files.importing(); }));
    }

    // Declared first and so destroyed last: the store and the clock it was opened with are gone
    // before the directory is removed.
    QTemporaryDir _dir;
    ManualClock _clock;
    std::unique_ptr<StationStore> _store;
};

TEST_F(StationFilesTest, ImportSumsUpWhatWasAddedSkippedAndRefused) {
    StationFiles files(*_store);
    QSignalSpy imported(&files, &StationFiles::imported);
    QSignalSpy failed(&files, &StationFiles::importFailed);
    // One entry for each count: Beta is new, Alpha's URL is already in the store, and a file URL
    // is refused, which gives 1, 1, 1.
    writeBytes(path("in.m3u"),
               "#EXTM3U\n#EXTINF:-1,Beta\nhttp://beta.example/\n"
               "http://alpha.example/\nfile:///music/x.mp3\n");
    importAndWait(files, "in.m3u");
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported.first(), (QVariantList{1, 1, 1}));
    ASSERT_EQ(_store->stations().size(), 2);
    EXPECT_EQ(_store->stations().last().name(), "Beta");

    // A playlist without entries and a file that does not exist both end as failures, so
    // `imported` stays at the one signal from before.
    writeBytes(path("none.pls"), "[playlist]\nNumberOfEntries=0\n");
    importAndWait(files, "none.pls");
    importAndWait(files, "missing.m3u");
    EXPECT_EQ(failed.size(), 2);
    EXPECT_EQ(imported.size(), 1);
}

// A long playlist is read a slice at a time, between which the loop runs (the window draws and
// plays), and is stored as one change: one notice to the list and one write of stations.json.
TEST_F(StationFilesTest, ALongPlaylistIsReadInSlicesAndStoredAsOneChange) {
    StationFiles files(*_store);
    QSignalSpy imported(&files, &StationFiles::imported);
    QSignalSpy changed(_store.get(), &StationStore::changed);
    // An earlier save must be over before the replacements are counted, or it could be taken for a
    // write of the import.
    ASSERT_TRUE(runTask(_store->saved()));
    FileReplacements replaced(_dir.path());
    QByteArray text = "#EXTM3U\n";
    // Each entry takes two lines, so with the header the file has 6 × linesPerSlice + 1 lines.
    // That is where the bounds of 6 shares and 5 loop passes below come from.
    const int entries = 3 * int(StationFiles::linesPerSlice);
    // The remainder gives the last entry, number entries - 1, the host s0 again. So entries - 1
    // stations are added and 1 is skipped, and with Alpha the store holds `entries` stations.
    for (int entry = 0; entry < entries; ++entry)
        text += "#EXTINF:-1,Station " + QByteArray::number(entry) + "\nhttp://s" +
                QByteArray::number(entry % (entries - 1)) + ".example/\n";
    writeBytes(path("long.m3u"), text);

    QList<double> shares;
    int loopPasses = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++loopPasses; });
    // A timer of 0 ms fires whenever the event loop gets to run, so its count shows that the
    // import gave control back.
    ticker.start(0);
    // The -1 marks a notice that comes when the import is over, which tells it apart from a real
    // share.
    QObject::connect(&files, &StationFiles::importProgressChanged,
                     [&] { shares << (files.importing() ? files.importShare() : -1.0); });
    files.importFrom(url("long.m3u"));
    EXPECT_TRUE(files.importing());
    ASSERT_TRUE(imported.wait());
    ticker.stop();

    EXPECT_EQ(imported.first(), (QVariantList{entries - 1, 1, 0}));
    EXPECT_EQ(_store->stations().size(), entries);
    EXPECT_EQ(changed.size(), 1);
    ASSERT_TRUE(runTask(_store->saved()));
    EXPECT_EQ(replaced.of("stations.json"), 1);
    EXPECT_FALSE(files.importing());
    ASSERT_GE(shares.size(), 6) << "at least one share per slice, then the end";
    EXPECT_EQ(shares.first(), 0.0);
    // The range stops before the last element, because the closing -1 would break the order.
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end() - 1));
    EXPECT_EQ(shares.last(), -1.0);
    EXPECT_GE(loopPasses, 5) << "the loop ran between the slices";
}

TEST_F(StationFilesTest, ExportTakesTheFormatFromTheNameOrTheChosenFilter) {
    StationFiles files(*_store);
    QSignalSpy exported(&files, &StationFiles::exported);
    QSignalSpy failed(&files, &StationFiles::exportFailed);
    // An extension in the name wins over the filter, whatever its case: list.M3U8 is written as
    // M3U despite ".pls". The name "plain" has none, so it gets the filter's and becomes
    // plain.pls.
    files.exportTo(url("list.M3U8"), ".pls");
    files.exportTo(url("plain"), ".pls");
    EXPECT_EQ(exported.size(), 2);
    EXPECT_EQ(readBytes(path("list.M3U8")), "#EXTM3U\n#EXTINF:-1,Alpha\nhttp://alpha.example/\n");
    EXPECT_TRUE(
        readBytes(path("plain.pls")).startsWith("[playlist]\nFile1=http://alpha.example/\n"));

    // A regular file cannot hold another, so the path below it cannot be written. The empty URL
    // has no name at all, and must not turn into a file called just ".m3u" in the working
    // directory.
    writeBytes(path("a-file"), "");
    files.exportTo(url("a-file/inside.m3u"), ".m3u");
    files.exportTo(QUrl(), ".m3u");
    EXPECT_EQ(failed.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(".m3u"));
}

// Qt's own save dialog gives the folder's path and the name typed as a URL without a scheme,
// parsed as such: a "#" or "?" in them makes a fragment or a query, a "%" is escaped.
TEST_F(StationFilesTest, ExportTakesTheNameTypedInQtsOwnSaveDialog) {
    StationFiles files(*_store);
    QSignalSpy exported(&files, &StationFiles::exported);
    QDir(_dir.path()).mkpath("my #1 list");
    for (const QString name : {"plain", "50% of it", "what? #2", "Ćevap radio.m3u"}) {
        SCOPED_TRACE(name.toStdString());
        const QString folder = path("my #1 list");
        // The "#" of the folder already splits the URL: for "what? #2" the path ends at "my " and
        // the rest, "1 list/what? #2", is the fragment. The export has to join these pieces again
        // to find the file.
        files.exportTo(QUrl(QUrl::fromLocalFile(folder).path() + '/' + name), ".m3u");
        const QString written = folder + '/' + (name.endsWith(".m3u") ? name : name + ".m3u");
        ASSERT_TRUE(QFileInfo::exists(written));
        EXPECT_TRUE(readBytes(written).startsWith("#EXTM3U\n"));
    }
    EXPECT_EQ(exported.size(), 4);
    // Four files for four names: no name overwrote another's file or left a second one here.
    EXPECT_EQ(QDir(path("my #1 list")).entryList(QDir::Files).size(), 4);
}

}  // namespace
