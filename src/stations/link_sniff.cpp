/*
 * Sorts a probed response into one ResponseKind from its MIME type, path and first bytes.
 * classifyResponse runs the text tests first, HLS, then playlist, then web page, and parses the
 * sample for audio frames when none of them applies. The functions keep no state between calls.
 * The comparisons of type and path are case-sensitive, so callers pass the type through mimeType
 * and lower the path beforehand.
 */
#include "stations/link_sniff.h"

#include <QStringList>

#include "engine/audio_frame.h"
#include "engine/icy.h"
#include "stations/link_check.h"

namespace orvanta {

namespace {

// Dart-like trimLeft and lower case of the head, for the tests of how a body starts.
QString leadingText(const QString& head) {
    // The 32 characters kept are more than the longest prefix tested needs ("<!doctype html" has
    // 14).
    qsizetype start = 0;
    while (start < head.size() && head.at(start).isSpace())
        ++start;
    return head.mid(start, 32).toLower();
}

}  // namespace

QString mimeType(const std::optional<QByteArray>& contentType) {
    if (!contentType)
        return {};
    // split() yields at least one part even for an empty value, so first() has something to
    // return. "Audio/MPEG; charset=x" becomes "audio/mpeg".
    return QString::fromLatin1(contentType->split(';').first()).trimmed().toLower();
}

bool _isHls(const QString& contentType, const QString& path, const QString& head) {
    return path.endsWith(QLatin1String(".m3u8")) ||
           contentType == QLatin1String("application/vnd.apple.mpegurl") ||
           head.contains(QLatin1String("#EXT-X-"));
}

bool _isPlaylist(const QString& contentType, const QString& path, const QString& head) {
    static const QStringList playlistTypes = {"audio/x-scpls",       "audio/scpls",
                                              "application/pls+xml", "audio/x-mpegurl",
                                              "audio/mpegurl",       "application/x-mpegurl"};
    if (playlistTypes.contains(contentType))
        return true;
    if (path.endsWith(QLatin1String(".pls")) || path.endsWith(QLatin1String(".m3u")))
        return true;
    const QString start = leadingText(head);
    return start.startsWith(QLatin1String("[playlist]")) ||
           start.startsWith(QLatin1String("#extm3u"));
}

bool _isWebPage(const QString& contentType, const QString& head) {
    if (contentType == QLatin1String("text/html") ||
        contentType == QLatin1String("application/xhtml+xml"))
        return true;
    const QString start = leadingText(head);
    return start.startsWith(QLatin1String("<!doctype html")) ||
           start.startsWith(QLatin1String("<html"));
}

bool _hasFrames(const QByteArray& sample, const std::optional<QByteArray>& metaint) {
    FrameSplitter splitter([](const AudioFrame&) {});
    // Without a usable interval the sample goes to the splitter as it came. With one, the metadata
    // blocks are cut out first, since they would otherwise lie between the audio bytes and disturb
    // the frame sequence.
    if (const auto interval = metaint ? parseMetaint(*metaint) : std::nullopt) {
        IcyStripper stripper(
            *interval, [&](QByteArrayView audio) { splitter.add(audio); }, [](const QString&) {});
        stripper.add(sample);
    } else {
        splitter.add(sample);
    }
    return splitter.codec().has_value();
}

ResponseKind classifyResponse(const QString& contentType, const QString& path,
                              const QByteArray& sample, const std::optional<QByteArray>& metaint) {
    // Latin-1 gives one character per byte, so a cut inside a multi-byte character does no harm
    // and the ASCII marks stay searchable.
    const QString head = QString::fromLatin1(sample.left(linkcheck::kTextHead));
    // This test must precede the playlist test: an HLS body also starts with "#EXTM3U", which
    // _isPlaylist would accept.
    if (_isHls(contentType, path, head))
        return head.contains(QLatin1String("#EXTM3U")) ? ResponseKind::hls
                                                       : ResponseKind::brokenHls;
    if (_isPlaylist(contentType, path, head))
        return ResponseKind::playlist;
    if (_isWebPage(contentType, head))
        return ResponseKind::webPage;
    return _hasFrames(sample, metaint) ? ResponseKind::audio : ResponseKind::noAudio;
}

}  // namespace orvanta
