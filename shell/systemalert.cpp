#include "shell/systemalert.h"

#include "engine/core/Engine.h"
#include "engine/system/Native.h"

namespace maros::systemalert {

void show(Engine& engine, std::string_view title, std::string_view message,
          std::vector<std::string> buttons, std::function<void(int)> onButton) {
    engine.native().showAlert(std::string(title), std::string(message), std::move(buttons),
                              [onButton = std::move(onButton)](int index) {
                                  // An alert closed by code, not by a click, changes nothing.
                                  if (onButton && index > 0) {
                                      onButton(index);
                                  }
                              });
}

void layoutMissing(Engine& engine, std::string_view layoutName, std::function<void()> afterOk) {
    show(engine, "エラー",
         "画面のレイアウト「" + std::string(layoutName) + "」を読み込めませんでした。", {"OK"},
         [afterOk = std::move(afterOk)](int) {
             if (afterOk) {
                 afterOk();
             }
         });
}

}  // namespace maros::systemalert
