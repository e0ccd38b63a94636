/*
 * Builds one set of the program's objects over fakes and hands QML tests the calls that drive it.
 * Input enters at the edges: through the newest fake source, the manual clock, a served image, or
 * an answer to a link check or catalog search that has been waiting for one. Calls that start
 * playback or deliver an event or answer then drain the clock's queue, so the effects can be
 * checked on return. The same objects live through many tests, so reset() has to bring them back
 * to a known state in between.
 */
#include "qml/rig.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

#include "engine/codec.h"
#include "platform/detach.h"
#include "support/files.h"
#include "support/run_task.h"

namespace orvanta::testing {

namespace {

// A key missing from a map arrives as an invalid variant and becomes nullopt, while an empty text
// still counts as given.
std::optional<QString> optionalText(const QVariant& value) {
    return value.isValid() && !value.isNull() ? std::optional(value.toString()) : std::nullopt;
}

// RGB32 has no alpha channel, which makes the image opaque. The fill is needed because a new
// QImage holds uninitialised pixels.
QImage filledImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 40, 40));
    return image;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

// The order follows the references: the handler needs the store and settings, the recorder needs
// the handler, and the context needs them all.
Rig::Rig() {
    _store = runTask(StationStore::open(_dir.path(), _clock));
    _settings = runTask(AppSettings::open(_dir.path()));
    _history = SongHistory::open(_dir.path(), _clock);
    auto player = std::make_unique<FakeAudioPlayer>();
    // Taken before the move below gives the player to the handler; the pointer is good only while
    // _handler lives.
    _player = player.get();
    _handler = std::make_unique<RadioHandler>(
        *_store, *_settings, std::move(player),
        PlaybackPlatform{_clock, _sources, _connectivity, _session, _media, _locks});
    _history->follow(*_handler);
    _recorder = std::make_unique<SongRecorder>(*_handler, *_settings, _clock);
    // The language list is fixed, so the result does not depend on the machine the tests run on.
    _appearance = std::make_unique<Appearance>(*_settings, _desktop,
                                               [] { return QStringList{QStringLiteral("en")}; });
    _context = std::make_unique<AppContext>(AppContext::Parts{
        .handler = *_handler,
        .store = *_store,
        .settings = *_settings,
        .history = *_history,
        .recorder = *_recorder,
        .clock = _clock,
        .appearance = *_appearance,
        .checkLink = [this](QString link) { return _check(std::move(link)); },
        .openCatalog =
            [this] {
                // Each opening builds a new client, but all of them send through the one
                // _catalogHttp, where _answerSearch looks for their requests.
                return std::make_unique<RadioBrowser>(
                    _catalogHttp.factory()(), _clock,
                    CatalogServers::only(QUrl(QStringLiteral("http://catalog.test"))));
            },
    });
    AppContext::provide(_context.get());
    // Qt calls the handler by name through the meta-object, so _openUrl must stay a slot of
    // exactly this name. Only https addresses are caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "_openUrl");
    ManualClock::drain();
}

// This body runs before the members are destroyed, so both global registrations are withdrawn
// while the objects they point to still exist.
Rig::~Rig() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    AppContext::provide(nullptr);
}

// The station id is made up from the name, "Test FM" giving "id-Test FM"; a test that needs a
// particular id uses addSongOf.
void Rig::addSong(const QString& isoTime, const QString& station, const QString& title) {
    _history->add(
        SongEntry(QDateTime::fromString(isoTime, Qt::ISODate), "id-" + station, station, title));
}

QString Rig::clipboardText() const {
    return QGuiApplication::clipboard()->text();
}

