#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maros {

// The open alert as the driver reports it.
struct AlertInfo {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

// What the headless driver needs of the system interface (alert, text field). The engine holds
// one when the system-interface module installs it; without one, the driver's alert, type and
// submit commands fail with a message.
class SystemUi {
  public:
    virtual ~SystemUi() = default;

    virtual std::optional<AlertInfo> openAlert() const = 0;
    // Presses button `index` (1-based, as the alert's callback reports it). An error message
    // when no alert is open or the index is out of range.
    virtual std::optional<std::string> pressAlertButton(int index) = 0;
    // Types into the focused text field; an error message when no field has the focus.
    virtual std::optional<std::string> typeText(std::string_view text) = 0;
    // The return key on the focused text field.
    virtual std::optional<std::string> submitText() = 0;
};

}  // namespace maros
