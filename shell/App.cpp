#include "shell/App.h"
#include "shell/SceneNames.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "shell/FavouriteStore.h"
#include "shell/UserStore.h"
#include "shell/databaseFunctions.h"
#include "shell/systemalert.h"

namespace maros {

App::App(Engine& engine_, Audio& audio_, ScreenFit fit)
    : engine(engine_),
      audio(audio_),
      storage(engine_.documentsDir()),
      users(storage, UserStore::format()),
      favourites(storage, FavouriteStore::format()),
      globals(engine_, std::move(fit)) {
    auto tell = [this](std::string_view fileName, const SaveResult&) { tellSaveFailed(fileName); };
    users.setFailureListener(tell);
    favourites.setFailureListener(tell);
    auto notice = [this](std::string_view fileName, const StoredNotice& found) {
        systemalert::storedFileDamaged(engine, fileName, found.restored);
    };
    users.setNoticeListener(notice);
    favourites.setNoticeListener(notice);
}

std::unique_ptr<App> App::create(Engine& engine, Audio& audio) {
    audio.setAmbientMix();
    audio.reserveChannels(1);
    applyStoredVolumes(TableStorage(engine.documentsDir()), audio);
    // The status bar: the engine's window is full-screen on phones and has none on a desktop.
    // The random generator was seeded by the engine from the clock (or --seed).
    ScreenFit fit = ScreenFit::measure(engine);
    std::unique_ptr<App> app(new App(engine, audio, std::move(fit)));
    // The first load of the save-slot screen loads the shared state, then every sound.
    app->audiosfx.load(audio);
    return app;
}

App::~App() = default;

void App::tellSaveFailed(std::string_view fileName) {
    if (saveAlertVisit_ == screenVisits) {
        return;
    }
    saveAlertVisit_ = screenVisits;
    systemalert::saveFailed(engine, fileName);
}

DatabaseFunctions& App::databaseFunctions() {
    if (!scores_) {
        scores_ = std::make_unique<DatabaseFunctions>(
            storage.folder() / "scores.db", [this] { return static_cast<double>(globals.score); });
    }
    return *scores_;
}

void App::openFirstScreen() {
    engine.scenes().gotoScene(scene::loginmenu, "fade", 300.0);
    // Some platforms reset the mix mode when the first scene starts; it is set once more.
    audio.setAmbientMix();
}

std::filesystem::path App::databasePath() const {
    return engine.resourceDir() / "test.db";
}

void App::applyStoredVolumes(const TableStorage& storage, Audio& audio) {
    // Valid JSON that is no object is as damaged as broken JSON: set aside, so that the next
    // knob release cannot write over it.
    const auto stored = storage.loadWithStatus("sounds.json", &isObjectTable).table;
    const nlohmann::ordered_json volumes = stored ? *stored : nlohmann::ordered_json::object();
    auto percent = [&volumes](const char* key) -> std::optional<double> {
        auto it = volumes.find(key);
        if (it == volumes.end() || !it->is_number()) {
            return std::nullopt;
        }
        return it->get<double>() / 100.0;
    };
    if (auto master = percent("genvol")) {
        audio.setMasterVolume(*master);
    }
    audio.setVolume(1, 0.3);
    if (auto music = percent("musvol")) {
        audio.setVolume(1, *music);
    }
}

}  // namespace maros
