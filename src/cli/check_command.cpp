// `check LINK`: probes a link as the add-station dialog does.

#include "cli/commands.h"
#include "platform/curl_http_client.h"
#include "stations/link_check.h"

namespace orvanta::cli {

namespace {

// A missing text prints as null, which keeps it distinct from an empty string and leaves the key
// in the output.
nlohmann::ordered_json optionalText(const std::optional<QString>& text) {
    if (!text)
        return nullptr;
    return text->toStdString();
}

}  // namespace

QCoro::Task<int> checkCommand(Invocation invocation) {
    if (invocation.args.size() != 1)
        throw UsageError("check needs exactly one LINK");
    SystemClock clock;
    const LinkCheck result = co_await checkLink(
        invocation.args.first(),
        LinkCheckContext{clock, [] { return std::make_unique<CurlHttpClient>(); }});
    // The result is printed for a failed check too, with its keys in this order. Both branches for
    // "problem" are wrapped as JSON because the conditional operator needs one common type.
    printJson({{"url", optionalText(result.url)},
               {"name", optionalText(result.name)},
               {"hls", result.hls},
               {"problem", result.problem ? nlohmann::ordered_json(
                                                linkProblemName(*result.problem).toStdString())
                                          : nlohmann::ordered_json(nullptr)}});
    // A link that yields no URL exits with 1.
    co_return result.url ? 0 : 1;
}

}  // namespace orvanta::cli
