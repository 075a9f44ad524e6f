#pragma once

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "foundation/Api.h"

namespace Kv {

/// Says whether one object is alive. The object and every reference to it share the token; the last of them frees it.
class KORVANE_API LifeToken {
public:
    explicit LifeToken(bool alive) : alive(alive) {}

    void Retain() { _holders.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    bool alive;

private:
    std::atomic<int> _holders = 1;
};

/// The base of everything that a `Weak` can refer to. Derive from it virtually (`public virtual Kv::Watchable`), so
/// that an object which is a member and several listeners at once has one lifetime.
class KORVANE_API Watchable {
public:
    Watchable() = default;
    /// A copy is another object: references to the source do not follow it.
    Watchable(const Watchable&) {}
    Watchable& operator=(const Watchable&) { return *this; }

protected:
    ~Watchable();

    /// Makes every reference to this object null, now and from now on. A destructor that can call out to other code
    /// calls this first, so that nobody reaches the half-destroyed object.
    void ExpireWeakReferences();

private:
    template <typename T>
    friend class Weak;

    LifeToken* Token() const {
        LifeToken* token = _token.load(std::memory_order_acquire);
        return token ? token : MakeToken();
    }
    LifeToken* MakeToken() const;

    mutable std::atomic<LifeToken*> _token = nullptr;  // Made for the first reference.
    bool _expired = false;
};

/// A pointer that owns nothing and goes null when its target dies. It converts to and from `T*`.
///
/// `T` may be incomplete wherever the reference is only held, copied or read. Any thread may make references to a live
/// object, but nothing keeps that object from dying while another thread uses it.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : Weak(target, target ? static_cast<const Watchable*>(target)->Token() : nullptr) {
        static_assert(std::is_base_of_v<Watchable, T>, "the target must derive from Kv::Watchable");
    }
    Weak(const Weak& other) : Weak(other._target, other._token) {}
    Weak(Weak&& other) noexcept : _target(other._target), _token(std::exchange(other._token, nullptr)) {}
    Weak& operator=(Weak other) noexcept {
        std::swap(_target, other._target);
        std::swap(_token, other._token);
        return *this;
    }
    ~Weak() {
        if (_token) _token->Release();
    }

    T* Get() const { return _token && _token->alive ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    Weak(T* target, LifeToken* token) : _target(target), _token(token) {
        if (_token) _token->Retain();
    }

    T* _target = nullptr;
    LifeToken* _token = nullptr;
};

}  // namespace Kv
