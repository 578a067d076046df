#include "shell/usercreator.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Utf8.h"
#include "engine/system/Native.h"
#include "engine/system/TextField.h"
#include "shell/App.h"
#include "shell/OsselHelper.h"
#include "shell/ScreenLayout.h"
#include "shell/UserStore.h"
#include "shell/button.h"

namespace maros {

namespace {

constexpr const char* layoutName = "createPlayerMenu";
constexpr double backButtonHeight = 217.0;
constexpr double fieldHeight = 100.0;
constexpr double leaveMs = 800.0;

std::string cutName(const std::string& text) {
    if (utf8Length(text) <= static_cast<std::size_t>(UserCreator::maxNameLength)) {
        return text;
    }
    return utf8Sub(text, 1, UserCreator::maxNameLength);
}

// Takes a layout button (and its label) out of its layer into `view`, in front, keeping its
// coordinates as they were in the layout.
Handle<DisplayObject> moveToFront(DisplayObject* object, Group& view, const Globals& globals) {
    if (object == nullptr) {
        return {};
    }
    std::shared_ptr<DisplayObject> kept = object->shared();
    view.insert(kept);
    globals.scaleME(*kept);
    if (const auto* label = kept->fieldAs<Handle<Text>>("myText")) {
        if (Text* text = label->get()) {
            view.insert(text->shared());
            globals.scaleME(*text);
        }
    }
    return Handle<DisplayObject>(kept);
}

void moveBy(const Handle<DisplayObject>& object, double dy) {
    if (DisplayObject* o = object.get()) {
        o->y += dy;
        if (const auto* label = o->fieldAs<Handle<Text>>("myText")) {
            if (Text* text = label->get()) {
                text->y = o->y;
            }
        }
    }
}

}  // namespace

UserCreator::UserCreator(App& app) : app_(app) {}

void UserCreator::create(const SceneEvent&) {
    auto layout = loadScreenLayout(app_, layoutName, view());
    if (!layout) {
        return;
    }
    layout_ = std::move(*layout);
    const Globals& globals = app_.globals;
    const ScreenFit& fit = globals.fit();

    backButton_ = moveToFront(find("backBTN"), view(), globals);
    okShadow_ = moveToFront(find("okBTNshadow"), view(), globals);
    okButton_ = moveToFront(find("OKbtn"), view(), globals);

    const double f = globals.giveScalingFactor();
    const bool tall = fit.screenRatio > 1.8;
    if (const DisplayObject* back = backButton_.get()) {
        const double top = fit.topInset + (backButtonHeight / 2) * f;
        moveBy(backButton_, top - back->y);
    }
    moveBy(okButton_, tall ? 20.0 : 40.0);
    moveBy(okShadow_, tall ? 20.0 : 40.0);
}

void UserCreator::show(const SceneEvent& event) {
    if (!layout_.group()) {
        return;
    }
    if (event.phase == ScenePhase::Will) {
        setShown("manBTN", true);
        setShown("womanOffBTN", true);
        setShown("womanBTN", false);
        setShown("manOffBTN", false);
        setShown("OKbtn", false);
        setShown("okBTNshadow", false);
        confirmedName_.clear();
        dismissing_ = false;
        return;
    }

    makePreview("02");
    // users.json is made by the save-slot screen before any slot can be tapped; should it be
    // gone (or moved aside as unreadable), OK writes a store of empty slots with this user.
    const auto stored = UserStore::load(app_.storage);
    if (!stored) {
        logWarning("users.json could not be read; a new user starts a new store");
    }
    users_ = stored.value_or(UserStore::emptyStore());
    makeNameField();

    auto action = [this](const char* name, std::function<void()> run) {
        if (DisplayObject* object = find(name)) {
            button::setAction(*object, std::move(run));
        }
    };
    action("womanOffBTN", [this] { chooseHero(1); });
    action("manOffBTN", [this] { chooseHero(0); });
    action("OKbtn", [this] { onOk(); });
    action("backBTN", [this] { onBack(); });
}

void UserCreator::hide(const SceneEvent& event) {
    if (event.phase != ScenePhase::Will) {
        return;
    }
    if (TextField* field = field_.get()) {
        field->removeSelf();
    }
    field_.reset();
    if (Rect* catcher = catcher_.get()) {
        catcher->removeSelf();
    }
    catcher_.reset();
    removePreview();
}

DisplayObject* UserCreator::find(const std::string& name) const {
    for (const Handle<DisplayObject>* moved : {&backButton_, &okButton_, &okShadow_}) {
        if (DisplayObject* object = moved->get(); object != nullptr && object->name == name) {
            return object;
        }
    }
    return layout_.findObject(name);
}

void UserCreator::setShown(const std::string& name, bool shown) const {
    if (DisplayObject* object = find(name)) {
        object->alpha = shown ? 1.0 : 0.0;
    }
}

void UserCreator::makePreview(const char* code) {
    removePreview();
    const std::string folder = std::string("GFX/characters/char") + code + "/";
    const double f = app_.globals.giveScalingFactor();
    OsselHelperOptions options;
    options.osselJson = folder + "skeleton.json";
    options.atlasFile = folder + "skeleton.atlas";
    options.path = folder;
    options.debug = false;
    options.debugAabb = false;
    options.animationName = "idle1";
    options.animLoop = true;
    options.scale = 0.65 * f;
    options.displayGroup = viewHandle();
    preview_ = OsselHelper::create(app_, options);
    if (!preview_) {
        return;  // logged by the character; the screen works without its preview
    }
    const ScreenFit& fit = app_.globals.fit();
    preview_->x = fit.W / 2 - 50;
    preview_->y = fit.H / 2 + 500 * f;
    if (Rect* catcher = catcher_.get()) {
        catcher->toFront();
    }
}

void UserCreator::removePreview() {
    if (preview_) {
        preview_->stopAnimation();
        preview_->remove();
        preview_.reset();
    }
}

void UserCreator::makeNameField() {
    const ScreenFit& fit = app_.globals.fit();
    double y = 0.0;
    double width = 0.0;
    if (const DisplayObject* box = layout_.findObject("textbox")) {
        y = box->y + 10.0 - (fit.screenRatio > 1.8 ? 15.0 : 0.0);
        width = box->width() * fit.scaling;
    }
    field_ = app_.engine.native().newTextField(&view(), fit.W / 2, y, width, fieldHeight);
    if (TextField* field = field_.get()) {
        field->name = "namefield";
        field->setPlaceholder(placeholder);
        field->setListener([this](const TextFieldEvent& event) { onFieldEvent(event); });
    }
}

void UserCreator::onFieldEvent(const TextFieldEvent& event) {
    TextField* field = field_.get();
    if (field == nullptr || event.target != field) {
        return;
    }
    switch (event.phase) {
        case TextFieldPhase::Began:
            dismissing_ = false;
            return;
        case TextFieldPhase::Editing:
            if (utf8Length(event.text) > static_cast<std::size_t>(maxNameLength)) {
                field->setText(cutName(event.text));
            }
            return;
        case TextFieldPhase::Ended:
            if (dismissing_) {
                dismissing_ = false;
                return;
            }
            confirmName();
            return;
        case TextFieldPhase::Submitted:
            confirmName();
            return;
    }
}

void UserCreator::confirmName() {
    TextField* field = field_.get();
    if (field == nullptr) {
        return;
    }
    app_.audio.play(app_.audiosfx.selectsound);
    dismissKeyboard();
    const std::string name = cutName(field->text());
    if (name != field->text()) {
        field->setText(name);
    }
    confirmedName_ = name;
    if (!name.empty()) {
        setShown("OKbtn", true);
        setShown("okBTNshadow", true);
        UserStore::Json* record = UserStore::record(users_, app_.globals.buttonPressed);
        if (record != nullptr) {
            const int sex = UserStore::intField(*record, "sex");
            const UserStore::Json fresh = UserStore::newUser(name, sex);
            for (const auto& [key, value] : fresh.items()) {
                (*record)[key] = value;
            }
        } else {
            logError("no user slot ", app_.globals.buttonPressed, " to fill");
        }
    } else {
        setShown("OKbtn", false);
        setShown("okBTNshadow", false);
    }
    makeKeyboardCatcher();
}

void UserCreator::dismissKeyboard() {
    Native& native = app_.engine.native();
    if (native.keyboardFocus() != nullptr && native.keyboardFocus() == field_.get()) {
        dismissing_ = true;
        native.setKeyboardFocus(nullptr);
    }
}

void UserCreator::makeKeyboardCatcher() {
    if (catcher_.alive()) {
        return;
    }
    const ScreenFit& fit = app_.globals.fit();
    catcher_ = app_.engine.newRect(&view(), fit.W / 2, fit.H / 2, fit.W, fit.H);
    Rect* catcher = catcher_.get();
    catcher->alpha = 0.0;
    catcher->isHitTestable = true;
    catcher->name = "nameKeyboardCatcher";
    catcher->setTouchListener([this](const TouchEvent& event) {
        const bool end = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;
        TextField* field = field_.get();
        // The field lies above the screen's drawing on a device: a touch on it is its own.
        if (end && field != nullptr && !field->hitTest(event.x, event.y)) {
            app_.engine.native().setKeyboardFocus(nullptr);
        }
        return false;
    });
}

void UserCreator::chooseHero(int sex) {
    const bool female = sex == 1;
    makePreview(female ? "03" : "02");
    if (UserStore::Json* record = UserStore::record(users_, app_.globals.buttonPressed)) {
        (*record)["sex"] = sex;
    }
    setShown("womanBTN", female);
    setShown("manOffBTN", female);
    setShown("womanOffBTN", !female);
    setShown("manBTN", !female);
}

void UserCreator::onOk() {
    // OK takes its touch before anything else could end the editing, so a name still being
    // typed is confirmed here: what the field holds now is what is saved.
    if (TextField* field = field_.get()) {
        if (app_.engine.native().keyboardFocus() == field ||
            cutName(field->text()) != confirmedName_) {
            confirmName();
        }
    }
    if (confirmedName_.empty()) {
        return;
    }
    if (auto saved = UserStore::save(app_.storage, users_); !saved) {
        logError("users.json not saved for the new user of slot ", app_.globals.buttonPressed, ": ",
                 saved.message);
    }
    app_.engine.scenes().gotoScene("loginmenu", "fade", leaveMs);
}

void UserCreator::onBack() {
    app_.engine.scenes().gotoScene("loginmenu", "fade", leaveMs);
}

}  // namespace maros
