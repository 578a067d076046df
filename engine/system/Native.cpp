/*
 * Runs the modal alerts, the keyboard focus of text fields, the share sheet and the calls to the
 * platform. Alerts wait in a queue whose front is the one on the screen, and closing it brings up
 * the next. Keys go to an open alert first, then to the share sheet, then to the field held in
 * focus_. Typed text passes through insertText, and what happens to a field is told to its
 * listener through the queue in emit(). advance() has to keep running, since it is what notices
 * that the focused field was removed.
 */
#include "engine/system/Native.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Stage.h"
#include "engine/storage/Graphemes.h"
#include "engine/storage/Utf8.h"
#include "engine/system/Alert.h"
#include "engine/system/PaperPanel.h"

namespace maros {

namespace {

// showAlert cuts longer lists to this length, so later button counts lie between 1 and 3.
constexpr std::size_t kMaxButtons = 3;

// Characters are tested as unsigned char because the cctype functions are undefined for negative
// values, which a plain char holds for bytes above 0x7F on many platforms.
std::string keepOnly(std::string_view text, bool (*allowed)(unsigned char)) {
    std::string out;
    for (char c : text) {
        if (allowed(static_cast<unsigned char>(c))) {
            out += c;
        }
    }
    return out;
}

}  // namespace

Native::Native(Engine& engine) : engine_(engine) {
    // SDL starts desktop text input with the video; the keyboard belongs to no field yet.
    if (SDL_IsTextInputActive()) {
        SDL_StopTextInput();
    }
    // Each dump section returns JSON text, "null" when there is nothing to show. It is built when
    // the section is asked for, so it gives the state of that moment.
    engine_.setDumpSection("share", [this] {
        if (!share_) {
            return std::string("null");
        }
        nlohmann::ordered_json sheet;
        sheet["message"] = share_->options().message;
        nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
        for (const auto& picture : share_->options().pictures) {
            pictures.push_back(picture.string());
        }
        sheet["pictures"] = pictures;
        sheet["links"] = share_->options().links;
        sheet["savedTo"] = share_->savedTo().string();
        // Strings here may hold bytes that are not UTF-8, such as a picture's path. The replace
        // handler writes U+FFFD for them, where the default one would throw. The -1 keeps the dump
        // on one line.
        return sheet.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    });
    engine_.setDumpSection("textField", [this] {
        TextField* field = focus_.get();
        if (field == nullptr) {
            return std::string("null");
        }
        nlohmann::ordered_json state;
        state["name"] = field->name;
        state["text"] = field->text();
        state["placeholder"] = field->placeholder();
        state["composition"] = field->composition();
        return state.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    });
}

Native::~Native() {
    // Text input is stopped only if setKeyboardFocus started it.
    if (textInput_) {
        SDL_StopTextInput();
    }
}

Group& Native::layer() {
    return engine_.stage().system();
}

const std::shared_ptr<Texture>& Native::washi() {
    // Made on first use and then shared by the alerts and the share sheet.
    if (!washi_) {
        washi_ = PaperPanel::makeWashi(engine_.sdlRenderer());
    }
    return washi_;
}

// --- alerts ---------------------------------------------------------------------------------

int Native::showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                      AlertCallback callback) {
    // An alert without buttons could not be closed by a click, so it gets one.
    if (buttons.empty()) {
        buttons.emplace_back("OK");
    }
    if (buttons.size() > kMaxButtons) {
        logWarning("alert \"", title, "\": ", buttons.size(), " buttons, showing the first ",
                   kMaxButtons);
        buttons.resize(kMaxButtons);
    }
    const int id = nextAlertId_++;
    // Appended behind alerts that are already waiting. showNextAlert shows it at once only if it
    // is the front one; the id is valid for cancelAlert in both cases.
    alerts_.push_back(std::make_unique<Alert>(id, std::move(title), std::move(message),
                                              std::move(buttons), std::move(callback)));
    showNextAlert();
    return id;
}

