#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/http_client.h"

namespace orvanta {

// Why a link cannot be stored. The order is the order of the dialogs' messages.
enum class LinkProblem { invalid, unreachable, webPage, unsupported, emptyPlaylist };

// The member name ("webPage").
QString linkProblemName(LinkProblem problem);

// The outcome of a link check: either `url` (with `name` when the server gave one, and `hls`) or
// `problem`, never both. An unreachable link says what the probe met in `cause`.
struct LinkCheck {
    std::optional<QString> url;
    std::optional<QString> name;
    bool hls = false;
    std::optional<LinkProblem> problem;
    std::optional<Failure> cause;

    static LinkCheck success(QString url, std::optional<QString> name, bool hls);
    static LinkCheck failure(LinkProblem problem);
    static LinkCheck unreachable(Failure cause);
    bool operator==(const LinkCheck&) const = default;
};

namespace linkcheck {
using namespace std::chrono_literals;
constexpr auto kConnectTimeout = 8s;
// Opening the request and receiving the response head: one step for the HTTP client, bounded
// from its start (the connection itself is bounded by kConnectTimeout within it).
constexpr auto kHeadTimeout = 10s;
// The whole check, playlists and their entries included.
constexpr auto kCheckTimeout = 30s;
constexpr qsizetype kSampleLimit = 49152;
constexpr auto kSampleTime = 6s;
constexpr qsizetype kTextHead = 16384;
constexpr int kEntriesTried = 3;
constexpr int kMaxPlaylistDepth = 2;  // a playlist met at this depth is refused
constexpr int kMaxRedirects = 5;
}  // namespace linkcheck

// What a check needs from outside: time for its limits, and a fresh HTTP client for every probe.
struct LinkCheckContext {
    Clock& clock;
    HttpClientFactory makeClient;
};

// Runs a link check on what the user typed (checkLink with a context of the caller's).
using LinkChecker = std::function<QCoro::Task<LinkCheck>(QString link)>;

// Turns what the user typed into a usable station URL or a problem. Network trouble is a result,
// never an exception. Takes at most kCheckTimeout; past it the link is unreachable.
QCoro::Task<LinkCheck> checkLink(QString text, LinkCheckContext context);

// The text as an http or https URL with a host ("http://" put in front when there is no
// scheme); none otherwise.
std::optional<QUrl> normalizeLink(const QString& text);

// The URL in normalised form: lower-case scheme and host, default port dropped, dot segments
// removed, percent-encoding normalised. Its text (QUrl::FullyEncoded) is what stations store
// and compare.
QUrl canonicalLink(const QUrl& url);
QString canonicalLinkText(const QUrl& url);

// One probe of the canonical form of `url`, found at playlist `depth` (the entered link is
// depth 0); follows playlists by probing their entries.
QCoro::Task<LinkCheck> _check(QUrl url, int depth, LinkCheckContext context);

// The start of the body: stops at the first chunk that brings it to `limit` bytes or more (that
// chunk is kept whole), at its end, at a read error, or after six seconds, whichever comes first.
// A pending read is left to end on its own (it holds `response`); its bytes are dropped.
QCoro::Task<QByteArray> _readUpTo(std::shared_ptr<HttpResponse> response, qsizetype limit,
                                  Clock& clock);

}  // namespace orvanta
