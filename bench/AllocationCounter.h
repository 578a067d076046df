#pragma once

// Replaces the global operator new and delete so that a benchmark can count heap allocations.
// Each bench/*.cpp is a program of its own: include this header in exactly one translation unit
// of it, since a program defines the replacements once.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace maros {

// Calls of operator new (any form) since the program started.
inline std::atomic<long long> heapAllocations{0};

}  // namespace maros

// The replaced operators pair malloc with free; GCC cannot see that they replace the global ones
// and warns about a mismatch that is not there, wherever in the including file they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    maros::heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
