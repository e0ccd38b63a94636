#pragma once

#include <QQuickAsyncImageProvider>

#include "ui/shared/limited_network_access.h"

namespace orvanta {

// "image://logo/" + the percent-encoded web URL of a station's logo: fetched through the
// window's limited network access in the image loader's thread and decoded at the requested
// size by `decodeLogo`.
class LogoImageProvider final : public QQuickAsyncImageProvider {
public:
    static constexpr auto scheme = "logo";

    explicit LogoImageProvider(LimitedNetworkAccessFactory& networkAccess)
        : _networkAccess(networkAccess) {}

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

private:
    LimitedNetworkAccessFactory& _networkAccess;
};

}  // namespace orvanta
