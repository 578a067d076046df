#include "tools/synth/VoiceRecipes.h"

#include <string>

#include "tools/synth/RecipeBook.h"
#include "tools/synth/Voice.h"

namespace maros {
namespace {

using Kind = RecipeBook::Kind;

// One speaker: pitch, vocal tract and roughness. The contour of the cry comes from the
// kind of cry (hurt or defeated).
struct Timbre {
    float f0;
    float formantScale;
    float breath;
    float jitter;
    float growlHz;
    float growlDepth;
    float subharmonic;
    float drive;
    Voice::Vowel open;   // the vowel at the cry's height
    Voice::Vowel close;  // the vowel it falls into
};

constexpr Timbre kMale{165, 1.0f, 0.08f, 0.02f, 0, 0, 0, 1.5f, Voice::kA, Voice::kU};
constexpr Timbre kFemale{310, 1.18f, 0.14f, 0.015f, 0, 0, 0, 1.2f, Voice::kA, Voice::kE};

// Nine creatures, from small and shrill to huge and rough.
constexpr Timbre kMonsters[9] = {
    {330, 1.35f, 0.10f, 0.05f, 0, 0, 0.0f, 2.0f, Voice::kI, Voice::kA},      // imp
    {85, 0.75f, 0.20f, 0.03f, 40, 0.5f, 0.4f, 3.0f, Voice::kA, Voice::kO},   // ogre
    {190, 0.9f, 0.05f, 0.02f, 18, 0.8f, 0.0f, 1.5f, Voice::kU, Voice::kO},   // slime
    {540, 1.5f, 0.30f, 0.04f, 0, 0, 0.2f, 2.5f, Voice::kA, Voice::kA},       // bird demon
    {250, 1.1f, 0.60f, 0.005f, 6, 0.45f, 0.0f, 1.0f, Voice::kO, Voice::kU},  // ghost
    {140, 0.85f, 0.20f, 0.04f, 55, 0.6f, 0.6f, 4.0f, Voice::kA, Voice::kE},  // beast
    {110, 0.9f, 0.45f, 0.06f, 0, 0, 0.3f, 5.0f, Voice::kI, Voice::kU},       // ghoul
    {420, 1.3f, 0.20f, 0.02f, 0, 0, 0.0f, 1.8f, Voice::kE, Voice::kA},       // fox
    {60, 0.6f, 0.35f, 0.04f, 30, 0.6f, 0.5f, 3.5f, Voice::kO, Voice::kU},    // giant
};

Voice::Params base(const Timbre& t) {
    Voice::Params p;
    p.formantScale = t.formantScale;
    p.breath = t.breath;
    p.jitter = t.jitter;
    p.growlHz = t.growlHz;
    p.growlDepth = t.growlDepth;
    p.subharmonic = t.subharmonic;
    p.drive = t.drive;
    return p;
}

// The shape of a kind of cry: its length and four pitch points, each a multiple of the
// speaker's f0. The cry rises from the close vowel to the open one and falls back.
struct Cry {
    float seconds;
    float peakAt;  // 0..1 of the cry: the open vowel holds from 0.12 to here, then falls
    float pitch[4];
    float peakLoudness;
};

// A short hurt cry: a jump up in pitch and a quick fall.
constexpr Cry kOuch{0.38f, 0.55f, {0.95f, 1.3f, 1.15f, 0.8f}, 0.8f};
// A defeated cry: a long wail falling away.
constexpr Cry kDie{1.25f, 0.45f, {0.9f, 1.4f, 1.25f, 0.55f}, 0.85f};

Signal cry(const Cry& c, const Timbre& t, std::uint64_t seed) {
    Voice::Params p = base(t);
    p.seconds = c.seconds;
    p.contour = {{0.0f, t.f0 * c.pitch[0], 0.3f, t.close},
                 {0.12f, t.f0 * c.pitch[1], 1.0f, t.open},
                 {c.peakAt, t.f0 * c.pitch[2], c.peakLoudness, t.open},
                 {1.0f, t.f0 * c.pitch[3], 0.0f, t.close}};
    Signal s(1, 0);
    s.mix(Voice::render(p, seed), 0);
    return s;
}

}  // namespace

void VoiceRecipes::addTo(RecipeBook& book) {
    book.add({"ouch-m", Kind::Voice, [] { return cry(kOuch, kMale, 101); }});
    book.add({"die-m", Kind::Voice, [] { return cry(kDie, kMale, 102); }});
    book.add({"ouch-f", Kind::Voice, [] { return cry(kOuch, kFemale, 103); }});
    book.add({"die-f", Kind::Voice, [] { return cry(kDie, kFemale, 104); }});
    for (int i = 0; i < 9; ++i) {
        const Timbre t = kMonsters[i];
        const std::string n = std::to_string(i + 1);
        book.add({"ouch-y" + n, Kind::Voice, [t, i] { return cry(kOuch, t, 200 + i); }});
        book.add({"die-y" + n, Kind::Voice, [t, i] { return cry(kDie, t, 300 + i); }});
    }
}

}  // namespace maros
