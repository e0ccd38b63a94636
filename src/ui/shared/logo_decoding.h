#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <variant>

namespace orvanta {

// Decodes a logo fitted into `requested` (a width or height of 0 or less leaves that side
// free), never enlarged. Palette and grey images of fewer than 8 bits are made 32-bit before
// they are scaled: scaled in their own format, they come out as a dithered dot grid. Fails
// with the reader's reason.
std::variant<QImage, QString> decodeLogo(QIODevice& body, QSize requested);

}  // namespace orvanta
