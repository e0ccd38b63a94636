/*
 * Reads fixture files from the folder named at build time and interleaves audio with ICY metadata.
 */
#include "support/media_fixtures.h"

#include <stdexcept>

#include "support/files.h"

namespace orvanta::testing {

QByteArray fixtureBytes(const QString& name) {
    QFile file(QStringLiteral(ORVANTA_FIXTURES_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + name.toStdString());
    return file.readAll();
}

QByteArray withIcyMetadata(const QByteArray& audio, int metaint, const QByteArray& title) {
    QByteArray block = "StreamTitle='" + title + "';";
    // The length byte counts units of 16 bytes, so the block is padded with zeros: a 5-byte title
    // makes 20 bytes, padded to 32, and the length byte is 2.
    block.append(QByteArray((16 - block.size() % 16) % 16, '\0'));
    QByteArray out;
    for (qsizetype at = 0; at < audio.size(); at += metaint) {
        out += audio.mid(at, metaint);
        // A short last piece gets no metadata after it; one of exactly metaint bytes does.
        if (at + metaint > audio.size())
            break;
        if (at == 0) {
            out += char(block.size() / 16);
            out += block;
        } else {
            out += '\0';
        }
    }
    return out;
}

}  // namespace orvanta::testing
