#pragma once
// Storage for the scene's objects and components that outlives them: a
// freed block is kept and handed to the next object or component of its
// size. A week of the game makes and frees hundreds of them in bursts, which
// the general allocator serves slowly once its own small caches are full.

#include <cstddef>

namespace eng {

// A block of at least `size` bytes, aligned as operator new aligns.
void* takeBlock(size_t size);
// Gives back a block from takeBlock with the same size.
void giveBlock(void* block, size_t size) noexcept;

}  // namespace eng
