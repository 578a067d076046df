/*
 * Builds the modal share sheet and saves its first picture to disk. Showing the sheet loads the
 * picture, measures the texts, sizes the panel from them and then places the parts from top to
 * bottom. The save button resolves the user's pictures folder, copies the source file there under
 * a cleaned name and writes the outcome into the status text. The close button only runs the
 * callback handed in by the caller, so the sheet stays up until it is hidden or destroyed.
 */
#include "engine/system/ShareSheet.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/PictureFile.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/system/PaperPanel.h"

namespace maros {

namespace fs = std::filesystem;

namespace {

constexpr double kPad = 70.0;
constexpr double kMessageSize = 44.0;
constexpr double kLinkSize = 38.0;

// Returns null both when the file cannot be read and when SDL cannot make the texture; the sheet
// is then laid out without a picture.
std::shared_ptr<Texture> loadPicture(SDL_Renderer* renderer, const fs::path& file) {
    Result<SDL_Surface*> loaded = loadPicture(file, largestTexture(renderer));
    if (!loaded) {
        logWarning("share: cannot read the picture: ", loaded.error());
        return nullptr;
    }
    SDL_Surface* surface = *loaded;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The size is read before the surface is freed, and the surface is freed before the null check
    // so that both outcomes release it.
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    return std::make_shared<Texture>(texture, w, h, file.string());
}

}  // namespace

ShareSheet::ShareSheet(ShareOptions options) : options_(std::move(options)) {}

// The save button's action holds a raw `this`, so the buttons must leave the layer together with
// the object.
ShareSheet::~ShareSheet() {
    hide();
}

// Drops unwanted characters instead of replacing them: "My photo (1).PNG" becomes "Myphoto1.png".
// A stem with nothing left becomes "picture", and a long one is cut at 60 characters.
std::string ShareSheet::safeFileName(const fs::path& picture) {
    std::string stem;
    for (char c : picture.stem().string()) {
        // isalnum is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '-' || c == '_') {
            stem += c;
        }
        if (stem.size() >= 60) {
            break;
        }
    }
    if (stem.empty()) {
        stem = "picture";
    }
    std::string extension = picture.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".png") {
        extension = ".jpg";
    }
    return stem + extension;
}

fs::path ShareSheet::picturesFolder() {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') {
        return {};
    }
    const fs::path homeDir = home;
    // Only an absolute XDG_CONFIG_HOME counts; otherwise ~/.config is used. If the file cannot be
    // opened, the loop below reads nothing and the default applies.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirsFile =
        (config != nullptr && *config == '/' ? fs::path(config) : homeDir / ".config") /
        "user-dirs.dirs";
    std::ifstream in(dirsFile);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // The file's own rule: "$HOME/..." or an absolute path, nothing else.
        if (value.rfind("$HOME", 0) == 0) {
            // The rest starts with a slash, and appending an absolute path would replace the home
            // folder, hence relative_path(). With HOME=/home/a, "$HOME/Bilder" gives
            // /home/a/Bilder.
            const std::string rest = value.substr(5);
            const fs::path resolved =
                rest.empty() ? homeDir : homeDir / fs::path(rest).relative_path();
            // A bare "$HOME" names no folder of its own, so the search goes on and may end at the
            // default.
            if (resolved != homeDir) {
                return resolved;
            }
        } else if (!value.empty() && value.front() == '/') {
            return value;
        }
    }
    return homeDir / "Pictures";
}

Result<fs::path> ShareSheet::savePicture(const fs::path& folder) {
    if (options_.pictures.empty()) {
        return Result<fs::path>::failure("there is no picture to save");
    }
    if (folder.empty()) {
        return Result<fs::path>::failure("there is no pictures folder");
    }
    const fs::path& source = options_.pictures.front();
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) {
        return Result<fs::path>::failure("the picture " + source.string() + " is missing");
    }
    // An error here is not checked because the copy below then fails and reports its own reason.
    fs::create_directories(folder, ec);
    const std::string name = safeFileName(source);
    const fs::path stem = fs::path(name).stem();
    const std::string extension = fs::path(name).extension().string();
    // Tries shot.jpg, then shot-2.jpg, shot-3.jpg and so on up to 9999 before giving up.
    for (int n = 1; n < 10000; ++n) {
        const fs::path target =
            folder / (n == 1 ? name : stem.string() + "-" + std::to_string(n) + extension);
        if (fs::exists(target, ec)) {
            continue;
        }
        // With copy_options::none the copy fails if the target exists, so even a file created
        // after the check above is not overwritten.
        if (!fs::copy_file(source, target, fs::copy_options::none, ec)) {
            return Result<fs::path>::failure("cannot write " + target.string() + ": " +
                                             ec.message());
        }
        // Set on success only, so a failed save keeps the path of an earlier one.
        savedTo_ = target;
        return target;
    }
    return Result<fs::path>::failure("no free file name in " + folder.string());
}

void ShareSheet::saveToPictures() {
    Result<fs::path> saved = savePicture(picturesFolder());
    if (saved) {
        logInfo("share: picture saved as ", saved->string());
    } else {
        logWarning("share: picture not saved: ", saved.error());
    }
    // The handle is empty once the sheet is hidden; the save itself does not depend on it.
    if (Text* status = status_.get()) {
        status->setText(saved ? "保存しました：" + saved->string() : "保存できませんでした");
        status->fill = saved ? PaperPanel::ink : PaperPanel::vermilion;
    }
}

