#pragma once

namespace maros {

// The six test-mode category toggles as the test chooser leaves them in globals. The
// particles are spelt jyoshi here; their table is joshi.
struct TestFlags {
    bool doushi = false;
    bool jodoushi = false;
    bool keiyoushi = false;
    bool jyoshi = false;
    bool keigo = false;
    bool tango = false;
};

}  // namespace maros
