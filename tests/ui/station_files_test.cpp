/*
 * Runs playlist import and export against a real store and real files in a temporary directory.
 * Each test builds a StationFiles on the fixture's store, calls it with local file URLs and reads
 * the outcome from its signals, the store and the bytes on disk. The store is opened from a file
 * written beforehand, so one known station is there from the start.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include "stations/station_store.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/run_task.h"
#include "ui/stations/station_files.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// The window's import and export over a real store holding Alpha and real files.
class StationFilesTest : public ::testing::Test {
protected:
    // The stations file must exist before the store opens, because Alpha is read from it.
    StationFilesTest() {
        writeBytes(path("stations.json"),
                   R"({"stations": [{"id": "A", "name": "Alpha", "url": "http://alpha.example/"}],
                       "last": null})");
        _store = runTask(StationStore::open(_dir.path(), _clock));
    }
    // Waits for a pending save while the temporary directory still exists; the members are
    // destroyed only after this body.
    ~StationFilesTest() override { runTask(_store->saved()); }

    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

    // Members are destroyed in reverse order, so the store goes before the clock and the directory
    // it was opened with.
    QTemporaryDir _dir;
    ManualClock _clock;
    std::unique_ptr<StationStore> _store;
};

TEST_F(StationFilesTest, ImportSumsUpWhatWasAddedSkippedAndRefused) {
    StationFiles files(*_store);
    QSignalSpy imported(&files, &StationFiles::imported);
    QSignalSpy failed(&files, &StationFiles::importFailed);
    // One entry for each outcome: Beta is new, Alpha's address is already in the store, and a file
    // address is refused. That gives the 1, 1, 1 below.
    writeBytes(path("in.m3u"),
               "#EXTM3U\n#EXTINF:-1,Beta\nhttp://beta.example/\n"
               "http://alpha.example/\nfile:///music/x.mp3\n");
    files.importFrom(url("in.m3u"));
    ASSERT_EQ(imported.size(), 1);
    EXPECT_EQ(imported.first(), (QVariantList{1, 1, 1}));
    ASSERT_EQ(_store->stations().size(), 2);
    EXPECT_EQ(_store->stations().last().name(), "Beta");

    // A playlist without entries counts as a failed import, just like a file that does not exist.
    writeBytes(path("none.pls"), "[playlist]\nNumberOfEntries=0\n");
    files.importFrom(url("none.pls"));
    files.importFrom(url("missing.m3u"));
    EXPECT_EQ(failed.size(), 2);
    EXPECT_EQ(imported.size(), 1);
}

TEST_F(StationFilesTest, ExportTakesTheFormatFromTheNameOrTheChosenFilter) {
    StationFiles files(*_store);
    QSignalSpy exported(&files, &StationFiles::exported);
    QSignalSpy failed(&files, &StationFiles::exportFailed);
    // A known suffix in the name wins over the filter, whatever its case, so this one is written
    // as M3U. "plain" has none and gets .pls added.
    files.exportTo(url("list.M3U8"), ".pls");
    files.exportTo(url("plain"), ".pls");
    EXPECT_EQ(exported.size(), 2);
    EXPECT_EQ(readBytes(path("list.M3U8")), "#EXTM3U\n#EXTINF:-1,Alpha\nhttp://alpha.example/\n");
    EXPECT_TRUE(
        readBytes(path("plain.pls")).startsWith("[playlist]\nFile1=http://alpha.example/\n"));

    // A plain file stands where the path needs a folder, so the export cannot write there.
    writeBytes(path("a-file"), "");
    files.exportTo(url("a-file/inside.m3u"), ".m3u");
    // An empty URL must fail before the suffix is added, or a file named just ".m3u" would appear
    // in the working directory.
    files.exportTo(QUrl(), ".m3u");
    EXPECT_EQ(failed.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(".m3u"));
}

}  // namespace
