/*
 * Stores attachments in a flat list searched from the front, with slot and name together as the
 * key.
 */
#include "engine/skeleton/Skin.h"

#include "engine/skeleton/Attachment.h"

namespace maros {

void Skin::addAttachment(int slot, std::string name, std::shared_ptr<const Attachment> attachment) {
    // Replacing in place keeps the entry's position and leaves at most one entry per key.
    for (Entry& entry : entries_) {
        if (entry.slot == slot && entry.name == name) {
            entry.attachment = std::move(attachment);
            return;
        }
    }
    entries_.push_back(Entry{slot, std::move(name), std::move(attachment)});
}

const Attachment* Skin::getAttachment(int slot, std::string_view name) const {
    for (const Entry& entry : entries_) {
        if (entry.slot == slot && entry.name == name) {
            return entry.attachment.get();
        }
    }
    return nullptr;
}

}  // namespace maros
