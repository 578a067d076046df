// The driver's script reader, running the commands it reads against a headless engine: a
// scene with a heading, a picture, a text field whose text is echoed into a second text (as
// the name field of the user creator is), a button that opens an alert titled with that
// text, and a button that fades to a second such scene and back. Every line of the input is
// run, also after one that failed. Lines that would write files (shot, dump) are skipped, as
// are waits and drags longer than two seconds, which would only spend the fuzzer's time
// running empty frames.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/EngineOptions.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/display/TouchEvent.h"
#include "engine/display/TouchRouter.h"
#include "engine/driver/Driver.h"
#include "engine/driver/ScriptLine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Native.h"
#include "engine/system/TextField.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace maros;

constexpr std::size_t maxLines = 64;
constexpr double maxMs = 2000.0;

class Desk : public Scene {
  public:
    explicit Desk(std::string next) : next_(std::move(next)) {}

    void create(const SceneEvent&) override {
        Engine& e = engine();
        Group* root = &view();
        e.newRect(root, 781.5, 1024, 1563, 2048)->name = "paper";
        TextOptions heading;
        heading.text = "名前を入れてください";
        heading.fontSize = 80;
        heading.width = 1200;
        Handle<Text> title = e.newText(root, heading);
        title->name = "heading";
        title->x = 781.5;
        title->y = 300;
        Handle<Image> picture = e.newImageRect(root, "GFX/quad.png", 300, 300);
        picture->name = "picture";
        picture->x = 400;
        picture->y = 900;

        TextOptions echoOptions;
        echoOptions.fontSize = 60;
        echoOptions.width = 900;
        Handle<Text> echo = e.newText(root, echoOptions);
        echo->name = "echo";
        echo->x = 781.5;
        echo->y = 700;
        Handle<TextField> field = e.native().newTextField(root, 781.5, 500, 900, 120);
        field->name = "field";
        field->setListener([echo, field](const TextFieldEvent& event) {
            if (event.phase == TextFieldPhase::Editing && echo && field) {
                echo->setText(field->text());
            } else if (event.phase == TextFieldPhase::Submitted && field) {
                field->setText(field->text() + "。");
            }
        });

        button(root, "btn_alert", 1200, [this, echo] {
            engine().native().showAlert(echo ? echo->text() : "", "本当に？", {"はい", "いいえ"},
                                        [echo](int index) {
                                            if (echo) {
                                                echo->setText("押した " + std::to_string(index));
                                            }
                                        });
        });
        button(root, "btn_next", 1600, [this] { engine().scenes().gotoScene(next_, "fade", 300); });
    }

    void show(const SceneEvent& event) override {
        if (event.phase == ScenePhase::Did) {
            engine().scenes().removeHidden();
        }
    }

  private:
    template <class Action>
    void button(Group* root, const char* name, double y, Action action) {
        Handle<Rect> rect = engine().newRect(root, 781.5, y, 600, 160);
        rect->name = name;
        rect->setTouchListener([this, rect, action](const TouchEvent& t) {
            if (t.phase == TouchPhase::Began) {
                engine().touch().setFocus(rect.get(), t.id);
            } else if (t.phase == TouchPhase::Ended) {
                engine().touch().setFocus(nullptr, t.id);
                action();
            } else if (t.phase == TouchPhase::Cancelled) {
                engine().touch().setFocus(nullptr, t.id);
            }
            return true;
        });
    }

    std::string next_;
};

std::unique_ptr<Engine> engine;

// Whether running the line would write a file, or run more than maxMs of frames.
bool skipped(const ScriptLine& line) {
    if (line.command == "shot" || line.command == "dump") {
        return true;
    }
    auto longer = [&](std::size_t index) {
        if (line.args.size() <= index) {
            return false;
        }
        const double ms = std::strtod(line.args[index].c_str(), nullptr);
        return !(ms <= maxMs);  // NaN counts as long; the driver refuses it anyway
    };
    return (line.command == "wait" && longer(0)) || (line.command == "drag" && longer(3));
}

// Leaves the engine as the next input expects it: no touch held, no keyboard, no alert, the
// first scene shown with no change running.
void settle(Driver& driver) {
    (void)driver.cancel();
    engine->native().setKeyboardFocus(nullptr);
    for (int i = 0; i < 8 && engine->native().alertOpen(); ++i) {
        (void)engine->native().pressAlertButton(1);
    }
    (void)driver.wait(400);
    if (engine->scenes().currentSceneName() != "desk") {
        engine->scenes().gotoScene("desk");
        (void)driver.wait(20);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    EngineOptions options;
    options.headless = true;
    options.device = "tallphone";
    options.seed = 1;
    options.resourceDir = MAROS_RESOURCE_DIR;
    const std::filesystem::path documents = std::filesystem::temp_directory_path() /
                                            ("maros-fuzz-script-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    options.documentsDir = documents.string();
    auto made = Engine::create(options);
    if (!made) {
        std::fprintf(stderr, "fuzz_script: %s\n", made.error().c_str());
        std::abort();
    }
    engine = std::move(*made);
    engine->scenes().registerScene("desk", [] { return std::make_unique<Desk>("desk2"); });
    engine->scenes().registerScene("desk2", [] { return std::make_unique<Desk>("desk"); });
    engine->scenes().gotoScene("desk");
    engine->frame(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view script = fuzz::textOf(data, size);
    Driver driver(*engine);
    for (std::size_t lines = 0; !script.empty() && lines < maxLines; ++lines) {
        const std::size_t end = std::min(script.find('\n'), script.size());
        const std::string_view line = script.substr(0, end);
        script.remove_prefix(std::min(end + 1, script.size()));
        if (!skipped(ScriptLine::parse(line))) {
            (void)driver.run(line);
        }
    }
    settle(driver);
    return 0;
}