// May be called at any time: it does nothing while the front alert is on the screen. That lets
// showAlert, pressed and cancelAlert all call it without checking first.
void Native::showNextAlert() {
    if (alerts_.empty() || alerts_.front()->shown()) {
        return;
    }
    alerts_.front()->show(engine_, layer(), washi(), [this](int index) { pressed(index); });
}

void Native::pressed(int index) {
    if (alerts_.empty()) {
        return;
    }
    // The alert leaves the queue and the screen before its callback runs, so a callback that calls
    // showAlert finds a queue without it. The local pointer keeps the alert alive until the
    // callback has returned.
    std::unique_ptr<Alert> alert = std::move(alerts_.front());
    alerts_.pop_front();
    alert->hide();
    alert->finish(index);
    showNextAlert();
}

bool Native::cancelAlert(int id) {
    // Searches waiting alerts too, not just the one shown. Cancelling a waiting one leaves the
    // front alert on the screen, and the call to showNextAlert then changes nothing. The callback
    // gets 0, the index for no click.
    for (auto it = alerts_.begin(); it != alerts_.end(); ++it) {
        if ((*it)->id() == id) {
            std::unique_ptr<Alert> alert = std::move(*it);
            alerts_.erase(it);
            alert->hide();
            alert->finish(0);
            showNextAlert();
            return true;
        }
    }
    return false;
}

bool Native::alertOpen() const {
    return !alerts_.empty();
}

std::optional<AlertInfo> Native::openAlert() const {
    if (alerts_.empty()) {
        return std::nullopt;
    }
    const Alert& alert = *alerts_.front();
    return AlertInfo{alert.title(), alert.message(), alert.buttons()};
}

// Presses a button by number, as a click would. Returns nothing on success, or a sentence saying
// what was expected and what was found; the alert then stays open.
std::optional<std::string> Native::pressAlertButton(int index) {
    if (alerts_.empty()) {
        return "expected an open alert to press button " + std::to_string(index) + ", found none";
    }
    const int count = static_cast<int>(alerts_.front()->buttons().size());
    if (index < 1 || index > count) {
        return "expected a button 1 to " + std::to_string(count) + " of the alert \"" +
               alerts_.front()->title() + "\", found " + std::to_string(index);
    }
    pressed(index);
    return std::nullopt;
}

// --- text fields ------------------------------------------------------------------------------

Handle<TextField> Native::newTextField(Group* parent, double x, double y, double width,
                                       double height) {
    auto field = std::make_shared<TextField>(engine_, width, height);
    field->x = x;
    field->y = y;
    (parent != nullptr ? *parent : engine_.overlay()).insert(field);
    field->build();
    Handle<TextField> handle(field);
    // The listener holds a handle, not a shared pointer, since a field owning a listener that owns
    // the field would never be freed. It takes every phase of the touch, though only Began moves
    // the focus.
    field->setTouchListener([this, handle](const TouchEvent& event) {
        if (TextField* self = handle.get(); self != nullptr && event.phase == TouchPhase::Began) {
            setKeyboardFocus(self);
        }
        return true;
    });
    return handle;
}

// Delivers events one at a time in the order they were emitted. A listener may cause further
// events, for example by moving the focus while it handles Submitted; these join the queue and are
// delivered by the outer call after that listener returns. Each event carries its own copy of the
// text, so a late one still tells what was true when it was emitted.
void Native::emit(TextField& field, TextFieldEvent event) {
    event.target = &field;
    pending_.emplace_back(Handle<TextField>(std::static_pointer_cast<TextField>(field.shared())),
                          std::move(event));
    if (emitting_) {
        return;
    }
    emitting_ = true;
    while (!pending_.empty()) {
        auto [handle, next] = std::move(pending_.front());
        pending_.pop_front();
        // The field may have been removed while its event waited, and the event is then dropped.
        // The shared pointer keeps the field alive during the call.
        std::shared_ptr<TextField> target = handle.lock();
        if (!target || !target->listener()) {
            continue;
        }
        next.target = target.get();
        // Copied, so that a listener which replaces or clears itself is not destroyed while it
        // runs.
        TextField::Listener listener = target->listener();
        listener(next);
    }
    emitting_ = false;
}

