// Qt Quick Tests of the screens against the real C++ objects over fakes (tests/qml/rig.h).

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQuickTest>

#include "qml/rig.h"
#include "ui/limited_network_access.h"
#include "ui/logo_image_provider.h"

Q_IMPORT_QML_PLUGIN(OrvantaPlugin)

namespace {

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
