#include "ui/shared/language_change.h"

#include <QCoreApplication>
#include <QEvent>

namespace orvanta {

namespace {

// Qt announces a new or removed translator with a LanguageChange event to the application.
class LanguageChangeFilter final : public QObject {
public:
    LanguageChangeFilter(QObject& owner, std::function<void()> retranslate)
        : QObject(&owner), _retranslate(std::move(retranslate)) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            _retranslate();
        return false;
    }

private:
    std::function<void()> _retranslate;
};

}  // namespace

void onLanguageChange(QObject& owner, std::function<void()> retranslate) {
    new LanguageChangeFilter(owner, std::move(retranslate));
}

}  // namespace orvanta
