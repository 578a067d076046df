/*
 * Sends the app's alerts to the engine's Native, all of them through show(). The other functions
 * only build a title and a text and offer a single OK button.
 */
#include "shell/systemalert.h"

#include "engine/core/Engine.h"
#include "engine/system/Native.h"

namespace maros::systemalert {

void show(Engine& engine, std::string_view title, std::string_view message,
          std::vector<std::string> buttons, std::function<void(int)> onButton) {
    // Title and message are copied into strings, so the caller's views need to last only for this
    // call. The callback moves into the alert, and what it captures must live until the alert
    // closes. An empty one is allowed.
    engine.native().showAlert(std::string(title), std::string(message), std::move(buttons),
                              [onButton = std::move(onButton)](int index) {
                                  // An alert closed by code, not by a click, changes nothing.
                                  if (onButton && index > 0) {
                                      onButton(index);
                                  }
                              });
}

void layoutMissing(Engine& engine, std::string_view layoutName, std::function<void()> afterOk) {
    // Going through show() means that afterOk runs only on a click, not when code closes the
    // alert.
    show(engine, "エラー",
         "画面のレイアウト「" + std::string(layoutName) + "」を読み込めませんでした。", {"OK"},
         [afterOk = std::move(afterOk)](int) {
             if (afterOk) {
                 afterOk();
             }
         });
}

void storedFileDamaged(Engine& engine, std::string_view fileName, bool restored) {
    const std::string file(fileName);
    // The flag changes only the wording; no file is touched here.
    show(engine, "お知らせ",
         restored
             ? "「" + file +
                   "」が壊れていたため、前回保存したデータから再開します。壊れたファイルは別の名前"
                   "で残してあります。"
             : "「" + file +
                   "」が壊れていて読み込めませんでした。ファイルは別の名前で残し、新しく始めます。",
         {"OK"}, nullptr);
}

void saveFailed(Engine& engine, std::string_view fileName) {
    show(engine, "保存できません",
         "「" + std::string(fileName) +
             "」に保存できませんでした。端末の空き容量や設定を確かめてください。",
         {"OK"}, nullptr);
}

}  // namespace maros::systemalert
