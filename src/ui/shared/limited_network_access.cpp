#include "ui/shared/limited_network_access.h"

#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>

#include "platform/http_client.h"

namespace orvanta {

namespace {

bool webScheme(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

// An answer that announces or brings more than the limit is cut off: its reader sees an
// error, never the whole body. The announced length is checked as soon as the head is in,
// since an answer that arrives at once reports its progress only when it is already finished.
void abortPastLimit(QNetworkReply* reply) {
    const auto tooLong = [](qint64 bytes) { return bytes > LimitedNetworkAccess::maxBodyBytes; };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLong] {
        if (tooLong(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()))
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, tooLong](qint64 received, qint64) {
                         if (tooLong(received))
                             reply->abort();
                     });
}

}  // namespace

LimitedNetworkAccess::LimitedNetworkAccess(const QString& cacheDir, QObject* parent)
    : QNetworkAccessManager(parent) {
    setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    setTransferTimeout(int(std::chrono::milliseconds(transferTimeout).count()));
    if (cacheDir.isEmpty())
        return;
    auto* cache = new QNetworkDiskCache(this);
    cache->setCacheDirectory(cacheDir);
    cache->setMaximumCacheSize(maxCacheBytes);
    setCache(cache);
}

QNetworkReply* LimitedNetworkAccess::createRequest(Operation operation,
                                                   const QNetworkRequest& request,
                                                   QIODevice* body) {
    QNetworkRequest limited(request);
    // Without a URL the base class answers with ProtocolUnknownError and reads nothing.
    if (!webScheme(request.url()))
        limited.setUrl(QUrl());
    limited.setHeader(QNetworkRequest::UserAgentHeader, kUserAgent);
    // Redirects to other schemes are refused by Qt's HTTP stack itself.
    limited.setMaximumRedirectsAllowed(maxRedirects);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, limited, body);
    abortPastLimit(reply);
    return reply;
}

QNetworkAccessManager* LimitedNetworkAccessFactory::create(QObject* parent) {
    return new LimitedNetworkAccess(_cacheDir, parent);
}

QString logoCacheDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/orvanta/logos");
}

}  // namespace orvanta
