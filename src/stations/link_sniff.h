#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// How the link check tells what a response carries, from its content type, the requested path
// and the start of its body.

namespace orvanta {

// What a probed response is, by the first test that applies, in this order.
enum class ResponseKind {
    hls,        // an HLS playlist
    brokenHls,  // looks like HLS (path, type or tags) but has no "#EXTM3U"
    playlist,   // a PLS or M3U playlist to follow
    webPage,    // an HTML page
    noAudio,    // neither of the above, and no MP3 or AAC frames
    audio,      // MP3 or AAC frames
};

// The MIME type of a Content-Type value without parameters, in lower case; empty when absent.
QString mimeType(const std::optional<QByteArray>& contentType);

// `path` is the requested URL's path in lower case, `sample` the start of the body and
// `metaint` the "icy-metaint" header.
ResponseKind classifyResponse(const QString& contentType, const QString& path,
                              const QByteArray& sample, const std::optional<QByteArray>& metaint);

// `head` is the start of the body decoded as Latin-1.
bool _isHls(const QString& contentType, const QString& path, const QString& head);
bool _isPlaylist(const QString& contentType, const QString& path, const QString& head);
bool _isWebPage(const QString& contentType, const QString& head);

// True when the sample holds two consecutive agreeing MP3 or AAC frame headers, after removing
// ICY metadata when `metaint` announces an interval of at least 1.
bool _hasFrames(const QByteArray& sample, const std::optional<QByteArray>& metaint);

}  // namespace orvanta
