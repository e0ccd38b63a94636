/*
 * Answers the engine's image requests without blocking. Each request becomes a response object
 * that starts a network get in the requesting thread, waits for the reply to finish, then holds
 * either the decoded image or an error text before it signals that it is done.
 */
#include "ui/shared/logo_image_provider.h"

#include <QNetworkReply>
#include <QPointer>
#include <QThreadStorage>

#include "ui/shared/logo_decoding.h"

namespace orvanta {

namespace {

// One manager per loading thread, made there and deleted when that thread ends; it outlives
// every provider, which the engine may delete before its loader thread has stopped.
QNetworkAccessManager& threadManager(LimitedNetworkAccessFactory& factory) {
    static QThreadStorage<QNetworkAccessManager*> managers;
    // The factory is used just for a thread's first request; later ones on that thread share the
    // manager already stored.
    if (!managers.hasLocalData())
        managers.setLocalData(factory.create(nullptr));
    return *managers.localData();
}

class LogoResponse final : public QQuickImageResponse {
public:
    LogoResponse(QNetworkAccessManager& manager, const QUrl& url, QSize requestedSize)
        : _requestedSize(requestedSize), _reply(manager.get(QNetworkRequest(url))) {
        // Taken over from the manager, so the reply cannot outlive the response it reports to.
        _reply->setParent(this);
        connect(_reply, &QNetworkReply::finished, this, [this] { _decode(); });
    }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(_image);
    }
    QString errorString() const override { return _error; }
    void cancel() override {
        // Aborting makes the reply finish with an error, so a cancelled request still passes
        // through `_decode` and emits `finished`. Once the reply has been deleted the pointer is
        // null and a late cancel does nothing.
        if (_reply)
            _reply->abort();
    }

private:
    void _decode() {
        if (_reply->error() != QNetworkReply::NoError) {
            _error = _reply->errorString();
        } else {
            auto decoded = decodeLogo(*_reply, _requestedSize);
            if (auto* image = std::get_if<QImage>(&decoded))
                _image = std::move(*image);
            else
                _error = std::get<QString>(decoded);
        }
        _reply->deleteLater();
        emit finished();
    }

    const QSize _requestedSize;
    QPointer<QNetworkReply> _reply;
    QImage _image;
    QString _error;
};

}  // namespace

QQuickImageResponse* LogoImageProvider::requestImageResponse(const QString& id,
                                                             const QSize& requestedSize) {
    // Undoes the encoding that kept the URL's own separators out of the id: "%3A%2F%2F" becomes
    // "://" again.
    const QUrl url(QUrl::fromPercentEncoding(id.toUtf8()));
    return new LogoResponse(threadManager(_networkAccess), url, requestedSize);
}

}  // namespace orvanta
