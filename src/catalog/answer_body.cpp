#include "catalog/answer_body.h"

#include <stdexcept>

namespace orvanta {

namespace {

void checkUtf8(QStringDecoder& utf8, QByteArrayView bytes) {
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        throw std::runtime_error("malformed UTF-8 in the answer");
}

}  // namespace

void AnswerBody::append(const QByteArray& chunk) {
    if (_bytes.size() + chunk.size() > kLimit)
        throw std::runtime_error("answer over 2 MiB");
    checkUtf8(_utf8, chunk);
    _bytes += chunk;
}

QByteArray AnswerBody::finish() {
    // The decoder keeps an unfinished sequence for the next chunk; any byte after it that does
    // not continue it shows the sequence as malformed.
    checkUtf8(_utf8, "\n");
    return std::move(_bytes);
}

}  // namespace orvanta
