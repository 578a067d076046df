#pragma once

#include "engine/display/Color.h"

namespace maros {

class Attachment;
struct SlotData;

// A posed slot: its colour and the attachment it shows now (owned by the skeleton data).
class Slot {
  public:
    explicit Slot(const SlotData& data) : data_(&data) {}

    const SlotData& data() const { return *data_; }

    Color color;
    const Attachment* attachment = nullptr;

  private:
    const SlotData* data_;
};

}  // namespace maros
