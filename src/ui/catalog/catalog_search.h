#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "catalog/radio_browser.h"
#include "platform/clock.h"
#include "ui/catalog/catalog_results.h"
#include "ui/stations/add_station_flow.h"

namespace orvanta {

class StationStore;

// A catalog client of its own for each page, with a fresh HTTP client.
using CatalogOpener = std::function<std::unique_ptr<RadioBrowser>()>;

// The catalog page's logic, alive as long as the page. It searches the catalog by name, country
// and genre, 500 ms after the last change of the name or at once for a chip, Enter or "Try
// again", and pages through the hits on request. Every fresh search takes a new generation; an
// answer is applied only while its generation is current, so only the latest search fills the
// list. A station is added after its link check; several checks may run at once. After close()
// the client is closed and nothing that arrives later is stored or shown.
class CatalogSearch : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CatalogSearch)
    QML_UNCREATABLE("made by App.newCatalogSearch()")
    // The search field's text; each change waits 500 ms for the next before it searches.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // The selected country code and genre tag; empty for all.
    Q_PROPERTY(QString country READ country NOTIFY filtersChanged)
    Q_PROPERTY(QString tag READ tag NOTIFY filtersChanged)
    // The chip rows, "All" first: maps of "value" (empty for all), "label" and "selected".
    Q_PROPERTY(QVariantList countryChips READ countryChips NOTIFY filtersChanged)
    Q_PROPERTY(QVariantList tagChips READ tagChips NOTIFY filtersChanged)
    Q_PROPERTY(orvanta::CatalogResults* results READ results CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY progressChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY progressChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY progressChanged)
    // The outcome of the last addition, for 4 seconds; empty when there is none.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    // Named after the data on the page.
    Q_PROPERTY(QString creditDomain READ creditDomain CONSTANT)

public:
    // Plays a station that is not in the list (and so does not become the last one played).
    using OneOffPlayer = std::function<void(Station station)>;

    // Starts the first search: the most-voted stations of Bosnia and Herzegovina.
    CatalogSearch(StationStore& store, std::unique_ptr<RadioBrowser> catalog, LinkChecker check,
                  Clock& clock, OneOffPlayer listen = {}, QObject* parent = nullptr);
    ~CatalogSearch() override;

    const QString& query() const { return _query; }
    void setQuery(const QString& text);
    QString country() const { return _country.value_or(QString()); }
    QString tag() const { return _tag.value_or(QString()); }
    QVariantList countryChips() const;
    QVariantList tagChips() const;
    CatalogResults* results() { return &_results; }
    bool loading() const { return _loading; }
    bool failed() const { return _failed; }
    bool hasMore() const { return _hasMore; }
    QString notice() const;
    static QString creditDomain() { return RadioBrowser::kCreditDomain; }

    // Enter in the search field.
    Q_INVOKABLE void searchNow() { _run(false); }
    // The clear button: an empty name, searched at once.
    Q_INVOKABLE void clear();
    // A chip: empty for "All". The selected chip does nothing.
    Q_INVOKABLE void chooseCountry(const QString& code);
    Q_INVOKABLE void chooseTag(const QString& tag);
    // The next page; nothing while a page is loading or when there is none.
    Q_INVOKABLE void showMore();
    // "Try again": the failed next page again, or a fresh search when nothing is shown.
    Q_INVOKABLE void retry();
    // Checks and stores the station of `row`, unless it is being added or in the list already.
    Q_INVOKABLE void add(int row);
    // Plays the station of `row` as it is, without adding it.
    Q_INVOKABLE void listen(int row);
    // The page is gone.
    Q_INVOKABLE void close();

signals:
    void queryChanged();
    void filtersChanged();
    void progressChanged();
    void noticeChanged();

private:
    enum class Notice { refused, alreadyInList, added };

    void _run(bool nextPage);
    QCoro::Task<> _fetch(int generation, int offset);
    QCoro::Task<> _add(CatalogStation station);
    TileState _stateOf(const CatalogStation& station) const;
    void _show(Notice notice, QString name = {});

    StationStore& _store;
    std::unique_ptr<RadioBrowser> _catalog;
    LinkChecker _check;
    Clock& _clock;
    OneOffPlayer _listen;
    CatalogResults _results;

    QString _query;
    std::unique_ptr<Timer> _debounce;
    std::optional<QString> _country = QStringLiteral("BA");
    std::optional<QString> _tag;
    bool _loading = false;
    bool _failed = false;
    bool _hasMore = false;
    int _offset = 0;  // of the next page
    int _generation = 0;
    QSet<QString> _adding;  // stationUuid values
    QSet<QString> _added;
    std::optional<Notice> _notice;
    QString _addedName;
    LinkCheck _refusedCheck;  // with Notice::refused
    std::unique_ptr<Timer> _noticeTimer;
    bool _closed = false;
};

}  // namespace orvanta
