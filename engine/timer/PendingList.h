#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace maros {

// The entries of one frame manager (timers, transitions, frame listeners) and the rules they
// share about when an entry joins the pass and when it is destroyed.
//
// Entry needs `std::uint64_t id` and `bool live`; it may be incomplete where the list is
// declared, as long as it is complete where the members are used.
//
// Contracts:
// - Ids start at 1 and go up by one per add(), so the default handle (id 0) names no entry.
// - An entry added during pass() waits outside the pass and joins after it, in order.
// - An ended entry stays in place (live false) until sweep(), which destroys it only once the
//   list is whole again: a callback's captures may call back into the manager from their
//   destructors, and may be the very callback that is running.
// - The vectors keep their capacity: a warm frame allocates nothing.
template <class Entry>
class PendingList {
  public:
    // Returns the id given to the entry.
    std::uint64_t add(Entry entry) {
        entry.id = nextId_++;
        const std::uint64_t id = entry.id;
        (advancing_ ? added_ : entries_).push_back(std::move(entry));
        return id;
    }

    // Ends every live entry that match(const Entry&) accepts, then sweeps. Returns how many it
    // ended.
    template <class Match>
    std::size_t endWhere(Match match) {
        const std::size_t n = endIn(entries_, match) + endIn(added_, match);
        sweep();
        return n;
    }

    bool contains(std::uint64_t id) const {
        auto match = [&](const Entry& e) { return e.live && e.id == id; };
        return std::any_of(entries_.begin(), entries_.end(), match) ||
               std::any_of(added_.begin(), added_.end(), match);
    }

    std::size_t liveCount() const {
        auto live = [](const Entry& e) { return e.live; };
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                        std::count_if(added_.begin(), added_.end(), live));
    }

    // True while pass() runs; a second pass from inside one is the caller's to refuse.
    bool advancing() const { return advancing_; }

    // Calls visit(Entry&) on each entry that is live when its turn comes, in the order they
    // were added, then sweeps. The reference stays valid while visit runs: the entries never
    // grow during the pass (new ones wait until after it).
    template <class Visit>
    void pass(Visit visit) {
        advancing_ = true;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& entry = entries_[i];
            if (entry.live) {
                visit(entry);
            }
        }
        advancing_ = false;
        sweep();
    }

  private:
    template <class Match>
    static std::size_t endIn(std::vector<Entry>& entries, Match& match) {
        std::size_t ended = 0;
        for (Entry& entry : entries) {
            if (entry.live && match(std::as_const(entry))) {
                // Destroyed by sweep(), never here: it may be the one running, and its captures
                // may end more from their destructors while this loop runs.
                entry.live = false;
                ++ended;
            }
        }
        return ended;
    }

    void sweep() {
        if (advancing_ || sweeping_) {
            return;
        }
        sweeping_ = true;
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

    std::vector<Entry> entries_;
    std::vector<Entry> added_;      // added during pass(); joined after it
    std::vector<Entry> graveyard_;  // ended entries awaiting destruction (see sweep)
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
    bool sweeping_ = false;
};

}  // namespace maros
