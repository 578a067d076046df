/*
 * Lets the player choose one of two heroes and type a name, and stores both in the user slot
 * globals.buttonPressed. onCreate loads the layout and lifts three buttons into the view, willShow
 * resets the choices, didShow adds preview, name field and button handlers, and willHide removes
 * field, catcher and preview. Field events limit the text while it is typed and lead to
 * confirmName when editing ends; OK appears only for a confirmed name. onOk confirms once more if
 * needed, fills the record, saves and leaves.
 */
#include "shell/usercreator.h"

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Graphemes.h"
#include "engine/storage/Utf8.h"
#include "engine/system/Native.h"
#include "engine/system/TextField.h"
#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/OsselHelper.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/button.h"

namespace maros {

namespace {

constexpr const char* layoutName = "createPlayerMenu";
constexpr double backButtonHeight = 217.0;
constexpr double fieldHeight = 100.0;
constexpr double leaveMs = 800.0;

// Cut by user-perceived characters, so that a letter with its marks or a joined emoji is never
// split.
std::string cutName(const std::string& text) {
    return utf8FirstGraphemes(text, static_cast<std::size_t>(UserCreator::maxNameLength));
}

// Takes a layout button (and its label) out of its layer into `view`, in front, keeping its
// coordinates as they were in the layout.
Handle<DisplayObject> moveToFront(DisplayObject* object, Group& view, const Globals& globals) {
    if (object == nullptr) {
        return {};
    }
    // The shared pointer keeps the object alive while it changes groups; the caller gets only a
    // Handle.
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
                // The label takes the button's y outright instead of moving by dy, so the two line
                // up even if they differed before.
                text->y = o->y;
            }
        }
    }
}

}  // namespace

UserCreator::UserCreator(App& app) : Screen(app, Discard::Nothing) {}

void UserCreator::onCreate(const SceneEvent&) {
    if (!loadLayout(layoutName)) {
        return;
    }
    const Globals& globals = app().globals;
    const ScreenFit& fit = globals.fit();

    backButton_ = moveToFront(find("backBTN"), view(), globals);
    okShadow_ = moveToFront(find("okBTNshadow"), view(), globals);
    okButton_ = moveToFront(find("OKbtn"), view(), globals);

    const double f = globals.giveScalingFactor();
    const bool tall = fit.screenRatio > 1.8;
    if (const DisplayObject* back = backButton_.get()) {
        // The centre that puts the button's top edge on the top inset: with an inset of 40 and a
        // factor of 1 it is 40 + 108.5 = 148.5.
        const double top = fit.topInset + (backButtonHeight / 2) * f;
        // moveBy takes a distance, so the wanted place is turned into a difference from the
        // present one.
        moveBy(backButton_, top - back->y);
    }
    moveBy(okButton_, tall ? 20.0 : 40.0);
    moveBy(okShadow_, tall ? 20.0 : 40.0);
}

void UserCreator::willShow(const SceneEvent&) {
    // With no layout there are no buttons to set; didShow stops the same way, so no field or
    // preview appears either.
    if (!layout().group()) {
        return;
    }
    // These four pictures show the man as chosen, which has to agree with sex_ = 0 below and with
    // the preview "02" made in didShow.
    setShown("manBTN", true);
    setShown("womanOffBTN", true);
    setShown("womanBTN", false);
    setShown("manOffBTN", false);
    setShown("OKbtn", false);
    setShown("okBTNshadow", false);
    // Forgotten on every showing, so a name confirmed on an earlier visit cannot be stored in
    // another slot.
    confirmedName_.clear();
    shownName_.clear();
    dismissing_ = false;
    sex_ = 0;
}

void UserCreator::didShow(const SceneEvent&) {
    if (!layout().group()) {
        return;
    }
    makePreview("02");
    makeNameField();
    onButton("womanOffBTN", [this] { chooseHero(1); });
    onButton("manOffBTN", [this] { chooseHero(0); });
    onButton("OKbtn", [this] { onOk(); });
    onButton("backBTN", [this] { leave(scene::loginmenu, "fade", leaveMs); });
}

