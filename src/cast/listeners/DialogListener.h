#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/Weak.h"

/// Hears what happens in a dialog. A dialog tells the listener that it is itself first, then the external one.
class KORVANE_API DialogListener : public virtual Kv::Watchable {
public:
    virtual ~DialogListener() = default;

    virtual void DialogTimesUp(int /*dialogId*/) {}
    /// A button item was clicked, or activated from the keyboard.
    virtual void DialogButtonClicked(int /*dialogId*/, int /*itemId*/, int /*button*/) {}
    /// Reports the text of an item.
    virtual void DialogItemSet(int /*dialogId*/, int /*itemId*/, int /*subId*/, const std::u16string& /*text*/) {}
    /// Reports the state of an item, or the value of a slider (with `selected` false).
    virtual void DialogItemSet(int /*dialogId*/, int /*itemId*/, int /*subIdOrValue*/, bool /*selected*/) {}
    /// Sends a literal to the text form: it would otherwise convert to `bool`.
    void DialogItemSet(int dialogId, int itemId, int subId, const char16_t* text) {
        DialogItemSet(dialogId, itemId, subId, std::u16string(text));
    }
    /// After this call the dialog forgets its external listener.
    virtual void DialogDetached(int /*dialogId*/) {}
    /// A place for the implementer's own click sound. The library never calls it.
    virtual void DialogButtonClickSound() {}
};
