/*
 * Fills four 32-bit words from the system generator and hex-encodes their 16 bytes in memory
 * order, two digits a byte.
 */
#include "platform/unguessable_token.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <array>

namespace orvanta {

QString unguessableToken() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex());
}

}  // namespace orvanta