// Moves the keyboard to a field, or takes it away with null. The order matters: focus_ changes
// first, so the listener of the old field already sees the new focus when it gets Ended.
void Native::setKeyboardFocus(TextField* field) {
    TextField* old = focus_.get();
    // A focused field that was removed reads as null here too, so asking for no focus returns at
    // once; advance() then stops the input and removes the catcher.
    if (old == field) {
        return;
    }
    if (field != nullptr && field->isRemoved()) {
        field = nullptr;
    }
    focus_ = field != nullptr
                 ? Handle<TextField>(std::static_pointer_cast<TextField>(field->shared()))
                 : Handle<TextField>();
    if (old != nullptr) {
        old->setFocused(false);
        TextFieldEvent ended;
        ended.phase = TextFieldPhase::Ended;
        ended.text = old->text();
        emit(*old, ended);
    }
    if (field != nullptr) {
        field->setFocused(true);
        // Going from one field to another leaves text input running, so it is started only when it
        // was off.
        if (!textInput_) {
            SDL_StartTextInput();
            textInput_ = true;
        }
        // Where the IME puts its candidate window: under the field, in window pixels.
        const Bounds box = field->contentBounds();
        const Affine toPixels = engine_.metrics().contentToPixels();
        const Point a = toPixels.apply(box.xMin, box.yMin);
        const Point b = toPixels.apply(box.xMax, box.yMax);
        SDL_Rect rect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                      static_cast<int>(b.y - a.y)};
        SDL_SetTextInputRect(&rect);
        TextFieldEvent began;
        began.phase = TextFieldPhase::Began;
        began.text = field->text();
        emit(*field, began);
    } else {
        releaseFocus();
    }
    updateCatcher();
}

void Native::releaseFocus() {
    if (textInput_) {
        SDL_StopTextInput();
        textInput_ = false;
    }
}

// Makes the catcher exist exactly while a field has the focus. It is an unseen rectangle over the
// whole screen that notices touches outside the field; one that is already there is kept.
void Native::updateCatcher() {
    const bool wanted = focus_.alive();
    if (!wanted) {
        if (Rect* catcher = catcher_.get()) {
            catcher->removeSelf();
        }
        catcher_.reset();
        return;
    }
    if (catcher_.alive()) {
        return;
    }
    const ScreenMetrics& m = engine_.metrics();
    // Four units larger than the visible screen and centred on it, so it reaches two units past
    // each edge.
    auto catcher = std::make_shared<Rect>(m.visibleWidth + 4.0, m.visibleHeight + 4.0);
    catcher->x = m.screenOriginX + m.visibleWidth / 2.0;
    catcher->y = m.screenOriginY + m.visibleHeight / 2.0;
    catcher->alpha = 0.0;
    // Needed because the rectangle is drawn with alpha 0 and must still receive touches.
    catcher->isHitTestable = true;
    catcher->name = "keyboardCatcher";
    // Behind any dialog of the layer, so an open alert still takes the touch first.
    layer().insertAt(0, catcher);
    catcher_ = Handle<Rect>(catcher);
    catcher->setTouchListener([this](const TouchEvent& event) {
        TextField* field = focus_.get();
        // Touches on the focused field itself must not end its focus. A tap on another field first
        // clears the focus here, then goes on to that field, which takes it.
        if (event.phase == TouchPhase::Began && field != nullptr &&
            !field->hitTest(event.x, event.y)) {
            setKeyboardFocus(nullptr);
        }
        return false;  // the touch goes on to whatever lies under it
    });
}

