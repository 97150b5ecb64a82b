#pragma once
// Storage for the scene's objects and components that outlives them: a
// freed block is kept and handed to the next object or component of its
// size. A week of the game makes and frees hundreds of them in bursts, which
// the general allocator serves slowly once its own small caches are full.

#include <cstddef>
#include <vector>

namespace eng {

// Under the address sanitizer every block goes back to the allocator, so
// that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecyclesBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecyclesBlocks = false;
#else
inline constexpr bool kRecyclesBlocks = true;
#endif
#else
inline constexpr bool kRecyclesBlocks = true;
#endif

// A block of at least `size` bytes, aligned as operator new aligns.
void* takeBlock(size_t size);
// Gives back a block from takeBlock with the same size.
void giveBlock(void* block, size_t size) noexcept;

// Lists that come and go with the objects (their children, their
// components) keep their storage the same way.
template <class T>
struct RecycledAllocator {
    using value_type = T;
    RecycledAllocator() = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}
    T* allocate(size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
    void deallocate(T* block, size_t n) noexcept { giveBlock(block, n * sizeof(T)); }
    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept { return true; }
};

template <class T>
using RecycledVector = std::vector<T, RecycledAllocator<T>>;

}  // namespace eng
