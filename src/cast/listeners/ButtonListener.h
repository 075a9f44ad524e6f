#pragma once

#include "foundation/Api.h"
#include "foundation/Weak.h"

/// Hears of clicks on buttons, texts, sprites and ad placements. `id` is the member's ID.
class KORVANE_API ButtonListener : public virtual Kv::Watchable {
public:
    virtual ~ButtonListener() = default;

    /// `button` is the mouse button of the click.
    virtual void ButtonClicked(int /*id*/, int /*button*/) {}
    /// The pointer entered or left an enabled button, which already shows its new frame.
    virtual void OnButtonOver(int /*id*/, bool /*over*/) {}
    /// The mouse was released on an enabled button, which already shows its normal frame.
    virtual void OnMouseUp(int /*id*/) {}
    /// A place for the implementer's own click sound. The library never calls it.
    virtual void ButtonClickSound() {}
};
