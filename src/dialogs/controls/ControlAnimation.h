#pragma once

#include <cstdint>

#include "dialogs/controls/Control.h"
#include "foundation/Api.h"

/// A picture, or a strip of frames that plays a number of times. A resizable dialog steps it.
class KORVANE_API ControlAnimation : public Control {
public:
    ControlAnimation() : Control(ControlKind::Animation) {}
    ~ControlAnimation() override;

    bool Load(ConfigFile* cfg, const std::u16string& section) override;
    void AddTo(CastMemberDialog* dialog) override;
    /// The size of one frame.
    int GetW() const override;
    int GetH() const override;

    /// Takes one step, when it is due at `now`. Playing counts from frame 0 and shows row 0, whatever was shown first.
    virtual void Animate(uint32_t now);
    /// Plays every pass again from the current frame, beginning at `time`.
    void Reset(uint32_t time);
    int GetCurrentFrame() const { return currentFrame; }

    Image* image = nullptr;  ///< Owned.
    int frames = 2;          ///< In each row.
    int rows = 1;
    int firstFrame = 0;  ///< With `row`: what shows until the first step.
    int row = 0;
    int speed = 100;       ///< Milliseconds per frame.
    std::u16string sound;  ///< Plays whenever frame 1 is left, unless it is "none".
    int loops = 1;
    int direction = 1;    ///< Forward when above 0.
    int repeatStart = 1;  ///< Frame 0 is held this many times as long,
    int repeatEnd = 1;    ///< and the last frame this many.

    bool running = false;
    int passesDone = 0;
    int currentFrame = 0;
    uint32_t nextTime = 0;

private:
    void Step();
    int HoldFactor() const;
};
