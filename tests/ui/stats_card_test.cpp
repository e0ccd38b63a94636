/*
 * Checks the texts that statsCardText() makes from an optional statistics snapshot and a playback
 * speed. The function is called directly, without player or view, so each test builds an
 * EngineStats, picks a language and compares the headline, the filling line and the rows. Most of
 * the rules concern which line or row appears for a kind of source, how numbers are cut or
 * rounded, and how they follow the language. Language is global state, so useLanguage() has to
 * come before the call whose texts are compared.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "ui/details/stats_card.h"
#include "ui/language.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

using Rows = QList<QPair<QString, QString>>;

// The values of the rows, in order; the labels are checked once per language below.
QStringList values(const StatsCardText& card) {
    QStringList result;
    for (const auto& row : card.rows)
        result.append(row.second);
    return result;
}

using StatsCardTest = BothLanguagesTest;

// Without a snapshot the rows are left out altogether, not filled with dashes.
TEST_F(StatsCardTest, WithoutASnapshotSaysOnlyNotPlaying) {
    useLanguage("en");
    const auto english = statsCardText(std::nullopt, 1.0);
    EXPECT_EQ(english.headline, "Not playing");
    EXPECT_FALSE(english.filling);
    EXPECT_TRUE(english.rows.isEmpty());
    useLanguage("bs");
    EXPECT_EQ(statsCardText(std::nullopt, 1.0).headline, "Ne svira");
}

TEST_F(StatsCardTest, ADirectSourceShowsLiveHlsAndDashes) {
    // No codec is set, so the format "HLS" comes from the direct flag. A direct source has nine
    // rows; history and distance behind live are added for an engine only. Station and song were
    // never given and show a dash.
    const EngineStats direct({.connected = true, .started = true, .direct = true});
    useLanguage("en");
    const auto english = statsCardText(direct, 1.0);
    EXPECT_EQ(english.headline, "Live (HLS)");
    EXPECT_FALSE(english.filling);
    EXPECT_EQ(english.rows, (Rows{{"Connection", "connected"},
                                  {"Station", "-"},
                                  {"Song", "-"},
                                  {"Format", "HLS"},
                                  {"Speed", "1.00x"},
                                  {"Reconnects", "0"},
                                  {"Joined without loss", "0"},
                                  {"Joined with a gap", "0"},
                                  {"Silence inserted", "0.0 s"}}));
    useLanguage("bs");
    const auto bosnian = statsCardText(direct, 1.0);
    EXPECT_EQ(bosnian.headline, "Uživo (HLS)");
    EXPECT_EQ(bosnian.rows, (Rows{{"Veza", "spojeno"},
                                  {"Stanica", "-"},
                                  {"Pjesma", "-"},
                                  {"Format", "HLS"},
                                  {"Brzina", "1,00x"},
                                  {"Ponovna spajanja", "0"},
                                  {"Spojeno bez gubitka", "0"},
                                  {"Spojeno s prekidom", "0"},
                                  {"Ubačena tišina", "0,0 s"}}));
}

TEST_F(StatsCardTest, AnEngineBeforeItsStartShowsTheReserveFillingUp) {
    // Connected but not started is what brings up the filling line. The name loses its bitrate,
    // and the title is present but empty, so its row is empty and not a dash. Seconds are rounded
    // to one decimal: 3.46 gives 3.5 and 2.24 gives 2.2.
    const EngineStats filling({.reserveSeconds = 3.46,
                               .connected = true,
                               .reconnects = 2,
                               .losslessJoins = 5,
                               .gapJoins = 1,
                               .silenceSeconds = 2.24,
                               .codec = Codec::aac,
                               .title = "",
                               .stationName = "Radio XY - 128 kbps"});
    useLanguage("en");
    // A speed of 0.98, below normal, adds the note about refilling to the speed row; at 1.0 the
    // row holds just the number.
    const auto english = statsCardText(filling, 0.98);
    EXPECT_EQ(english.headline, "Reserve 3.5 s");
    EXPECT_EQ(english.filling, "Filling the reserve before starting…");
    EXPECT_EQ(values(english), QStringList({"connected", "Radio XY", "", "AAC", "0.98x (refilling)",
                                            "2", "5", "1", "2.2 s", "0:00", "live"}));
    useLanguage("bs");
    const auto bosnian = statsCardText(filling, 0.98);
    EXPECT_EQ(bosnian.headline, "Rezerva 3,5 s");
    EXPECT_EQ(bosnian.filling, "Puni se rezerva prije starta…");
    EXPECT_EQ(values(bosnian),
              QStringList({"spojeno", "Radio XY", "", "AAC", "0,98x (puni rezervu)", "2", "5", "1",
                           "2,2 s", "0:00", "uživo"}));
}

TEST_F(StatsCardTest, NumbersAreWrittenInTheLanguagesLocale) {
    // Values above a thousand bring out the grouping sign as well as the decimal one: 1234.5 is
    // 1,234.5 in English and 1.234,5 in Bosnian.
    const EngineStats stats({.reserveSeconds = 12.5,
                             .connected = true,
                             .started = true,
                             .reconnects = 1500,
                             .silenceSeconds = 1234.5});
    useLanguage("en");
    auto card = statsCardText(stats, 1.0);
    EXPECT_EQ(card.headline, "Reserve 12.5 s");
    // mid(4, 5) skips connection, station, song and format and takes the five rows from speed to
    // inserted silence.
    EXPECT_EQ(values(card).mid(4, 5), QStringList({"1.00x", "1,500", "0", "0", "1,234.5 s"}));
    useLanguage("bs");
    card = statsCardText(stats, 1.0);
    EXPECT_EQ(card.headline, "Rezerva 12,5 s");
    EXPECT_EQ(values(card).mid(4, 5), QStringList({"1,00x", "1.500", "0", "0", "1.234,5 s"}));
}

// Nothing fills a reserve without a station connection, and an HLS source has none.
TEST_F(StatsCardTest, BeforeTheStartWithoutAConnectionOrForHlsItSaysConnecting) {
    // The first snapshot has no connection. The second is connected but direct, so being connected
    // is not enough to say that a reserve is filling.
    for (const auto& stats :
         {EngineStats({.reconnects = 3}), EngineStats({.connected = true, .direct = true})}) {
        useLanguage("en");
        EXPECT_EQ(statsCardText(stats, 1.0).filling, "Connecting…");
        useLanguage("bs");
        EXPECT_EQ(statsCardText(stats, 1.0).filling, "Spajanje…");
    }
}

TEST_F(StatsCardTest, AnEngineShowsItsHistoryAndHowFarBehindLiveTheListenerIs) {
    struct Case {
        double history;
        double behind;
        // Both values are written in one string with a space between them; section() splits them
        // again below, so neither may contain a space.
        QString english;  // the last two rows' values
        QString bosnian;
    };
    // Times are cut to whole seconds, not rounded: 754.9 s is 12 × 60 + 34, so 12:34, and 75.6 s
    // behind is −1:15. Being 0.4 s behind leaves no whole second and reads as live.
    const Case cases[] = {
        {754.9, 75.6, "12:34 −1:15", "12:34 −1:15"},
        {59.0, 0.4, "0:59 live", "0:59 uživo"},
        {1800.0, 1800.0, "30:00 −30:00", "30:00 −30:00"},
    };
    for (const Case& c : cases) {
        const EngineStats stats(
            {.started = true, .historySeconds = c.history, .behindLiveSeconds = c.behind});
        useLanguage("en");
        const auto english = statsCardText(stats, 1.0);
        // mid(9) passes over the nine rows that a direct source has too and leaves the engine's
        // own two.
        EXPECT_EQ(english.rows.mid(9), (Rows{{"History", c.english.section(' ', 0, 0)},
                                             {"Behind live", c.english.section(' ', 1, 1)}}));
        useLanguage("bs");
        const auto bosnian = statsCardText(stats, 1.0);
        EXPECT_EQ(bosnian.rows.mid(9),
                  (Rows{{"Historija", c.bosnian.section(' ', 0, 0)},
                        {"Kašnjenje za uživo", c.bosnian.section(' ', 1, 1)}}));
    }
}

TEST_F(StatsCardTest, TheStationRowShowsADashWhenTheNameCleansToNothing) {
    // A missing name, a placeholder and blanks all end as a dash. In the last case the codec in
    // brackets and the bitrate are removed and the rest is kept.
    const std::pair<std::optional<QString>, const char*> cases[] = {
        {std::nullopt, "-"},
        {"Unnamed", "-"},
        {"  ", "-"},
        {"Naxi Radio [MP3] :64k", "Naxi Radio"}};
    for (const auto& [name, shown] : cases) {
        const auto card = statsCardText(EngineStats({.started = true, .stationName = name}), 1.0);
        // Row 1 is the station, after the connection on row 0.
        EXPECT_EQ(card.rows.at(1).second, shown) << name.value_or("(none)").toStdString();
    }
}

}  // namespace
