#pragma once

#include <functional>
#include <string>
#include <vector>

namespace maros {

class Engine;

// The app's whole life: parses the command line, makes the engine, calls startUp (which
// registers the scenes and asks for the first one), then runs the frame loop in a window, or,
// with --headless, the driver script (--script FILE or standard input). Returns the process's
// exit code: 0, or 1 after a bad command line, a failed start or a failed script command.
class AppRunner {
  public:
    // firstLayout: the layout of the first screen, whose pictures the engine decodes while
    // it starts (EngineOptions::firstLayout); empty for none.
    AppRunner(std::string resourceFallback, std::function<void(Engine&)> startUp,
              std::string firstLayout = {});

    int run(const std::vector<std::string>& arguments);

  private:
    std::string resourceFallback_;
    std::function<void(Engine&)> startUp_;
    std::string firstLayout_;
};

}  // namespace maros
