#include "stations/link_check.h"

#include <QStringDecoder>
#include <exception>

#include "platform/diagnostics.h"
#include "platform/errors.h"
#include "stations/link_sniff.h"
#include "stations/playlist.h"
#include "stations/probe_clients.h"
#include "stations/station_name.h"

namespace orvanta {

using namespace linkcheck;

QString linkProblemName(LinkProblem problem) {
    switch (problem) {
        case LinkProblem::invalid:
            return QStringLiteral("invalid");
        case LinkProblem::unreachable:
            return QStringLiteral("unreachable");
        case LinkProblem::webPage:
            return QStringLiteral("webPage");
        case LinkProblem::unsupported:
            return QStringLiteral("unsupported");
        case LinkProblem::emptyPlaylist:
            return QStringLiteral("emptyPlaylist");
    }
    return {};
}

LinkCheck LinkCheck::success(QString url, std::optional<QString> name, bool hls) {
    return LinkCheck{std::move(url), std::move(name), hls, std::nullopt, std::nullopt};
}

LinkCheck LinkCheck::failure(LinkProblem problem) {
    return LinkCheck{std::nullopt, std::nullopt, false, problem, std::nullopt};
}

LinkCheck LinkCheck::unreachable(Failure cause) {
    return LinkCheck{std::nullopt, std::nullopt, false, LinkProblem::unreachable, cause};
}

std::optional<QUrl> normalizeLink(const QString& text) {
    QString link = text.trimmed();
    if (link.isEmpty() || link.contains(' '))
        return std::nullopt;
    if (!link.contains(QStringLiteral("://")))
        link.prepend(QStringLiteral("http://"));
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return std::nullopt;
    return url;
}

QUrl canonicalLink(const QUrl& url) {
    QUrl canonical = url;
    if ((url.scheme() == QLatin1String("http") && url.port() == 80) ||
        (url.scheme() == QLatin1String("https") && url.port() == 443))
        canonical.setPort(-1);
    // Dot segments go through resolved(), which removes them as RFC 3986 says;
    // QUrl::NormalizePathSegments in Qt 6.4 turns "/a/./b/../c" into "/a//c".
    QUrl pathOnly;
    pathOnly.setPath(canonical.path(QUrl::FullyEncoded), QUrl::StrictMode);
    canonical.setPath(canonical.resolved(pathOnly).path(QUrl::FullyEncoded), QUrl::StrictMode);
    return canonical;
}

QString canonicalLinkText(const QUrl& url) {
    return canonicalLink(url).toString(QUrl::FullyEncoded);
}

QCoro::Task<LinkCheck> checkLink(QString text, LinkCheckContext context) {
    const auto url = normalizeLink(text);
    if (!url)
        co_return LinkCheck::failure(LinkProblem::invalid);
    // Each probe has its own limits, but nested playlists multiply them; past the check's own
    // limit every probe still under way is closed, so the abandoned ones end at once and none
    // starts afterwards.
    auto clients = std::make_shared<ProbeClients>(std::move(context.makeClient));
    // Named: GCC 12 destroys a braced temporary passed to a coroutine inside co_await twice.
    LinkCheckContext bounded{context.clock, clients->factory()};
    try {
        co_return co_await withTimeout(context.clock, kCheckTimeout, _check(*url, 0, bounded));
    } catch (const TimeoutError&) {
        clients->closeAll();
    }
    co_return LinkCheck::unreachable({FailureKind::timedOut});
}

namespace {

// One probe's client and response. Shared with tasks that may outlive the probe (a request or a
// read abandoned at a time limit), so that neither is destroyed under them; the response goes
// before the client.
struct Probe {
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<HttpResponse> response;
};

QCoro::Task<std::unique_ptr<HttpResponse>> requestHead(std::shared_ptr<Probe> probe,
                                                       HttpRequest request) {
    co_return co_await probe->client->get(std::move(request));
}

HttpRequest probeRequest(const QUrl& url) {
    HttpRequest request;
    request.url = url;
    request.headers = {{"user-agent", kUserAgent}, {"icy-metadata", "1"}};
    request.connectTimeout = kConnectTimeout;
    request.maxRedirects = kMaxRedirects;
    return request;
}

// Closes the probe's connections when the probe ends, however it ends; this also stops a live
// stream whose body was only sampled.
struct CloseWhenDone {
    std::shared_ptr<Probe> probe;
    ~CloseWhenDone() { probe->client->closeForcibly(); }
};

QCoro::Task<LinkCheck> followPlaylist(QUrl url, int depth, QByteArray sample,
                                      LinkCheckContext context) {
    if (depth >= kMaxPlaylistDepth)
        co_return LinkCheck::failure(LinkProblem::unsupported);
    const QString text = QString::fromUtf8(sample);
    const QList<QUrl> entries = playlistLinks(text, url);
    if (entries.isEmpty())
        co_return LinkCheck::failure(LinkProblem::emptyPlaylist);
    LinkCheck last;
    for (const QUrl& entry : entries.first(std::min<qsizetype>(entries.size(), kEntriesTried))) {
        last = co_await _check(entry, depth + 1, context);
        if (last.url) {
            if (!last.name)
                last.name = playlistTitle(text);
            co_return last;
        }
    }
    co_return last;
}

QCoro::Task<LinkCheck> probeLink(QUrl url, int depth, LinkCheckContext context) {
    url = canonicalLink(url);
    auto probe = std::make_shared<Probe>();
    probe->client = context.makeClient();
    CloseWhenDone closer{probe};

    probe->response =
        co_await withTimeout(context.clock, kHeadTimeout, requestHead(probe, probeRequest(url)));
    const HttpResponse& response = *probe->response;
    if (response.status() != 200)
        co_return LinkCheck::unreachable({FailureKind::httpStatus, response.status()});

    const QString contentType = mimeType(response.headers().value("content-type"));
    const QString path = url.path().toLower();
    // The interval matters only to the frame test, the last one: a doubled header fails the
    // probe there, not before a playlist, HLS or a page has been recognised.
    std::optional<QByteArray> metaint;
    std::exception_ptr metaintFault;
    try {
        metaint = response.headers().value("icy-metaint");
    } catch (const HttpError&) {
        metaintFault = std::current_exception();
    }
    const QByteArray sample = co_await _readUpTo(
        std::shared_ptr<HttpResponse>(probe, probe->response.get()), kSampleLimit, context.clock);

    const ResponseKind kind = classifyResponse(contentType, path, sample, metaint);
    if (metaintFault && (kind == ResponseKind::audio || kind == ResponseKind::noAudio))
        std::rethrow_exception(metaintFault);
    switch (kind) {
        case ResponseKind::hls:
            co_return LinkCheck::success(url.toString(QUrl::FullyEncoded), std::nullopt, true);
        case ResponseKind::brokenHls:
        case ResponseKind::noAudio:
            co_return LinkCheck::failure(LinkProblem::unsupported);
        case ResponseKind::playlist:
            co_return co_await followPlaylist(url, depth, sample, context);
        case ResponseKind::webPage:
            co_return LinkCheck::failure(LinkProblem::webPage);
        case ResponseKind::audio:
            co_return LinkCheck::success(url.toString(QUrl::FullyEncoded),
                                         _stationName(response.headers()), false);
    }
    co_return LinkCheck::failure(LinkProblem::unsupported);
}

}  // namespace

QCoro::Task<LinkCheck> _check(QUrl url, int depth, LinkCheckContext context) {
    Failure cause;
    try {
        co_return co_await probeLink(std::move(url), depth, context);
    } catch (const NetworkError& error) {
        cause = failureOf(error);
    } catch (const HttpError& error) {
        cause = failureOf(error);
    } catch (const TimeoutError& error) {
        cause = failureOf(error);
    } catch (const std::exception& error) {
        // Anything else is a fault here, not in the link; the caller still gets a result.
        writeDiagnostic(QStringLiteral("[stations] provjera linka nije uspjela: ") +
                        QString::fromLocal8Bit(error.what()));
    } catch (...) {
        writeDiagnostic(QStringLiteral("[stations] provjera linka nije uspjela: nepoznata greška"));
    }
    co_return LinkCheck::unreachable(cause);
}

QCoro::Task<QByteArray> _readUpTo(std::shared_ptr<HttpResponse> response, qsizetype limit,
                                  Clock& clock) {
    struct Sample {
        QByteArray bytes;
        Completer<QByteArray> done;
    };
    auto sample = std::make_shared<Sample>();
    // The first of limit, end, error and time settles `done`; later ones do nothing.
    auto timer = clock.after(kSampleTime, [sample] { sample->done.complete(sample->bytes); });
    [](std::shared_ptr<HttpResponse> response, std::shared_ptr<Sample> sample,
       qsizetype limit) -> QCoro::Task<> {
        try {
            while (!sample->done.isCompleted()) {
                const auto chunk = co_await response->read();
                if (!chunk || sample->done.isCompleted())
                    break;
                sample->bytes += *chunk;
                if (sample->bytes.size() >= limit)
                    break;
            }
        } catch (const std::exception&) {
            // A body that fails ends the sample; what arrived so far is classified.
        }
        sample->done.complete(sample->bytes);
    }(std::move(response), sample, limit);
    co_return co_await sample->done;
}

}  // namespace orvanta
