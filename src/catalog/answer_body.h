#pragma once

#include <QByteArray>
#include <QStringDecoder>

namespace orvanta {

// The body of one catalog answer as it arrives. A page of 40 stations is tens of KiB, so an
// answer that grows past the limit is refused instead of being held; the UTF-8 is checked chunk
// by chunk, so a bad answer fails at its first bad bytes, not after all of it has arrived.
class AnswerBody {
public:
    static constexpr qsizetype kLimit = 2 * 1024 * 1024;

    // Throws std::runtime_error when the answer grows past the limit or is not UTF-8.
    void append(const QByteArray& chunk);
    // The whole answer once the body has ended. Throws when it ends inside a UTF-8 sequence.
    QByteArray finish();

private:
    QByteArray _bytes;
    QStringDecoder _utf8{QStringDecoder::Utf8};  // stateful: a sequence may span chunks
};

}  // namespace orvanta
