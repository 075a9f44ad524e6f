#pragma once

#include <string>

#include "foundation/Api.h"
#include "foundation/Weak.h"

class Cast;

namespace Kv {

/// What an `ImeHandler` composes text into. `DialogItem` is one.
class KORVANE_API TextTarget : public virtual Watchable {
public:
    virtual std::u16string GetText() const = 0;
    virtual void SetText(const std::u16string& text) = 0;

    /// The cast that shows the target, and the target's place on it.
    virtual Cast* GetCast() const = 0;
    virtual int GetScreenX() const = 0;
    virtual int GetScreenY() const = 0;

protected:
    ~TextTarget() = default;
};

}  // namespace Kv
