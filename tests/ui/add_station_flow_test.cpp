/*
 * Drives AddStationFlow, the logic behind adding and editing a station, over a real StationStore
 * in a temporary folder. Links are not checked on the network: the flow calls FakeChecker, which
 * records the link and leaves the check open until the test completes or fails it. A typical test
 * submits a link, answers the check, lets the ManualClock drain, and then looks at the flow's
 * message and signals and at the stored stations. Without that drain the flow has not yet acted on
 * the answer.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <deque>
#include <stdexcept>

#include "platform/completer.h"
#include "stations/station_store.h"
#include "support/files.h"
#include "support/manual_clock.h"
#include "support/qt_printers.h"
#include "support/run_task.h"
#include "ui/language.h"
#include "ui/shared/link_problem_text.h"
#include "ui/stations/add_station_flow.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// One stored station gives the tests a URL that is already taken and a list whose length shows
// whether anything was added.
const char* const storedFile = R"({"stations": [
    {"id": "A", "name": "Alpha", "url": "http://alpha.example/stream"}], "last": null})";

// The completer is taken by value, so the coroutine keeps its own copy after FakeChecker has
// removed the one in its queue. This relies on copies sharing one result.
QCoro::Task<LinkCheck> awaitAnswer(Completer<LinkCheck> answer) {
    co_return co_await answer;
}

// Link checks that wait until the test answers them, oldest first.
class FakeChecker {
public:
    LinkChecker checker() {
        // The returned function refers to this object, so the FakeChecker must outlive the flows
        // that use it.
        return [this](QString link) {
            links.append(link);
            _open.emplace_back();
            return awaitAnswer(_open.back());
        };
    }

    void answer(const LinkCheck& result) { next().complete(result); }
    void fail(const std::exception& error) { next().fail(std::make_exception_ptr(error)); }

    QStringList links;

private:
    Completer<LinkCheck> next() {
        // An answer without an open check ends the test with a clear error, where front() on an
        // empty deque would be undefined.
        if (_open.empty())
            throw std::logic_error("no check is open");
        Completer<LinkCheck> open = _open.front();
        _open.pop_front();
        return open;
    }

    std::deque<Completer<LinkCheck>> _open;
};

// The flow over a real store holding Alpha, with checks the test answers.
class AddStationFlowTest : public BothLanguagesTest {
protected:
    // The file has to be there before the store opens, and the store before the flow, which keeps
    // working on it.
    AddStationFlowTest() {
        writeBytes(QDir(_dir.path()).filePath("stations.json"), storedFile);
        _store = runTask(StationStore::open(_dir.path(), _clock));
        _flow = std::make_unique<AddStationFlow>(*_store, _checks.checker());
    }
    // The body of the destructor runs before the members go, so pending saves finish while the
    // temporary folder still exists.
    ~AddStationFlowTest() override { runTask(_store->saved()); }

    // Completes the oldest open check and lets the flow see the result.
    void answer(const LinkCheck& result) {
        _checks.answer(result);
        ManualClock::drain();
    }

    QStringList storedNames() const {
        QStringList names;
        for (const auto& station : _store->stations())
            names.append(station.name());
        return names;
    }

    // Members are destroyed from the bottom up: the flow first, then the checks and the store it
    // uses, and the folder last. Keep this order when adding members.
    QTemporaryDir _dir;
    ManualClock _clock;
    std::unique_ptr<StationStore> _store;
    FakeChecker _checks;
    std::unique_ptr<AddStationFlow> _flow;
};

TEST_F(AddStationFlowTest, EachCheckResultGivesItsMessageInBothLanguages) {
    struct Case {
        const char* name;
        LinkCheck result;
        const char* english;
        const char* bosnian;
    };
    const Case cases[] = {
        {"invalid", LinkCheck::failure(LinkProblem::invalid), "This is not a valid link.",
         "Ovo nije ispravan link."},
        {"timedOut", LinkCheck::unreachable({FailureKind::timedOut}),
         "The station does not answer. Check the link and the internet connection.",
         "Stanica ne odgovara. Provjeri link i internet vezu."},
        {"noInternet", LinkCheck::unreachable({FailureKind::noInternet}),
         "There is no internet connection. Check it and try again.",
         "Nema internet veze. Provjeri je i pokušaj ponovo."},
        {"nameNotFound", LinkCheck::unreachable({FailureKind::nameNotFound}),
         "The server of this link was not found. Check the link and the internet connection.",
         "Server ovog linka nije pronađen. Provjeri link i internet vezu."},
        {"refused", LinkCheck::unreachable({FailureKind::refused}),
         "The server refuses the connection. Check the link and its port.",
         "Server odbija vezu. Provjeri link i port u njemu."},
        {"tls", LinkCheck::unreachable({FailureKind::tls}),
         "The secure connection to the station failed. Check the link.",
         "Sigurna veza sa stanicom nije uspjela. Provjeri link."},
        {"status404", LinkCheck::unreachable({FailureKind::httpStatus, 404}),
         "The server answers with error 404 instead of a stream. Check the link.",
         "Server umjesto streama odgovara greškom 404. Provjeri link."},
        {"webPage", LinkCheck::failure(LinkProblem::webPage),
         "This is a web page, not a stream link. On the station's site, look for a listening "
         "link (often ending in .pls, .m3u or /stream).",
         "Ovo je web stranica, a ne link streama. Na stranici stanice potraži link za slušanje "
         "(često završava sa .pls, .m3u ili /stream)."},
        {"unsupported", LinkCheck::failure(LinkProblem::unsupported),
         "The station sends a format this app does not play (only MP3 and AAC).",
         "Stanica šalje format koji aplikacija ne pušta (samo MP3 i AAC)."},
        {"emptyPlaylist", LinkCheck::failure(LinkProblem::emptyPlaylist),
         "The playlist contains no station link.", "Lista ne sadrži nijedan link stanice."},
    };
    QSignalSpy added(_flow.get(), &AddStationFlow::added);
    // All cases go through one flow, so each also shows that the failure before it left the flow
    // ready for another link. The language is set back to English because the previous case ended
    // in Bosnian.
    for (const auto& [name, result, english, bosnian] : cases) {
        SCOPED_TRACE(name);
        useLanguage("en");
        _flow->submit("http://new.example/", "");
        EXPECT_TRUE(_flow->checking());
        EXPECT_EQ(_flow->message(), "");  // a new submission clears the last message
        answer(result);
        EXPECT_FALSE(_flow->checking());
        EXPECT_EQ(_flow->message(), english);
        EXPECT_EQ(_flow->message(), linkProblemText(result)) << "the catalog's text too";
        useLanguage("bs");
        // No second check is answered here: the message for the same result has to follow the
        // language by itself.
        EXPECT_EQ(_flow->message(), bosnian);
    }
    EXPECT_EQ(storedNames(), QStringList{"Alpha"});
    EXPECT_EQ(added.size(), 0);
}

TEST_F(AddStationFlowTest, ACheckThatThrowsReadsAsAStationThatDoesNotAnswer) {
    _flow->submit("http://new.example/", "");
    // This goes past the fixture's answer(), so the drain has to be called separately.
    _checks.fail(std::runtime_error("out of file descriptors"));
    ManualClock::drain();
    EXPECT_FALSE(_flow->checking());
    EXPECT_EQ(_flow->message(),
              "The station does not answer. Check the link and the internet connection.");
}

TEST_F(AddStationFlowTest, AStoredUrlIsRefusedAlsoWhenReachedThroughAPlaylist) {
    const QString stored = "http://alpha.example/stream";
    // Neither typed link is spelled like the stored URL, and the second is a different address
    // altogether. Both checks end at Alpha's stream, so the refusal must come from comparing the
    // URL that the check returns.
    for (const QString typed : {"alpha.example/stream", "http://lists.example/alpha.pls"}) {
        SCOPED_TRACE(typed.toStdString());
        _flow->submit(typed, "Another Alpha");
        answer(LinkCheck::success(stored, "Alpha FM", false));
        EXPECT_FALSE(_flow->checking());
        EXPECT_EQ(_flow->message(), "This station is already in the list.");
    }
    useLanguage("bs");
    EXPECT_EQ(_flow->message(), "Ova stanica je već na listi.");
    EXPECT_EQ(storedNames(), QStringList{"Alpha"});
}

TEST_F(AddStationFlowTest, StoresTheChecksUrlAndHlsUnderTheChosenName) {
    struct Case {
        const char* what;
        QString typedName;
        std::optional<QString> checkName;
        QString url;
        bool hls;
        QString stored;
    };
    // The name is chosen in steps: the typed one without its outer blanks, then the check's, then
    // the host of the URL. Blanks inside a name stay, so "  My  Radio \t" becomes "My  Radio". The
    // host is taken without its port, so "three.example:8000" gives "three.example".
    const Case cases[] = {
        {"typed, trimmed", "  My  Radio \t", "Icy Name", "http://one.example/live", false,
         "My  Radio"},
        {"blank typed: the check's name", "   ", "Icy Name", "http://two.example/hls.m3u8", true,
         "Icy Name"},
        {"no name at all: the host", "", std::nullopt, "http://three.example:8000/stream", false,
         "three.example"},
        {"an empty name from the check: the host", "", "", "https://four.example/a", false,
         "four.example"},
    };
    for (const auto& [what, typedName, checkName, url, hls, stored] : cases) {
        SCOPED_TRACE(what);
        // Each case needs its own flow, because one that has stored a station still reports
        // checking() and would take no second link.
        AddStationFlow flow(*_store, _checks.checker());
        QSignalSpy added(&flow, &AddStationFlow::added);
        flow.submit(" lists.example/x.pls ", typedName);
        EXPECT_EQ(_checks.links.last(), " lists.example/x.pls ");  // as typed
        answer(LinkCheck::success(url, checkName, hls));

        const Station station = _store->stations().last();
        EXPECT_EQ(station.name(), stored);
        // The URL and the HLS flag come from the check, not from the playlist link that was
        // submitted.
        EXPECT_EQ(station.url(), url);
        EXPECT_EQ(station.hls(), hls);
        EXPECT_EQ(station.logoOrEmpty(), "");
        ASSERT_EQ(added.size(), 1);
        // The signal carries the new station's id and the name as stored, not as typed.
        EXPECT_EQ(added[0], (QVariantList{station.id(), stored}));
        EXPECT_TRUE(flow.checking());  // until the dialog is gone
        EXPECT_EQ(flow.message(), "");
    }
    // Alpha plus one station for each of the four cases makes five.
    EXPECT_EQ(_store->stations().size(), 1 + std::size(cases));
}

TEST_F(AddStationFlowTest, OnlyALinkThatDoesNotAnswerCanBeAddedAnyway) {
    struct Case {
        const char* what;
        LinkCheck result;
        bool anyway;
    };
    // The case that stores a station must stay last: the others expect a count of 1, and the
    // checks after the loop read the last station.
    const Case cases[] = {
        {"a web page", LinkCheck::failure(LinkProblem::webPage), false},
        {"another format", LinkCheck::failure(LinkProblem::unsupported), false},
        {"already in the list", LinkCheck::success("http://alpha.example/stream", {}, false),
         false},
        {"does not answer", LinkCheck::unreachable({FailureKind::refused}), true},
    };
    for (const auto& [what, result, anyway] : cases) {
        SCOPED_TRACE(what);
        AddStationFlow flow(*_store, _checks.checker());
        flow.submit("down.example/live.m3u8", "");
        answer(result);
        EXPECT_EQ(flow.canAddAnyway(), anyway);
        // addAnyway() is called in every case, also when canAddAnyway() is false. The flow itself
        // has to ignore it then, whether or not a button is shown.
        flow.addAnyway("  Down FM ");
        EXPECT_EQ(storedNames().size(), anyway ? 2 : 1);
    }
    const Station stored = _store->stations().last();
    EXPECT_EQ(stored.name(), "Down FM");
    EXPECT_EQ(stored.url(), "http://down.example/live.m3u8");  // as typed, in canonical form
    // No check succeeded, so the flag can only follow from the link, which ends in .m3u8.
    EXPECT_TRUE(stored.hls());
}

TEST_F(AddStationFlowTest, EditingChecksAChangedLinkAndKeepsTheStationsIdAndPlace) {
    _store->add("Beta", "http://beta.example/stream");
    const Station alpha = _store->stations().first();
    // Passing a station makes the flow edit that one instead of adding another.
    AddStationFlow unchanged(*_store, _checks.checker(), alpha);
    QSignalSpy renamed(&unchanged, &AddStationFlow::added);
    // The link lacks its scheme but means the stored URL, so the flow treats it as unchanged. It
    // renames the station at once, which is why no check is answered before the signal is counted.
    unchanged.submit("alpha.example/stream", " Alpha Two ");
    EXPECT_TRUE(_checks.links.isEmpty()) << "the same link is not checked again";
    ASSERT_EQ(renamed.size(), 1);
    EXPECT_EQ(storedNames(), QStringList({"Alpha Two", "Beta"}));

    // The station is read from the store again, because `alpha` still holds the name from before
    // the rename.
    AddStationFlow taken(*_store, _checks.checker(), _store->stations().first());
    taken.submit("http://beta.example/stream", "");
    // The URL belongs to Beta. Editing may keep the station's own URL but not take that of another
    // one.
    answer(LinkCheck::success("http://beta.example/stream", {}, false));
    EXPECT_EQ(taken.message(), "This station is already in the list.");

    AddStationFlow moved(*_store, _checks.checker(), _store->stations().first());
    QSignalSpy edited(&moved, &AddStationFlow::added);
    moved.submit("https://alpha.example/new.m3u8", "");
    answer(LinkCheck::success("https://alpha.example/new.m3u8", "Icy Name", true));
    ASSERT_EQ(edited.size(), 1);
    const Station now = _store->stations().first();
    // `alpha` was read before both edits, so the equal id shows that the station was changed in
    // place and not removed and added again.
    EXPECT_EQ(now.id(), alpha.id());
    // The check offers "Icy Name", but when editing, the name the station already has comes before
    // it.
    EXPECT_EQ(now.name(), "Alpha Two");  // an empty name keeps the station's
    EXPECT_EQ(now.url(), "https://alpha.example/new.m3u8");
    EXPECT_TRUE(now.hls());
    EXPECT_EQ(_store->stations().size(), 2);
}

TEST_F(AddStationFlowTest, OneCheckAtATimeAndANewOneAfterAFailure) {
    _flow->submit("http://first.example/", "");
    // A link submitted during a check is dropped, not queued: after the first check ends it has to
    // be submitted again to be recorded.
    _flow->submit("http://second.example/", "");
    EXPECT_EQ(_checks.links, QStringList{"http://first.example/"});

    answer(LinkCheck::failure(LinkProblem::unreachable));
    _flow->submit("http://second.example/", "");
    EXPECT_EQ(_checks.links, (QStringList{"http://first.example/", "http://second.example/"}));
    EXPECT_TRUE(_flow->checking());
}

TEST_F(AddStationFlowTest, AResultAfterCloseStoresNothing) {
    QSignalSpy added(_flow.get(), &AddStationFlow::added);
    _flow->submit("http://new.example/", "New");
    _flow->close();
    // The check is still open after close() and can be completed. Its success must neither store
    // the station nor emit the signal.
    answer(LinkCheck::success("http://new.example/", "New", false));
    EXPECT_EQ(storedNames(), QStringList{"Alpha"});
    EXPECT_EQ(added.size(), 0);

    _flow->submit("http://new.example/", "New");  // a closed dialog checks nothing
    EXPECT_EQ(_checks.links.size(), 1);
}

TEST_F(AddStationFlowTest, AResultAfterTheFlowIsGoneStoresNothing) {
    _flow->submit("http://new.example/", "New");
    // The open check lives in `_checks`, so it can still complete after the flow is destroyed. The
    // answer then has to arrive without touching the flow.
    _flow.reset();
    answer(LinkCheck::success("http://new.example/", "New", false));
    EXPECT_EQ(storedNames(), QStringList{"Alpha"});
}

TEST_F(AddStationFlowTest, TheMessageIsAnnouncedAgainWhenTheLanguageChanges) {
    QSignalSpy changed(_flow.get(), &AddStationFlow::changed);
    useLanguage("bs");
    EXPECT_EQ(changed.size(), 0);  // no message: nothing to fetch again

    _flow->submit("", "");
    answer(LinkCheck::failure(LinkProblem::invalid));
    // Submitting and answering emit the signal too, so the spy is emptied to count only what the
    // language change causes.
    changed.clear();
    useLanguage("en");  // Qt's own catalogue goes too: one announcement each
    EXPECT_GE(changed.size(), 1);
    EXPECT_EQ(_flow->message(), "This is not a valid link.");
}

}  // namespace
