#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

class Engine;

// The app's use of the system alert.
namespace systemalert {

// A modal alert; onButton gets the pressed button's index, counted from 1.
void show(Engine& engine, std::string_view title, std::string_view message,
          std::vector<std::string> buttons, std::function<void(int)> onButton);

// Tells the player that a screen's layout could not be loaded (the log has the details).
void layoutMissing(Engine& engine, std::string_view layoutName);

}  // namespace systemalert
}  // namespace maros
