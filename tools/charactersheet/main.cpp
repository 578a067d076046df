// charactersheet --resources DIR --out FILE.png [--only NAME]
//
// Loads every character of the app through the skeleton runtime, poses it in several of its
// animations (each at a telling moment) and draws the poses in a row, labelled, onto one sheet.
// Characters are drawn at their battle or screen scale, so the sheet shows how they read.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonMeshBuilder.h"

namespace {

struct Pose {
    std::string animation;
    float time;  // seconds into the animation
};

// characters() fills these by position, so the order of the fields matters; entries that leave out
// the last ones get a white tint and a span of 0. The red, green and blue of the tint reach the
// skeleton, but its alpha does not, since main sets that to 1.
struct Character {
    std::string label;
    std::string folder;  // under the resource folder, ends in '/'
    std::string file;    // skeleton JSON and atlas share this stem
    float scale;         // the scale the app shows it at
    std::vector<Pose> poses;
    SDL_Color tint = {255, 255, 255, 255};
    // Skeleton units that fill a cell; 0 fits each character to its own poses. Fighters share
    // one, so that bosses show bigger than the others.
    float span = 0.0f;
};

constexpr float kFighterSpan = 620.0f;

const std::vector<Pose> kFighterPoses = {{"idle1", 0.6f},   {"walk2", 0.2f},   {"attack2", 0.28f},
                                         {"hurt2", 0.08f},  {"defeat2", 1.4f}, {"victory1", 0.32f},
                                         {"victory2", 0.3f}};
const std::vector<Pose> kHeroPoses = {{"idle1", 0.6f},   {"walk4", 0.2f},   {"attack2", 0.28f},
                                      {"hurt2", 0.08f},  {"defeat1", 1.4f}, {"victory1", 0.32f},
                                      {"victory2", 0.3f}};

// The order here is the order of the rows on the sheet, top to bottom. A label may come twice, as
// with the two tints of "firework"; --only then keeps or drops both together.
std::vector<Character> characters() {
    std::vector<Character> list;
    list.push_back({"char02",
                    "GFX/characters/char02/",
                    "skeleton",
                    0.5f,
                    kHeroPoses,
                    {255, 255, 255, 255},
                    kFighterSpan});
    list.push_back({"char03",
                    "GFX/characters/char03/",
                    "skeleton",
                    0.5f,
                    kHeroPoses,
                    {255, 255, 255, 255},
                    kFighterSpan});
    for (int id = 1; id <= 26; ++id) {
        char name[16];
        std::snprintf(name, sizeof name, "enemy%02d", id);
        list.push_back({name,
                        std::string("GFX/characters/") + name + "/",
                        "skeleton",
                        0.5f,
                        kFighterPoses,
                        {255, 255, 255, 255},
                        kFighterSpan});
    }
    list.push_back({"soul",
                    "GFX/characters/soul/",
                    "soul",
                    1.0f,
                    {{"idle1", 0.3f}, {"idle1", 0.9f}, {"fly", 0.4f}, {"fly", 1.0f}}});
    list.push_back({"dragon",
                    "GFX/characters/dragon/",
                    "skeleton",
                    0.35f,
                    {{"idle4", 0.0f}, {"idle4", 0.7f}, {"idle4", 1.4f}}});
    list.push_back({"chest",
                    "GFX/characters/chest/",
                    "skeleton",
                    0.5f,
                    {{"idle", 0.5f},
                     {"drop", 0.45f},
                     {"drop", 2.0f},
                     {"float-red", 0.5f},
                     {"open-red", 0.5f},
                     {"open-purple", 3.0f},
                     {"open-dblue", 3.0f},
                     {"open-lblue", 3.0f},
                     {"open-green", 3.0f},
                     {"open-yellow", 3.0f}}});
    list.push_back(
        {"flag_chosen",
         "GFX/interface/",
         "flag_chosen",
         0.6f,
         {{"animation", 0.3f}, {"animation", 0.9f}, {"thrust", 0.15f}, {"thrust", 1.0f}}});
    list.push_back(
        {"flag_shutoku",
         "GFX/interface/",
         "flag_shutoku",
         0.6f,
         {{"animation", 0.3f}, {"animation", 0.9f}, {"thrust", 0.15f}, {"thrust", 1.0f}}});
    list.push_back(
        {"firework",
         "GFX/characters/firework/",
         "firework",
         0.6f,
         {{"animation1", 0.3f}, {"animation1", 0.8f}, {"animation1", 1.3f}, {"animation1", 1.8f}},
         {255, 80, 80, 255}});
    list.push_back({"firework",
                    "GFX/characters/firework/",
                    "firework",
                    0.6f,
                    {{"animation1", 0.9f}, {"animation1", 1.1f}},
                    {80, 255, 255, 255}});
    return list;
}

// Not constant, because --cell and --columns overwrite them in main before a size is worked out
// from them.
int kCell = 200;
constexpr int kLabel = 140;
int kColumns = 7;

}  // namespace

