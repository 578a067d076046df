// contactsheet --resources DIR --out FILE.png [--cell PX] [--columns N]
//
// Draws every PNG under DIR/GFX/, then those at the top of DIR (the battle's hit images), on
// one sheet, in path order: each picture scaled down (never
// up) to fit a square cell of PX pixels, over a checkerboard so that transparency shows, with
// its path below GFX/ and its pixel size under it. The labels use DIR/fonts/
// BIZUDPGothic-Regular.ttf. Exit status 0 on success, 1 with a message on standard error.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace maros {
namespace {

// Settings of one run, filled in by parseOptions and only read by run. The two paths start empty,
// which is how parseOptions notices that a required one was not given; cell and columns keep their
// defaults when left out.
struct Options {
    fs::path resources;
    fs::path out;
    int cell = 160;
    int columns = 9;
};

// Room below each cell for two text lines, drawn 2 and 20 pixels under it, so the second has 20
// pixels before the gap to the next row.
constexpr int kLabelHeight = 40;
constexpr int kMargin = 16;

// Reads the arguments as key and value pairs; a repeated key keeps its last value. Returns false
// on an unknown key or when either path is still empty.
bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        std::string value = argv[i + 1];
        if (key == "--resources") {
            options.resources = value;
        } else if (key == "--out") {
            options.out = value;
        } else if (key == "--cell") {
            options.cell = std::max(64, std::stoi(value));
        } else if (key == "--columns") {
            // At least one column, because run divides by this number: "--columns 0" gives 1.
            options.columns = std::max(1, std::stoi(value));
        } else {
            return false;
        }
    }
    return !options.resources.empty() && !options.out.empty();
}

// Lists the GFX tree first and the top folder second. Each group is sorted by itself, since
// directory iteration has no fixed order and one common sort would mix the two. The extension must
// be exactly ".png", in lower case. GFX has to exist, which run checks beforehand.
std::vector<fs::path> findPictures(const fs::path& resources) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(resources / "GFX")) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> top;
    // Not recursive, so the pictures below GFX are not found a second time.
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            top.push_back(entry.path());
        }
    }
    std::sort(top.begin(), top.end());
    found.insert(found.end(), top.begin(), top.end());
    return found;
}

void drawChecker(SDL_Renderer* renderer, const SDL_Rect& area) {
    constexpr int kSquare = 10;
    for (int y = area.y; y < area.y + area.h; y += kSquare) {
        for (int x = area.x; x < area.x + area.w; x += kSquare) {
            // Counted from the area's own corner, so every picture's pattern starts with a light
            // square.
            bool dark = (((x - area.x) / kSquare) + ((y - area.y) / kSquare)) % 2 == 1;
            Uint8 shade = dark ? 196 : 226;
            SDL_SetRenderDrawColor(renderer, shade, shade, shade, 255);
            // Squares are cut at the right and bottom edges: an area 25 wide gets widths 10, 10
            // and 5.
            SDL_Rect square{x, y, std::min(kSquare, area.x + area.w - x),
                            std::min(kSquare, area.y + area.h - y)};
            SDL_RenderFillRect(renderer, &square);
        }
    }
}

// Draws one line of text centred on centreX, and leaves it out if it cannot be rendered.
void drawText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, int centreX, int top,
              int maxWidth) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{30, 27, 24, 255});
    if (surface == nullptr) {
        return;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    int w = std::min(surface->w, maxWidth);
    // Text that is too wide shrinks in both directions to keep its proportions: 320x16 with
    // maxWidth 160 becomes 160x8.
    int h = surface->w > maxWidth ? surface->h * maxWidth / surface->w : surface->h;
    SDL_Rect dst{centreX - w / 2, top, w, h};
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, texture, nullptr, &dst);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
}

