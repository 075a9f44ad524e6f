#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

// Null without a sanitizer.
extern "C" {
[[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();
[[gnu::weak]] int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                            void (*)(const volatile void*));
}

namespace Kv::Test {

/// The least that the heap held at any of several samples, which leaves out whatever comes and goes.
struct LiveHeap {
    /// Only a sanitizer counts blocks, and exact bytes. The C library's figure includes its caches.
    static bool IsExact() { return __sanitizer_get_current_allocated_bytes != nullptr; }

    void Sample() {
        static std::atomic<int64_t> liveBlocks = 0;
        [[maybe_unused]] static const bool counting =
            IsExact() && __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++liveBlocks; },
                                                                   [](const volatile void*) { --liveBlocks; });
        const size_t liveBytes =
            IsExact() ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks + mallinfo2().hblkhd;
        bytes = std::min(bytes, static_cast<int64_t>(liveBytes));
        blocks = std::min(blocks, liveBlocks.load());
        ++samples;
    }

    int64_t bytes = INT64_MAX;
    int64_t blocks = INT64_MAX;  ///< Counted from the first sample in the process.
    int samples = 0;
};

}  // namespace Kv::Test
