/*
 * Keeps named numbers in a map and offers them through the Tweenable interface, so a test can
 * watch what a transition writes. Tween writes raise the counter, while the test's own writes
 * through set do not, so a test can change a value midway without disturbing the count.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/tween/Tweenable.h"

namespace maros::test {

// A tweenable with whatever properties it is given, counting every write.
class PropertyBag : public Tweenable {
  public:
    PropertyBag(std::initializer_list<std::pair<const std::string, double>> values)
        : values_(values) {}

    bool getTweenValue(std::string_view name, double& value) const override {
        const auto it = values_.find(std::string(name));
        if (it == values_.end()) {
            return false;
        }
        value = it->second;
        return true;
    }
    void setTweenValue(std::string_view name, double value) override {
        values_[std::string(name)] = value;
        ++writes;
    }

    // Throws std::out_of_range for a missing name instead of adding it.
    double operator[](const std::string& name) const { return values_.at(name); }
    void set(const std::string& name, double value) { values_[name] = value; }
    bool has(const std::string& name) const { return values_.count(name) != 0; }

    int writes = 0;

  private:
    std::map<std::string, double, std::less<>> values_;
};

}  // namespace maros::test
