/*
 * Runs JsonFile and replaceUserFile against real files in a temporary folder. A JsonFile test
 * calls save(), which returns before anything is written, then runTask(saved()), which lets the
 * write happen and tells whether it succeeded, and only then looks at the disk. Write errors
 * arrive in the fixture's failures list, while read() and replaceUserFile throw. Folder listings
 * include hidden files, so a temporary file left behind shows up.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "platform/json_file.h"
#include "support/file_replacements.h"
#include "support/files.h"
#include "support/full_disk.h"
#include "support/manual_clock.h"
#include "support/run_task.h"

using namespace orvanta;
using namespace orvanta::testing;
using Json = nlohmann::ordered_json;

namespace {

// GoogleTest builds a new fixture for each test, so the folder and the failures start empty;
// within one test they are shared.
class JsonFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(_dir.path()).filePath(name); }

    JsonFile file(const QString& name) {
        return JsonFile(path(name), [this](const QString& error) { failures.append(error); });
    }

    QTemporaryDir _dir;
    QStringList failures;
};

TEST_F(JsonFileTest, WritesLaterThroughTheTemporaryFileIntoMissingFolders) {
    auto target = file("a/b/state.json");
    const Json value = {{"name", "Goražde"}, {"list", {1, 2}}, {"empty", Json::array()}};
    target.save(value);
    EXPECT_FALSE(QFileInfo::exists(target.path())) << "the write must not run inside save()";

    EXPECT_TRUE(runTask(target.saved()));
    EXPECT_EQ(
        readBytes(target.path()),
        "{\n  \"name\": \"Goražde\",\n  \"list\": [\n    1,\n    2\n  ],\n  \"empty\": []\n}");
    EXPECT_EQ(QFileInfo(target.path()).dir().entryList(QDir::Files | QDir::Hidden),
              QStringList{"state.json"});
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(JsonFileTest, SavesWaitingForTheirTurnBecomeOneWriteOfTheLatestSnapshot) {
    auto target = file("state.json");
    writeBytes(target.path(), "old");
    FileReplacements replaced(_dir.path());
    Json value;
    // Nothing runs the pending write between these saves, so all 50 are still waiting when runTask
    // starts, and one write with step 50 covers them.
    for (int step = 1; step <= 50; ++step) {
        value["step"] = step;
        target.save(value);
    }
    value["step"] = 51;  // changed after the last save: never written
    EXPECT_EQ(readBytes(target.path()), "old");
    EXPECT_TRUE(runTask(target.saved()));
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // inside the braces.
    EXPECT_EQ(target.read(), (Json{{"step", 50}}));
    EXPECT_EQ(replaced.of("state.json"), 1);

    // A save after that write has finished is a write of its own.
    target.save(Json{{"step", 52}});
    EXPECT_TRUE(runTask(target.saved()));
    EXPECT_EQ(target.read(), (Json{{"step", 52}}));
    // Again 1, although the file has now been replaced twice: of() has to count from its previous
    // call.
    EXPECT_EQ(replaced.of("state.json"), 1);
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.json"});
}

// Ways a write can fail before anything is written: the folder cannot be made, the rename cannot
// replace the target.
struct Blocker {
    const char* what;
    const char* target;                                     // relative to the test folder
    // unblock must undo what block did, since the same JsonFile then saves to the same path and
    // has to succeed.
    std::function<void(const QString&dir)> block, unblock;  // put the obstacle in, take it out
};

const Blocker blockers[] = {
    {"folder is a file", "sub/state.json",
     [](const QString& dir) { writeBytes(dir + "/sub", "x"); },
     [](const QString& dir) { QFile::remove(dir + "/sub"); }},
    {"target is a non-empty folder", "state.json",
     [](const QString& dir) { QDir(dir).mkpath("state.json/inside"); },
     [](const QString& dir) { QDir(dir + "/state.json").removeRecursively(); }},
};

TEST_F(JsonFileTest, AFailedWriteIsReportedAndTheNextOneRepairsTheFile) {
    for (const auto& blocker : blockers) {
        SCOPED_TRACE(blocker.what);
        // Both rounds share the fixture's list; without this the second would count the first
        // one's error too.
        failures.clear();
        auto target = file(blocker.target);
        blocker.block(_dir.path());
        target.save(Json{{"step", 1}});
        EXPECT_FALSE(runTask(target.saved()));
        ASSERT_EQ(failures.size(), 1);
        EXPECT_FALSE(failures[0].isEmpty());

        blocker.unblock(_dir.path());
        target.save(Json{{"step", 2}});
        EXPECT_TRUE(runTask(target.saved()));
        EXPECT_EQ(failures.size(), 1);
        EXPECT_EQ(target.read(), (Json{{"step", 2}}));
        QFile::remove(target.path());
    }
}

TEST_F(JsonFileTest, AFailedWriteLeavesThePreviousFileWholeAndNoTemporaryFile) {
    auto target = file("state.json");
    target.save(Json{{"step", 1}});
    ASSERT_TRUE(runTask(target.saved()));
    {
        FullDisk full;
        target.save(Json{{"step", 2}});
        EXPECT_FALSE(runTask(target.saved()));
    }
    EXPECT_EQ(failures.size(), 1);
    EXPECT_EQ(target.read(), (Json{{"step", 1}}));
    EXPECT_EQ(QDir(_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"state.json"});
}

TEST_F(JsonFileTest, LeftoversOfEarlierWritesAreNoObstacle) {
    auto target = file("state.json");
    // A non-empty folder can be neither opened for writing nor replaced by a file, so a writer
    // that insisted on the name state.json.tmp would fail here.
    QDir(_dir.path()).mkpath("state.json.tmp/inside");
    writeBytes(target.path() + ".AbC123", "a leftover of a killed write");
    target.save(Json{{"step", 1}});
    EXPECT_TRUE(runTask(target.saved()));
    EXPECT_EQ(target.read(), (Json{{"step", 1}}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(JsonFileTest, ReadRejectsWhatIsNotJsonWithADescription) {
    // The explicit 16 counts 8 bytes of valid JSON, the NUL and the 7 letters after it; without a
    // length the array would end at the NUL and hold valid JSON. The 200,000 brackets check that
    // deep nesting also ends in an exception.
    const QByteArray bad[] = {
        "",
        "not json",
        "{\"a\": 1",
        "{\"a\": \"\xc3\x28\"}",  // malformed UTF-8 inside a string
        "\xff\xfe{\x00}",
        QByteArray("{\"a\": 1}\0garbage", 16),
        QByteArray(200000, '['),
    };
    auto target = file("state.json");
    for (const auto& bytes : bad) {
        writeBytes(target.path(), bytes);
        // The parse errors of nlohmann::json derive from std::exception, not std::runtime_error,
        // so one that read() let through would miss this catch and fail the test.
        try {
            target.read();
            ADD_FAILURE() << "accepted " << bytes.left(40).toStdString();
        } catch (const std::runtime_error& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
    EXPECT_THROW(file("missing.json").read(), std::runtime_error);
}

// stat follows symbolic links, so for a link this gives the permissions of its target.
mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        throw std::runtime_error("cannot stat " + path.toStdString());
    return info.st_mode & 0777;
}

// A file the user names (an exported playlist) is written as writing over it would: a new one
// the user's alone (its links may hold a password), one written over keeps its permissions, a
// symbolic link (also one of a chain, or one to a file not yet there) keeps leading to its
// target, which is replaced in its own folder.
TEST_F(JsonFileTest, AUserFileKeepsItsPermissionsAndItsSymbolicLinks) {
    QDir(_dir.path()).mkpath("elsewhere");
    const QString target = path("elsewhere/list.m3u");

    replaceUserFile(path("new.m3u"), "new");
    EXPECT_EQ(readBytes(path("new.m3u")), "new");
    EXPECT_EQ(modeOf(path("new.m3u")), 0600u);

    // The 0640 set next differs from the 0600 of a new file, so a replacement that lost the old
    // permissions is noticed.
    writeBytes(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    replaceUserFile(target, "over");
    EXPECT_EQ(readBytes(target), "over");
    EXPECT_EQ(modeOf(target), 0640u);

    QFile::link(target, path("link.m3u"));
    QFile::link(path("link.m3u"), path("link-to-link.m3u"));
    for (const char* link : {"link.m3u", "link-to-link.m3u"}) {
        SCOPED_TRACE(link);
        // Each round writes the link's own name, so content left by the round before cannot pass
        // for a successful write.
        replaceUserFile(path(link), link);
        EXPECT_TRUE(QFileInfo(path(link)).isSymLink());
        EXPECT_EQ(readBytes(target), link);
        EXPECT_EQ(modeOf(target), 0640u);
    }
    EXPECT_EQ(QDir(path("elsewhere")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"list.m3u"});

    QFile::link(path("elsewhere/later.m3u"), path("dangling.m3u"));
    replaceUserFile(path("dangling.m3u"), "later");
    EXPECT_EQ(readBytes(path("elsewhere/later.m3u")), "later");
    EXPECT_EQ(modeOf(path("elsewhere/later.m3u")), 0600u);

    // The two links lead only to each other, so following them has to end in an exception instead
    // of going on forever.
    QFile::link(path("loop-b"), path("loop-a"));
    QFile::link(path("loop-a"), path("loop-b"));
    EXPECT_THROW(replaceUserFile(path("loop-a"), "x"), std::runtime_error);
}

}  // namespace
