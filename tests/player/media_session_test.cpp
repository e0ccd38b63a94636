/*
 * Checks how the handler talks with the system around it: "update" calls it sends over the `media`
 * channel, "button" calls it receives there, and the audio session's events for unplugged
 * headphones and interruptions. media.sent gathers the outgoing calls in order, and a test clears
 * it to look at one step alone. Pausing, going back and returning to live are told to the source,
 * which stays connected, while the player is loaded again to continue from the new place. Events
 * and operations take effect in the drain that follows them.
 */
#include "handler_fixture.h"

namespace orvanta::testing {
namespace {

using namespace std::chrono_literals;

class MediaSessionTest : public HandlerTest {
protected:
    // The "update" calls sent so far as "title|artist|art|playing".
    QStringList updates() const {
        QStringList found;
        for (const auto& call : media.sent) {
            // Makes each test that reads the updates fail as well if the handler sends another
            // method over this channel.
            EXPECT_EQ(call.method, "update");
            const auto map = call.argument.toMap();
            // The station's name travels as the title and the song as the artist, so "Song One" on
            // Alpha reads "Alpha|Song One|...".
            found << QStringList{map["title"].toString(), map["artist"].toString(),
                                 map["art"].toString(), map["playing"].toBool() ? "true" : "false"}
                         .join('|');
        }
        return found;
    }

    void publishTitle(std::optional<QString> title) {
        lastSource()->stats().publish(EngineStats({.connected = true, .title = title}));
        ManualClock::drain();
    }

