#pragma once

#include "engine/tiled/TiledMap.h"

namespace maros {

struct WorldScene;

// The stage-background template: a layout made in memory at call time, because its pictures
// depend on the stage being played. A portrait layout of 12 x 16 tiles of 128, one image
// collection "elements" of ten pictures, and six object layers drawn in this order:
//   "back"    back            "GFX/backgrounds/w<w>s<s>b.png"   1536 x 988  (the sky)
//   "clouds"  cloud1..cloud5  "GFX/backgrounds/cloud4, 5, 1, 2, 3.png"
//   "middle"  middle          "GFX/backgrounds/w<w>s<s>m.png"   2586 x 988
//   "front"   front           "GFX/backgrounds/w<w>s<s>f.png"   5172 x 988
//   "shadow"  backbtn_shadow  "GFX/interface/btn_back_shadow.png" 439 x 328, corner at
//                             (548.818, 328.515): centre (768.318, 164.515)
//   "button"  backbtn         "GFX/interface/btn_back.png" 223 x 217, type "button", text "",
//                             corner at (656, 200): centre (767.5, 91.5)
// World and stage are plain decimals (w2s3b.png). Only the two button objects keep their
// layout places; the background places the others when it builds them.
class W1s1 {
  public:
    // Builds the template for `stage`, keeps it as stageData and returns it.
    const TiledMap& loadFN(const WorldScene& stage);

    TiledMap stageData;  // the latest template
};

}  // namespace maros
