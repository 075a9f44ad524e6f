/*
 * Plays a strip of frames by polling. `AddTo` shows the configured first frame and arms the timer
 * through `Reset`; `Animate` then moves at most one frame per call, `Step` counts a pass at each
 * wrap, and playing stops once `loops` passes are done.
 */
#include "dialogs/controls/ControlAnimation.h"

#include <algorithm>

#include "audio/Sound.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "dialogs/controls/ControlNames.h"
#include "foundation/Clock.h"
#include "foundation/Section.h"
#include "graphics/Image.h"

namespace {

constexpr int kSoundFrame = 1;

}  // namespace

ControlAnimation::~ControlAnimation() {
    delete image;
}

bool ControlAnimation::Load(ConfigFile* cfg, const std::u16string& section) {
    Control::Load(cfg, section);
    const Kv::Section keys(*cfg, section);
    // Unlike `Control::NewImage`, a repeated load does not keep the old picture when none is
    // found.
    delete image;
    image = cfg->SmartNewImage(section, u"imgname", u"img", keys.Flag(u"perpixel"));
    // The name is looked up only when no file is given, and "transparent" only for a picture.
    keys.Knows(u"imgname");
    if (!image) keys.Knows(u"transparent");

    keys.Read(u"frames", frames);
    keys.Read(u"rows", rows);
    keys.Read(u"frame", firstFrame);
    keys.Read(u"row", row);
    keys.Read(u"speed", speed);
    keys.Read(u"sound", sound);
    keys.Read(u"loops", loops);
    keys.Read(u"direction", direction);
    repeatStart = keys.Int(u"repeatstart", 1);
    repeatEnd = keys.Int(u"repeatend", 1);

    running = image && loops > 0;
    combine = image && keys.Flag(u"combine");
    if (!image) keys.Knows(u"combine");
    return image != nullptr;
}

void ControlAnimation::AddTo(CastMemberDialog* dialog) {
    SetItem(dialog->AddImage(image, position.x, position.y, frames, firstFrame, true, id, rows, row));
    // The item may show another frame, but counting starts here: with `firstFrame` 3 and four
    // frames played forward, the first step shows frame 1. It is due at once, as `Reset` gets the
    // current time.
    currentFrame = 0;
    Reset(dialog->GetCurTime());
}

void ControlAnimation::Reset(uint32_t time) {
    running = image && loops > 0;
    passesDone = 0;
    nextTime = time;
}

void ControlAnimation::Animate(uint32_t now) {
    if (!item || !running || Kv::Clock::Elapsed(now, nextTime) < 0) return;

    // Tested before `Step`, while `currentFrame` is still the frame being left.
    if (currentFrame == kSoundFrame && !sound.empty() && sound != Kv::kNoSound) Sound::Play(sound);
    Step();
    if (passesDone >= loops) {
        passesDone = 0;
        running = false;
    }
    item->SetFrame(currentFrame, 0);
    // Counted from `now`, so a late call delays the later frames and skips none. The factor
    // belongs to the frame just shown: a `speed` of 100 and a `repeatStart` of 3 hold frame 0 for
    // 300 ms.
    nextTime = now + Kv::WrappingMultiply(speed, HoldFactor());
}

void ControlAnimation::Step() {
    // Fewer than one frame counts as one; every step then wraps and ends a pass.
    const int last = std::max(frames, 1) - 1;
    const bool forward = direction > 0;
    currentFrame += forward ? 1 : -1;
    if (currentFrame >= 0 && currentFrame <= last) return;

    currentFrame = forward ? 0 : last;
    ++passesDone;
}

int ControlAnimation::HoldFactor() const {
    // Tested first, so a single frame uses `repeatStart` and not `repeatEnd`.
    if (currentFrame == 0) return repeatStart;
    return currentFrame == frames - 1 ? repeatEnd : 1;
}

int ControlAnimation::GetW() const {
    return image ? image->GetSurfaceW() / std::max(frames, 1) : 0;
}

int ControlAnimation::GetH() const {
    return image ? image->GetSurfaceH() / std::max(rows, 1) : 0;
}
