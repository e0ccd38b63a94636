/*
 * Checks the texts and flags a player view offers its window and tray as playback, statistics,
 * failures, settings and the sleep timer change. The tests push statistics and log events into the
 * fake source of the running station; they reach the view through the real handler. Time is
 * virtual, so countdowns and retries happen only when a test advances the clock, and queued
 * deliveries only when the event loop is drained. A station must be playing before anything can be
 * published. Expected texts are literal, in English unless a test switches the language.
 */
#include <QSignalSpy>

#include "l10n/translations.h"
#include "player/handler_fixture.h"
#include "ui/player/player_view.h"
#include "ui/shared/window_sight.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

// The view over the fixture's real handler, store and settings.
class PlayerViewTest : public HandlerTest {
protected:
    // The base set-up comes first because the view is built over its handler, store and settings;
    // TearDown() runs in the opposite order, so the view never outlives them.
    void SetUp() override {
        HandlerTest::SetUp();
        view = std::make_unique<PlayerView>(*handler, *store, *settings, clock, sight);
    }

    void TearDown() override {
        // The language belongs to the whole process, not to the fixture: left at "bs", it would
        // break the English texts expected by later tests.
        useLanguage("en");
        view.reset();
        HandlerTest::TearDown();
    }

    // Needs a source, so playAndSettle() must have run. Each call publishes a complete new set: a
    // field left out has its default, not the value from the call before. Leaving out `connected`
    // is how the tests play a lost connection.
    void publish(EngineStats::Fields fields) {
        lastSource()->stats().publish(EngineStats(std::move(fields)));
        ManualClock::drain();
    }

    // The stop is a coroutine nobody awaits here; draining lets it go on before the test looks at
    // the view.
    void stop() {
        detach(handler->stop());
        ManualClock::drain();
    }

    // Declared before the view, so it is destroyed after it.
    WindowSight sight;
    std::unique_ptr<PlayerView> view;
};

TEST_F(PlayerViewTest, ShowsTheSongOnlyWhilePlayingWithANonEmptyTitle) {
    EXPECT_EQ(view->song(), "");
    playAndSettle("a");
    EXPECT_EQ(view->song(), "");  // playing, no statistics yet
    publish({.connected = true, .started = true, .title = "Song A"});
    EXPECT_EQ(view->song(), "Song A");
    publish({.connected = true, .started = true, .title = ""});
    EXPECT_EQ(view->song(), "");
    // "Song B" is still the last title published when playback stops, so the empty song below
    // comes from the stop and not from the statistics.
    publish({.connected = true, .started = true, .title = "Song B"});
    stop();
    EXPECT_FALSE(view->playing());
    EXPECT_EQ(view->song(), "");
}

TEST_F(PlayerViewTest, StatusReadsNotPlayingThenTheSourceAndTheSleepMinutes) {
    EXPECT_EQ(view->status(), "Not playing");
    playAndSettle("a");
    EXPECT_EQ(view->status(), "Connecting…");
    // 90 s left reads as 2 min; after the 31 s below, 59 s are left and read as 1 min.
    handler->startSleepTimer(90s);
    publish({.reserveSeconds = 12.3, .connected = true, .started = true});
    EXPECT_EQ(view->status(), "Reserve 12 s · Stops in 2 min");
    clock.advance(31s);  // the source repeats its statistics: the handler passes none on
    EXPECT_EQ(view->status(), "Reserve 12 s · Stops in 1 min");
    // Hiding the reserve replaces only the first part of the status; the sleep minutes stay.
    settings->setShowReserve(false);
    EXPECT_EQ(view->status(), "Playing · Stops in 1 min");
    useLanguage("bs");
    EXPECT_EQ(view->status(), "Svira · Gasi se za 1 min");
}

