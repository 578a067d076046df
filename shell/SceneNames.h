#pragma once

#include <array>
#include <string_view>

namespace maros {

class App;

// The registered name of every screen of the app; screens open each other only by these.
namespace scene {

// Shell.
inline constexpr std::string_view loginmenu = "loginmenu";
inline constexpr std::string_view usercreator = "usercreator";
inline constexpr std::string_view modemenucontroller = "modemenucontroller";
inline constexpr std::string_view settings = "settings";
inline constexpr std::string_view statistics = "statistics";
// Registered but reached by nothing (no screen opens these).
inline constexpr std::string_view splashscreen = "splashscreen";
inline constexpr std::string_view resultsscreen = "resultsscreen";
inline constexpr std::string_view setupscreen = "setupscreen";

// Story.
inline constexpr std::string_view introstory = "introstory";
inline constexpr std::string_view mapscreen = "mapscreen";
inline constexpr std::string_view countrychooser = "countrychooser";
inline constexpr std::string_view testsscreen = "testsscreen";
inline constexpr std::string_view diplomastory = "diplomastory";

// Study and test.
inline constexpr std::string_view gakushuu = "gakushuu";
inline constexpr std::string_view doushi = "doushi";
inline constexpr std::string_view jodoushi = "jodoushi";
inline constexpr std::string_view joshi = "joshi";
inline constexpr std::string_view keigo = "keigo";
inline constexpr std::string_view keiyoushi = "keiyoushi";
inline constexpr std::string_view tango = "tango";
inline constexpr std::string_view flipscreen = "flipscreen";
inline constexpr std::string_view flipscreenkiniiri = "flipscreenkiniiri";
inline constexpr std::string_view kiniiritest = "kiniiritest";
inline constexpr std::string_view choosermenu = "choosermenu";
inline constexpr std::string_view teststarter = "teststarter";
inline constexpr std::string_view diplomascreen = "diplomascreen";

inline constexpr std::array<std::string_view, 26> all{
    loginmenu,         usercreator,    modemenucontroller,
    settings,          statistics,     splashscreen,
    resultsscreen,     setupscreen,    introstory,
    mapscreen,         countrychooser, testsscreen,
    diplomastory,      gakushuu,       doushi,
    jodoushi,          joshi,          keigo,
    keiyoushi,         tango,          flipscreen,
    flipscreenkiniiri, kiniiritest,    choosermenu,
    teststarter,       diplomascreen};

}  // namespace scene

// Registers every screen of the app with the engine's scene manager. Defined by shell/main.cpp,
// the one place that knows every subsystem.
void registerAllScenes(App& app);

}  // namespace maros
