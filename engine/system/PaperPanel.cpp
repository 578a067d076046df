/*
 * Draws the washi paper look used by the dialogs and gives their buttons touch behaviour.
 * makeWashi() paints a tiling texture pixel by pixel, and build() lays it over a shadow and
 * border, or uses a flat colour when there is no texture. button() makes a group with children
 * named "face" and "label", which setPressed() finds by name to recolour. makePressable() then
 * joins touches to setPressed() and runs the action on release. Objects are inserted from back to
 * front, so the order of the calls decides what covers what.
 */
#include "engine/system/PaperPanel.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/display/Color.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/display/Rect.h"
#include "engine/display/Text.h"
#include "engine/display/TextRenderer.h"
#include "engine/display/Texture.h"
#include "engine/display/TouchRouter.h"

namespace maros {

const Color PaperPanel::ink{0.13f, 0.11f, 0.10f, 1.0f};
const Color PaperPanel::vermilion{0.84f, 0.22f, 0.12f, 1.0f};
// Scaled to 255 this is about 246, 240, 226, the base colour of the washi, so a panel without the
// texture keeps its tone.
const Color PaperPanel::paper{0.965f, 0.94f, 0.886f, 1.0f};

namespace {

constexpr int kWashiSide = 512;

// xorshift32: a fixed sequence, so the paper is the same in every run and every test.
struct Noise {
    // Must not be zero: the shifts and xors would then give zero for ever.
    std::uint32_t state = 0x2545f491u;
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Uses 24 bits divided by 2^24, so the result is at least 0 and always below 1.
    double unit() { return (next() & 0xffffff) / static_cast<double>(0x1000000); }
};

// Mixes a colour into one pixel, with a from 0 (no change) to 1 (replaced). A red of 246 mixed
// towards 236 at 0.18 gives 244.2, stored as 244. The result is always opaque.
void blend(Uint32* pixels, int x, int y, int r, int g, int b, double a) {
    // The remainder of a negative number is negative in C++, hence the added side: -3 becomes 509.
    x = (x % kWashiSide + kWashiSide) % kWashiSide;  // wraps, so the paper tiles
    y = (y % kWashiSide + kWashiSide) % kWashiSide;
    Uint32& p = pixels[y * kWashiSide + x];
    const int pr = (p >> 16) & 0xff;
    const int pg = (p >> 8) & 0xff;
    const int pb = p & 0xff;
    const auto mix = [a](int from, int to) {
        return static_cast<Uint32>(std::lround(from + (to - from) * a));
    };
    p = 0xff000000u | (mix(pr, r) << 16) | (mix(pg, g) << 8) | mix(pb, b);
}

void setColor(DisplayObject& object, const Color& c) {
    object.fill = c;
}

}  // namespace

std::shared_ptr<Texture> PaperPanel::makeWashi(SDL_Renderer* renderer) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWashiSide, kWashiSide, 32, SDL_PIXELFORMAT_ARGB8888);
    // The caller gets null on failure, and build() accepts that.
    if (surface == nullptr) {
        return nullptr;
    }
    auto* pixels = static_cast<Uint32*>(surface->pixels);
    Noise noise;
    // Base: warm white with a faint grain.
    for (int i = 0; i < kWashiSide * kWashiSide; ++i) {
        // The grain runs from -3 to 3 and is the same for the three channels, so it changes
        // brightness and not hue. Red stays within 243 to 249, so no channel spills into its
        // neighbour.
        const int grain = static_cast<int>(noise.next() % 7) - 3;
        pixels[i] = 0xff000000u | static_cast<Uint32>(246 + grain) << 16 |
                    static_cast<Uint32>(240 + grain) << 8 | static_cast<Uint32>(226 + grain);
    }
    // Clouds of denser pulp.
    for (int k = 0; k < 60; ++k) {
        const double cx = noise.unit() * kWashiSide;
        const double cy = noise.unit() * kWashiSide;
        const double radius = 12.0 + noise.unit() * 40.0;
        for (int dy = -static_cast<int>(radius); dy <= static_cast<int>(radius); ++dy) {
            for (int dx = -static_cast<int>(radius); dx <= static_cast<int>(radius); ++dx) {
                // d is 0 at the centre and 1 at the rim. The squared falloff takes the strength
                // from 0.18 at the centre to 0.045 halfway out, so a cloud has no visible edge.
                const double d = std::hypot(dx, dy) / radius;
                if (d < 1.0) {
                    blend(pixels, static_cast<int>(cx) + dx, static_cast<int>(cy) + dy, 236, 227,
                          205, 0.18 * (1.0 - d) * (1.0 - d));
                }
            }
        }
    }
    // Fibres: thin curved strands, some lighter and some darker than the sheet.
    for (int k = 0; k < 520; ++k) {
        // The order of these draws is part of the pattern: adding or moving one changes the rest
        // of the sheet.
        double x = noise.unit() * kWashiSide;
        double y = noise.unit() * kWashiSide;
        double angle = noise.unit() * 6.2832;
        // Gives 12 to 81 steps, each one pixel long.
        const int length = 12 + static_cast<int>(noise.unit() * 70.0);
        const bool light = noise.unit() < 0.55;
        const double strength = 0.25 + noise.unit() * 0.35;
        for (int s = 0; s < length; ++s) {
            // Turns by at most 0.125 radians a step, which bends the strand gently instead of
            // letting it zigzag.
            angle += (noise.unit() - 0.5) * 0.25;
            x += std::cos(angle);
            y += std::sin(angle);
            if (light) {
                blend(pixels, static_cast<int>(x), static_cast<int>(y), 255, 253, 247, strength);
            } else {
                blend(pixels, static_cast<int>(x), static_cast<int>(y), 205, 190, 160,
                      strength * 0.6);
            }
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // texture was made.
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    return std::make_shared<Texture>(texture, kWashiSide, kWashiSide, "(washi)");
}

void PaperPanel::build(Engine& engine, Group& parent, const std::shared_ptr<Texture>& washi,
                       double cx, double cy, double width, double height) {
    // Soft shadow: widening layers of faint ink, a little below the panel.
    for (int layer = 12; layer >= 1; --layer) {
        const double grow = 3.5 * layer;
        Handle<Rect> shadow =
            engine.newRect(&parent, cx, cy + 18.0, width + grow * 2.0, height + grow * 2.0);
        shadow->setFillColor(0.05, 0.03, 0.02, 0.028);
    }
    // Larger by 6 and covered by the sheet, so 3 units of ink show on each side.
    Handle<Rect> border = engine.newRect(&parent, cx, cy, width + 6.0, height + 6.0);
    setColor(*border, ink);
    auto sheet = std::make_shared<Image>(washi, "(washi)", width, height);
    sheet->x = cx;
    sheet->y = cy;
    if (washi == nullptr) {
        // No picture: plain paper colour.
        Handle<Rect> plain = engine.newRect(&parent, cx, cy, width, height);
        setColor(*plain, paper);
    } else {
        parent.insert(sheet);
    }
    // A hairline inside the border, as on mounted paper.
    const double inset = 14.0;
    const double t = 1.5;
    // For a panel 700 wide the lines span 672, and the upright ones sit 14 units in from the
    // edges.
    const double w = width - 2.0 * inset;
    const double h = height - 2.0 * inset;
    Handle<Rect> lines[] = {engine.newRect(&parent, cx, cy - h / 2.0, w, t),
                            engine.newRect(&parent, cx, cy + h / 2.0, w, t),
                            engine.newRect(&parent, cx - w / 2.0, cy, t, h),
                            engine.newRect(&parent, cx + w / 2.0, cy, t, h)};
    for (auto& line : lines) {
        line->setFillColor(ink.r, ink.g, ink.b, 0.35);
    }
}

void PaperPanel::veil(Engine& engine, Group& parent, double opacity) {
    const ScreenMetrics& m = engine.metrics();
    // Reaches 2 units past each edge of the visible area, so no strip at the rim stays uncovered.
    Handle<Rect> veil = engine.newRect(&parent, m.screenOriginX + m.visibleWidth / 2.0,
                                       m.screenOriginY + m.visibleHeight / 2.0,
                                       m.visibleWidth + 4.0, m.visibleHeight + 4.0);
    veil->setFillColor(0.04, 0.03, 0.02, opacity);
    veil->isHitTestable = true;
    // Returning true for each touch keeps it from going on to what lies beneath.
    veil->setTouchListener([](const TouchEvent&) { return true; });
}

double PaperPanel::buttonWidth(Engine& engine, const std::string& label) {
    const double text = engine.texts().measure(Text::systemFontBold, buttonFontSize, label);
    // A label 200 wide gives a button of 310; one 100 wide would give 210 and is raised to 260.
    return std::max(260.0, text + 110.0);
}

Group& PaperPanel::button(Engine& engine, Group& parent, const std::string& label, double cx,
                          double cy, double width, double height, bool primary) {
    Handle<Group> button = engine.newGroup(&parent);
    button->x = cx;
    button->y = cy;
    // Children are placed around the group's own origin, so moving the group moves the whole
    // button.
    Handle<Rect> frame = engine.newRect(button.get(), 0.0, 0.0, width, height);
    setColor(*frame, vermilion);
    frame->name = "frame";
    // Smaller than the frame by 8, which leaves a vermilion edge 4 units wide.
    Handle<Rect> face = engine.newRect(button.get(), 0.0, 0.0, width - 8.0, height - 8.0);
    face->name = "face";
    TextOptions options;
    options.text = label;
    options.font = std::string(Text::systemFontBold);
    options.fontSize = buttonFontSize;
    Handle<Text> text = engine.newText(button.get(), options);
    text->name = "label";
    // Sets the resting colours, which neither the face nor the label has been given yet.
    setPressed(*button, false, primary);
    return *button;
}

void PaperPanel::setPressed(Group& button, bool pressed, bool primary) {
    DisplayObject* face = button.findByName("face");
    DisplayObject* label = button.findByName("label");
    // A group without both named children is left as it is.
    if (face == nullptr || label == nullptr) {
        return;
    }
    // A primary button darkens its filled face when pressed; the others keep a light face with
    // vermilion text and only change its tint.
    if (primary) {
        face->fill = vermilion;
        if (pressed) {
            face->fill = {vermilion.r * 0.8f, vermilion.g * 0.8f, vermilion.b * 0.8f, 1.0f};
        }
        label->fill = paper;
    } else {
        face->fill = pressed ? Color{0.93f, 0.87f, 0.80f, 1.0f} : Color{0.99f, 0.975f, 0.94f, 1.0f};
        label->fill = vermilion;
    }
}

TextOptions PaperPanel::centredText(std::string text, std::string_view font, double fontSize,
                                    double width) {
    TextOptions options;
    options.text = std::move(text);
    options.font = std::string(font);
    options.fontSize = fontSize;
    options.width = width;
    options.align = TextAlign::Center;
    return options;
}

void PaperPanel::makePressable(Engine& engine, Group& button, bool primary,
                               std::function<void()> action) {
    // The listener belongs to the button, so it holds a handle and checks it on each touch.
    Handle<Group> handle(std::static_pointer_cast<Group>(button.shared()));
    TouchRouter* router = &engine.touch();
    button.setTouchListener([handle, router, primary, action](const TouchEvent& e) {
        Group* self = handle.get();
        if (self == nullptr) {
            return true;
        }
        const bool inside = self->hitTest(e.x, e.y);
        if (e.phase == TouchPhase::Began) {
            // Directs the rest of this touch to the button, so it also hears of moves and a
            // release outside its bounds.
            router->setFocus(self, e.id);
        }
        const bool held = e.phase == TouchPhase::Began || e.phase == TouchPhase::Moved;
        // Sliding off the button shows it released and sliding back shows it pressed again, until
        // the touch ends.
        setPressed(*self, held && inside, primary);
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
            // Focus is given back on Cancelled as well, or the touch would stay tied to the
            // button.
            router->setFocus(nullptr, e.id);
            if (e.phase == TouchPhase::Ended && inside) {
                // Runs last because the action may remove the button, as closing an alert does;
                // self must not be used after it.
                action();
            }
        }
        return true;
    });
}

}  // namespace maros
