#pragma once

#include <utility>

#include "cast/CastMember.h"
#include "foundation/Api.h"
#include "foundation/Weak.h"

namespace Kv {

/// Detaches a dialog from its own cast, and deletes it as `Cast::SafeDelete` does. Null is ignored.
KORVANE_API void RetireDialog(CastMember* dialog);

/// Owns a dialog, and reads as a pointer to it. It goes null when somebody else, such as a cast, deletes the dialog.
/// `T` may be incomplete wherever no dialog is made.
template <typename T>
class DialogHandle {
public:
    DialogHandle() = default;
    DialogHandle(const DialogHandle&) = delete;
    DialogHandle& operator=(const DialogHandle&) = delete;
    ~DialogHandle() { Destroy(); }

    /// Retires the dialog that is held, and then makes a new one from `args`.
    template <typename Dialog = T, typename... Args>
    Dialog& Emplace(Args&&... args) {
        Reset();
        auto* dialog = new Dialog(std::forward<Args>(args)...);
        _dialog = dialog;
        _member = dialog;
        return *dialog;
    }

    /// Retires the dialog. This is safe from inside one of its callbacks.
    void Reset() { RetireDialog(Release()); }
    void ResetIfOn(const Cast& cast) {
        if (_member && _member->GetCast() == &cast) Reset();
    }
    /// Deletes the dialog at once and tells no listener, for an owner that is about to free what the dialog uses.
    void Destroy() { delete Release(); }
    /// Lets go of the dialog if it is `member`, which somebody else is about to delete.
    void Forget(const CastMember* member) {
        if (member == _member) Release();
    }

    T* Get() const { return _member ? _dialog : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    CastMember* Release() { return std::exchange(_member, nullptr); }

    T* _dialog = nullptr;
    Weak<CastMember> _member;
};

}  // namespace Kv
