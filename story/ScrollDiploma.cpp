/*
 * Builds a world's diploma as two parentless roots, a dark overlay and a group with everything
 * else, and leaves both out of sight for the caller to bring in through the handles. Creation
 * order is stacking order, so the sequence in build() matters. Both build() and the destructor go
 * through remove(), so one object owns at most one diploma at a time.
 */
#include "story/ScrollDiploma.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "shell/WorldTable.h"
#include "shell/globals.h"

namespace maros {

namespace {

constexpr std::string_view font = "Jiyucho.ttf";
constexpr std::string_view heading = "獲得証書";
constexpr std::string_view honorific = "殿";
constexpr double nameWidth = 820.0;

}  // namespace

ScrollDiploma::~ScrollDiploma() {
    remove();
}

void ScrollDiploma::build(Engine& engine, const ScreenFit& fit, const WorldRow& world,
                          const std::string& name) {
    // Without this a second build would overwrite the handles while the old objects stayed on
    // screen.
    remove();
    const double cx = fit.W / 2;
    const double cy = fit.H / 2;

    overlay_ = engine.newRect(nullptr, cx, cy, fit.W, fit.H);
    overlay_->name = "diplomaoverlay";
    overlay_->setFillColor(0, 0, 0, 0.5);
    // Invisible until the caller raises it; at alpha 1 the half-opaque fill darkens the scene by
    // half.
    overlay_->alpha = 0;

    group_ = engine.newGroup(nullptr);
    Group& group = *group_;
    group.name = "scrolldiploma";
    // Children are laid out for y = 0, so moving only the group to 0 brings all of them into
    // place.
    group.y = -fit.H;

    auto image = [&](std::string_view file, std::string_view objectName, double x, double y,
                     Group* parent = nullptr) {
        Handle<Image> picture = engine.newImage(parent != nullptr ? parent : &group,
                                                std::string("GFX/interface/") + std::string(file));
        picture->name = std::string(objectName);
        picture->x = x;
        picture->y = y;
        return picture;
    };
    // Tint bytes become fractions for setFillColor: 51 gives 0.2.
    const double r = world.tint[0] / 255.0;
    const double g = world.tint[1] / 255.0;
    const double b = world.tint[2] / 255.0;
    image("d_jiku.png", "rod", cx - 390, cy);
    image("d_scroll.png", "scroll", cx + 63, cy)->setFillColor(r, g, b);
    // The sheet: the paper with the stamps and stars pressed on it, one touch target whose
    // share stamp takes its own touches.
    sheet_ = engine.newGroup(&group);
    // Made before the roller, so stamps and stars added to the sheet later still lie behind the
    // roller. The sheet itself is not moved, so its children use the same coordinates as the
    // group's.
    sheet_->name = "sheet";
    Group& sheet = *sheet_;
    paper_ = image("d_paper.png", "paper", cx + 66, cy, &sheet);
    image("d_maki.png", "roller", cx - 270, cy)->setFillColor(r, g, b);

    auto text = [&](std::string_view content, std::string_view objectName, double size,
                    double width) {
        TextOptions options;
        options.text = std::string(content);
        options.font = std::string(font);
        options.fontSize = size;
        options.width = width;
        options.align = TextAlign::Center;
        Handle<Text> made = engine.newText(&group, options);
        made->name = std::string(objectName);
        made->setFillColor(0, 0, 0);
        return made;
    };
    Handle<Text> title = text(heading, "heading", 100, 0);
    title->x = cx + 80;
    // Text heights count from the group's top, picture heights from cy.
    title->y = 500;
    Handle<Text> country = text(world.countryTitle, "country", 150, 0);
    country->x = cx + 80;
    country->y = 700;
    // The honorific follows without a space, and the name is the one text given a width to wrap
    // in.
    name_ = text(name + std::string(honorific), "name", 60, nameWidth);
    name_->x = cx + 60;
    name_->anchorY = 0;  // its top edge lies at 900, however many lines it wraps to
    name_->y = 900;

    seal_ = image("stamp-gakuou.png", "seal", cx + 250, cy + 230, &sheet);
    share_ = image("stamp-share.png", "share", cx + 250, cy + 530, &sheet);
    for (const Handle<Image>* stamp : {&seal_, &share_}) {
        (*stamp)->xScale = stampScale;
        (*stamp)->yScale = stampScale;
    }
    // The stars stand 160, 350 and 540 below the centre; index 0 holds "star1", which star(1)
    // returns.
    for (int i = 0; i < 3; ++i) {
        Handle<Image> star =
            image("star.png", "star" + std::to_string(i + 1), cx - 50, cy + 160 + 190 * i, &sheet);
        star->xScale = starScale;
        star->yScale = starScale;
        stars_[static_cast<std::size_t>(i)] = star;
    }
}

bool ScrollDiploma::built() const {
    // Judged by the group alone, so it is also false once something else has removed the group.
    return group_.alive();
}

void ScrollDiploma::remove() {
    if (Group* group = group_.get()) {
        group->removeSelf();
    }
    if (Rect* overlay = overlay_.get()) {
        overlay->removeSelf();
    }
    // The handles to the parts are not reset here, so check built() before using them.
    group_.reset();
    overlay_.reset();
}

}  // namespace maros
