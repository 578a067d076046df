#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace maros {

// A property value as the layout file types it: "bool"; "int" and "object" (an object id) as
// int64; "float" as double; "string", "color" ("#AARRGGBB") and "file" as string.
using TiledValue = std::variant<bool, std::int64_t, double, std::string>;

struct TiledProperty {
    std::string name;
    TiledValue value;

    friend bool operator==(const TiledProperty&, const TiledProperty&) = default;
};

// Properties in file order; names are unique within one list (a later duplicate in the file
// replaces the earlier value in place).
class TiledProperties {
  public:
    const std::vector<TiledProperty>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // Nothing when absent.
    const TiledValue* find(std::string_view name) const;

    // Replaces the value of an existing name in place, or appends.
    void set(std::string_view name, TiledValue value);

    friend bool operator==(const TiledProperties&, const TiledProperties&) = default;

  private:
    std::vector<TiledProperty> entries_;
};

// A number of either numeric kind as double; nothing for a string or a bool.
bool tiledNumber(const TiledValue& value, double& out);

}  // namespace maros
