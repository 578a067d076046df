#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/display/Handle.h"
#include "shell/Screen.h"

namespace maros {

class ScrollView;

// The statistics screen: the current user's record as 37 lines in a vertical scroll view
// (name; story counters; conquered worlds and cleared stages, counted from the stars; test
// counters; per category the questions answered, right and wrong). It reads the user store and
// changes nothing. Back fades to the mode menu (300). The list runs from below the band at the
// top down to the two small buttons at the bottom, which it never covers.
class Statistics : public Screen {
  public:
    explicit Statistics(App& app);

    static constexpr int lineCount = 37;
    // Content units between the window's top and the screen's top, and below the last line.
    static constexpr double scrollTop = 240.0;
    static constexpr double bottomSpace = 200.0;

    // Line k (1 to 37) of a record; "" for the empty separator lines.
    static std::vector<std::string> lines(const nlohmann::ordered_json& record);

    const Handle<ScrollView>& scrollView() const { return scroll_; }

  private:
    void onCreate(const SceneEvent& event) override;

    Handle<ScrollView> scroll_;
};

}  // namespace maros
