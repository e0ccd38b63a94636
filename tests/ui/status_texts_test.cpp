/*
 * Checks the texts of the player's status line in English and Bosnian, and the rounding of the
 * sleep timer's minutes. Tables pair a state with the text expected in each language; a loop sets
 * the language and then asks for the text, once per language. The cases go from the source's own
 * status, through the failure met while connecting, to the full line with pause and sleep timer.
 * Times are passed in as fixed moments, so no result depends on when the tests run.
 */
#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "ui/language.h"
#include "ui/player/status_texts.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// Lets a case name only the fields that matter to it; the others keep the defaults of
// EngineStats::Fields.
EngineStats stats(EngineStats::Fields fields) {
    return EngineStats(std::move(fields));
}

using StatusTextTest = BothLanguagesTest;

TEST_F(StatusTextTest, FollowsTheSnapshotInBothLanguages) {
    struct Case {
        const char* what;
        std::optional<EngineStats> stats;
        bool showReserve;
        const char* english;
        const char* bosnian;
    };
    // The seconds are cut, not rounded, and held between 0 and 999: 27.9 shows 27, 1200 shows 999
    // and -3 shows 0. Before the start, the third reconnect changes "Connecting…" to the text
    // about no answer. A started stream that is neither connected nor direct is lost: 0.5 s in
    // reserve is too little to count as playing, but with an empty reserve 20.4 s behind live
    // still shows 20. Hiding the reserve affects only the connected state, since the lost one
    // gives its seconds anyway.
    const Case cases[] = {
        {"no snapshot", std::nullopt, true, "Connecting…", "Spajanje…"},
        {"not started, 2 reconnects", stats({.reconnects = 2}), true, "Connecting…", "Spajanje…"},
        {"not started, 3 reconnects", stats({.reconnects = 3}), true,
         "The station does not answer, trying again…", "Stanica ne odgovara, pokušavam ponovo…"},
        {"not started direct, 3 reconnects",
         stats({.connected = true, .reconnects = 3, .direct = true}), true,
         "The station does not answer, trying again…", "Stanica ne odgovara, pokušavam ponovo…"},
        {"reserve 27.9", stats({.reserveSeconds = 27.9, .connected = true, .started = true}), true,
         "Reserve 27 s", "Rezerva 27 s"},
        {"reserve 1200", stats({.reserveSeconds = 1200, .connected = true, .started = true}), true,
         "Reserve 999 s", "Rezerva 999 s"},
        {"reserve negative", stats({.reserveSeconds = -3, .connected = true, .started = true}),
         true, "Reserve 0 s", "Rezerva 0 s"},
        {"reserve hidden", stats({.reserveSeconds = 27.9, .connected = true, .started = true}),
         false, "Playing", "Svira"},
        {"lost, reserve 12.7", stats({.reserveSeconds = 12.7, .started = true}), false,
         "Connection lost, playing from the reserve (12 s)",
         "Veza prekinuta, svira iz rezerve (12 s)"},
        {"lost, reserve 0.5", stats({.reserveSeconds = 0.5, .started = true}), true,
         "No connection, waiting for the station…", "Nema veze, čekam stanicu…"},
        {"lost, reserve gone, 20 s behind live",
         stats({.reserveSeconds = 0, .started = true, .behindLiveSeconds = 20.4}), true,
         "Connection lost, playing from the reserve (20 s)",
         "Veza prekinuta, svira iz rezerve (20 s)"},
        {"direct, connected", stats({.connected = true, .started = true, .direct = true}), true,
         "Live (HLS)", "Uživo (HLS)"},
        {"direct, not connected", stats({.reserveSeconds = 20, .started = true, .direct = true}),
         true, "Connecting…", "Spajanje…"},
    };
    for (const auto& [what, snapshot, showReserve, english, bosnian] : cases) {
        // Names the table's row in a failure message, as the assertions below are the same lines
        // for every case.
        SCOPED_TRACE(what);
        // Set right before the call, because statusText gives its text in the language in use at
        // that time.
        useLanguage("en");
        EXPECT_EQ(statusText(snapshot, showReserve), english);
        useLanguage("bs");
        EXPECT_EQ(statusText(snapshot, showReserve), bosnian);
    }
}

