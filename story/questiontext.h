#pragma once

#include <array>

#include "engine/display/Handle.h"

namespace maros {

class Engine;
class Image;
class Text;
struct GraphicRegions;
struct ScreenFit;

// The battle's question panel, in questionRegions: ten pictures and five texts, all centred on
// x = W / 2 of the layer. Entry by entry (y from H / 2):
//   images  0 question tile shadow +20, 1 question tile +40,
//           2 answer shadow +340, 3 answer panel 1 +300, 4 shadow +540, 5 panel 2 +500,
//           6 shadow +740, 7 panel 3 +700, 8 shadow +940, 9 panel 4 +900
//   texts   0 the question (986 wide) +40, 1..4 answers 1 to 4 (904 wide) +300 .. +900
// The texts are bold system font 50, white, centred and wrapped, in front of the pictures. On
// a tall screen every picture takes xScale = scaling and every text both scales = scaling.
// The answer panels are the battle's touch targets; each carries the field "right" (bool).
class QuestionText {
  public:
    static constexpr int imageCount = 10;
    static constexpr int textCount = 5;
    static constexpr int panelCount = 4;

    using Images = std::array<Handle<Image>, imageCount>;
    using Texts = std::array<Handle<Text>, textCount>;

    static Images createQuestionReg(Engine& engine, const ScreenFit& fit,
                                    const GraphicRegions& layers);
    static Texts createQuestionRegText(Engine& engine, const ScreenFit& fit,
                                       const GraphicRegions& layers);

    // Entries of answer panel 0..3 among the images, and of its text among the texts.
    static constexpr int panelEntry(int panel) { return 3 + 2 * panel; }
    static constexpr int answerEntry(int panel) { return 1 + panel; }
};

}  // namespace maros
