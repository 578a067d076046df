// Loading a stored table with many keys (users.json whose statistics object holds 40,000 or
// 200,000 counters), beside its floor, the JSON library parsing the same text into sorted maps.
//
//   libraryOrderedParse   the library's own parse into ordered_json, as storage loaded before:
//                         every inserted key is first looked up in the object's vector, so the
//                         time grows with the square of the keys (run at 40,000 keys only)
//   storageLoad           TableStorage::load (ordered_json, file order kept; linear builder)
//   storageLoadSorted     TableStorage::loadSorted (nlohmann::json, sorted maps)
//   userStoreLoad         the shell's UserStore::load: storage load plus the record completion
//   storageSave           TableStorage::save of the loaded table (keeps the previous generation)
//   librarySortedParse    the floor: the library parsing the text into nlohmann::json
//
// Each file is written once into a temporary documents folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/TableStorage.h"
#include "shell/UserStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
    static const fs::path path = [] {
        std::string pattern = (fs::temp_directory_path() / "maros-bench-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    return path;
}

// users.json with `keys` counters in user1's statistics; the text, also written as NAME.
const std::string& storeText(int keys) {
    static std::map<int, std::string> texts;
    auto it = texts.find(keys);
    if (it != texts.end()) {
        return it->second;
    }
    nlohmann::ordered_json store = maros::UserStore::emptyStore();
    nlohmann::ordered_json& statistics = store["user1"]["statistics"];
    statistics = nlohmann::ordered_json::object();
    auto& pairs = *statistics.get_ptr<nlohmann::ordered_json::object_t*>();
    for (int i = 0; i < keys; ++i) {
        // Appended directly: building the test file must not itself be quadratic.
        pairs.Container::emplace_back("counter" + std::to_string(i) + "TSTc", i + 1);
    }
    std::string text = store.dump();
    std::ofstream(folder() / ("users-" + std::to_string(keys) + ".json"), std::ios::binary) << text;
    return texts.emplace(keys, std::move(text)).first->second;
}

std::string fileName(int keys) {
    return "users-" + std::to_string(keys) + ".json";
}

void libraryOrderedParse(benchmark::State& state) {
    const std::string& text = storeText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    }
}

void librarySortedParse(benchmark::State& state) {
    const std::string& text = storeText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    }
}

void storageLoad(benchmark::State& state) {
    storeText(static_cast<int>(state.range(0)));
    const maros::TableStorage storage(folder());
    const std::string name = fileName(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto table = storage.load(name);
        if (!table) {
            state.SkipWithError("the table did not load");
            break;
        }
        benchmark::DoNotOptimize(table);
    }
}

void storageLoadSorted(benchmark::State& state) {
    storeText(static_cast<int>(state.range(0)));
    const maros::TableStorage storage(folder());
    const std::string name = fileName(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto table = storage.loadSorted(name);
        if (!table) {
            state.SkipWithError("the table did not load");
            break;
        }
        benchmark::DoNotOptimize(table);
    }
}

void userStoreLoad(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    storeText(keys);
    const fs::path documents = folder() / ("documents-" + std::to_string(keys));
    fs::create_directories(documents);
    fs::copy_file(folder() / fileName(keys), documents / "users.json",
                  fs::copy_options::overwrite_existing);
    const maros::TableStorage storage(documents);
    for (auto _ : state) {
        auto store = maros::UserStore::load(storage);
        if (!store) {
            state.SkipWithError("users.json did not load");
            break;
        }
        benchmark::DoNotOptimize(store);
    }
}

void storageSave(benchmark::State& state) {
    storeText(static_cast<int>(state.range(0)));
    const maros::TableStorage storage(folder());
    const std::string name = fileName(static_cast<int>(state.range(0)));
    const auto table = storage.load(name);
    for (auto _ : state) {
        if (!storage.save(name, *table)) {
            state.SkipWithError("the table was not saved");
            break;
        }
    }
}

}  // namespace

BENCHMARK(libraryOrderedParse)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(storageLoad)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(storageLoadSorted)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(userStoreLoad)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(storageSave)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(librarySortedParse)->Arg(40000)->Arg(200000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(folder(), ec);
    return 0;
}