void Rig::reset(const QVariantList& stations) {
    runTask(_handler->stop());
    // Cancelled before the clock moves, or a sleep timer with less than ten minutes left would run
    // out during the advance.
    _handler->cancelSleepTimer();
    _clock.advance(std::chrono::minutes(10));  // an earlier test's snooze comes to its end
    for (const auto& station : _store->stations())
        _store->remove(station.id());
    for (const auto& entry : stations) {
        // Keys left out read as invalid variants: no "hls" means false and no "logo" means
        // nullopt.
        const QVariantMap fields = entry.toMap();
        _store->add(fields["name"].toString(), fields["url"].toString(), fields["hls"].toBool(),
                    optionalText(fields["logo"]));
    }
    // The settings object outlives each test, so a value a test changes reaches the next one
    // unless it is set back here.
    _settings->setReserveTarget(30.0);
    _settings->setRefill(true);
    _settings->setTheme(AppSettings::AppTheme::light);
    _settings->setLanguage(AppSettings::AppLanguage::en);
    _settings->setSleepTimer(true);
    _settings->setShowReserve(true);
    _settings->setVolume(1.0);
    _settings->setAlarmOn(false);
    _settings->setAlarmHour(7);
    _settings->setAlarmMinute(0);
    _settings->setAlarmDays({1, 2, 3, 4, 5});
    _settings->setAlarmStation(std::nullopt);
    _settings->setTrayIcon(false);
    _settings->setNotifyTitles(false);
    _settings->setTimeShiftMinutes(10);
    // Never the user's music folder, and empty for each test: a saved song's name is its title.
    const QString recordings = _dir.filePath(QStringLiteral("recordings"));
    QDir(recordings).removeRecursively();
    _settings->setRecordingsFolder(recordings);
    _settings->setSongOverlapSeconds(0);
    _sources.keepsSongs = false;
    _sources.kept.clear();
    _history->clear();
    _openedUrls.clear();
    _checkedLinks.clear();
    _openChecks.clear();
    // Cleared after the stop above, so that the calls it caused do not show up in the next test's
    // log.
    _player->calls.clear();
    // QML bindings keep the old checkedLinks until this signal, so it has to follow the clearing.
    emit checksChanged();
    ManualClock::drain();
}

void Rig::settle() {
    ManualClock::drain();
}

// The item must already be in a window, as its window is dereferenced here.
void Rig::followWindowOf(QQuickItem* item) {
    _context->sight().follow(*item->window());
}

void Rig::advance(int milliseconds) {
    _clock.advance(Millis(milliseconds));
}

void Rig::setLocalTime(const QString& isoTime) {
    _clock.setLocalTime(QDateTime::fromString(isoTime, Qt::ISODate));
}

// The first station of that name wins, and an unknown name aborts the whole run. The start is
// detached, not awaited; the drain carries it forward.
void Rig::startPlaying(const QString& stationName) {
    for (const auto& station : _store->stations()) {
        if (station.name() == stationName) {
            detach(_handler->playStation(station));
            ManualClock::drain();
            return;
        }
    }
    qFatal("no station named %s", qPrintable(stationName));
}

// Each call publishes a complete set, not a change to the last one: {"title": "A"} alone also sets
// the reserve to 0 and connected to false.
void Rig::publishStats(const QVariantMap& fields) {
    EngineStats::Fields stats;
    stats.reserveSeconds = fields.value("reserveSeconds", 0.0).toDouble();
    stats.connected = fields.value("connected", false).toBool();
    stats.started = fields.value("started", false).toBool();
    stats.reconnects = fields.value("reconnects", 0).toInt();
    stats.losslessJoins = fields.value("losslessJoins", 0).toInt();
    stats.gapJoins = fields.value("gapJoins", 0).toInt();
    stats.silenceSeconds = fields.value("silenceSeconds", 0.0).toDouble();
    // Without the key the codec keeps the default of Fields; any name other than "aac" counts as
    // mp3.
    if (fields.contains("codec"))
        stats.codec = fields["codec"].toString() == "aac" ? Codec::aac : Codec::mp3;
    stats.title = optionalText(fields.value("title"));
    stats.stationName = optionalText(fields.value("stationName"));
    stats.direct = fields.value("direct", false).toBool();
    stats.historySeconds = fields.value("historySeconds", 0.0).toDouble();
    stats.behindLiveSeconds = fields.value("behindLiveSeconds", 0.0).toDouble();
    if (_sources.created.empty())
        qFatal("publishStats needs a started station");
    _sources.created.back()->stats().publish(EngineStats(stats));
    ManualClock::drain();
}

