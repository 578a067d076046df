/*
 * Lets the player pick, start or empty a save slot. onCreate binds the buttons and makes the texts
 * once; willShow then fills names, scrolls and slot pictures from the user store at each show,
 * starting in normal mode. A tap that leaves puts its slot number into globals.buttonPressed
 * first, which is how the mode menu knows whose record to read. deleteMode_ decides whether a used
 * slot is opened or offered for deletion, and a deletion updates the store, the favourites and the
 * visible slot together.
 */
#include "shell/loginmenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/scene/SceneManager.h"
#include "shell/App.h"
#include "shell/FavouriteStore.h"
#include "shell/SceneNames.h"
#include "shell/UserStore.h"
#include "shell/WorldTable.h"
#include "shell/button.h"
#include "shell/systemalert.h"
#include "shell/text.h"

namespace maros {

namespace {
constexpr int slots = UserStore::slotCount;
constexpr double nameWidth = 900;  // layout units: the name markers' width

// Slots count from 1, as in the layout's object names: stem "place" and slot 2 give "place2".
std::string slotName(const char* stem, int slot) {
    return stem + std::to_string(slot);
}

std::string scrollName(const WorldRow& world, int slot) {
    return "scroll_" + std::string(world.scrollColour) + std::to_string(slot);
}
}  // namespace

LoginMenu::LoginMenu(App& app) : Screen(app, Discard::AsHiding) {}

void LoginMenu::onCreate(const SceneEvent&) {
    Engine& engine = app().engine;
    if (!loadLayout(layoutName)) {
        return;
    }

    for (int slot = 1; slot <= slots; ++slot) {
        // Both buttons of a slot are bound once; willShow later shows one of the pair and hides
        // the other, so the handlers need not ask whether the slot is used.
        onButton(slotName("place", slot), [this, slot] { onEmptySlot(slot); });
        onButton(slotName("placeDone", slot), [this, slot] { onUsedSlot(slot); });
    }
    onButton("sakujyou", [this] { onDelete(); });
    onButton("btn_cancel", [this] { onCancel(); });

    // The texts lie in front of the layout, placed by its markers in content coordinates.
    texts_ = engine.newGroup(&view());
    auto place = [&](Handle<Text>& text, const char* marker, const char* content, double width) {
        TextOptions options;
        options.text = content;
        options.font = std::string(Text::systemFontBold);
        options.fontSize = 76;
        options.width = width;
        options.align = TextAlign::Center;
        text = engine.newText(texts_.get(), options);
        text->setFillColor(1, 1, 1);
        text->x = app().globals.fit().W / 2;
        // The texts hang on the view, not on the layout, so the marker's origin has to be
        // converted to content coordinates. Without a marker the text keeps the y it was made
        // with.
        if (auto* object = find(marker)) {
            text->y = object->localToContent(0, 0).y;
        }
        app().globals.scaleME(*text);
    };
    const DisplayObject* box = find("textbox");
    place(prompt_, "textbox", normalPrompt, box ? box->width() : 0.0);
    // Slots run from 1 but names_ from 0, so slot 3 is names_[2]. The array has three elements,
    // which slotCount must not exceed.
    for (int slot = 1; slot <= slots; ++slot) {
        place(names_[static_cast<std::size_t>(slot - 1)], slotName("name", slot).c_str(),
              UserStore::emptyName.data(), 0.0);
    }
}

void LoginMenu::didShow(const SceneEvent&) {
    // The slots take touches from now on: every sound of the catalogue is there by then.
    app().audiosfx.finish(app().audio);
}

void LoginMenu::willShow(const SceneEvent&) {
    enterNormalMode();
    // All scrolls are hidden first, as the loop below only shows those of conquered worlds; one
    // left from an earlier show would otherwise stay.
    for (int slot = 1; slot <= slots; ++slot) {
        for (const auto& world : WorldTable::rows()) {
            setShown(scrollName(world, slot), false);
        }
    }

    // Absent (or damaged, and so moved aside by the storage): three empty records, saved.
    const UserStore::Json& users = app().users.table();
    for (int slot = 1; slot <= slots; ++slot) {
        const UserStore::Json* record = UserStore::record(users, slot);
        // A named object because user is a reference: both arms of the choice are const lvalues of
        // one type, so nothing is copied and the fallback lives as long as user.
        const UserStore::Json empty = UserStore::emptyRecord();
        const UserStore::Json& user = record ? *record : empty;
        if (auto& name = names_[static_cast<std::size_t>(slot - 1)]) {
            name->setText(UserStore::name(user));
            // The limit carries the layout factor like the text itself: 900 becomes 765 content
            // units at a factor of 0.85.
            text::fitWidth(*name, nameWidth * app().globals.giveScalingFactor(),
                           app().globals.giveScalingFactor());
        }
        for (const auto& world : WorldTable::rows()) {
            if (UserStore::isConquered(user, world.index)) {
                setShown(scrollName(world, slot), true);
            }
        }
        const bool used = UserStore::isUsed(user);
        setShown(slotName("placeDone", slot), used);
        setShown(slotName("place", slot), !used);
    }
    // Called for its loading alone, which creates the favourites file when it is absent.
    app().favourites.table();
}

void LoginMenu::enterNormalMode() {
    deleteMode_ = false;
    if (prompt_) {
        prompt_->setText(normalPrompt);
    }
    setShown("sakujyou", true);
    setShown("btn_cancel", false);
}

void LoginMenu::onDelete() {
    const UserStore::Json& users = app().users.table();
    bool anyUsed = false;
    for (int slot = 1; slot <= slots; ++slot) {
        const UserStore::Json* record = UserStore::record(users, slot);
        anyUsed = anyUsed || (record && UserStore::intField(*record, "record") != 0);
    }
    // With no record to delete, the mode and buttons stay as they are and just the prompt changes,
    // until enterNormalMode sets it back.
    if (!anyUsed) {
        if (prompt_) {
            prompt_->setText(nothingToDelete);
        }
        return;
    }
    deleteMode_ = true;
    if (prompt_) {
        prompt_->setText(deletePrompt);
    }
    setShown("btn_cancel", true);
    setShown("sakujyou", false);
}

void LoginMenu::onCancel() {
    enterNormalMode();
}

void LoginMenu::onEmptySlot(int slot) {
    // A second tap while the screen is already leaving must not change the chosen slot.
    if (!canLeave()) {
        return;
    }
    app().globals.buttonPressed = slot;
    leave(scene::usercreator);
}

void LoginMenu::onUsedSlot(int slot) {
    // Asked before the mode is looked at, so that no confirmation opens over a screen that is
    // already leaving.
    if (!canLeave()) {
        return;
    }
    if (!deleteMode_) {
        app().globals.buttonPressed = slot;
        leave(scene::modemenucontroller);
        return;
    }
    systemalert::show(app().engine, "注意", "本当に削除しますか？", {"キャンセル", "削除"},
                      guard([this, slot](int index) {
                          // The alert counts its buttons from 1, so 2 is the delete button; every
                          // other answer leaves the slot alone.
                          if (index == 2) {
                              deleteSlot(slot);
                          }
                      }));
}

void LoginMenu::deleteSlot(int slot) {
    UserStore::Json& users = app().users.table();
    // Indexing by key throws on a JSON value such as an array or a string, so a table of the wrong
    // kind is replaced by a fresh store first.
    if (!users.is_object()) {
        users = UserStore::emptyStore();
    }
    users[UserStore::userKey(slot)] = UserStore::emptyRecord();
    app().users.save();
    // The screen stays up, so willShow does not run; the slot's pictures, name and scrolls are
    // brought up to date here.
    setShown(slotName("placeDone", slot), false);
    setShown(slotName("place", slot), true);
    if (auto& name = names_[static_cast<std::size_t>(slot - 1)]) {
        name->setText(std::string(UserStore::emptyName));
    }
    enterNormalMode();
    // Favourites are kept apart from the user record; left uncleared, they would pass to the next
    // user of this slot.
    FavouriteStore::clear(app().favourites.table(), slot);
    app().favourites.save();
    for (const auto& world : WorldTable::rows()) {
        setShown(scrollName(world, slot), false);
    }
}

}  // namespace maros
