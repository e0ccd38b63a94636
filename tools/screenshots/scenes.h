#pragma once

#include <array>

namespace orvanta {

// One picture: what to open before it is taken. `opener` is the objectName of an item (or
// popup) of RadioApp's tree and `function` the QML function of it that opens the scene; a
// scene without an opener is the window as it starts. After each picture Esc is pressed, as
// a user would to go back.
struct Scene {
    const char* name;
    const char* opener = nullptr;
    const char* function = nullptr;
};

inline constexpr std::array kScenes{
    Scene{"stations"},
};

}  // namespace orvanta
