// cleanStationName and the icy-name reading on arbitrary bytes: no crash, and a name that is
// trimmed, not empty, not a placeholder, and one line of at most 200 units without controls.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "platform/remote_text.h"
#include "stations/station_name.h"

namespace {

void checkName(const std::optional<QString>& name) {
    static const QStringList placeholders = {"no name", "unnamed", "unspecified name", "untitled",
                                             "-"};
    if (name &&
        (name->isEmpty() || *name != name->trimmed() || placeholders.contains(name->toLower()) ||
         name->size() > orvanta::maxNameLength || *name != orvanta::withoutControls(*name)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvanta;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    checkName(cleanStationName(QString::fromUtf8(bytes)));
    HttpHeaders headers;
    headers.append("icy-name", bytes);
    checkName(_stationName(headers));
    return 0;
}
