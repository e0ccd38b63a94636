// Qt Quick Tests of the screens against the real C++ objects over fakes (tests/qml/rig.h).

#include <QtQml/qqmlextensionplugin.h>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QtQuickTest>

#include "qml/rig.h"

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
    // As in the program: a language change fetches every qsTr() text again.
    void qmlEngineAvailable(QQmlEngine* engine) {
        QObject::connect(&_rig->appearance(), &orvanta::Appearance::languageChanged, engine,
                         &QQmlEngine::retranslate);
    }
    void cleanupTestCase() { _rig.reset(); }

private:
    std::unique_ptr<orvanta::testing::Rig> _rig;
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(orvanta_screens, Setup)

#include "main.moc"
