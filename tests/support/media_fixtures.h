#pragma once

#include <QByteArray>
#include <QString>

namespace orvanta::testing {

// The bytes of a file in tests/fixtures; throws std::runtime_error when it cannot be read.
QByteArray fixtureBytes(const QString& name);

// `audio` with ICY metadata interleaved every `metaint` bytes: a block with `title` first, then
// empty blocks (length byte 0).
QByteArray withIcyMetadata(const QByteArray& audio, int metaint, const QByteArray& title);

}  // namespace orvanta::testing
