// A free list per block size, for the sizes GMP uses for small numbers.

#include "number/gmp_blocks.hpp"

#include <gmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kLimb = sizeof(mp_limb_t);
constexpr std::size_t kMaxLimbs = 4;

// A free block holds the link to the next one.
struct FreeBlock {
    FreeBlock* next;
};
FreeBlock* free_blocks[kMaxLimbs + 1] = {};

// GMP has no way to report a failed allocation, and an exception must not
// pass through its C code: like GMP's own allocator, end the program.
void* checked(void* p) {
    if (p == nullptr) {
        std::fputs("parabel: kein Speicher mehr frei\n", stderr);
        std::abort();
    }
    return p;
}

bool pooled(std::size_t size) {
    return size != 0 && size % kLimb == 0 && size / kLimb <= kMaxLimbs;
}

void* allocate(std::size_t size) {
    if (pooled(size)) {
        FreeBlock*& head = free_blocks[size / kLimb];
        if (head != nullptr) {
            FreeBlock* block = head;
            head = block->next;
            return block;
        }
    }
    return checked(std::malloc(size));
}

void release(void* p, std::size_t size) {
    if (pooled(size)) {
        FreeBlock*& head = free_blocks[size / kLimb];
        head = new (p) FreeBlock{head};
        return;
    }
    std::free(p);
}

void* reallocate(void* p, std::size_t old_size, std::size_t new_size) {
    if (!pooled(old_size) && !pooled(new_size)) {
        return checked(std::realloc(p, new_size));
    }
    void* q = allocate(new_size);
    std::memcpy(q, p, std::min(old_size, new_size));
    release(p, old_size);
    return q;
}

}  // namespace

void recycle_small_gmp_blocks() {
    mp_set_memory_functions(allocate, reallocate, release);
}