// While an attempt fails the status says which failure it is, also after many of them.
TEST_F(StatusTextTest, ConnectingSaysWhatTheLatestAttemptMet) {
    struct Case {
        Failure failure;
        std::optional<EngineStats> stats;
        const char* english;
        const char* bosnian;
    };
    // A known failure takes the place of the text about no answer: with 3 reconnects the first row
    // still says "no internet". An HTTP failure carries its code, so 503 appears in the text. The
    // last row shows that a direct stream without a connection names its failure even after it has
    // started.
    const Case cases[] = {
        {{FailureKind::noInternet},
         stats({.reconnects = 3}),
         "Connecting… (no internet)",
         "Spajanje… (nema interneta)"},
        {{FailureKind::nameNotFound},
         std::nullopt,
         "Connecting… (unknown server)",
         "Spajanje… (nepoznat server)"},
        {{FailureKind::refused}, stats({}), "Connecting… (refused)", "Spajanje… (odbijeno)"},
        {{FailureKind::timedOut},
         stats({}),
         "Connecting… (no answer)",
         "Spajanje… (nema odgovora)"},
        {{FailureKind::tls}, stats({}), "Connecting… (TLS error)", "Spajanje… (TLS greška)"},
        {{FailureKind::httpStatus, 503},
         stats({}),
         "Connecting… (HTTP error 503)",
         "Spajanje… (HTTP greška 503)"},
        {{FailureKind::notAudio},
         stats({}),
         "Connecting… (not MP3 or AAC)",
         "Spajanje… (nije MP3 ni AAC)"},
        {{FailureKind::broken},
         stats({}),
         "Connecting… (connection broken)",
         "Spajanje… (veza prekinuta)"},
        {{FailureKind::noInternet},
         stats({.started = true, .direct = true}),
         "Connecting… (no internet)",
         "Spajanje… (nema interneta)"},
    };
    for (const auto& [failure, snapshot, english, bosnian] : cases) {
        SCOPED_TRACE(english);
        useLanguage("en");
        EXPECT_EQ(statusText(snapshot, true, failure), english);
        useLanguage("bs");
        EXPECT_EQ(statusText(snapshot, true, failure), bosnian);
    }
    // Once connected and playing, a failure passed along is ignored and the reserve is shown.
    const auto playing = stats({.reserveSeconds = 9, .connected = true, .started = true});
    useLanguage("en");
    EXPECT_EQ(statusText(playing, true, Failure{FailureKind::noInternet}), "Reserve 9 s");
}

TEST(SleepMinutes, AreTheWholeSecondsLeftRoundedUpToMinutesAndAtLeastOne) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    // Milliseconds are first cut to whole seconds, then rounded up to minutes. So 60'999 counts as
    // 60 s and gives 1, 61'000 gives 2, and 120'999 counts as 120 s and gives 2. Nothing left, or
    // a time already past, still gives 1.
    const std::pair<qint64, int> cases[] = {
        {10'000, 1},  {61'000, 2}, {60'000, 1}, {60'999, 1},
        {120'999, 2}, {0, 1},      {-5'000, 1}, {5'400'000, 90},
    };
    for (const auto& [millisecondsLeft, minutes] : cases)
        EXPECT_EQ(sleepMinutes(now, now.addMSecs(millisecondsLeft)), minutes) << millisecondsLeft;
}

using PlayerStatusTest = BothLanguagesTest;

TEST_F(PlayerStatusTest, AddsTheSleepTimerToTheSourceStatusWhilePlaying) {
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    const auto playing = stats({.reserveSeconds = 5.5, .connected = true, .started = true});
    // A dropped connection with 12 s in reserve, which without the pause would be reported as
    // lost.
    const auto lost = stats({.reserveSeconds = 12, .started = true, .behindLiveSeconds = 8});
    struct Case {
        const char* what;
        bool playing;
        bool paused;
        EngineStats snapshot;
        bool showReserve;
        std::optional<QDateTime> sleepUntil;
        const char* english;
        const char* bosnian;
    };
    // Not playing outranks everything: the first row has a playing snapshot and a sleep time, yet
    // shows neither. A pause replaces the source's status, even a lost connection, but keeps the
    // sleep timer. The timer's 61 s are rounded up to 2 min, while the reserve of 5.5 s is cut to
    // 5.
    const Case cases[] = {
        {"off", false, false, playing, true, now.addSecs(600), "Not playing", "Ne svira"},
        {"reserve shown", true, false, playing, true, std::nullopt, "Reserve 5 s", "Rezerva 5 s"},
        {"reserve hidden", true, false, playing, false, std::nullopt, "Playing", "Svira"},
        {"sleep timer", true, false, playing, false, now.addSecs(61), "Playing · Stops in 2 min",
         "Svira · Gasi se za 2 min"},
        {"paused", true, true, playing, true, std::nullopt, "Paused", "Pauzirano"},
        {"paused through a dropout", true, true, lost, true, now.addSecs(61),
         "Paused · Stops in 2 min", "Pauzirano · Gasi se za 2 min"},
    };
    for (const auto& [what, isPlaying, paused, snapshot, showReserve, sleepUntil, english,
                      bosnian] : cases) {
        SCOPED_TRACE(what);
        useLanguage("en");
        // No failure is passed, so the part before the timer depends only on the snapshot and the
        // flags.
        EXPECT_EQ(
            playerStatus(isPlaying, paused, snapshot, showReserve, std::nullopt, sleepUntil, now),
            english);
        useLanguage("bs");
        EXPECT_EQ(
            playerStatus(isPlaying, paused, snapshot, showReserve, std::nullopt, sleepUntil, now),
            bosnian);
    }
}

}  // namespace
