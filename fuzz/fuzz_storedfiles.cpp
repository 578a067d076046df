// The stored files as the app reads them: the input is written as users.json, kiniiri.json
// and sounds.json in a documents folder of its own, then read through the table storage (a
// damaged file is moved aside), completed by the user and favourite stores, read field by
// field over every slot, world and stage (and numbers out of range), changed as the screens
// change them, saved, and read back. Properties: every save of a table that was read
// succeeds, and the file then reads back as exactly the table saved.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/storage/TableStorage.h"
#include "fuzz/FuzzSupport.h"
#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/StoredTable.h"
#include "shell/UserStore.h"

namespace {

using maros::FavouriteStore;
using maros::UserStore;

std::filesystem::path documents;

void require(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

void write(const std::string& name, std::string_view text) {
    std::ofstream out(documents / name, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void readEveryField(const UserStore::Json& users) {
    for (int slot = 0; slot <= UserStore::slotCount + 1; ++slot) {
        const UserStore::Json* record = UserStore::record(users, slot);
        if (record == nullptr) {
            require(slot < 1 || slot > UserStore::slotCount);
            continue;
        }
        (void)UserStore::name(*record);
        (void)UserStore::isUsed(*record);
        (void)UserStore::intField(*record, "sex");
        (void)UserStore::intField(*record, "record");
        (void)UserStore::counter(*record, "correctanswersADV");
        for (int world = 0; world <= UserStore::worldCount + 1; ++world) {
            (void)UserStore::countryStars(UserStore::starSum(*record, world));
            (void)UserStore::isConquered(*record, world);
            for (int stage = 0; stage <= UserStore::stageCount + 1; ++stage) {
                (void)UserStore::stars(*record, world, stage);
            }
        }
    }
}

void changeAsScreensDo(UserStore::Json& users) {
    for (int slot = 1; slot <= UserStore::slotCount; ++slot) {
        UserStore::Json* record = UserStore::record(users, slot);
        require(record != nullptr);
        UserStore::count(*record, "correctanswersADV");
        UserStore::count(*record, "doshiTSTc");
        UserStore::raiseStars(*record, slot, slot + 1, 3);
        UserStore::noteEnemy(*record, slot * 7);
    }
}

void changeFavourites(FavouriteStore::Json& favourites) {
    for (int slot = 0; slot <= 4; ++slot) {
        const auto all = FavouriteStore::entries(favourites, slot);
        for (const maros::FavouriteEntry& entry : all) {
            (void)FavouriteStore::entries(favourites, slot, entry.category);
            require(slot >= 1 && slot <= 3 && FavouriteStore::contains(favourites, slot, entry));
        }
        maros::FavouriteEntry added{"jyoshi", "問", "答", "一", "二", "三"};
        FavouriteStore::add(favourites, slot, added);
        if (!all.empty()) {
            FavouriteStore::remove(favourites, slot, all.front());
        }
    }
    FavouriteStore::clear(favourites, 3);
}

template <class Change>
void roundTrip(const maros::TableStorage& storage, const maros::TableFormat& format,
               Change change) {
    maros::StoredTable stored(storage, format);
    change(stored.table());
    require(stored.save().ok);
    maros::StoredTable reread(storage, format);
    require(reread.table() == stored.table());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    maros::fuzz::silenceLog();
    const std::filesystem::path shm = "/dev/shm";
    documents =
        (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) /
        ("maros-fuzz-stored-" + std::to_string(::getpid()));
    std::filesystem::create_directories(documents);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = maros::fuzz::textOf(data, size);
    std::filesystem::remove_all(documents);
    std::filesystem::create_directories(documents);
    write(std::string(UserStore::fileName), text);
    write(std::string(FavouriteStore::fileName), text);
    write("sounds.json", text);

    const maros::TableStorage storage(documents);
    roundTrip(storage, UserStore::format(), [](UserStore::Json& users) {
        readEveryField(users);
        changeAsScreensDo(users);
        readEveryField(users);
    });
    roundTrip(storage, FavouriteStore::format(), changeFavourites);

    maros::Audio audio(std::make_unique<maros::RecordingBackend>(false), documents);
    maros::App::applyStoredVolumes(storage, audio);
    return 0;
}
