#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"

namespace maros::test {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
  public:
    // The process id separates test programs running at once, and the counter separates folders
    // within one program, whatever their stem: the first two may end in "-4120-1" and "-4120-2".
    explicit TempDir(const std::string& stem) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                (stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // A process id can come round again, so leftovers under the same name are cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code the removal does not throw on a file system error; an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Writes a PNG of w x h: four quadrants red, green, blue, white (top-left, top-right,
// bottom-left, bottom-right), so that anchors, flips and rotation show in a picture.
inline void writeQuadrantPicture(const std::filesystem::path& file, int w, int h) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    const Uint32 colours[] = {
        SDL_MapRGBA(s->format, 230, 40, 40, 255), SDL_MapRGBA(s->format, 40, 200, 60, 255),
        SDL_MapRGBA(s->format, 40, 60, 230, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    for (int q = 0; q < 4; ++q) {
        // The remainder picks the column and the quotient the row: at 64 x 64, q = 2 gives x 0, y
        // 32. Halves round down, so only even sizes are covered whole.
        SDL_Rect r{(q % 2) * w / 2, (q / 2) * h / 2, w / 2, h / 2};
        SDL_FillRect(s, &r, colours[q]);
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// Points the three fonts at the installed system copies when the resources lack them.
inline void useInstalledFonts(Engine& engine) {
    const std::filesystem::path dir = "/usr/share/fonts/truetype";
    const std::pair<std::string_view, std::filesystem::path> fonts[] = {
        {Text::systemFont, "fonts/BIZUDPGothic-Regular.ttf"},
        {Text::systemFontBold, "fonts/BIZUDPGothic-Bold.ttf"},
        {"Jiyucho.ttf", "Jiyucho.ttf"}};
    const std::filesystem::path installed[] = {dir / "bizud-gothic/BIZUDPGothic-Regular.ttf",
                                               dir / "bizud-gothic/BIZUDPGothic-Bold.ttf",
                                               dir / "klee/KleeOne-Regular.ttf"};
    for (int i = 0; i < 3; ++i) {
        if (!std::filesystem::exists(engine.resourceDir() / fonts[i].second)) {
            engine.texts().setFontFile(fonts[i].first, installed[i]);
        }
    }
#ifdef MAROS_RESOURCE_DIR
    // The fallback fonts (emoji, other scripts) of the build's resources.
    if (engine.texts().fallbackFonts().empty()) {
        engine.texts().setFallbackFonts(TextRenderer::readFallbackList(
            std::filesystem::path(MAROS_RESOURCE_DIR) / "fonts/fallback/fallback.txt"));
    }
#endif
}

// A headless engine on its own documents and resource folders.
class TestEngine {
  public:
    explicit TestEngine(const std::string& device = "tablet")
        : documents_("maros-docs"), resources_("maros-res") {
        EngineOptions options;
        options.headless = true;
        options.device = device;
        options.seed = 7;
        options.documentsDir = documents_.path().string();
        options.resourceDir = resources_.path().string();
        writeQuadrantPicture(resources_.path() / "GFX/quad.png", 64, 64);
        auto made = Engine::create(options);
        if (!made) {
            // A constructor cannot use ASSERT macros, so the failure is recorded and engine_ stays
            // null; the operators must not be used after that.
            ADD_FAILURE() << made.error();
            return;
        }
        engine_ = std::move(*made);
        useInstalledFonts(*engine_);
    }

    Engine& operator*() { return *engine_; }
    Engine* operator->() { return engine_.get(); }
    const std::filesystem::path& resources() const { return resources_.path(); }
    const std::filesystem::path& documents() const { return documents_.path(); }

  private:
    // Members are destroyed in reverse order, so engine_ must stay below the folders it works in.
    TempDir documents_;
    TempDir resources_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace maros::test