TEST_F(PlayerViewTest, PausedTheStatusSaysSoThroughADropoutWithTheDelayGrowing) {
    playAndSettle("a");
    publish({.reserveSeconds = 5, .connected = true, .started = true});
    ASSERT_TRUE(view->canPause());
    handler->pause();
    ManualClock::drain();
    // `connected` is left out of these statistics, which makes the dropout. The delay is cut to
    // whole seconds behind a real minus sign (U+2212): 8.6 gives "−0:08", not 0:09.
    for (const double delay : {1.2, 8.6}) {
        publish({.reserveSeconds = 5, .started = true, .behindLiveSeconds = delay});
        EXPECT_EQ(view->status(), "Paused");
        EXPECT_EQ(view->behindLive(), QChar(0x2212) + QString("0:0%1").arg(int(delay)));
    }
    useLanguage("bs");
    EXPECT_EQ(view->status(), "Pauzirano");
}

void say(FakeRadioSource& source, LogEvent event) {
    source.log().publish(std::move(event));
    ManualClock::drain();
}

// What keeps a station from connecting is said while it retries; the tile's bars wait for audio.
TEST_F(PlayerViewTest, ConnectingSaysWhichFailureAndSoundsOnlyOnceAudioPlays) {
    playAndSettle("a");
    publish({.reconnects = 3});
    EXPECT_EQ(view->status(), "The station does not answer, trying again…");  // no failure yet
    say(*lastSource(),
        {LogCode::connectionError, {"HTTP 404"}, Failure{FailureKind::httpStatus, 404}});
    EXPECT_EQ(view->status(), "Connecting… (HTTP error 404)");
    EXPECT_TRUE(view->playing());
    EXPECT_FALSE(view->sounding());

    // The network is reported gone before the look-up fails, and the status then names the missing
    // internet instead of the host.
    connectivity.report({"none"});
    ManualClock::drain();
    say(*lastSource(),
        {LogCode::connectionError, {"Host not found"}, Failure{FailureKind::nameNotFound}});
    EXPECT_EQ(view->status(), "Connecting… (no internet)");
    useLanguage("bs");
    EXPECT_EQ(view->status(), "Spajanje… (nema interneta)");
    useLanguage("en");

    connectivity.report({"wifi"});
    ManualClock::drain();
    say(*lastSource(), {LogCode::connected, {"127.0.0.2"}});
    EXPECT_FALSE(handler->failure());
    publish({.reserveSeconds = 5, .connected = true, .started = true});
    EXPECT_TRUE(view->sounding());
    publish({.reserveSeconds = 0.2, .started = true});  // lost, and the reserve is gone
    EXPECT_FALSE(view->sounding());
}

// The station fills the reserve meanwhile, but none of it is heard.
TEST_F(PlayerViewTest, WithoutASoundOutputTheStatusSaysSoUntilThePlayerPlays) {
    playAndSettle("a");
    publish({.reserveSeconds = 12, .connected = true, .started = true});
    player->reportError("audio output initialization failed (Playback open error)");
    ManualClock::drain();
    EXPECT_EQ(view->status(), "No sound");
    EXPECT_FALSE(view->sounding());
    useLanguage("bs");
    EXPECT_EQ(view->status(), "Nema zvuka");
    useLanguage("en");

    clock.advance(1s);  // tried again, and a device has come
    player->setPosition(300ms, 3000ms);
    clock.advance(250ms);
    EXPECT_EQ(view->status(), "Reserve 12 s");
    EXPECT_TRUE(view->sounding());
}

