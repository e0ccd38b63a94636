/*
 * Checks the texts the stats card offers for an engine snapshot handed over as a QVariant, in
 * English and Bosnian. Each test builds its own view, feeds it through setStats and setSpeed and
 * reads back the headline, the filling line and the rows, which shownRows flattens to plain
 * strings. The signal spies are attached after the first setStats, so they count only what changes
 * later.
 */
#include <QSignalSpy>

#include "engine/engine_stats.h"
#include "support/qt_printers.h"
#include "ui/details/stats_card_view.h"
#include "ui/language.h"

using namespace orvanta;
using namespace orvanta::testing;

namespace {

// "label: value" per row, as QML reads the maps.
QStringList shownRows(const StatsCardView& view) {
    QStringList rows;
    for (const auto& row : view.rows()) {
        const QVariantMap map = row.toMap();
        rows << map["label"].toString() + ": " + map["value"].toString();
    }
    return rows;
}

using StatsCardViewTest = BothLanguagesTest;

TEST_F(StatsCardViewTest, ShowsTheSnapshotItIsGivenAndNothingWithoutOne) {
    StatsCardView view;
    EXPECT_EQ(view.headline(), "Not playing");
    view.setStats(QVariant::fromValue(EngineStats(
        {.reserveSeconds = 4.26, .connected = true, .codec = Codec::mp3, .title = "Song"})));
    // One decimal, rounded: 4.26 shows as 4.3. The reserve is shown although playback has not
    // started.
    EXPECT_EQ(view.headline(), "Reserve 4.3 s");
    EXPECT_EQ(view.filling(), "Filling the reserve before starting…");
    EXPECT_EQ(shownRows(view).mid(0, 4),
              QStringList({"Connection: connected", "Station: -", "Song: Song", "Format: MP3"}));
    view.setSpeed(0.98);
    EXPECT_EQ(shownRows(view).at(4), "Speed: 0.98x (refilling)");
    view.setStats(QVariant::fromValue(EngineStats({.started = true, .direct = true})));
    EXPECT_EQ(view.headline(), "Live (HLS)");
    EXPECT_EQ(view.filling(), "");  // started: no filling line
    view.setStats(QVariant());      // undefined in QML
    EXPECT_EQ(view.headline(), "Not playing");
    EXPECT_TRUE(view.rows().isEmpty());
}

TEST_F(StatsCardViewTest, TextsFollowALanguageChange) {
    StatsCardView view;
    view.setStats(QVariant::fromValue(EngineStats({.started = true, .direct = true})));
    QSignalSpy texts(&view, &StatsCardView::textsChanged);
    useLanguage("bs");
    EXPECT_EQ(texts.count(), 1);
    EXPECT_EQ(view.headline(), "Uživo (HLS)");
    // The snapshot does not set connected, so the row reports a lost connection while the headline
    // still says live.
    EXPECT_EQ(shownRows(view).mid(0, 2), QStringList({"Veza: PREKINUTO", "Stanica: -"}));
    useLanguage("en");
    EXPECT_EQ(shownRows(view).at(0), "Connection: LOST");
}

TEST_F(StatsCardViewTest, AnEqualSnapshotChangesNoText) {
    StatsCardView view;
    const EngineStats stats({.reserveSeconds = 20.01, .connected = true, .started = true});
    view.setStats(QVariant::fromValue(stats));
    QSignalSpy texts(&view, &StatsCardView::textsChanged);
    // 20.01 and 20.04 both read 20.0 at one decimal, so no text may be announced as changed.
    view.setStats(QVariant::fromValue(
        EngineStats({.reserveSeconds = 20.04, .connected = true, .started = true})));
    view.setSpeed(1.01);
    EXPECT_EQ(texts.count(), 0);
}

}  // namespace
