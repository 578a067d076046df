#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Group;
class Texture;

// One modal alert as the engine draws it: a paper panel centred on the screen over a veil that
// takes every touch, its title, its message wrapped to the panel, and one to three buttons in
// a row (stacked when the row would not fit). Sized to its texts within the screen. Made and
// closed by Native.
class Alert {
  public:
    // index: the pressed button from 1; 0 when the alert was closed without a click.
    using Callback = std::function<void(int index)>;

    Alert(int id, std::string title, std::string message, std::vector<std::string> buttons,
          Callback callback);
    ~Alert();

    int id() const { return id_; }
    const std::string& title() const { return title_; }
    const std::string& message() const { return message_; }
    const std::vector<std::string>& buttons() const { return buttons_; }

    // Builds the display objects in `layer`; `press` is called with the index of a clicked
    // button.
    void show(Engine& engine, Group& layer, const std::shared_ptr<Texture>& washi,
              std::function<void(int)> press);
    // Removes the display objects; the callback is not called.
    void hide();
    bool shown() const { return root_.alive(); }
    // Calls the callback once (later calls do nothing).
    void finish(int index);

  private:
    int id_;
    std::string title_;
    std::string message_;
    std::vector<std::string> buttons_;
    Callback callback_;
    Handle<Group> root_;
};

}  // namespace maros