TEST_F(PlayerViewTest, ChangedFiresOnlyWhenSomethingShownDiffers) {
    playAndSettle("a");
    publish({.reserveSeconds = 10.2, .connected = true, .started = true, .title = "Song"});
    // Created after the first statistics, so that the count starts from a view already showing
    // "Reserve 10 s" and "Song".
    QSignalSpy changed(view.get(), &PlayerView::changed);
    // Statistics arrive many times a second; the whole seconds shown and the title stay.
    publish({.reserveSeconds = 10.4, .connected = true, .started = true, .title = "Song"});
    // 10.9 is still shown as 10, since the reserve is cut and not rounded; reconnects and the
    // station name in the statistics do not count as shown either.
    publish({.reserveSeconds = 10.9,
             .connected = true,
             .started = true,
             .reconnects = 1,
             .title = "Song",
             .stationName = "Other"});
    store->rename("b", "Beta 2");  // not the current station
    EXPECT_EQ(changed.count(), 0);
    publish({.reserveSeconds = 11.0, .connected = true, .started = true, .title = "Song"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view->status(), "Reserve 11 s");
}

TEST_F(PlayerViewTest, TheCardsStatisticsAndTheSleepTimerAreThereOnlyWhilePlaying) {
    EXPECT_FALSE(view->stats().isValid());
    playAndSettle("a");
    QSignalSpy statsChanged(view.get(), &PlayerView::statsChanged);
    publish({.reserveSeconds = 10.2, .connected = true, .started = true});
    EXPECT_TRUE(view->stats().isValid());
    EXPECT_EQ(statsChanged.count(), 1);
    EXPECT_FALSE(view->sleepTimerRunning());
    handler->startSleepTimer(90s);
    EXPECT_TRUE(view->sleepTimerRunning());
    // Stopping by hand also ends the sleep timer, which had its full 90 s left.
    stop();
    EXPECT_FALSE(view->stats().isValid());
    EXPECT_FALSE(view->sleepTimerRunning());
}

// The tray still reads the station and the song; the status, the delay and the statistics wait.
TEST_F(PlayerViewTest, WhileUnseenOnlyWhatTheTrayShowsChangesAndSeenAgainAllIsCurrent) {
    playAndSettle("a");
    handler->startSleepTimer(150s);
    publish({.reserveSeconds = 12.3, .connected = true, .started = true, .title = "One"});
    sight.setSeen(false);
    QSignalSpy changed(view.get(), &PlayerView::changed);
    QSignalSpy statsChanged(view.get(), &PlayerView::statsChanged);

    publish({.reserveSeconds = 20, .connected = true, .started = true, .title = "One"});
    clock.advance(31s);  // the sleep minutes would tick down
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(statsChanged.count(), 0);
    EXPECT_EQ(view->status(), "Reserve 12 s · Stops in 3 min");
    EXPECT_EQ(view->stats().value<EngineStats>().reserveSeconds(), 12.3);
    publish({.reserveSeconds = 21, .connected = true, .started = true, .title = "Two"});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(view->song(), "Two");

    // Nothing is drained or advanced after this, so the view must catch up within the call. It
    // takes the latest statistics (21 s) and the time that really remains, 150 - 31 = 119 s, shown
    // as 2 min; the two updates missed arrive as one statsChanged.
    sight.setSeen(true);
    EXPECT_EQ(view->status(), "Reserve 21 s · Stops in 2 min");
    EXPECT_EQ(view->stats().value<EngineStats>().reserveSeconds(), 21);
    EXPECT_EQ(statsChanged.count(), 1);
    clock.advance(60s);
    EXPECT_EQ(view->status(), "Reserve 21 s · Stops in 1 min") << "the ticker counts again";
}

TEST_F(PlayerViewTest, ButtonsFollowTheStationAndTheList) {
    EXPECT_FALSE(view->hasStation());  // nothing remembered
    // With no station remembered, play is still possible as long as the list has one to offer.
    EXPECT_TRUE(view->canPlay());
    playAndSettle("a");
    stop();
    EXPECT_TRUE(view->hasStation());
    EXPECT_EQ(view->stationName(), "Alpha");
    EXPECT_EQ(view->logo(), "https://alpha.test/logo.png");
    // The current station goes first, then the others; with these three removed there is nothing
    // left to play, so canPlay() turns false as well.
    for (const QString id : {"a", "b", "h"})
        store->remove(id);
    ManualClock::drain();
    EXPECT_FALSE(view->hasStation());
    EXPECT_EQ(view->stationName(), "");
    EXPECT_EQ(view->logo(), "");
    EXPECT_FALSE(view->canPlay());
}

}  // namespace
}  // namespace orvanta::testing
