#pragma once

#include "dialogs/CastMemberDialogImage.h"
#include "foundation/Api.h"

/// An image dialog that comes up with a bounce: it grows past its size, may hold there, and settles. It fades in and
/// out, casts a shadow and can be dragged. Give it a back image before showing it.
class KORVANE_API CastMemberPopupDialog : public CastMemberDialogImage {
public:
    CastMemberPopupDialog(Cast* cast, int id, DialogListener* listener);

    /// Times are milliseconds: `holdTime` is at most 1000, and `delay`, which comes before the growth, at most 500.
    void InitScaleToOnShow(float start, float target, int growTime, int holdTime, int settleTime, int delay);

    /// `stockButtons` is not used.
    void Show(int stockButtons, int timeOut, int x, int y, bool onTop) override;
    using CastMemberDialogImage::Show;

    void Animate(uint32_t now) override;
    void DoState(int state) override;
    void Cue(CastMember* member, int code, int value) override;
    using CastMemberDialogImage::Cue;
    /// Draws nothing below a scale of 0.3.
    void Paint(Canvas* target, Kv::Rectangle* clip) override;

private:
    struct Bounce {
        float startScale = 0.1F;
        float targetScale = 1.1F;
        int growTime = 200;
        int holdTime = 0;
        int settleTime = 150;
        int startDelay = 1;
    };

    void StepBounce(int cueCode);

    Bounce _bounce;
    bool _scalePending = false;
};
