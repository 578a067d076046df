#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/storage/TableStorage.h"
#include "shell/AppSettings.h"
#include "shell/StoredTable.h"
#include "shell/audiosfx.h"
#include "shell/globals.h"

namespace maros {

class Audio;
class DatabaseFunctions;
class Engine;

// What every screen of the app reaches: the engine, the sound, the stored files, the shared
// state and the sound catalogue. Made once by start-up and alive for the whole run.
class App {
  public:
    // Start-up, in its fixed order: the audio mix mode, channel 1 reserved for music, the
    // stored volumes, the screen metrics and safe area, then the shared state and the sound
    // catalogue. The caller then registers the scenes and opens the first screen.
    static std::unique_ptr<App> create(Engine& engine, Audio& audio);
    // Goes to the save-slot screen ("loginmenu", fading in over 300 ms).
    void openFirstScreen();

    Engine& engine;
    Audio& audio;
    TableStorage storage;
    // The one owner of each stored table: users.json and kiniiri.json.
    StoredTable users;
    StoredTable favourites;
    Globals globals;
    AudioSfx audiosfx;
    AppSettings settings;
    // The screen that began to hide last: where a screen that cannot go on leads back to.
    std::string lastHiddenScreen;
    // Raised by every screen as a visit of it begins (its create, or its show when alive).
    unsigned screenVisits = 0;

    // Tells the player that a stored file could not be saved: once per screen, however many
    // saves fail there.
    void tellSaveFailed(std::string_view fileName);

    // The high-score store (scores.db), opened at its first use and closed as the app ends.
    DatabaseFunctions& databaseFunctions();

    // "test.db" in the resource folder: the only place the question bank is looked for.
    std::filesystem::path databasePath() const;

    // Applies sounds.json: the master volume from genvol when present, channel 1 at 0.3 or at
    // musvol when present (both in whole percent).
    static void applyStoredVolumes(const TableStorage& storage, Audio& audio);

    ~App();

  private:
    App(Engine& engine, Audio& audio, ScreenFit fit);

    std::unique_ptr<DatabaseFunctions> scores_;
    unsigned saveAlertVisit_ = ~0u;  // the screen visit that last told of a failed save
};

}  // namespace maros
