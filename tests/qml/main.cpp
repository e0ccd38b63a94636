// Qt Quick Tests of the screens against the real C++ objects over fakes (tests/qml/rig.h).

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQuickTest>
#include <QtTest>

#include "qml/rig.h"
#include "ui/shared/limited_network_access.h"
#include "ui/shared/logo_image_provider.h"

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {

QtMessageHandler defaultHandler = nullptr;
QtMessageHandler testLogHandler = nullptr;

// A logo that does not load is the station's fault, not the screens': the logo shows the radio
// icon instead, and Qt's image says so in a warning.
bool isLogoFailure(const QMessageLogContext& context, const QString& message) {
    return QString::fromUtf8(context.file ? context.file : "").endsWith(u"/StationLogo.qml") &&
           message.contains("QQuickImage:");
}

// A warning is a fault of the screens (a binding loop, an undefined name, a failed load): it
// fails the test that caused it, after the test log has shown it.
void failOnWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    testLogHandler(type, context, message);
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !isLogoFailure(context, message))
        QTest::qFail(qPrintable("warning: " + message), context.file ? context.file : "",
                     context.line);
}

// The test log puts its handler in place when the first test starts, so this one is stacked on
// it once it is there: tried at once and then on each loop pass until it is.
void stackOnTestLog() {
    const QtMessageHandler current = qInstallMessageHandler(failOnWarning);
    if (current == failOnWarning)
        return;
    if (!defaultHandler)
        defaultHandler = current;
    if (current != defaultHandler) {
        testLogHandler = current;
        return;
    }
    qInstallMessageHandler(current);
    QTimer::singleShot(1, stackOnTestLog);
}

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() {
        QQuickStyle::setStyle("Material");
        _rig = std::make_unique<orvanta::testing::Rig>();
        qmlRegisterSingletonInstance("OrvantaTest", 1, 0, "Rig", _rig.get());
    }
    // The window's network limits and logo loading, with a cache of the test's own.
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->setNetworkAccessManagerFactory(&_networkAccess);
        engine->addImageProvider(orvanta::LogoImageProvider::scheme,
                                 new orvanta::LogoImageProvider(_networkAccess));
        _rig->retranslateOnLanguageChange(engine);
        if (!testLogHandler)
            stackOnTestLog();
    }
    void cleanupTestCase() { _rig.reset(); }

private:
    std::unique_ptr<orvanta::testing::Rig> _rig;
    QTemporaryDir _cache;
    orvanta::LimitedNetworkAccessFactory _networkAccess{_cache.path()};
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(orvanta_screens, Setup)

#include "main.moc"