// Adds text at the end of the focused field. The field holds the new text before the event goes
// out, so a listener may read it or set another. With "ab" in the field and "c" typed, the event
// has oldText "ab", newCharacters "c" and text "abc".
std::optional<std::string> Native::insertText(std::string_view typed) {
    TextField* field = focus_.get();
    const std::string text = utf8FieldInput(typed);
    if (field == nullptr) {
        return "expected a focused text field to type \"" + text +
               "\" into, found none (tap the field first)";
    }
    if (text.empty()) {
        return std::nullopt;  // only characters the field does not take: nothing changes
    }
    TextFieldEvent editing;
    editing.phase = TextFieldPhase::Editing;
    editing.oldText = field->text();
    editing.newCharacters = text;
    editing.text = editing.oldText + editing.newCharacters;
    // The finished text takes the place of what the IME was composing. handleEvent ignores Enter
    // and Backspace as long as a composition is left.
    field->setComposition(std::string());
    field->setText(editing.text);
    emit(*field, editing);
    return std::nullopt;
}

void Native::backspace() {
    TextField* field = focus_.get();
    if (field == nullptr || field->text().empty()) {
        return;
    }
    std::string text = field->text();
    // One user-perceived character goes, as phones delete: a whole family emoji or a letter
    // with its marks, never half of one.
    const std::vector<std::size_t> starts = utf8GraphemeStarts(text);
    // The byte offset where the last character begins. For "a" followed by "e" and a combining
    // accent the starts are 0 and 1, so the cut at 1 leaves "a".
    const std::size_t cut = starts.empty() ? 0 : starts.back();
    TextFieldEvent editing;
    editing.phase = TextFieldPhase::Editing;
    // newCharacters stays empty, which is how a listener can tell a deletion from typing.
    editing.oldText = text;
    text.erase(cut);
    editing.text = text;
    field->setText(text);
    emit(*field, editing);
}

std::optional<std::string> Native::typeText(std::string_view text) {
    if (!focus_.alive()) {
        return insertText(text);  // the message of a missing field
    }
    // One keystroke per character, as a keyboard types; a byte that begins no character is
    // a keystroke of its own (and reaches the field as U+FFFD).
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = utf8CharAt(text, i).size;
        // The focus is looked up anew for each character, so a listener that drops it midway stops
        // the typing with an error. What was typed before that stays in the field.
        if (std::optional<std::string> error = insertText(text.substr(i, n))) {
            return error;
        }
        i += n;
    }
    return std::nullopt;
}

// Only reports the text: the field keeps both its text and the focus unless the listener changes
// them.
std::optional<std::string> Native::submitText() {
    TextField* field = focus_.get();
    if (field == nullptr) {
        return std::string("expected a focused text field to submit, found none");
    }
    TextFieldEvent submitted;
    submitted.phase = TextFieldPhase::Submitted;
    submitted.text = field->text();
    emit(*field, submitted);
    return std::nullopt;
}

// --- events -------------------------------------------------------------------------------

void Native::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: {
            // Only Backspace repeats while held. Otherwise a held Enter would press through a
            // whole queue of alerts or submit a field many times.
            if (event.key.repeat != 0 && event.key.keysym.sym != SDLK_BACKSPACE) {
                return;
            }
            const SDL_Keycode key = event.key.keysym.sym;
            const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
            // An open alert swallows every key, so none reaches the share sheet or a field under
            // it. Enter presses the first button and Escape the last; with one button both press
            // the same.
            if (!alerts_.empty()) {
                if (enter) {
                    pressed(1);
                } else if (key == SDLK_ESCAPE) {
                    pressed(static_cast<int>(alerts_.front()->buttons().size()));
                }
                return;
            }
            if (share_) {
                if (key == SDLK_ESCAPE) {
                    closeShareSheet();
                }
                return;
            }
            TextField* field = focus_.get();
            // While the IME composes, it owns these keys.
            if (field == nullptr || !field->composition().empty()) {
                return;
            }
            if (key == SDLK_BACKSPACE) {
                backspace();
            } else if (enter) {
                submitText();
            }
            return;
        }
        case SDL_TEXTINPUT:
            // insertText reports a missing field as an error for its caller. A stray text event is
            // no error, so the focus is checked beforehand.
            if (alerts_.empty() && !share_ && focus_.alive()) {
                insertText(event.text.text);
            }
            return;
        case SDL_TEXTEDITING:
            if (TextField* field = focus_.get()) {
                field->setComposition(utf8FieldInput(event.edit.text));
            }
            return;
        default:
            return;
    }
}