void UserCreator::willHide(const SceneEvent&) {
    if (TextField* field = field_.get()) {
        field->removeSelf();
    }
    field_.reset();
    if (Rect* catcher = catcher_.get()) {
        catcher->removeSelf();
    }
    // The empty handle lets makeKeyboardCatcher build a new catcher on the next visit.
    catcher_.reset();
    removePreview();
}

// The three buttons that onCreate took out of the layout are tried first, and a handle whose
// object is gone is passed over. Other names go on to Screen::find.
DisplayObject* UserCreator::find(std::string_view name) const {
    for (const Handle<DisplayObject>* moved : {&backButton_, &okButton_, &okShadow_}) {
        if (DisplayObject* object = moved->get(); object != nullptr && object->name == name) {
            return object;
        }
    }
    return Screen::find(name);
}

void UserCreator::makePreview(const char* code) {
    // The former hero is removed first, so the view holds one preview at most, and none when the
    // new one cannot be made.
    removePreview();
    const std::string folder = std::string("GFX/characters/char") + code + "/";
    const double f = app().globals.giveScalingFactor();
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
    preview_ = OsselHelper::create(app(), options);
    if (!preview_) {
        return;  // logged by the character; the screen works without its preview
    }
    const ScreenFit& fit = app().globals.fit();
    preview_->x = fit.W / 2 - 50;
    preview_->y = fit.H / 2 + 500 * f;
    // A preview made after the catcher would lie in front of it, so the catcher is raised again.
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
    const ScreenFit& fit = app().globals.fit();
    double y = 0.0;
    double width = 0.0;
    // If the layout has no textbox, the field is still made, with y and width 0.
    if (const DisplayObject* box = Screen::find("textbox")) {
        // The field's centre lies 10 below the box's y, or 5 above it on screens with a ratio over
        // 1.8.
        y = box->y + 10.0 - (fit.screenRatio > 1.8 ? 15.0 : 0.0);
        width = box->width() * fit.scaling;
    }
    field_ = app().engine.native().newTextField(&view(), fit.W / 2, y, width, fieldHeight);
    if (TextField* field = field_.get()) {
        field->name = "namefield";
        field->setPlaceholder(placeholder);
        field->setListener([this](const TextFieldEvent& event) { onFieldEvent(event); });
    }
}