// For example, titles A and B with 12 kept seconds give A at frame 0, its start gone and 12 s
// left, and B at frame 100, whole. A value of 0 counts as given; only a negative one leaves the
// first song whole.
void Rig::keepSongs(const QStringList& titles, int firstKeptSeconds) {
    std::vector<SongSource::Song> kept;
    for (qsizetype i = 0; i < titles.size(); ++i)
        kept.push_back({std::uint64_t(100 * i), titles[i], true});
    if (!kept.empty() && firstKeptSeconds >= 0) {
        kept.front().startKept = false;
        kept.front().keptSeconds = firstKeptSeconds;
    }
    // The factory's copy is for sources created later; the newest source already exists and has to
    // be told separately.
    _sources.keepsSongs = true;
    _sources.kept = kept;
    if (!_sources.created.empty()) {
        _sources.created.back()->keepsSongs = true;
        _sources.created.back()->kept = kept;
    }
}

void Rig::addSongOf(const QString& isoTime, const QString& stationId, const QString& station,
                    const QString& title) {
    _history->add(
        SongEntry(QDateTime::fromString(isoTime, Qt::ISODate), stationId, station, title));
}

// Only the newest source is asked, so calls made on an earlier one drop out of sight once another
// is created.
QStringList Rig::songCalls() const {
    return _sources.created.empty() ? QStringList() : _sources.created.back()->songCalls;
}

QStringList Rig::shifts() const {
    return _sources.created.empty() ? QStringList() : _sources.created.back()->shifts;
}

// Passing false snoozes the alarm instead of switching it off, so the snooze stays pending until
// the clock is advanced, as reset() does.
void Rig::ringAlarm(bool ringing) {
    if (ringing)
        _handler->alarmRings(false);
    else
        detach(_handler->snoozeAlarm());
    ManualClock::drain();
}

void Rig::sourceSays(const QStringList& lines) {
    if (_sources.created.empty())
        qFatal("sourceSays needs a started station");
    for (const auto& line : lines)
        _sources.created.back()->log().publish({LogCode::song, {line}});
    ManualClock::drain();
}

QString Rig::serveImage(int width, int height) {
    const QByteArray png = pngOf(filledImage(width, height));
    // The size is the name, 64 by 32 giving "/64x32.png", so asking for the same size again sets
    // the same route and returns the same URL.
    const QByteArray path = QStringLiteral("/%1x%2.png").arg(width).arg(height).toUtf8();
    _images.setRoute(path, {.headers = {{"Content-Type", "image/png"},
                                        {"Content-Length", QByteArray::number(png.size())}},
                            .body = png});
    return _images.url(QString::fromUtf8(path)).toString();
}

// In this format pixels are indexes into the colour table: all are set to 1, white, then the left
// half to 0, red. The half rounds down, so a width of 5 has two red columns and three white.
QString Rig::servePaletteImage(int width, int height) {
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({QColor(200, 40, 40).rgb(), QColor(Qt::white).rgb()});
    image.fill(1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width / 2; ++x)
            image.setPixel(x, y, 0);
    const QByteArray path = QStringLiteral("/%1x%2-palette.png").arg(width).arg(height).toUtf8();
    _images.setRoute(path, {.headers = {{"Content-Type", "image/png"}}, .body = pngOf(image)});
    return _images.url(QString::fromUtf8(path)).toString();
}

