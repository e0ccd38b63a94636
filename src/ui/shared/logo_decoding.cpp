#include "ui/shared/logo_decoding.h"

#include <QImageReader>
#include <algorithm>

namespace orvanta {

namespace {

// The largest size of `size`'s proportions within the requested sides, at most `size` itself.
QSize fitted(QSize size, QSize requested) {
    double ratio = 1.0;
    if (requested.width() > 0)
        ratio = std::min(ratio, double(requested.width()) / size.width());
    if (requested.height() > 0)
        ratio = std::min(ratio, double(requested.height()) / size.height());
    return QSize(std::max(1, qRound(size.width() * ratio)),
                 std::max(1, qRound(size.height() * ratio)));
}

bool fewColours(QImage::Format format) {
    switch (format) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
        case QImage::Format_Indexed8:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::variant<QImage, QString> decodeLogo(QIODevice& body, QSize requested) {
    QImageReader reader(&body);
    const QSize size = reader.size();
    const QSize target = size.isValid() ? fitted(size, requested) : QSize();
    const bool convertFirst = fewColours(reader.imageFormat());
    // Other formats are decoded at the target size at once (JPEG does it while decoding).
    if (!convertFirst && target.isValid())
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return reader.errorString();
    if (!convertFirst)
        return image;
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    if (target.isValid() && target != image.size())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace orvanta
