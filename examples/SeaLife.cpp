/*
 * The cast, not this code, deletes the sprites; a sprite's look and movement come from its file
 * alone.
 */
#include "SeaLife.h"

#include "cast/CastMemberImage.h"

namespace {

constexpr int kFizzCount = 6;

void StartSprite(const std::u16string& file) {
    auto* sprite = new CastMemberImage(file, nullptr, nullptr, nullptr);
    sprite->StartAnimation(0, false);
}

}  // namespace

void AddSeaLife() {
    StartSprite(u"cfg/sprites/fish.cfg");
    for (int i = 0; i < kFizzCount; ++i) StartSprite(u"cfg/sprites/fizz.cfg");
}
