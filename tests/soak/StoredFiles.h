#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace maros::soak {

// The check of the documents folder after a segment: every stored file the app writes
// (users.json, kiniiri.json, sounds.json) that exists is strict JSON of its shape, the app's
// own readers take it as it is (nothing set aside, nothing restored), and no temporary or
// damaged copy is left beside it.
class StoredFiles {
  public:
    // One line per fault found; empty when everything is valid.
    static std::vector<std::string> check(const std::filesystem::path& documents);
};

}  // namespace maros::soak
