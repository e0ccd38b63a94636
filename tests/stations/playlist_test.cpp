/*
 * Checks the reading of PLS and M3U text from three sides: links ready to be requested, the title
 * of the playlist, and entries with their own titles and line numbers. Links are resolved against
 * the address of the playlist and limited to http and https. Entries keep their location as
 * written, so relative paths and file URLs remain there.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "stations/playlist.h"

using namespace orvanta;

namespace orvanta {
// The text "(none)" tells a missing title from an empty one in failure messages.
void PrintTo(const PlaylistEntry& entry, std::ostream* out) {
    *out << entry.line << ": " << entry.location.toStdString() << " ["
         << entry.title.value_or("(none)").toStdString() << "]";
}
}  // namespace orvanta

namespace {

struct LinksCase {
    const char* name;
    const char* text;
    QStringList links;
};

class PlaylistLinks : public ::testing::TestWithParam<LinksCase> {};

TEST_P(PlaylistLinks, TakesHttpEntriesInFileOrder) {
    const auto& c = GetParam();
    QStringList links;
    for (const QUrl& url :
         playlistLinks(QString::fromUtf8(c.text), QUrl("http://host:8000/list/x.m3u?k=1")))
        links.append(url.toString());
    EXPECT_EQ(links, c.links);
}

// PLS keys match in any letter case and with blanks around the equals sign, as in "file2 = ".
// Lines may end in LF, CR LF or a lone CR. An equals sign in a plain M3U line belongs to the URL,
// and repeated links are not merged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistLinks,
    ::testing::Values(
        LinksCase{"Pls",
                  "[playlist]\nNumberOfEntries=2\nFile1=http://a.example/live\nTitle1=My Radio\n"
                  "Length1=-1\nfile2 = https://b.example:8443/x.mp3 \nVersion=2\n",
                  {"http://a.example/live", "https://b.example:8443/x.mp3"}},
        LinksCase{
            "M3uWithCrLfAndComments",
            "#EXTM3U\r\n#EXTINF:-1,Radio\r\nhttp://a.example/one\r\n\r\n  http://a.example/two  \r",
            {"http://a.example/one", "http://a.example/two"}},
        LinksCase{"RelativeEntries",
                  "stream.mp3\n../up.aac\n/root.mp3\n//other.example/s\n",
                  {"http://host:8000/list/stream.mp3", "http://host:8000/up.aac",
                   "http://host:8000/root.mp3", "http://other.example/s"}},
        LinksCase{"OtherSchemesDropped",
                  "ftp://a.example/x\nfile:///etc/passwd\nrtsp://a.example/s\nhttp://ok.example/\n",
                  {"http://ok.example/"}},
        LinksCase{"PlsEntryToOtherScheme", "[playlist]\nFile1=mms://a.example/x\n", {}},
        LinksCase{"EqualsInUrlKept",
                  "http://a.example/play?id=7&fmt=mp3\n",
                  {"http://a.example/play?id=7&fmt=mp3"}},
        LinksCase{"DuplicatesKept",
                  "http://a.example/x\nhttp://a.example/x\n",
                  {"http://a.example/x", "http://a.example/x"}},
        LinksCase{"OnlyComments", "#EXTM3U\n# nothing here\n#EXTINF:-1,x\n", {}},
        LinksCase{"CrAlone",
                  "http://a.example/1\rhttp://a.example/2",
                  {"http://a.example/1", "http://a.example/2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaylistTitle, FirstTitle1Trimmed) {
    // The first Title1 wins over the later one, whatever the case of its key.
    EXPECT_EQ(playlistTitle("[playlist]\nFile1=http://a/\ntitle1 =  My Radio \nTitle1=Other\n"),
              QString("My Radio"));
    EXPECT_EQ(playlistTitle("[playlist]\rTitle1=Classic Mac\rFile1=http://a/\r"),
              QString("Classic Mac"));
    EXPECT_EQ(playlistTitle("Title2=Two\n"), std::nullopt);
    // A title of blanks alone counts as missing, so a caller never gets an empty name from it.
    EXPECT_EQ(playlistTitle("Title1=   "), std::nullopt);
    EXPECT_EQ(playlistTitle("#EXTM3U\nhttp://a/\n"), std::nullopt);
}

struct EntriesCase {
    const char* name;
    const char* text;
    QList<PlaylistEntry> entries;
};

class PlaylistEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(PlaylistEntries, GiveEachLocationWithItsTitleAndLine) {
    EXPECT_EQ(playlistEntries(QString::fromUtf8(GetParam().text)), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaylistEntries,
    ::testing::Values(
        EntriesCase{"ExtendedM3uTitlesOnlyTheNextEntry",
                    "#EXTM3U\n#EXTINF:-1,  Radio One \n#EXTVLCOPT:x=y\nhttp://a/1\nhttp://a/2\n"
                    "#extinf:123 tvg-name=\"a,b\" group=\"x\",Two, the Second\nfile:///m.mp3\n",
                    {{"http://a/1", "Radio One", 4},
                     {"http://a/2", std::nullopt, 5},
                     {"file:///m.mp3", "Two, the Second", 7}}},
        EntriesCase{"ExtinfWithoutTitle",
                    "#EXTINF:-1,\nhttp://a/\n#EXTINF:-1\nb.mp3\n",
                    {{"http://a/", std::nullopt, 2}, {"b.mp3", std::nullopt, 4}}},
        EntriesCase{"PlsTitlesByNumberInAnyOrder",
                    "[playlist]\r\nTitle2=Second\r\nFile1=http://a/1\r\nFile02=http://a/2\r\n"
                    "Title1 = First \r\nTitle3=No file\r\nFile4=\r\nNumberOfEntries=2\r\n",
                    {{"http://a/1", "First", 3}, {"http://a/2", "Second", 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