    // The artist is empty here, as no song title has arrived yet right after a start.
    const QString alphaOn = "Alpha||https://alpha.test/logo.png|true";
};

TEST_F(MediaSessionTest, UpdatesFollowStartsTitlesAndStops) {
    playAndSettle("a");
    EXPECT_EQ(updates(), QStringList({alphaOn}));  // `playing` turned true before any item

    publishTitle("Song One");
    // The same title again must not send a second update; mid(1) leaves out the one from the
    // start.
    publishTitle("Song One");
    EXPECT_EQ(updates().mid(1), QStringList({"Alpha|Song One|https://alpha.test/logo.png|true"}));

    media.sent.clear();
    playAndSettle("b");  // switching: only the new item, without a logo
    EXPECT_EQ(updates(), QStringList({"Beta|||true"}));

    media.sent.clear();
    // Stopping sends the same item with `playing` false, so the system still shows what was on.
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_EQ(updates(), QStringList({"Beta|||false"}));
    ASSERT_TRUE(handler->nowPlaying());  // the last item stays

    media.sent.clear();
    playAndSettle("a");  // after a stop: the previous item turns on first
    EXPECT_EQ(updates(), QStringList({"Beta|||true", alphaOn}));
}

TEST_F(MediaSessionTest, UpdateFailuresChangeNothing) {
    media.failing = {"update"};
    playAndSettle("a");
    EXPECT_TRUE(handler->playing());
    // The failed call is recorded once, so it was neither repeated nor allowed to disturb the
    // start.
    EXPECT_EQ(media.sent.size(), 1u);
}

TEST_F(MediaSessionTest, ButtonsRunTheHandlerOperations) {
    runTask(media.call("button", "play"));
    EXPECT_EQ(handler->station(), station("a"));
    EXPECT_TRUE(handler->playing());
    runTask(media.call("button", "next"));
    EXPECT_EQ(handler->station(), station("b"));
    runTask(media.call("button", "previous"));
    EXPECT_EQ(handler->station(), station("a"));
    // A button call answers with an invalid value. `playing` stays true through a pause, so the
    // check below holds for the pause and for the unknown "seek" alike.
    EXPECT_FALSE(runTask(media.call("button", "pause")).isValid());
    EXPECT_FALSE(runTask(media.call("seek", 10)).isValid());
    EXPECT_TRUE(handler->playing());
    runTask(media.call("button", "stop"));
    EXPECT_FALSE(handler->playing());
    // Play, next and previous each started an engine: a, b and a again make three.
    EXPECT_EQ(sources.created.size(), 3u);
}

TEST_F(MediaSessionTest, PauseKeepsTheStationAndEveryMoveLoadsThePlayerFromTheHistory) {
    playAndSettle("a");
    EXPECT_TRUE(handler->canPause());
    // The system learns from the update whether to offer a pause, so the flag has to match
    // canPause().
    EXPECT_EQ(media.sent.back().argument.toMap()["canPause"], true);
    runTask(media.call("button", "pause"));
    ManualClock::drain();
    EXPECT_TRUE(handler->paused());
    EXPECT_TRUE(handler->playing());
    EXPECT_EQ(player->calls.last(), "pause");
    EXPECT_EQ(media.sent.back().argument.toMap()["paused"], true);
    player->reportError("underrun");  // a reconnect while paused does not play
    ManualClock::drain();
    // The last call is the load itself: the player is connected again, but no "play" follows while
    // the user's pause lasts.
    EXPECT_EQ(player->calls.last(), player->callsStartingWith("load").last());

    runTask(media.call("button", "play"));
    ManualClock::drain();
    EXPECT_FALSE(handler->paused());
    EXPECT_EQ(media.sent.back().argument.toMap()["paused"], false);
    handler->back(15);
    ManualClock::drain();
    handler->toLive();
    ManualClock::drain();
    // The error adds nothing here: it concerns the player's connection, not the place in the
    // history.
    EXPECT_EQ(lastSource()->shifts, QStringList({"pause", "resume", "back 15", "live"}));
    EXPECT_EQ(player->callsStartingWith("load").size(), 5) << "start, error, play, back, live";
    EXPECT_EQ(player->calls.last(), "play");
    EXPECT_EQ(sources.created.size(), 1u) << "the station stayed connected";

    handler->pause();
    // Follows the pause with no drain between, so the stop has to clear a pause that was only just
    // asked for.
    detach(handler->stop());
    ManualClock::drain();
    EXPECT_FALSE(handler->paused());
    EXPECT_FALSE(handler->playing());
    EXPECT_FALSE(handler->canPause());
}

TEST_F(MediaSessionTest, WithTheTimeShiftOffALiveRadioNeitherPausesNorGoesBack) {
    settings->setTimeShiftMinutes(0);
    // Covers both ways of playing: "a" through an engine and "h" by the player alone.
    for (const char* id : {"a", "h"}) {
        SCOPED_TRACE(id);
        playAndSettle(id);
        EXPECT_FALSE(handler->canPause());
        EXPECT_EQ(media.sent.back().argument.toMap()["canPause"], false);
        // A copy taken after the start, so any call made by the pause, the step back or the return
        // to live shows as a difference.
        const QStringList calls = player->calls;
        runTask(media.call("button", "pause"));
        handler->back(15);
        handler->toLive();
        ManualClock::drain();
        EXPECT_FALSE(handler->paused());
        EXPECT_EQ(player->calls, calls) << "neither a pause nor a load";
    }
    // From "a" alone, since "h" makes no source; none of the three operations reached it.
    ASSERT_EQ(sources.created.size(), 1u);
    EXPECT_EQ(sources.created[0]->shifts, QStringList());

    settings->setTimeShiftMinutes(10);  // read at the next start
    // "h" is still playing under the old setting, so the change shows only once it is started
    // again.
    EXPECT_FALSE(handler->canPause());
    playAndSettle("h");
    EXPECT_TRUE(handler->canPause()) << "an HLS player pauses on its own cache";
}

TEST_F(MediaSessionTest, AMoveWhileThePlayerStillLoadsTakesThatLoadsPlaceWithoutAFailure) {
    playAndSettle("a");
    // Keeps loads unfinished until releaseLoads(), so the second step back arrives while the load
    // of the first is under way.
    player->holdLoads();
    handler->back(15);
    ManualClock::drain();
    handler->back(15);
    ManualClock::drain();
    player->releaseLoads();
    ManualClock::drain();
    EXPECT_EQ(lastSource()->shifts, QStringList({"back 15", "back 15"}));
    EXPECT_EQ(player->calls.last(), "play");
    // The overtaken load ends without success, but that is no failed reconnect and must not be
    // logged as one.
    EXPECT_EQ(logTexts().filter("Plejer se ne može ponovo spojiti"), QStringList());
    // The load that took the other's place is still under way: an error meanwhile waits for it.
    player->holdLoads();
    handler->toLive();
    ManualClock::drain();
    handler->toLive();
    ManualClock::drain();
    // Counted after both moves, so that a load caused by the error alone would raise the number.
    const qsizetype loads = player->callsStartingWith("load").size();
    player->reportError("underrun");
    ManualClock::drain();
    EXPECT_EQ(player->callsStartingWith("load").size(), loads) << "a load beside the one under way";
    player->releaseLoads();
    ManualClock::drain();
    // Once the held load is released, playback goes on without a further load for the error.
    EXPECT_EQ(player->calls.last(), "play");
}

TEST_F(MediaSessionTest, HeadphonesUnpluggedStopsOnlyWhatPlays) {
    // Nothing plays yet, so the event must leave no log line, not even one about stopping.
    session.becomingNoisy().publish({});
    ManualClock::drain();
    EXPECT_TRUE(handler->logLines().isEmpty());

    playAndSettle("a");
    session.becomingNoisy().publish({});
    ManualClock::drain();
    EXPECT_FALSE(handler->playing());
    EXPECT_EQ(logTexts().mid(1),
              QStringList({QString::fromUtf8("Slušalice odspojene: zaustavljam"), "Zaustavljeno"}));
}

TEST_F(MediaSessionTest, PauseInterruptionPausesThenTrimsAndReconnectsTheEngine) {
    playAndSettle("a");
    // Ducking, and the end of an interruption whose start never paused anything, must leave
    // playback alone: the log still holds just the start line.
    session.interruptions().publish({true, InterruptionKind::duck});
    session.interruptions().publish({false, InterruptionKind::duck});
    session.interruptions().publish({false, InterruptionKind::unknown});
    ManualClock::drain();
    EXPECT_EQ(logTexts().size(), 1);

    session.interruptions().publish({true, InterruptionKind::pause});
    ManualClock::drain();
    EXPECT_EQ(player->calls.last(), "pause");
    player->reportError("underrun");  // ignored while paused
    ManualClock::drain();
    // Differs from the user's pause, where an error loads the player again: here the load waits
    // for the end of the interruption.
    EXPECT_EQ(player->callsStartingWith("load").size(), 1);

    session.interruptions().publish({false, InterruptionKind::pause});
    ManualClock::drain();
    // The end trims the source once, then loads the player afresh: one load from the start and one
    // from here make two.
    EXPECT_EQ(lastSource()->drops, 1);
    EXPECT_EQ(player->callsStartingWith("load").size(), 2);
    EXPECT_EQ(player->calls.last(), "play");
    EXPECT_EQ(logTexts().mid(1), QStringList({"Prekid (poziv ili druga aplikacija): pauza",
                                              "Prekid gotov: nastavljam"}));
}

TEST_F(MediaSessionTest, InterruptionEndAfterStopChangesNothing) {
    playAndSettle("a");
    session.interruptions().publish({true, InterruptionKind::pause});
    ManualClock::drain();
    // The stop has to forget the interruption. Otherwise its end, arriving when "b" already plays,
    // would trim and reload a station it never paused.
    detach(handler->stop());
    ManualClock::drain();
    playAndSettle("b");
    session.interruptions().publish({false, InterruptionKind::pause});
    ManualClock::drain();
    EXPECT_FALSE(logTexts().contains("Prekid gotov: nastavljam"));
    EXPECT_EQ(lastSource()->drops, 0);
}

TEST_F(MediaSessionTest, AnotherAppTakingTheAudioStops) {
    playAndSettle("h");
    // The start of an interruption of unknown kind stops at once, whereas the pause kind waits for
    // its end to resume.
    session.interruptions().publish({true, InterruptionKind::unknown});
    ManualClock::drain();
    EXPECT_FALSE(handler->playing());
    EXPECT_TRUE(logTexts().contains("Druga aplikacija je preuzela zvuk: zaustavljam"));
}

}  // namespace
}  // namespace orvanta::testing
