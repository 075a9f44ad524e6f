#pragma once

#include <string>
#include <vector>

namespace Kv::Platform {

/// A shared object that is loaded at run time, all or nothing. A subclass lists its entry points as fields, and they
/// are resolved in that order:
///
///     EntryPoint<int(int)> twice{this, "Twice"};
class Component {
public:
    enum Need { Required, Optional };

    template <typename Signature>
    class EntryPoint;

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// Loads `baseName`.so from the working folder; true at once when it is loaded already. False, with nothing
    /// loaded, when that fails or a required entry point is missing.
    bool Load(const std::string& baseName);
    void Unload();
    bool IsLoaded() const { return _library != nullptr; }

private:
    struct Slot {
        const char* name;
        Need need;
        void** address;
    };

    void* _library = nullptr;
    std::vector<Slot> _slots;
};

/// While it is not resolved, calling it does nothing and answers zero.
template <typename Result, typename... Args>
class Component::EntryPoint<Result(Args...)> {
public:
    EntryPoint(Component* owner, const char* name, Need need = Required) {
        owner->_slots.push_back({name, need, &_address});
    }
    EntryPoint(const EntryPoint&) = delete;
    EntryPoint& operator=(const EntryPoint&) = delete;

    Result operator()(Args... args) const {
        return _address ? reinterpret_cast<Result (*)(Args...)>(_address)(args...) : Result();
    }

private:
    void* _address = nullptr;
};

}  // namespace Kv::Platform