void Native::advance(double ms) {
    TextField* field = focus_.get();
    // Either sign left over means that the cleanup is still due. Both are gone afterwards, so it
    // runs once per removed field.
    if (field == nullptr && (textInput_ || catcher_.alive())) {
        // The focused field was removed: no event, the keyboard just goes.
        focus_.reset();
        releaseFocus();
        updateCatcher();
    }
    if (field != nullptr) {
        field->blink(ms);
    }
}

// --- sharing ------------------------------------------------------------------------------

bool Native::canShowPopup(std::string_view service) const {
    return service == "share";
}

bool Native::showPopup(std::string_view service, ShareOptions options) {
    if (!canShowPopup(service)) {
        logWarning("no popup for the service '", std::string(service), "'");
        return false;
    }
    // At most one sheet exists: an open one is closed before the new one is made.
    closeShareSheet();
    share_ = std::make_unique<ShareSheet>(std::move(options));
    share_->show(engine_, layer(), washi(), [this] { closeShareSheet(); });
    return true;
}

void Native::closeShareSheet() {
    share_.reset();
}

// --- store, web, platform -----------------------------------------------------------------

bool Native::canShowReviewPrompt() const {
    return false;
}

bool Native::showReviewPrompt() {
    return canShowReviewPrompt();
}

bool Native::openStorePage(std::string_view appleId, std::string_view androidPackage) {
    const std::string platform = platformName();
    if (platform == "iOS") {
        // Only digits are kept, so nothing but a number follows the prefix: "id12-3" gives "123".
        // When none are left the call fails and no address is recorded.
        const std::string id =
            keepOnly(appleId, [](unsigned char c) { return std::isdigit(c) != 0; });
        return !id.empty() && openUrl("itms-apps://itunes.apple.com/app/id" + id);
    }
    if (platform == "Android") {
        // Keeps the characters a package name is made of. Others, such as "&" or "/", are dropped,
        // so they cannot add to the address.
        const std::string package = keepOnly(androidPackage, [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '.' || c == '_';
        });
        return !package.empty() && openUrl("market://details?id=" + package);
    }
    return false;
}

bool Native::openUrl(std::string_view url) {
    if (url.empty()) {
        return false;
    }
    // Recorded before the attempt, so the list also holds addresses that failed to open and those
    // of a headless run, which opens nothing and reports success.
    openedUrls_.emplace_back(url);
    if (engine_.headless()) {
        return true;
    }
    // SDL needs a string ending in NUL, which a string_view does not promise; the recorded copy
    // has one.
    if (SDL_OpenURL(openedUrls_.back().c_str()) != 0) {
        logWarning("cannot open ", openedUrls_.back(), ": ", SDL_GetError());
        return false;
    }
    return true;
}

std::string Native::platformName() {
    return SDL_GetPlatform();
}

// The release reported by uname, which is that of the kernel. Empty if uname fails or the platform
// has none.
std::string Native::platformVersion() {
#if defined(__unix__) || defined(__APPLE__)
    struct utsname info {};
    if (uname(&info) == 0) {
        return info.release;
    }
#endif
    return {};
}

}  // namespace maros
