#include "platform/qt_host_resolver.h"

#include <QCoreApplication>
#include <QHostInfo>

#include "platform/errors.h"

namespace orvanta {

namespace {
// A name the servers do not know; any other failure (most often "temporary failure in name
// resolution") means no name server could be asked.
NetworkError lookupError(const QHostInfo& info) {
    return NetworkError(info.errorString().toStdString(), info.error() == QHostInfo::HostNotFound
                                                              ? FailureKind::nameNotFound
                                                              : FailureKind::noInternet);
}

QCoro::Task<QList<QHostAddress>> resolve(QString host) {
    Completer<QList<QHostAddress>> answer;
    // The application is the context: the answer may arrive after the resolver is gone.
    QHostInfo::lookupHost(host, QCoreApplication::instance(),
                          [answer](const QHostInfo& info) mutable {
                              if (info.error() == QHostInfo::NoError)
                                  answer.complete(info.addresses());
                              else
                                  answer.fail(std::make_exception_ptr(lookupError(info)));
                          });
    co_return co_await answer;
}
}  // namespace

QCoro::Task<QList<QHostAddress>> QtHostResolver::lookup(QString host,
                                                        std::chrono::milliseconds limit) {
    return withTimeout(_clock, limit, resolve(std::move(host)));
}

}  // namespace orvanta
