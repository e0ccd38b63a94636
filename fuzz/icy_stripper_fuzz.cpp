// IcyStripper on arbitrary bytes, metaint and chunking: no crash, the same audio and titles
// whatever the chunk boundaries, and titles that are trimmed lines of at most 500 units without
// controls (or empty: a cleared title).

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>
#include <cstdlib>
#include <vector>

#include "engine/icy.h"
#include "platform/remote_text.h"

namespace {

using namespace orvanta;

// The audio is joined into one array, so outputs are equal even if the callback got it in
// different pieces; titles must match one by one, in order.
struct Output {
    QByteArray audio;
    QStringList titles;
    bool operator==(const Output&) const = default;
};

Output strip(int metaint, const std::vector<QByteArray>& chunks) {
    Output out;
    IcyStripper stripper(
        metaint, [&](QByteArrayView bytes) { out.audio += bytes; },
        [&](const QString& title) {
            if (title != title.trimmed() || title.size() > maxTitleLength ||
                title != withoutControls(title))
                std::abort();
            out.titles << title;
        });
    for (const auto& chunk : chunks)
        stripper.add(chunk);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    // Drawn once, ahead of the chunks, since both runs must strip with the same interval; it is at
    // least 1.
    const int metaint = provider.ConsumeIntegralInRange<int>(1, 20000);
    std::vector<QByteArray> chunks;
    QByteArray whole;
    while (provider.remaining_bytes() > 0) {
        const auto length = provider.ConsumeIntegralInRange<std::size_t>(0, 5000);
        const auto bytes = provider.ConsumeBytes<char>(length);
        chunks.emplace_back(bytes.data(), qsizetype(bytes.size()));
        whole += chunks.back();
    }
    const Output chunked = strip(metaint, chunks);
    // Stripping only takes bytes away, so the audio cannot outgrow the input. Checking one
    // output's size is enough, as the two are equal by then.
    if (!(chunked == strip(metaint, {whole})) || chunked.audio.size() > whole.size())
        std::abort();
    return 0;
}
