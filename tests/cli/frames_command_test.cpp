/*
 * Runs the command-line program's frames command as a separate process and checks its exit code
 * and the JSON objects it prints, one to a line. The helpers start it on a fixture file or on
 * bytes fed to standard input and collect the parsed objects. Expected values come from MPEG frame
 * arithmetic, from the size of the fixture, or from a second run over the same audio. Exit code 2
 * stands for a bad command line and 1 for a missing file.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// exitCode stays -1 when the process does not finish in time, so a hang cannot pass for a real
// exit code.
struct CliRun {
    int exitCode = -1;
    std::vector<json> lines;
    QByteArray errors;
};

CliRun runFrames(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(ORVANTA_CLI_PATH, QStringList{"frames"} + args);
    process.write(input);
    // Closing the channel gives the process end of file on standard input; without it a run that
    // reads "-" would wait for more.
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(20000))
        return run;
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // The newline at the end of the output leaves an empty piece after the split, which this
        // skips along with other text that is not an object.
        if (line.startsWith('{'))
            run.lines.push_back(json::parse(line.toStdString()));
    }
    return run;
}

QString fixture(const char* name) {
    return QStringLiteral(ORVANTA_FIXTURES_DIR "/") + name;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FramesCommand, ListsEveryFrameOfAnMp3FileThenTheSummary) {
    const CliRun run = runFrames({fixture("mpeg1_l3_128k_44100.mp3")});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.lines.size(), 22u);
    // Sums the lengths so far. Each frame must start exactly where the one before it ended, and
    // the total must reach the file's size, so no byte goes unaccounted for.
    std::int64_t offset = 0;
    for (std::size_t k = 0; k < 21; ++k) {
        const json& frame = run.lines[k];
        EXPECT_EQ(frame["offset"], offset);
        EXPECT_EQ(frame["codec"], "mp3");
        EXPECT_EQ(frame["sampleRate"], 44100);
        EXPECT_DOUBLE_EQ(frame["duration"].get<double>(), 1152.0 / 44100);
        // 144 * 128000 / 44100 is 417.96 bytes, so a frame has 417 bytes, or 418 with the padding
        // byte.
        EXPECT_TRUE(frame["length"] == 417 || frame["length"] == 418);
        EXPECT_TRUE(frame["hash"].is_number_unsigned());
        offset += frame["length"].get<std::int64_t>();
    }
    EXPECT_EQ(offset, readFile(fixture("mpeg1_l3_128k_44100.mp3")).size());
    const json& summary = run.lines.back();
    EXPECT_EQ(summary["frames"], 21);
    EXPECT_NEAR(summary["seconds"].get<double>(), 21 * 1152.0 / 44100, 1e-9);
    EXPECT_EQ(summary["codec"], "mp3");
    EXPECT_EQ(summary["skipped"], 0);
}

TEST(FramesCommand, CountsTheTagInFrontAsSkipped) {
    const CliRun run = runFrames({fixture("id3v2_mpeg1_l3_128k.mp3")});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 23u);
    EXPECT_EQ(run.lines.front()["offset"], 145);
    EXPECT_EQ(run.lines.back()["frames"], 22);
    EXPECT_EQ(run.lines.back()["skipped"], 145);
}

TEST(FramesCommand, ReadsAnIcyStreamFromStandardInput) {
    const QByteArray audio = readFile(fixture("aac_adts_48000.aac"));
    const int metaint = 512;
    QByteArray body;
    int titles = 0;
    for (qsizetype at = 0; at < audio.size(); at += metaint) {
        body += audio.mid(at, metaint);
        // A piece cut short by the end of the audio is not followed by a metadata block.
        if (at + metaint > audio.size())
            break;
        if (at == 0 || at == 5 * metaint) {
            QByteArray text = "StreamTitle='Title " + QByteArray::number(++titles) + "';";
            // The length byte counts units of 16 bytes, rounded up: "StreamTitle='Title 1';" has
            // 22 bytes, so it takes 2 units and 10 zero bytes of padding.
            const int units = int((text.size() + 15) / 16);
            body += char(units) + text + QByteArray(units * 16 - text.size(), '\0');
        } else {
            body += '\0';
        }
    }
    const CliRun plain = runFrames({fixture("aac_adts_48000.aac")});
    const CliRun icy = runFrames({"--metaint", QString::number(metaint), "-"}, body);
    ASSERT_EQ(icy.exitCode, 0) << icy.errors.toStdString();
    std::vector<json> frames;
    std::vector<std::string> seenTitles;
    for (const json& line : icy.lines) {
        if (line.contains("title")) {
            seenTitles.push_back(line["title"]);
        } else {
            frames.push_back(line);
        }
    }
    EXPECT_EQ(seenTitles, (std::vector<std::string>{"Title 1", "Title 2"}));
    // Both lists still end with the summary, so its totals are compared too.
    EXPECT_EQ(frames, plain.lines);  // the same frames at the same audio offsets
    EXPECT_EQ(frames.back()["codec"], "aac");
    EXPECT_EQ(frames.back()["frames"], 25);
}

TEST(FramesCommand, RejectsBadArgumentsAndMissingFiles) {
    EXPECT_EQ(runFrames({"--metaint", "0", "-"}).exitCode, 2);
    EXPECT_EQ(runFrames({"--metaint", "x", "-"}).exitCode, 2);
    EXPECT_EQ(runFrames({}).exitCode, 2);
    EXPECT_EQ(runFrames({fixture("a"), fixture("b")}).exitCode, 2);
    const CliRun missing = runFrames({fixture("no-such-file.mp3")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.lines.empty());
}

TEST(FramesCommand, EmptyInputGivesAnEmptySummary) {
    const CliRun run = runFrames({"-"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(run.lines[0], json::parse(R"({"frames":0,"seconds":0.0,"codec":null,"skipped":0})"));
}

}  // namespace
