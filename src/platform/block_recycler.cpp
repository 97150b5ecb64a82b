#include "platform/block_recycler.h"

#include <array>
#include <new>
#include <vector>

namespace eng {

namespace {

// Under the address sanitizer every block goes back to the allocator, so
// that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

constexpr size_t kStep = 16;
constexpr size_t kLargest = 512;
// More blocks of one size than a full game ever holds at once are freed.
constexpr size_t kMostKeptPerSize = 4096;

struct FreeBlocks {
    std::array<std::vector<void*>, kLargest / kStep> bySize;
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
    if (!kRecycle || size == 0 || size > kLargest) return ::operator new(size);
    std::vector<void*>& kept = freeBlocks().bySize[sizeClass(size)];
    if (kept.empty()) return ::operator new((sizeClass(size) + 1) * kStep);
    void* block = kept.back();
    kept.pop_back();
    return block;
}

void giveBlock(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kRecycle || size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    std::vector<void*>& kept = freeBlocks().bySize[sizeClass(size)];
    if (kept.size() < kMostKeptPerSize) {
        try {
            kept.push_back(block);
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    ::operator delete(block);
}

}  // namespace eng