// Takes two passes over each character: the first poses the skeleton, keeps the geometry of each
// pose and measures what is visible; the second fits that geometry into cells and draws it. The
// renderer draws into the pixels of one surface, which is saved at the end. Returns 2 on missing
// arguments and 1 when start-up, an atlas, a skeleton, an animation or the save fails.
int main(int argc, char** argv) {
    std::string resources, out, only;
    // Arguments are read in pairs. A last flag without a value is not looked at, and an unknown
    // flag is passed over together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--resources")
            resources = argv[i + 1];
        if (flag == "--out")
            out = argv[i + 1];
        if (flag == "--only")
            only = argv[i + 1];
        if (flag == "--cell")
            kCell = std::atoi(argv[i + 1]);
        if (flag == "--columns")
            kColumns = std::atoi(argv[i + 1]);
    }
    if (resources.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: charactersheet --resources DIR --out FILE.png [--only NAME]\n");
        return 2;
    }
    std::vector<Character> list = characters();
    if (!only.empty()) {
        // A comma-separated list of parts of labels.
        std::erase_if(list, [&](const Character& c) {
            // Returns false to keep a character. For "char02,soul" the parts are "char02" (0 to 6)
            // and "soul" (from 7 to the end), and a label that holds either one stays. An empty
            // part is skipped, because find would match it in every label. A trailing comma leaves
            // start equal to the size, which substr still accepts.
            std::size_t start = 0;
            while (start <= only.size()) {
                std::size_t end = only.find(',', start);
                std::string part = only.substr(start, end == std::string::npos ? end : end - start);
                if (!part.empty() && c.label.find(part) != std::string::npos) {
                    return false;
                }
                if (end == std::string::npos) {
                    break;
                }
                start = end + 1;
            }
            return true;
        });
    }
    int rows = 0;
    for (const Character& c : list) {
        // Rounded up: the ten poses of "chest" at seven columns need (10 + 6) / 7 = 2 rows. The
        // drawing loop moves row on by the same formula, and the two must agree or the drawing
        // could run past the bottom of the sheet.
        rows += int((c.poses.size() + kColumns - 1) / kColumns);
    }
    int width = kLabel + kColumns * kCell;
    int height = rows * kCell + 10;

    // SDL reads this hint when a texture is created, so it has to be set before the first one is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "charactersheet: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(sheet);
    // Null when the font cannot be opened; the labels are then left out and the poses are still
    // drawn.
    TTF_Font* font = TTF_OpenFont((resources + "/fonts/BIZUDPGothic-Bold.ttf").c_str(), 20);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0xF3, 0xEA, 0xD7, 255);
    SDL_RenderClear(renderer);

    // These failures do not stop the run: the sheet is still written with what could be drawn, and
    // the exit status tells.
    int failures = 0;
    int row = 0;
    for (const Character& c : list) {
        std::string stem = resources + "/" + c.folder + c.file;
        std::map<std::string, SDL_Texture*> textures;
        auto atlas = maros::Atlas::readFile(stem + ".atlas", {});
        // The early exits here and below leave row where it is, so the next character takes this
        // place and the rows counted for this one stay blank at the bottom.
        if (!atlas) {
            std::fprintf(stderr, "charactersheet: %s\n", atlas.error().c_str());
            ++failures;
            continue;
        }
        auto data = maros::SkeletonJson::readFile(stem + ".json", atlas.value(), c.scale);
        if (!data) {
            std::fprintf(stderr, "charactersheet: %s\n", data.error().c_str());
            ++failures;
            continue;
        }
        // Batches name their page by its index here, so a picture that fails to load keeps its
        // place as null rather than shifting the pages after it.
        std::vector<SDL_Texture*> pages;
        for (const auto& page : atlas.value()->pages()) {
            SDL_Surface* image = IMG_Load((resources + "/" + c.folder + page.name).c_str());
            pages.push_back(image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr);
            if (image)
                SDL_FreeSurface(image);
        }
        if (font) {
            SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, c.label.c_str(), SDL_Color{30, 27, 24, 255});
            if (text) {
                SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, text);
                SDL_Rect dst{8, row * kCell + kCell / 2 - text->h / 2, text->w, text->h};
                SDL_RenderCopy(renderer, t, nullptr, &dst);
                SDL_DestroyTexture(t);
                SDL_FreeSurface(text);
            }
        }
        maros::Skeleton skeleton(data.value());
        skeleton.flipY = true;
        skeleton.color = {c.tint.r / 255.0f, c.tint.g / 255.0f, c.tint.b / 255.0f, 1.0f};
        maros::SkeletonMeshBuilder builder;
        // One fit for all the poses of a character, so that they compare at one size.
        struct Posed {
            std::vector<SDL_Vertex> v;
            std::vector<int> i;
            std::vector<int> page;
        };
        // posed[p][b] holds the page and vertices of batch b in pose p, and posedIdx[p][b] its
        // indices; the two are filled side by side and must keep the same shape.
        std::vector<std::vector<std::pair<int, std::vector<SDL_Vertex>>>> posed;
        std::vector<std::vector<std::vector<int>>> posedIdx;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Pose& pose : c.poses) {
            const maros::Animation* animation = data.value()->findAnimation(pose.animation);
            // One skeleton serves all the poses, so it is reset first; otherwise whatever the
            // animation has no keys for could carry over from the pose before. If the animation is
            // missing, the setup pose is drawn in its cell.
            skeleton.setToSetupPose();
            if (!animation) {
                std::fprintf(stderr, "charactersheet: %s has no animation '%s'\n", c.label.c_str(),
                             pose.animation.c_str());
                ++failures;
            } else {
                animation->apply(skeleton, pose.time, false, 1.0f, maros::MixBlend::Setup);
            }
            skeleton.updateWorldTransform();
            std::vector<std::pair<int, std::vector<SDL_Vertex>>> batches;
            std::vector<std::vector<int>> indices;
            for (const auto& batch : builder.build(skeleton)) {
                std::vector<SDL_Vertex> vs;
                for (const auto& v : batch.vertices) {
                    SDL_Vertex sv;
                    sv.position = {v.x, v.y};
                    sv.color = {Uint8(v.color.r * 255), Uint8(v.color.g * 255),
                                Uint8(v.color.b * 255), Uint8(v.color.a * 255)};
                    sv.tex_coord = {v.u, v.v};
                    vs.push_back(sv);
                    // Fully transparent vertices are kept for drawing but do not count for the
                    // bounds, or a hidden part could make the character smaller in its cell.
                    if (v.color.a > 0.0f) {
                        minX = std::min(minX, v.x);
                        maxX = std::max(maxX, v.x);
                        minY = std::min(minY, v.y);
                        maxY = std::max(maxY, v.y);
                    }
                }
                batches.push_back({batch.page, std::move(vs)});
                indices.emplace_back(batch.indices.begin(), batch.indices.end());
            }
            posed.push_back(std::move(batches));
            posedIdx.push_back(std::move(indices));
        }
        // The bounds start inside out. If nothing is visible they stay so, the span is negative
        // and fit becomes 1.
        float span = c.span > 0.0f ? c.span : std::max(maxX - minX, maxY - minY);
        // Shrinks but never enlarges, and leaves 6 pixels on each side: a span of 400 in a cell of
        // 200 gives 188 / 400 = 0.47, while a span of 150 stays at 1. A fighter gets 188 / 620,
        // about 0.30, whatever its pose.
        float fit = span > kCell - 12 ? (kCell - 12) / span : 1.0f;
        // Fighters stand on a common ground line, a little below the middle of the cell.
        bool grounded = c.span > 0.0f;
        for (std::size_t p = 0; p < posed.size(); ++p) {
            int column = int(p % kColumns);
            int r = row + int(p / kColumns);
            float left = kLabel + column * kCell;
            float top = r * kCell;
            SDL_Rect cell{int(left) + 2, int(top) + 2, kCell - 4, kCell - 4};
            SDL_SetRenderDrawColor(renderer, 0xE4, 0xD3, 0xB0, 255);
            SDL_RenderFillRect(renderer, &cell);
            // Puts the middle of the shared bounds in the middle of the cell. With x from -100 to
            // 300, fit 0.47 and left 140, ox is 140 + 100 - 47 = 193, so the drawing runs from 146
            // to 334, 6 pixels inside either edge.
            float ox = left + kCell / 2.0f - (minX + maxX) / 2.0f * fit;
            // Fighters ignore the bounds: the skeleton's origin goes 78% down and 56% across the
            // cell, 156 and 112 pixels of 200, so that a jump or a step shows as a shift from one
            // cell to the next.
            float oy =
                grounded ? top + kCell * 0.78f : top + kCell / 2.0f - (minY + maxY) / 2.0f * fit;
            float oxCentre = grounded ? left + kCell * 0.56f : ox;
            ox = oxCentre;
            // A fighter's fit does not depend on its real size, so a big one may pass the edge of
            // its cell; the clip keeps it off its neighbours.
            SDL_RenderSetClipRect(renderer, &cell);
            for (std::size_t b = 0; b < posed[p].size(); ++b) {
                auto& [page, vs] = posed[p][b];
                for (auto& v : vs) {
                    v.position.x = ox + v.position.x * fit;
                    v.position.y = oy + v.position.y * fit;
                }
                // Without a texture SDL draws the triangles in their plain vertex colours.
                SDL_Texture* texture = page < int(pages.size()) ? pages[page] : nullptr;
                SDL_RenderGeometry(renderer, texture, vs.data(), int(vs.size()),
                                   posedIdx[p][b].data(), int(posedIdx[p][b].size()));
            }
            // Has to be lifted before the next cell, whose background is filled before its own
            // clip is set.
            SDL_RenderSetClipRect(renderer, nullptr);
            if (font) {
                SDL_Surface* text = TTF_RenderUTF8_Blended(font, c.poses[p].animation.c_str(),
                                                           SDL_Color{74, 68, 61, 255});
                if (text) {
                    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, text);
                    SDL_Rect dst{int(left) + 6, int(top) + 4, text->w * 3 / 4, text->h * 3 / 4};
                    SDL_RenderCopy(renderer, t, nullptr, &dst);
                    SDL_DestroyTexture(t);
                    SDL_FreeSurface(text);
                }
            }
        }
        for (SDL_Texture* t : pages) {
            if (t)
                SDL_DestroyTexture(t);
        }
        row += int((c.poses.size() + kColumns - 1) / kColumns);
    }
    // SDL may queue drawing; this carries it out on the surface before that is saved.
    SDL_RenderPresent(renderer);
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "charactersheet: cannot write %s: %s\n", out.c_str(), SDL_GetError());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
