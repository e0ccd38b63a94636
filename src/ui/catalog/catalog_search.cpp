/*
 * Drives the catalog page: searching with filters and paging, and adding or trying out a hit.
 * Filter changes lead to _run(), which resets or continues the list and starts _fetch(); its
 * answer counts only while its generation is current. add() marks a tile and starts _add(), which
 * checks the link, stores the station and shows a notice. Tile states are derived by _stateOf()
 * from _adding, _added and the store. After close(), answers still on their way are ignored.
 */
#include "ui/catalog/catalog_search.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVariantMap>
#include <chrono>

#include "stations/station_name.h"
#include "stations/station_store.h"
#include "ui/shared/checked_link.h"
#include "ui/shared/language_change.h"
#include "ui/shared/link_problem_text.h"

namespace orvanta {

namespace {

using namespace std::chrono_literals;
constexpr auto kDebounce = 500ms;
constexpr auto kNoticeTime = 4s;

struct Choice {
    const char* value;
    const char* label;
};

// In the order of the chips; the values go to the catalog as they stand.
constexpr Choice kCountries[] = {
    {"BA", QT_TRANSLATE_NOOP("Player", "Bosnia and Herzegovina")},
    {"RS", QT_TRANSLATE_NOOP("Player", "Serbia")},
    {"HR", QT_TRANSLATE_NOOP("Player", "Croatia")},
    {"ME", QT_TRANSLATE_NOOP("Player", "Montenegro")},
};
constexpr Choice kTags[] = {
    {"folk", QT_TRANSLATE_NOOP("Player", "Folk")},
    {"pop", QT_TRANSLATE_NOOP("Player", "Pop")},
    {"rock", QT_TRANSLATE_NOOP("Player", "Rock")},
    {"news", QT_TRANSLATE_NOOP("Player", "News")},
    {"jazz", QT_TRANSLATE_NOOP("Player", "Jazz")},
    {"classical", QT_TRANSLATE_NOOP("Player", "Classical")},
    {"electronic", QT_TRANSLATE_NOOP("Player", "Electronic")},
    {"religion", QT_TRANSLATE_NOOP("Player", "Religious")},
};

QVariantMap chip(const QString& value, const QString& label, const std::optional<QString>& chosen) {
    // The "all" chip has an empty value, which equals the fallback, so it is the selected one when
    // nothing is chosen.
    return {{"value", value}, {"label", label}, {"selected", value == chosen.value_or(QString())}};
}

// N is deduced from the array, so a new entry in a table becomes a chip by itself. The row has N +
// 1 chips, the "all" chip first.
template <std::size_t N>
QVariantList chips(const char* allLabel, const Choice (&choices)[N],
                   const std::optional<QString>& chosen) {
    QVariantList row{chip({}, QCoreApplication::translate("Player", allLabel), chosen)};
    for (const Choice& choice : choices)
        row.append(chip(QString::fromLatin1(choice.value),
                        QCoreApplication::translate("Player", choice.label), chosen));
    return row;
}

// The "all" chip sends an empty string. Storing it as none lets the choose methods see that
// choosing it again changes nothing.
std::optional<QString> noneWhenEmpty(const QString& value) {
    return value.isEmpty() ? std::nullopt : std::optional(value);
}

}  // namespace

CatalogSearch::CatalogSearch(StationStore& store, std::unique_ptr<RadioBrowser> catalog,
                             LinkChecker check, Clock& clock, OneOffPlayer listen, QObject* parent)
    : QObject(parent),
      _store(store),
      _catalog(std::move(catalog)),
      _check(std::move(check)),
      _clock(clock),
      _listen(std::move(listen)),
      _results([this](const CatalogStation& station) { return _stateOf(station); }) {
    // The store can also change from outside this page, and the inList state depends on it.
    connect(&_store, &StationStore::changed, this, [this] { _results.refreshStates(); });
    onLanguageChange(*this, [this] {
        // Chip labels are translated when read, so the page has to read them again.
        emit filtersChanged();
        if (_notice)
            emit noticeChanged();
    });
    // The first page is fetched at once, without a query or a filter chosen by the user.
    _run(false);
}

CatalogSearch::~CatalogSearch() {
    close();
}

void CatalogSearch::setQuery(const QString& text) {
    if (_closed || text == _query)
        return;
    _query = text;
    emit queryChanged();
    // Replacing the timer restarts the wait, so quick typing leads to one search, 500 ms after the
    // last change.
    _debounce = _clock.after(kDebounce, [this] { _run(false); });
}

QVariantList CatalogSearch::countryChips() const {
    return chips(QT_TRANSLATE_NOOP("Player", "All countries"), kCountries, _country);
}

QVariantList CatalogSearch::tagChips() const {
    return chips(QT_TRANSLATE_NOOP("Player", "All genres"), kTags, _tag);
}

// Built on each read from the kept check or name, so it follows the language.
QString CatalogSearch::notice() const {
    if (!_notice)
        return {};
    switch (*_notice) {
        case Notice::refused:
            return linkProblemText(_refusedCheck);
        case Notice::alreadyInList:
            return QCoreApplication::translate("Player", "This station is already in the list.");
        case Notice::added:
            return QCoreApplication::translate("Player", "Added: %1").arg(_addedName);
    }
    return {};
}

void CatalogSearch::clear() {
    if (_closed)
        return;
    if (!_query.isEmpty()) {
        _query.clear();
        emit queryChanged();
    }
    _run(false);
}

void CatalogSearch::chooseCountry(const QString& code) {
    if (_closed || noneWhenEmpty(code) == _country)
        return;
    _country = noneWhenEmpty(code);
    emit filtersChanged();
    _run(false);
}

void CatalogSearch::chooseTag(const QString& tag) {
    if (_closed || noneWhenEmpty(tag) == _tag)
        return;
    _tag = noneWhenEmpty(tag);
    emit filtersChanged();
    _run(false);
}

void CatalogSearch::showMore() {
    // While a page is loading, a second call would ask for the same offset again.
    if (!_loading && _hasMore)
        _run(true);
}

void CatalogSearch::retry() {
    // With tiles on screen it was a further page that failed, so that page is asked for again;
    // otherwise the search starts over.
    if (!_loading)
        _run(_results.count() > 0);
}

void CatalogSearch::_run(bool nextPage) {
    if (_closed)
        return;
    _debounce.reset();
    if (!nextPage) {
        // Makes a fetch that is still running outdated, so its hits cannot land in the new list.
        ++_generation;
        _offset = 0;
        _results.clear();
        _hasMore = false;
    }
    _loading = true;
    _failed = false;
    emit progressChanged();
    _fetch(_generation, _offset);
}

QCoro::Task<> CatalogSearch::_fetch(int generation, int offset) {
    QPointer self(this);
    std::optional<CatalogPage> page;
    try {
        page = co_await _catalog->search(_country, _query, offset, _tag);
    } catch (const std::exception&) {
        // The catalog cannot be reached, or its answer was unusable: the page says so.
    }
    // The search may be gone after the wait, so `self` is tested first. An outdated fetch must
    // leave _loading alone too, as it now belongs to the newer one.
    if (!self || _closed || generation != _generation)
        co_return;
    _loading = false;
    if (page) {
        _results.append(page->stations);
        _hasMore = page->hasMore;
        // Advances by a whole page, not by the tiles added, because append() may have dropped
        // duplicates. After a failure the offset stays, so retry() asks for the same page.
        _offset = offset + RadioBrowser::kPageSize;
    } else {
        _failed = true;
    }
    emit progressChanged();
}

void CatalogSearch::add(int row) {
    if (_closed || row < 0 || row >= _results.count())
        return;
    const CatalogStation station = _results.stations()[row];
    // A tile being added, already added or in the list is left alone, so a second press starts no
    // second check.
    if (_stateOf(station) != TileState::none)
        return;
    _adding.insert(station.stationUuid());
    _results.refreshStates();
    _add(station);
}

void CatalogSearch::listen(int row) {
    if (_closed || !_listen || row < 0 || row >= _results.count())
        return;
    const CatalogStation& hit = _results.stations()[row];
    // Plays the hit without checking its link or storing it. The prefix makes an id such as
    // "catalog:abc" from the uuid "abc". A name with nothing left after cleaning is used as it
    // came.
    _listen(Station(QStringLiteral("catalog:") + hit.stationUuid(),
                    cleanStationName(hit.name()).value_or(hit.name()), hit.url(), hit.hls(),
                    hit.favicon()));
}

// Works on its own copy, since a new search may clear the results during the check.
QCoro::Task<> CatalogSearch::_add(CatalogStation station) {
    QPointer self(this);
    const LinkCheck result = co_await checkOrUnreachable(_check, station.url());
    if (!self || _closed)
        co_return;
    const QString& id = station.stationUuid();
    // Done for every outcome, so a refused tile gets its add button back and can be tried again.
    _adding.remove(id);
    if (result.problem) {
        _refusedCheck = result;
        _show(Notice::refused);
    } else if (_store.containsUrl(*result.url)) {
        // The checked URL may differ from the one in the hit, which _stateOf() looks up, so the
        // tile is marked by its uuid.
        _added.insert(id);
        _show(Notice::alreadyInList);
    } else {
        const QString name = cleanStationName(station.name()).value_or(station.name());
        // Marked before the store is changed: add() emits changed, which refreshes the tiles, and
        // this one should already read as added.
        _added.insert(id);
        _store.add(name, *result.url, result.hls, station.favicon());
        _catalog->countClick(id);
        _show(Notice::added, name);
    }
    _results.refreshStates();
}

// The order matters: a station just added here may also have its URL in the store, and must show
// as added, not inList. Uuids keep the marks valid when a new search brings the same hit back.
TileState CatalogSearch::_stateOf(const CatalogStation& station) const {
    if (_adding.contains(station.stationUuid()))
        return TileState::adding;
    if (_added.contains(station.stationUuid()))
        return TileState::added;
    if (_store.containsUrl(station.url()))
        return TileState::inList;
    return TileState::none;
}

void CatalogSearch::_show(Notice notice, QString name) {
    _notice = notice;
    _addedName = std::move(name);
    emit noticeChanged();
    // Replaces the timer of an earlier notice, which would otherwise cut this one short.
    _noticeTimer = _clock.after(kNoticeTime, [this] {
        _notice.reset();
        emit noticeChanged();
    });
}

void CatalogSearch::close() {
    // The destructor calls this as well, so a second call must do nothing.
    if (_closed)
        return;
    _closed = true;
    _debounce.reset();
    _noticeTimer.reset();
    _catalog->close();
}

}  // namespace orvanta
