#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SystemUi.h"
#include "engine/display/Handle.h"
#include "engine/system/ShareSheet.h"
#include "engine/system/TextField.h"

union SDL_Event;

namespace maros {

class Alert;
class Engine;
class Group;
class Rect;
class Texture;

// The app's window onto the platform: alerts, text fields and the keyboard, the share sheet,
// the store's review prompt and page, web addresses, and the platform's name and version.
// On a desktop the dialogs are drawn by the engine in the stage's system layer, above every
// scene and the overlay, and are modal: while one is open no touch reaches anything below it.
// Headless runs open no browser: web addresses are only recorded (openedUrls).
class Native final : public SystemUi {
  public:
    using AlertCallback = std::function<void(int index)>;

    explicit Native(Engine& engine);
    ~Native() override;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

    // --- alerts ---------------------------------------------------------------------------
    // Opens an alert with one to three buttons (none given: one "OK"; more than three: the
    // first three). The callback gets the pressed button's index from 1, after the alert has
    // closed; 0 when code closed it (cancelAlert). An alert asked for while another is open
    // waits until that one closes. Returns the alert's id. On a desktop Enter presses the
    // first button and Escape the last.
    int showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                  AlertCallback callback);
    // Closes an open or waiting alert without a click (callback with 0). False when unknown.
    bool cancelAlert(int id);
    bool alertOpen() const;

    // --- text fields and the keyboard -------------------------------------------------------
    // A one-line field of width x height units centred on (x, y) in `parent` (null: overlay).
    // A touch on it gives it the keyboard.
    Handle<TextField> newTextField(Group* parent, double x, double y, double width, double height);
    // Gives the keyboard to `field` ("ended" to the field that had it, then "began" to the new
    // one); null dismisses the keyboard. Events asked for while a listener runs are delivered
    // after it returns, in order, so "submitted" is always handled before the "ended" that its
    // handler caused.
    void setKeyboardFocus(TextField* field);
    TextField* keyboardFocus() const { return focus_.get(); }

    // --- sharing --------------------------------------------------------------------------
    // Whether a popup of that service can be shown: "share" can (the in-app sheet).
    bool canShowPopup(std::string_view service) const;
    // Shows the share sheet for "share"; false for any other service.
    bool showPopup(std::string_view service, ShareOptions options);
    bool shareSheetOpen() const { return share_ != nullptr; }
    ShareSheet* shareSheet() { return share_.get(); }
    void closeShareSheet();

    // --- store, web, platform -----------------------------------------------------------------
    // The store's in-app review prompt exists on iOS 10.3 and later only; this build runs on
    // none of them, so it is never available and asking for it does nothing.
    bool canShowReviewPrompt() const;
    bool showReviewPrompt();
    // The app's page in the platform's store: the App Store by `appleId`, Google Play by
    // `androidPackage`. False where the platform has no store (a desktop) or the address
    // cannot be opened.
    bool openStorePage(std::string_view appleId, std::string_view androidPackage);
    // Opens a web address in the platform's browser (SDL_OpenURL); false when it cannot.
    bool openUrl(std::string_view url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    // SDL_GetPlatform(): "Linux", "Windows", "Mac OS X", "iOS", "Android", ...
    static std::string platformName();
    // The operating system's release ("6.1.0-13-amd64"); "" when unknown.
    static std::string platformVersion();

    // --- engine hooks -----------------------------------------------------------------------
    // Keys and text input (SDL_KEYDOWN, SDL_TEXTINPUT, SDL_TEXTEDITING).
    void handleEvent(const SDL_Event& event);
    // Once per frame: the caret's blink, and letting go of a field that was removed.
    void advance(double ms);

    // Text as the keyboard would type it into the focused field.
    std::optional<std::string> insertText(std::string_view text);
    void backspace();

    // SystemUi (the headless driver).
    std::optional<AlertInfo> openAlert() const override;
    std::optional<std::string> pressAlertButton(int index) override;
    std::optional<std::string> typeText(std::string_view text) override;
    std::optional<std::string> submitText() override;

  private:
    void showNextAlert();
    void pressed(int index);
    void emit(TextField& field, TextFieldEvent event);
    void updateCatcher();
    void releaseFocus();
    Group& layer();
    const std::shared_ptr<Texture>& washi();

    Engine& engine_;
    std::shared_ptr<Texture> washi_;
    int nextAlertId_ = 1;
    std::deque<std::unique_ptr<Alert>> alerts_;  // front: the one shown
    Handle<TextField> focus_;
    bool textInput_ = false;  // SDL text input is on
    Handle<Rect> catcher_;    // ends editing when a touch begins outside the focused field
    std::deque<std::pair<Handle<TextField>, TextFieldEvent>> pending_;
    bool emitting_ = false;
    std::unique_ptr<ShareSheet> share_;
    std::vector<std::string> openedUrls_;
};

}  // namespace maros
