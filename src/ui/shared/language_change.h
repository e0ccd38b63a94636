#pragma once

#include <QObject>
#include <functional>

namespace orvanta {

// Calls `retranslate` whenever the application's translators change, for as long as `owner`
// lives: texts made in C++ are fetched again, as QML's qsTr() bindings are.
void onLanguageChange(QObject& owner, std::function<void()> retranslate);

}  // namespace orvanta
