// The link check's view of a response (content type, path, icy-metaint and body bytes) and of a
// typed link, on arbitrary input: no crash, the same answer twice, only http and https links.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>

#include "stations/link_check.h"
#include "stations/link_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta;
    FuzzedDataProvider provider(data, size);
    const auto contentType = provider.ConsumeRandomLengthString(64);
    const auto path = provider.ConsumeRandomLengthString(64);
    const auto link = provider.ConsumeRandomLengthString(256);
    std::optional<QByteArray> metaint;
    if (provider.ConsumeBool())
        metaint = QByteArray::fromStdString(provider.ConsumeRandomLengthString(12));
    const auto body = provider.ConsumeRemainingBytes<char>();
    const QByteArray sample(body.data(), qsizetype(body.size()));

    const QString type = mimeType(QByteArray::fromStdString(contentType));
    const QString lowerPath = QString::fromUtf8(path).toLower();
    if (classifyResponse(type, lowerPath, sample, metaint) !=
        classifyResponse(type, lowerPath, sample, metaint))
        std::abort();

    if (const auto url = normalizeLink(QString::fromUtf8(link))) {
        if ((url->scheme() != QLatin1String("http") && url->scheme() != QLatin1String("https")) ||
            url->host().isEmpty() || canonicalLinkText(*url).isEmpty())
            std::abort();
    }
    return 0;
}
