/*
 * Takes a radio stream apart into audio and titles with a small state machine that runs through
 * audio, a length byte and metadata, then starts over. The counters live in the object, so a chunk
 * may end at any byte and the next one continues from there. A metadata block is collected whole
 * before it is decoded and searched for a title.
 */
#include "engine/icy.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <stdexcept>

#include "platform/remote_text.h"

namespace orvanta {

// " 16000 " gives 16000; "0", "16k", an empty value and a number too large for int give none.
std::optional<int> parseMetaint(QByteArrayView headerValue) {
    bool ok = false;
    const int value = headerValue.trimmed().toInt(&ok);
    if (!ok || value < 1)
        return std::nullopt;
    return value;
}

IcyStripper::IcyStripper(int metaint, AudioCallback onAudio, TitleCallback onTitle)
    : _metaint(metaint),
      _onAudio(std::move(onAudio)),
      _onTitle(std::move(onTitle)),
      _audioLeft(metaint) {
    // With 0 the cycle would never consume a byte.
    if (metaint < 1)
        throw std::invalid_argument("icy-metaint must be at least 1");
}

// With metaint 4, a 10-byte chunk whose fifth byte is 0 yields 4 audio bytes, the length byte, 4
// audio bytes, and then the tenth byte is read as the next length.
void IcyStripper::add(QByteArrayView chunk) {
    qsizetype p = 0;
    const qsizetype size = chunk.size();
    while (p < size) {
        const qsizetype r = size - p;
        if (_audioLeft >= 1) {
            const qsizetype n = std::min<qsizetype>(_audioLeft, r);
            _onAudio(chunk.sliced(p, n));
            p += n;
            _audioLeft -= static_cast<int>(n);
            if (_audioLeft == 0)
                _expectLength = true;
        } else if (_expectLength) {
            const int length = static_cast<unsigned char>(chunk[p]);
            // One byte holds at most 255, so a block, and with it `_meta`, stays within 4080
            // bytes.
            _metaLeft = length * 16;
            _expectLength = false;
            if (length == 0)
                _audioLeft = _metaint;
            p += 1;
        } else {
            const qsizetype n = std::min<qsizetype>(_metaLeft, r);
            _meta.append(chunk.sliced(p, n));
            p += n;
            _metaLeft -= static_cast<int>(n);
            if (_metaLeft == 0) {
                // The buffer is emptied and the next audio run set up before the title callback
                // runs.
                const QByteArray block = std::exchange(_meta, QByteArray());
                _audioLeft = _metaint;
                _parse(block);
            }
        }
    }
}

void IcyStripper::_parse(const QByteArray& block) {
    // A lazy "any character but a line break" (LF, CR, U+2028, U+2029): a value that spans a
    // line break is not a title.
    static const QRegularExpression streamTitle(
        QStringLiteral("StreamTitle='([^\\n\\r\\x{2028}\\x{2029}]*?)';"));
    // The decoder substitutes replacement characters for malformed sequences.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(block);
    // The lazy match ends at the first "';", so the apostrophe in StreamTitle='Don't Stop';
    // survives. A block without a match reports nothing, unlike an empty title, which is reported.
    const auto match = streamTitle.match(text);
    if (!match.hasMatch())
        return;
    _onTitle(remoteTitle(match.captured(1)));
}

}  // namespace orvanta