// The loop repeats the PNG's bytes and the route states no length. At 8 MiB/s the 64 MiB limit is
// reached after about 8 seconds, which bounds a test whose client never hangs up.
QString Rig::serveEndlessImage() {
    _images.setRoute("/endless.png", {.headers = {{"Content-Type", "image/png"}},
                                      .body = pngOf(filledImage(256, 256)),
                                      .loop = true,
                                      .bytesPerSecond = 8 * 1024 * 1024,
                                      .closeAfterBytes = 64 * 1024 * 1024});
    return _images.url(QStringLiteral("/endless.png")).toString();
}

QString Rig::imageFile(int width, int height) {
    const QString path = _dir.filePath(QStringLiteral("%1x%2.png").arg(width).arg(height));
    filledImage(width, height).save(path, "PNG");
    return QUrl::fromLocalFile(path).toString();
}

QString Rig::textFile(const QString& name, const QString& text) {
    const QString path = _dir.filePath(name);
    // Removed first, so that an empty text leaves no file even when an earlier call wrote one of
    // this name.
    QFile::remove(path);
    if (!text.isEmpty())
        writeBytes(path, text.toUtf8());
    return QUrl::fromLocalFile(path).toString();
}

void Rig::answerCheck(const QVariantMap& result) {
    if (_openChecks.empty())
        qFatal("answerCheck without an open check");
    // Copies of a completer share one result, so completing this one resumes the _check that waits
    // on its own copy. It leaves the queue first, because what it resumes may open another check.
    Completer<LinkCheck> open = _openChecks.front();
    _openChecks.pop_front();
    if (result.contains("problem")) {
        // The position in this list is cast to LinkProblem, so the order must match the enum's:
        // "webPage" is index 2. The name must be one of these, as indexOf gives -1 for others.
        static const QStringList problems = {"invalid", "unreachable", "webPage", "unsupported",
                                             "emptyPlaylist"};
        open.complete(LinkCheck::failure(
            static_cast<LinkProblem>(problems.indexOf(result["problem"].toString()))));
    } else {
        open.complete(LinkCheck::success(result["url"].toString(), optionalText(result["name"]),
                                         result["hls"].toBool()));
    }
    ManualClock::drain();
}

void Rig::answerCatalog(const QVariantList& entries) {
    _answerSearch(FakeAnswer::body(200, {QJsonDocument::fromVariant(entries).toJson()},
                                   {{"content-type", "application/json"}}));
}

void Rig::failCatalog() {
    _answerSearch(FakeAnswer::body(503));
}

// Answered exchanges stay in the list, so they are skipped to reach the oldest open search. The
// path is compared without its query, so any search terms match. The return matters: the answer
// has been moved away, and the drain may add exchanges to the list being walked.
void Rig::_answerSearch(FakeAnswer answer) {
    for (const auto& exchange : _catalogHttp.exchanges()) {
        if (!exchange->answered() && exchange->request.url.path() == "/json/stations/search") {
            exchange->respond(std::move(answer));
            ManualClock::drain();
            return;
        }
    }
    qFatal("no open catalog search to answer");
}

void Rig::retranslateOnLanguageChange(QQmlEngine* engine) {
    // The engine is the receiver, so the connection ends with whichever of the two objects goes
    // first.
    connect(_appearance.get(), &Appearance::languageChanged, engine, &QQmlEngine::retranslate);
}

QVariantList Rig::stations() const {
    QVariantList list;
    for (const auto& station : _store->stations())
        list.append(QVariantMap{{"id", station.id()},
                                {"name", station.name()},
                                {"url", station.url()},
                                {"hls", station.hls()},
                                {"logo", station.logoOrEmpty()}});
    return list;
}

QCoro::Task<LinkCheck> Rig::_check(QString link) {
    _checkedLinks << link;
    Completer<LinkCheck> answer;
    _openChecks.push_back(answer);
    // Emitted once the check is queued, so a test that reacts to the signal can call answerCheck()
    // at once.
    emit checksChanged();
    co_return co_await answer;
}

}  // namespace orvanta::testing
