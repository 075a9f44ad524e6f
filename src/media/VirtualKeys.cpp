#include "media/VirtualKeys.h"

namespace Kv {
namespace {

struct KeyRange {
    SDLKey first, last;
    int firstCode;
};

constexpr KeyRange kKeyRanges[] = {
    {SDLK_BACKSPACE, SDLK_TAB, 8},  {SDLK_RETURN, SDLK_RETURN, 13}, {SDLK_PAUSE, SDLK_PAUSE, 19},
    {SDLK_ESCAPE, SDLK_ESCAPE, 27}, {SDLK_SPACE, SDLK_SPACE, 32},   {SDLK_0, SDLK_9, 48},
    {SDLK_a, SDLK_z, 65},           {SDLK_DELETE, SDLK_DELETE, 46}, {SDLK_KP0, SDLK_KP9, 96},
    {SDLK_UP, SDLK_UP, 38},         {SDLK_DOWN, SDLK_DOWN, 40},     {SDLK_RIGHT, SDLK_RIGHT, 39},
    {SDLK_LEFT, SDLK_LEFT, 37},     {SDLK_INSERT, SDLK_INSERT, 45}, {SDLK_HOME, SDLK_HOME, 36},
    {SDLK_END, SDLK_END, 35},       {SDLK_F1, SDLK_F15, 112},
};

}  // namespace

int VirtualKeyOf(SDLKey key) {
    for (const KeyRange& range : kKeyRanges) {
        if (key >= range.first && key <= range.last) return range.firstCode + (key - range.first);
    }
    return 0;
}

}  // namespace Kv
