#include "foundation/Clock.h"

#include <SDL.h>

#include <atomic>
#include <thread>

namespace Kv::Clock {
namespace {

std::atomic<bool> frozen = false;
std::atomic<uint32_t> frozenTicks = 0;

}  // namespace

uint32_t Ticks() {
    if (frozen) return frozenTicks;
    return SDL_WasInit(SDL_INIT_EVERYTHING) != 0 ? SDL_GetTicks() : 0;
}

void Sleep(uint32_t ms) {
    if (!frozen) return SDL_Delay(ms);

    Step(ms);
    // The caller may be polling for another thread.
    std::this_thread::yield();
}

void Freeze(uint32_t ticks) {
    frozenTicks = ticks;
    frozen = true;
}

void Step(uint32_t ms) {
    frozenTicks += ms;
}

void Release() {
    frozen = false;
}

}  // namespace Kv::Clock
