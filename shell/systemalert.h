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

// Tells the player that a screen's layout could not be loaded (the log has the details);
// afterOk, when given, runs once the player has closed the alert (the way out of the screen).
void layoutMissing(Engine& engine, std::string_view layoutName, std::function<void()> afterOk = {});

// Tells the player that a stored file was damaged and set aside; restored: its previous
// generation was taken instead.
void storedFileDamaged(Engine& engine, std::string_view fileName, bool restored);

// Tells the player that what they just did could not be stored (the log has the details).
void saveFailed(Engine& engine, std::string_view fileName);

}  // namespace systemalert
}  // namespace maros
