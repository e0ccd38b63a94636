// The link check with the real HTTP client against a local station.

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

#include "platform/curl_http_client.h"
#include "stations/link_check.h"
#include "support/link_fixture_station.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

using namespace orvanta;
using namespace orvanta::testing;
using namespace std::chrono_literals;

namespace {

class LinkCheckNetwork : public ::testing::TestWithParam<LinkFixture> {
protected:
    void SetUp() override { addLinkFixtureRoutes(_station); }
    LinkCheckContext context() {
        // The factory makes a new client at each call, while time limits measured on the manual
        // clock run out only when a test advances it.
        return {_clock, [] { return std::make_unique<CurlHttpClient>(); }};
    }

    TestStation _station;
    ManualClock _clock;
};

TEST_P(LinkCheckNetwork, ClassifiesTheLink) {
    const LinkFixture& fixture = GetParam();
    const LinkCheck result = runTask(checkLink(_station.url(fixture.path).toString(), context()));
    // A fixture holds just a path, because the full address of the local station is known only at
    // run time.
    const std::optional<QString> url =
        fixture.urlPath ? std::optional(_station.url(*fixture.urlPath).toString()) : std::nullopt;
    const std::optional<QString> name =
        fixture.stationName ? std::optional(QString::fromUtf8(*fixture.stationName)) : std::nullopt;
    EXPECT_EQ(result.url, url);
    EXPECT_EQ(result.name, name);
    EXPECT_EQ(result.hls, fixture.hls);
    // A missing problem becomes an empty string on both sides, so the comparison also covers links
    // that must succeed.
    EXPECT_EQ(result.problem ? linkProblemName(*result.problem) : QString(),
              fixture.problem ? QString(fixture.problem) : QString());
    // Every probe ends its connection, live streams included.
    runTask([](TestStation& station) -> QCoro::Task<> {
        // Waits at most 100 × 10 ms, about a second, so a connection that stays open fails the
        // check below instead of hanging the test.
        for (int i = 0; i < 100 && station.openConnections() > 0; ++i)
            co_await QCoro::sleepFor(10ms);
    }(_station));
    EXPECT_EQ(_station.openConnections(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LinkCheckNetwork, ::testing::ValuesIn(linkFixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs on the same fixture but without a parameter, so GetParam() must not be called here.
TEST_F(LinkCheckNetwork, RequestCarriesUserAgentAndMetadataWish) {
    runTask(checkLink(_station.url("/mp3").toString(), context()));
    ASSERT_EQ(_station.requests().size(), 1);
    const auto& request = _station.requests().first();
    EXPECT_EQ(request.header("User-Agent"), QByteArray("Orvanta/1.0.0"));
    EXPECT_EQ(request.header("Icy-MetaData"), QByteArray("1"));
}

TEST_F(LinkCheckNetwork, ServerThatNeverAnswersIsUnreachableAfterItsTimeLimit) {
    std::optional<LinkCheck> result;
    // The coroutine outlives this temporary lambda, so its data comes in as parameters, which live
    // in the coroutine frame; captures would dangle. The result is a reference to let the test
    // look at it while the check is still pending.
    auto task = [](LinkCheckContext context, QString link,
                   std::optional<LinkCheck>& result) -> QCoro::Task<> {
        result = co_await checkLink(link, context);
    }(context(), _station.url(linkFixtureBlackHole).toString(), result);
    runTask([](TestStation& station) -> QCoro::Task<> {
        // Real time passes here while the manual clock stands still. The request must have arrived
        // before the clock moves, so that the ten seconds are spent waiting for an answer.
        while (station.requestCount(linkFixtureBlackHole) == 0)
            co_await QCoro::sleepFor(5ms);
    }(_station));
    _clock.advance(9s);
    EXPECT_FALSE(result);
    _clock.advance(1s);
    runTask(std::move(task));
    EXPECT_EQ(result, LinkCheck::unreachable({FailureKind::timedOut}));
}

}  // namespace
