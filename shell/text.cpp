/*
 * Puts a text in the place of a layout object, built from that object's properties, and links the
 * two through the field "myText". create() reads the properties, shortens and places the text,
 * stores it in the field and only then colours it, because setColor() finds the text through that
 * field. extension() wraps create() for the layout loader. fitWidth() stands apart and scales a
 * text that already exists.
 */
#include "shell/text.h"

#include <cmath>
#include <sstream>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/display/Group.h"
#include "engine/display/Text.h"
#include "engine/storage/Utf8.h"

namespace maros::text {

namespace {

// An empty optional equals no string, so a missing property ends at Center just like an unknown
// name.
TextAlign alignNamed(const std::optional<std::string>& name) {
    if (name == "left") {
        return TextAlign::Left;
    }
    if (name == "right") {
        return TextAlign::Right;
    }
    return TextAlign::Center;
}

}  // namespace

std::optional<std::string> propertyText(const DisplayObject& object, std::string_view key) {
    const PropertyValue* value = object.property(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                std::ostringstream out;
                // Fourteen significant digits hide binary rounding: 0.1 + 0.2 reads 0.3, and 36.0
                // reads 36.
                out.precision(14);
                out << v;
                return out.str();
            }
        },
        *value);
}

std::string truncated(std::string_view text, long long limit) {
    // Clamped before the cast below, where -1 would become the largest size and let any text
    // through uncut.
    if (limit < 0) {
        limit = 0;
    }
    if (utf8Length(text) <= static_cast<std::size_t>(limit)) {
        return std::string(text);
    }
    // The ellipsis comes on top of the limit: "abcdef" with limit 3 gives "abc…", four characters.
    // Limit 0 leaves only the ellipsis, though an empty text has already been returned empty
    // above.
    return (limit == 0 ? std::string() : utf8Sub(text, 1, limit)) + kEllipsis;
}

bool setColor(DisplayObject& object, std::string_view name) {
    const Handle<Text>* label = object.fieldAs<Handle<Text>>("myText");
    Text* text = label != nullptr ? label->get() : nullptr;
    double r = 0, g = 0, b = 0;
    if (name == "grey") {
        r = g = b = 150;
    } else if (name == "black") {
        r = g = b = 0;
    } else if (name == "white") {
        r = g = b = 255;
    } else if (name == "yellow") {
        r = 255;
        g = 205;
        b = 133;
    } else {
        return false;
    }
    // Without a text the name is still judged and the result returned; only the painting is left
    // out.
    if (text != nullptr) {
        text->setFillColor(r / 255.0, g / 255.0, b / 255.0);
    }
    return true;
}

DisplayObject& create(Engine& engine, DisplayObject& object, TiledLayout& layout) {
    object.alpha = 0.0;

    TextOptions options;
    options.font = std::string(Text::systemFont);
    options.fontSize = 36.0;
    if (const PropertyValue* size = object.property("fsize")) {
        options.fontSize = propertyNumber(*size);
    }
    options.align = alignNamed(propertyText(object, "align"));
    options.width = object.width();
    options.text = propertyText(object, "text").value_or(kNoText);
    if (const PropertyValue* limit = object.property("truncate")) {
        // A fractional limit is rounded down, so 7.9 keeps 7 characters.
        options.text =
            truncated(options.text, static_cast<long long>(std::floor(propertyNumber(*limit))));
    }

    const Handle<Group>* layerField = object.fieldAs<Handle<Group>>("group");
    // The group in the field "group" is used while it is alive, otherwise the object's own parent.
    Group* layer =
        layerField != nullptr && layerField->alive() ? layerField->get() : object.parent();
    Handle<Text> label = engine.newText(layer, options);
    label->x = object.x;
    label->y = object.y;
    label->anchorY = object.anchorY;
    object.setField("myText", label);
    setColor(object, propertyText(object, "col").value_or("black"));
    return object;
}

TiledLayout::Extension extension(Engine& engine) {
    // The engine is held by reference and must outlive the returned extension.
    return
        [&engine](DisplayObject& object, TiledLayout& layout) { create(engine, object, layout); };
}

void fitWidth(Text& text, double maxWidth, double scale) {
    const double width = text.width() * scale;
    // The factor never enlarges: a width of 400 with maxWidth 300 gives 0.75, used on both axes to
    // keep the letters' proportions. The test for a positive width rules out a division by zero.
    const double factor = width > maxWidth && width > 0 ? maxWidth / width : 1.0;
    text.xScale = scale * factor;
    text.yScale = scale * factor;
}

}  // namespace maros::text