// Makes and saves the sheet and returns the exit status. SDL_image and SDL_ttf must already be
// started.
int run(const Options& options) {
    const fs::path gfx = options.resources / "GFX";
    if (!fs::is_directory(gfx)) {
        std::fprintf(stderr, "contactsheet: no picture folder %s\n", gfx.c_str());
        return 1;
    }
    const std::vector<fs::path> pictures = findPictures(options.resources);
    if (pictures.empty()) {
        std::fprintf(stderr, "contactsheet: no PNG under %s\n", gfx.c_str());
        return 1;
    }
    const fs::path fontPath = options.resources / "fonts" / "BIZUDPGothic-Regular.ttf";
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 15);
    if (font == nullptr) {
        std::fprintf(stderr, "contactsheet: cannot open %s: %s\n", fontPath.c_str(),
                     TTF_GetError());
        return 1;
    }

    const int pitch = options.cell + kMargin;
    // Rounds up so that a partly filled last row counts: 20 pictures in 9 columns give (20 + 8) /
    // 9 = 3 rows.
    const int rows = (static_cast<int>(pictures.size()) + options.columns - 1) / options.columns;
    const int width = kMargin + options.columns * pitch;
    const int height = kMargin + rows * (pitch + kLabelHeight);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The software renderer draws straight into the sheet's pixels, so no window is needed. A
    // failed sheet also leaves renderer null, and one check covers both.
    SDL_Renderer* renderer = sheet != nullptr ? SDL_CreateSoftwareRenderer(sheet) : nullptr;
    if (renderer == nullptr) {
        std::fprintf(stderr, "contactsheet: cannot make a %dx%d sheet: %s\n", width, height,
                     SDL_GetError());
        TTF_CloseFont(font);
        return 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 243, 234, 215, 255);
    SDL_RenderClear(renderer);

    // A picture that fails to load leaves its cell blank; the others keep their places and the
    // sheet is still written, but the exit status becomes 1.
    int failures = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int col = static_cast<int>(i) % options.columns;
        const int row = static_cast<int>(i) / options.columns;
        const SDL_Rect cell{kMargin + col * pitch, kMargin + row * (pitch + kLabelHeight),
                            options.cell, options.cell};
        // A picture lying directly in the resource folder is named from there; relative to GFX its
        // name would begin with "../".
        const fs::path& base = pictures[i].parent_path() == options.resources ? options.resources
                                                                               : gfx;
        const std::string name = fs::relative(pictures[i], base).generic_string();
        SDL_Surface* picture = IMG_Load(pictures[i].c_str());
        if (picture == nullptr) {
            std::fprintf(stderr, "contactsheet: cannot load %s: %s\n", name.c_str(),
                         IMG_GetError());
            ++failures;
            continue;
        }
        // The smaller ratio makes both sides fit, and the limit of 1 prevents enlarging: in a 160
        // cell, 400x200 gets 0.4 and becomes 160x80, while 32x32 stays as it is.
        const double scale = std::min(1.0, std::min(static_cast<double>(cell.w) / picture->w,
                                                    static_cast<double>(cell.h) / picture->h));
        // Rounded to the nearest pixel, but never 0, so a very thin picture still shows: 1000x2 at
        // 0.16 would otherwise have height 0.
        const int w = std::max(1, static_cast<int>(picture->w * scale + 0.5));
        const int h = std::max(1, static_cast<int>(picture->h * scale + 0.5));
        const SDL_Rect dst{cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
        drawChecker(renderer, dst);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);

        // Drops the 10 characters of a leading "interface/" to leave more room for the rest of the
        // label.
        std::string shown = name.rfind("interface/", 0) == 0 ? name.substr(10) : name;
        drawText(renderer, font, shown, cell.x + cell.w / 2, cell.y + cell.h + 2, cell.w);
        drawText(renderer, font, std::to_string(picture->w) + " x " + std::to_string(picture->h),
                 cell.x + cell.w / 2, cell.y + cell.h + 20, cell.w);
        SDL_FreeSurface(picture);
    }
    // Carries out drawing commands still queued in the renderer, so it must come before the sheet
    // is saved.
    SDL_RenderPresent(renderer);

    int status = failures == 0 ? 0 : 1;
    if (IMG_SavePNG(sheet, options.out.c_str()) != 0) {
        std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", options.out.c_str(),
                     IMG_GetError());
        status = 1;
    } else {
        std::printf("contactsheet: %zu pictures on %s (%dx%d)\n", pictures.size(),
                    options.out.c_str(), width, height);
    }
    // The renderer draws into the sheet, so it goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(sheet);
    TTF_CloseFont(font);
    return status;
}

}  // namespace
}  // namespace maros

int main(int argc, char** argv) {
    maros::Options options;
    if (!maros::parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: contactsheet --resources DIR --out FILE.png [--cell PX] "
                     "[--columns N]\n");
        return 1;
    }
    // SDL_ttf is started only if SDL_image succeeded. Both report through SDL's error string, so
    // one message serves either failure.
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "contactsheet: cannot start SDL_image or SDL_ttf: %s\n",
                     SDL_GetError());
        return 1;
    }
    // run has closed its font on every return path by the time TTF_Quit is called.
    int status = maros::run(options);
    TTF_Quit();
    IMG_Quit();
    return status;
}
