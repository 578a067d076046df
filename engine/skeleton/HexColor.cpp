/*
 * Turns a string of six or eight hexadecimal digits, in either case, into colour components from 0
 * to 1, rejecting other lengths or characters.
 */
#include "engine/skeleton/HexColor.h"

namespace maros {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 8 && hex.size() != 6) {
        return std::nullopt;
    }
    // Alpha keeps this 1 when only three pairs are read. "FF8000" gives 1, 128 / 255 and 0.
    float components[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int high = hexDigit(hex[2 * i]);
        int low = hexDigit(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        components[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{components[0], components[1], components[2], components[3]};
}

}  // namespace maros
