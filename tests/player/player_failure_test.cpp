/*
 * Checks how a failure is sorted into a kind that can be shown to the user. One test reads the
 * kind from the player's error text through a table of samples; the other shows that an error
 * which already carries a kind keeps it, and that the text is read for a player error.
 */
#include <gtest/gtest.h>

#include "player/audio_player.h"
#include "player/player_failure.h"

namespace orvanta::testing {
namespace {

// The player's words as libavformat writes them: the window tells their kind, not them.
TEST(PlayerFailure, IsReadFromThePlayersWords) {
    // The same opening words can mean different things: an unresolved host name is nameNotFound or
    // noInternet depending on the reason that follows. An HTTP failure also carries its status,
    // and words with no known sign in them count as broken.
    const std::pair<const char*, Failure> cases[] = {
        {"loading failed (http: HTTP error 404 Not Found)", {FailureKind::httpStatus, 404}},
        {"loading failed (tcp: Failed to resolve hostname radio.invalid: Name or service not "
         "known)",
         {FailureKind::nameNotFound}},
        {"loading failed (tcp: Failed to resolve hostname radio.example: Temporary failure in "
         "name resolution)",
         {FailureKind::noInternet}},
        {"loading failed (tcp: Connection to tcp://203.0.113.1:80 failed: Network is unreachable)",
         {FailureKind::noInternet}},
        {"loading failed (tcp: Connection to tcp://127.0.0.1:9?timeout=0 failed: Connection "
         "refused)",
         {FailureKind::refused}},
        {"loading failed (tcp: Connection to tcp://10.0.0.1:80 failed: Connection timed out)",
         {FailureKind::timedOut}},
        {"loading failed (tls: error:0A000086:SSL routines::certificate verify failed)",
         {FailureKind::tls}},
        {"the stream ended", {FailureKind::broken}},
    };
    for (const auto& [words, failure] : cases)
        EXPECT_EQ(playerFailure(words), failure) << words;
}

TEST(PlaybackFailure, KeepsTheKindOfTheErrorElseReadsItsWords) {
    // The text says nothing of a refused connection, so the kind can come just from the error
    // itself.
    EXPECT_EQ(playbackFailure(NetworkError("Cannot listen", FailureKind::refused)),
              Failure{FailureKind::refused});
    // The parentheses round the second value are needed: the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ(playbackFailure(PlayerError("loading failed (http: HTTP error 503 Unavailable)")),
              (Failure{FailureKind::httpStatus, 503}));
}

}  // namespace
}  // namespace orvanta::testing
