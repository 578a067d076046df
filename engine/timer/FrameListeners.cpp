#include "engine/timer/FrameListeners.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace maros {

namespace {

template <class Entries, class Match>
std::size_t removeWhere(Entries& entries, Match match) {
    std::size_t removed = 0;
    for (auto& entry : entries) {
        if (entry.live && match(entry)) {
            // The callback is destroyed by sweep(), never here: it may be the one running.
            entry.live = false;
            ++removed;
        }
    }
    return removed;
}

}  // namespace

FrameListeners::FrameListeners() = default;
FrameListeners::~FrameListeners() = default;

FrameListenerHandle FrameListeners::add(FrameCallback callback, const OwnerScope* owner) {
    Entry entry;
    entry.id = nextId_++;
    entry.callback = std::move(callback);
    entry.owner = owner;
    const FrameListenerHandle handle{entry.id};
    (advancing_ ? added_ : entries_).push_back(std::move(entry));
    return handle;
}

std::size_t FrameListeners::remove(FrameListenerHandle handle) {
    if (!handle) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.id == handle.id; };
    const std::size_t n = removeWhere(entries_, match) + removeWhere(added_, match);
    sweep();
    return n;
}

std::size_t FrameListeners::removeOwner(const OwnerScope* owner) {
    if (owner == nullptr) {
        return 0;
    }
    auto match = [&](const Entry& e) { return e.owner == owner; };
    const std::size_t n = removeWhere(entries_, match) + removeWhere(added_, match);
    sweep();
    return n;
}

std::size_t FrameListeners::removeAll() {
    auto match = [](const Entry&) { return true; };
    const std::size_t n = removeWhere(entries_, match) + removeWhere(added_, match);
    sweep();
    return n;
}

bool FrameListeners::contains(FrameListenerHandle handle) const {
    auto match = [&](const Entry& e) { return e.live && e.id == handle.id; };
    return handle && (std::any_of(entries_.begin(), entries_.end(), match) ||
                      std::any_of(added_.begin(), added_.end(), match));
}

std::size_t FrameListeners::size() const {
    auto live = [](const Entry& e) { return e.live; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

void FrameListeners::advance(double ms) {
    if (advancing_) {
        logWarning("FrameListeners::advance called from inside a frame listener; ignored");
        return;
    }
    advancing_ = true;
    time_ += ms;
    const FrameEvent event{time_, ms};
    // By index: entries_ never grows during the pass (new listeners wait in added_).
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.live && entry.callback) {
            entry.callback(event);
        }
    }
    advancing_ = false;
    sweep();
}

void FrameListeners::sweep() {
    if (advancing_ || sweeping_) {
        return;
    }
    sweeping_ = true;
    // Removed entries go to the graveyard first and are destroyed only once entries_ is whole
    // again, so a callback's destructor that calls back into this list sees a consistent one.
    // The vectors keep their capacity: a warm frame allocates nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].live) {
            if (kept != i) {
                entries_[kept] = std::move(entries_[i]);
            }
            ++kept;
        } else {
            graveyard_.push_back(std::move(entries_[i]));
        }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(kept), entries_.end());
    for (Entry& entry : added_) {
        (entry.live ? entries_ : graveyard_).push_back(std::move(entry));
    }
    added_.clear();
    graveyard_.clear();
    sweeping_ = false;
}

}  // namespace maros
