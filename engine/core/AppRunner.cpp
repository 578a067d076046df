/*
 * Runs the app from command line to exit code: parse the options, create the engine, call
 * startUp_, then hand control to the window loop or to a Driver reading a script. A failure before
 * that ends with a message on standard error and 1.
 */
#include "engine/core/AppRunner.h"

#include <fstream>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/driver/Driver.h"

namespace maros {

AppRunner::AppRunner(std::string resourceFallback, std::function<void(Engine&)> startUp,
                     std::string firstLayout)
    : resourceFallback_(std::move(resourceFallback)),
      startUp_(std::move(startUp)),
      firstLayout_(std::move(firstLayout)) {}

int AppRunner::run(const std::vector<std::string>& arguments) {
    Result<EngineOptions> options = EngineOptions::parse(arguments);
    if (!options) {
        std::cerr << options.error() << '\n';
        return 1;
    }
    // Set before Engine::create, which reads both while starting: the folder to fall back on and
    // the layout to decode ahead.
    options->resourceFallback = resourceFallback_;
    options->firstLayout = firstLayout_;
    Result<std::unique_ptr<Engine>> made = Engine::create(*options);
    if (!made) {
        std::cerr << "marosedilyq: " << made.error() << '\n';
        return 1;
    }
    Engine& engine = **made;
    // An empty std::function would throw when called.
    if (startUp_) {
        startUp_(engine);
    }
    if (!options->headless) {
        engine.run();
        return 0;
    }
    Driver driver(engine);
    if (options->scriptFile.empty()) {
        return driver.runScript(std::cin, std::cerr);
    }
    std::ifstream script(options->scriptFile);
    if (!script) {
        std::cerr << "marosedilyq: cannot open the script " << options->scriptFile << '\n';
        return 1;
    }
    return driver.runScript(script, std::cerr);
}

}  // namespace maros