void UserCreator::onFieldEvent(const TextFieldEvent& event) {
    TextField* field = field_.get();
    // Events that do not come from the current field are dropped.
    if (field == nullptr || event.target != field) {
        return;
    }
    switch (event.phase) {
        case TextFieldPhase::Began:
            dismissing_ = false;
            // The text at the start of editing is the base against which the first change is
            // measured.
            shownName_ = field->text();
            refusing_ = false;
            return;
        case TextFieldPhase::Editing: {
            // True only when the new text is the shown one with something appended. Deleting or
            // changing an earlier part makes it false and so ends a refusal.
            const bool grows =
                event.text.size() > shownName_.size() && event.text.starts_with(shownName_);
            if (utf8GraphemeCount(event.text) > static_cast<std::size_t>(maxNameLength)) {
                // Too long a text is cut at once, and refusing_ remembers that something was
                // dropped, so that what is appended next can be refused too.
                field->setText(cutName(event.text));
                refusing_ = true;
            } else if (refusing_ && grows) {
                // The rest of a character that did not fit (a joiner, a mark) must not grow
                // the last character that did.
                field->setText(shownName_);
            } else {
                refusing_ = false;
            }
            // Read back from the field, so the next event is compared with what it holds after a
            // cut.
            shownName_ = field->text();
            return;
        }
        case TextFieldPhase::Ended:
            // dismissKeyboard ends the editing itself, and that one Ended is swallowed here.
            // Otherwise confirmName would run twice for one name and play its sound twice.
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

// Reached from Ended, from Submitted and from onOk. It takes the field's text as the confirmed
// name and shows or hides OK to match.
void UserCreator::confirmName() {
    TextField* field = field_.get();
    if (field == nullptr) {
        return;
    }
    app().audio.play(app().audiosfx.selectsound);
    dismissKeyboard();
    const std::string name = cutName(field->text());
    if (name != field->text()) {
        field->setText(name);
    }
    // A name of nothing but spaces or invisible marks is no name.
    confirmedName_ = utf8IsInvisible(name) ? std::string() : name;
    // A name that counts as empty hides OK again, even when an earlier one had brought it up.
    setShown("OKbtn", !confirmedName_.empty());
    setShown("okBTNshadow", !confirmedName_.empty());
    makeKeyboardCatcher();
}

void UserCreator::dismissKeyboard() {
    Native& native = app().engine.native();
    // With no focus to drop no flag is set, so an Ended that the player causes is not swallowed by
    // mistake.
    if (native.keyboardFocus() != nullptr && native.keyboardFocus() == field_.get()) {
        // Set before the focus goes, so the flag already stands if the field sends Ended from
        // within the next call.
        dismissing_ = true;
        native.setKeyboardFocus(nullptr);
    }
}

void UserCreator::makeKeyboardCatcher() {
    // confirmName comes here each time; one living catcher is enough.
    if (catcher_.alive()) {
        return;
    }
    const ScreenFit& fit = app().globals.fit();
    catcher_ = app().engine.newRect(&view(), fit.W / 2, fit.H / 2, fit.W, fit.H);
    Rect* catcher = catcher_.get();
    catcher->alpha = 0.0;
    // Lets the rectangle take touches although its alpha of 0 makes it invisible.
    catcher->isHitTestable = true;
    catcher->name = "nameKeyboardCatcher";
    catcher->setTouchListener([this](const TouchEvent& event) {
        const bool end = event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled;
        TextField* field = field_.get();
        // The field lies above the screen's drawing on a device: a touch on it is its own.
        if (end && field != nullptr && !field->hitTest(event.x, event.y)) {
            // Unlike dismissKeyboard this leaves dismissing_ alone, so the Ended that follows
            // confirms the name.
            app().engine.native().setKeyboardFocus(nullptr);
        }
        // The touch is not claimed: the catcher covers the whole screen, and the buttons under it
        // must still get their presses.
        return false;
    });
}

// 1 is the woman with preview "03", 0 the man with "02". The hero not chosen shows the Off
// picture, and only the Off pictures have handlers that call this, so a press on one switches to
// that hero.
void UserCreator::chooseHero(int sex) {
    const bool female = sex == 1;
    makePreview(female ? "03" : "02");
    sex_ = sex;
    setShown("womanBTN", female);
    setShown("manOffBTN", female);
    setShown("womanOffBTN", !female);
    setShown("manBTN", !female);
}

void UserCreator::onOk() {
    // OK takes its touch before anything else could end the editing, so a name still being
    // typed is confirmed here: what the field holds now is what is saved.
    if (TextField* field = field_.get()) {
        // Either a field still in use or a text that differs from the confirmed name calls for a
        // new confirmation: with "Aki" confirmed and "Akira" in the field, "Akira" is stored.
        if (app().engine.native().keyboardFocus() == field ||
            cutName(field->text()) != confirmedName_) {
            confirmName();
        }
    }
    // Tested after the confirmation above, which may just have emptied the name; the player then
    // stays on the screen.
    if (confirmedName_.empty()) {
        return;
    }
    // Tested before anything is written, so a press that cannot lead away leaves the slot
    // untouched.
    if (!canLeave()) {
        return;
    }
    const int slot = app().globals.buttonPressed;
    UserStore::Json* record = UserStore::record(app().users.table(), slot);
    if (record == nullptr) {
        logError("no user slot ", slot, " to fill");
    } else {
        // The new user's values are laid over the record key by key; keys that newUser does not
        // set stay as they were.
        const UserStore::Json fresh = UserStore::newUser(confirmedName_, sex_);
        for (const auto& [key, value] : fresh.items()) {
            (*record)[key] = value;
        }
        app().users.save();
        // Nobody inherits the favourites of a user lost from this slot.
        if (!FavouriteStore::entries(app().favourites.table(), slot).empty()) {
            // The favourites are cleared and saved only when the slot has some, which spares a
            // needless write.
            FavouriteStore::clear(app().favourites.table(), slot);
            app().favourites.save();
        }
    }
    leave(scene::loginmenu, "fade", leaveMs);
}

}  // namespace maros