void ShareSheet::show(Engine& engine, Group& layer, const std::shared_ptr<Texture>& washi,
                      std::function<void()> close) {
    // Showing again replaces the sheet that is up instead of stacking a second one.
    hide();
    const ScreenMetrics& m = engine.metrics();
    Handle<Group> root = engine.newGroup(&layer);
    root->name = "shareSheet";
    root_ = root;
    PaperPanel::veil(engine, *root, 0.5);

    const double width = std::min(1260.0, m.visibleWidth - 100.0);
    const double inner = width - 2.0 * kPad;
    if (!options_.pictures.empty()) {
        picture_ = loadPicture(engine.sdlRenderer(), options_.pictures.front());
    }
    double pictureW = 0.0;
    double pictureH = 0.0;
    // The smallest factor wins, keeping the proportions. On a 1260-unit panel the inner width is
    // 1120, so a 1080 x 1920 picture gets min(1.037, 0.427) and, unless 1/scale is smaller, is
    // drawn about 461 x 820.
    if (picture_) {
        const double fit =
            std::min({inner / picture_->width(), 820.0 / picture_->height(), 1.0 / m.scale});
        pictureW = picture_->width() * fit;
        pictureH = picture_->height() * fit;
    }
    const TextOptions message =
        PaperPanel::centredText(options_.message, Text::systemFontBold, kMessageSize, inner);
    std::string linkText;
    for (const std::string& link : options_.links) {
        linkText += (linkText.empty() ? "" : "\n") + link;
    }
    const TextOptions links = PaperPanel::centredText(linkText, Text::systemFont, kLinkSize, inner);
    // Measured with the same options the text objects are created from below, so the reserved
    // height matches what is drawn. Empty texts take no height.
    const double messageH = options_.message.empty() ? 0.0 : engine.texts().layout(message).height;
    const double linksH = linkText.empty() ? 0.0 : engine.texts().layout(links).height;
    const double statusH = 40.0;
    // These terms must match the steps by which y advances below, or the buttons drift from the
    // bottom edge. With no picture, message or links the sum is 346.
    const double height = 64.0 + pictureH + (pictureH > 0.0 ? 40.0 : 0.0) + messageH + 20.0 +
                          linksH + 24.0 + statusH + 30.0 + PaperPanel::buttonHeight + 56.0;
    const double cx = m.screenOriginX + m.visibleWidth / 2.0;
    const double cy = m.screenOriginY + m.visibleHeight / 2.0;
    PaperPanel::build(engine, *root, washi, cx, cy, width, height);

    double y = cy - height / 2.0 + 64.0;
    if (picture_) {
        // A thin ink mount around the picture.
        Handle<Rect> mount =
            engine.newRect(root.get(), cx, y + pictureH / 2.0, pictureW + 6.0, pictureH + 6.0);
        // Six units larger than the picture each way, which leaves a border of 3 on every side.
        mount->fill = PaperPanel::ink;
        auto image = std::make_shared<Image>(picture_, options_.pictures.front().string(), pictureW,
                                             pictureH);
        image->x = cx;
        image->y = y + pictureH / 2.0;
        image->name = "sharePicture";
        root->insert(image);
        y += pictureH + 40.0;
    }
    if (messageH > 0.0) {
        Handle<Text> text = engine.newText(root.get(), message);
        text->name = "shareMessage";
        text->fill = PaperPanel::ink;
        text->x = cx;
        text->y = y + messageH / 2.0;
        y += messageH;
    }
    y += 20.0;
    if (linksH > 0.0) {
        Handle<Text> text = engine.newText(root.get(), links);
        text->name = "shareLink";
        text->fill = PaperPanel::vermilion;
        text->x = cx;
        text->y = y + linksH / 2.0;
        y += linksH;
    }
    y += 24.0;
    // Starts empty but has its height reserved, so reporting a save result moves nothing else.
    status_ =
        engine.newText(root.get(), PaperPanel::centredText("", Text::systemFont, 32.0, inner));
    status_->name = "shareStatus";
    status_->x = cx;
    status_->y = y + statusH / 2.0;
    y += statusH + 30.0;

    const std::string saveLabel = "画像を保存";
    const std::string closeLabel = "閉じる";
    const double saveW = PaperPanel::buttonWidth(engine, saveLabel);
    const double closeW = PaperPanel::buttonWidth(engine, closeLabel);
    const double gap = 40.0;
    // Centres the pair of buttons as one block: widths 300 and 200 with the gap make 540, so it
    // starts 270 left of cx.
    const double left = cx - (saveW + gap + closeW) / 2.0;
    const double by = y + PaperPanel::buttonHeight / 2.0;
    Group& save = PaperPanel::button(engine, *root, saveLabel, left + saveW / 2.0, by, saveW,
                                     PaperPanel::buttonHeight, true);
    save.name = "shareSave";
    Group& shut = PaperPanel::button(engine, *root, closeLabel, left + saveW + gap + closeW / 2.0,
                                     by, closeW, PaperPanel::buttonHeight, false);
    shut.name = "shareClose";
    // Dimming is only the look; the button still takes presses, and its action checks the picture
    // again.
    if (!picture_) {
        save.alpha = 0.4;
    }
    PaperPanel::makePressable(engine, save, true, [this] {
        if (picture_) {
            saveToPictures();
        }
    });
    PaperPanel::makePressable(engine, shut, false, std::move(close));
}

// Can be called repeatedly or before any show, since an empty handle is skipped. The loaded
// picture stays in memory until the next load or destruction.
void ShareSheet::hide() {
    if (Group* root = root_.get()) {
        root->removeSelf();
    }
    root_.reset();
    status_.reset();
}

}  // namespace maros
