#include "platform/block_recycler.h"

#include <array>
#include <new>

namespace eng {

namespace {

constexpr size_t kStep = 16;
constexpr size_t kLargest = 512;
// More blocks of one size than a full game ever holds at once are freed.
constexpr size_t kMostKeptPerSize = 4096;

// A kept block holds the link to the next kept block of its size, so keeping
// and taking one is a pointer swap.
struct KeptBlock {
    KeptBlock* next;
};

struct Kept {
    KeptBlock* first = nullptr;
    size_t count = 0;
};

struct FreeBlocks {
    std::array<Kept, kLargest / kStep> bySize;
};

size_t sizeClass(size_t size) { return (size + kStep - 1) / kStep - 1; }

// One store per thread, so no thread hands out a block another is taking;
// never freed, since objects owned by statics may die after every other
// static at exit.
FreeBlocks& freeBlocks() {
    static thread_local FreeBlocks* blocks = nullptr;
    if (!blocks) blocks = new FreeBlocks;
    return *blocks;
}

}  // namespace

void* takeBlock(size_t size) {
    if (!kRecyclesBlocks || size == 0 || size > kLargest) return ::operator new(size);
    Kept& kept = freeBlocks().bySize[sizeClass(size)];
    if (!kept.first) return ::operator new((sizeClass(size) + 1) * kStep);
    KeptBlock* block = kept.first;
    kept.first = block->next;
    --kept.count;
    return block;
}

void giveBlock(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kRecyclesBlocks || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    Kept& kept = freeBlocks().bySize[sizeClass(size)];
    if (kept.count >= kMostKeptPerSize) {
        ::operator delete(block);
        return;
    }
    kept.first = ::new (block) KeptBlock{kept.first};
    ++kept.count;
}

}  // namespace eng
