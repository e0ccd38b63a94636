#pragma once

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <chrono>

namespace orvanta {

// What the window fetches itself (station logos, catalog favicons) goes through this manager:
// http and https only, each answer at most `maxBodyBytes` (aborted once past it), 10 s per
// transfer, 5 redirects, the program's user agent. Nothing else ever loads remote content in
// the window, so a station's URL cannot make it read local files or fill its memory.
class LimitedNetworkAccess final : public QNetworkAccessManager {
    Q_OBJECT
public:
    static constexpr qint64 maxBodyBytes = 1024 * 1024;
    static constexpr auto transferTimeout = std::chrono::seconds(10);
    static constexpr int maxRedirects = 5;
    static constexpr qint64 maxCacheBytes = 20 * 1024 * 1024;

    // Answers are cached on disk in `cacheDir` (by the usual HTTP rules), none when empty.
    explicit LimitedNetworkAccess(const QString& cacheDir, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                                 QIODevice* body) override;
};

// The QML engine makes its managers (one per thread that loads) through this.
class LimitedNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory {
public:
    explicit LimitedNetworkAccessFactory(QString cacheDir) : _cacheDir(std::move(cacheDir)) {}

    QNetworkAccessManager* create(QObject* parent) override;

private:
    const QString _cacheDir;
};

// The folder of the window's cache of fetched images: ~/.cache/orvanta/logos.
QString logoCacheDir();

}  // namespace orvanta
