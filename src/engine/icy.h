#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <optional>

namespace orvanta {

// The value of an `icy-metaint` response header as a byte count; none unless it is a whole
// number of at least 1 (then the body goes to the splitter untouched).
std::optional<int> parseMetaint(QByteArrayView headerValue);

// Separates ICY metadata from audio: the body repeats `metaint` audio bytes, one length byte L,
// and L × 16 metadata bytes. Audio goes to `onAudio` unchanged and in order; each StreamTitle
// goes to `onTitle`, an empty one too: the station cleared the title (an advert, a jingle).
// Any input is accepted; state carries over between chunks.
class IcyStripper {
public:
    // The view may point into the caller's chunk: use it before the callback returns.
    using AudioCallback = std::function<void(QByteArrayView)>;
    using TitleCallback = std::function<void(const QString&)>;

    // Throws std::invalid_argument when `metaint` is below 1.
    IcyStripper(int metaint, AudioCallback onAudio, TitleCallback onTitle);

    // Consumes the whole chunk, calling the callbacks synchronously as it goes.
    void add(QByteArrayView chunk);

    int metaint() const { return _metaint; }

private:
    void _parse(const QByteArray& block);

    int _metaint;
    AudioCallback _onAudio;
    TitleCallback _onTitle;
    int _audioLeft;
    bool _expectLength = false;
    int _metaLeft = 0;
    QByteArray _meta;
};

}  // namespace orvanta
