#pragma once

#include <memory>
#include <type_traits>

namespace Kv {

/// The base of everything that a `Weak` can refer to. Derive from it virtually (`public virtual Kv::Watchable`), so
/// that an object which is a member and several listeners at once has one lifetime.
class Watchable {
public:
    Watchable() = default;
    /// A copy is another object: references to the source do not follow it.
    Watchable(const Watchable&) {}
    Watchable& operator=(const Watchable&) { return *this; }

protected:
    ~Watchable() { ExpireWeakReferences(); }

    /// Makes every reference to this object null, now and from now on. A destructor that can call out to other code
    /// calls this first, so that nobody reaches the half-destroyed object.
    void ExpireWeakReferences() {
        _expired = true;
        if (_alive) *_alive = false;
    }

private:
    template <typename T>
    friend class Weak;

    const std::shared_ptr<bool>& AliveFlag() const {
        if (!_alive) _alive = std::make_shared<bool>(!_expired);
        return _alive;
    }

    mutable std::shared_ptr<bool> _alive;  // Made for the first reference, and shared with all of them.
    bool _expired = false;
};

/// A pointer that owns nothing and goes null when its target dies. It converts to and from `T*`.
///
/// `T` may be incomplete wherever the reference is only held, copied or read. An object and the references to it
/// belong to one thread at a time.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : _target(target) {
        static_assert(std::is_base_of_v<Watchable, T>, "the target must derive from Kv::Watchable");
        if (target) _alive = static_cast<const Watchable*>(target)->AliveFlag();
    }

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* _target = nullptr;
    std::shared_ptr<const bool> _alive;
};

}  // namespace Kv
