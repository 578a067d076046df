#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Group;
class Text;
class Texture;

// What is offered for sharing: a message, pictures (files on disk) and links.
struct ShareOptions {
    std::string message;
    std::vector<std::filesystem::path> pictures;
    std::vector<std::string> links;
};

// The in-app share sheet of a desktop, where no system share dialog exists: a paper panel with
// the first picture, the message and the links, a button that saves the picture into the user's
// pictures folder and one that closes the sheet. Modal, like the alert.
class ShareSheet {
  public:
    explicit ShareSheet(ShareOptions options);
    ~ShareSheet();

    const ShareOptions& options() const { return options_; }
    // Where the last save put the picture, or empty.
    const std::filesystem::path& savedTo() const { return savedTo_; }

    void show(Engine& engine, Group& layer, const std::shared_ptr<Texture>& washi,
              std::function<void()> close);
    void hide();
    bool shown() const { return root_.alive(); }

    // Copies the first picture into `folder` under a name made only of safe characters from
    // the picture's own name, never replacing a file already there. The path written, or why
    // not.
    Result<std::filesystem::path> savePicture(const std::filesystem::path& folder);
    // Saves into the pictures folder and shows the outcome on the sheet.
    void saveToPictures();

    // The user's pictures folder: XDG_PICTURES_DIR from the XDG user-dirs file, else
    // $HOME/Pictures; empty when there is no home folder.
    static std::filesystem::path picturesFolder();
    // A file name of [A-Za-z0-9_-] and one extension (".jpg" or ".png"), never empty, never
    // leading with a dot.
    static std::string safeFileName(const std::filesystem::path& picture);

  private:
    ShareOptions options_;
    std::filesystem::path savedTo_;
    Handle<Group> root_;
    Handle<Text> status_;
    std::shared_ptr<Texture> picture_;
};

}  // namespace maros
