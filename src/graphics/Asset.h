#pragma once

#include <atomic>

#include "foundation/Api.h"

/// One entry of an `AssetManager`: a loaded object and the count of its locks.
class KORVANE_API Asset {
public:
    /// `data` is null when loading failed.
    explicit Asset(void* data = nullptr) : _data(data) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    /// Does not free the data: a subclass does that in its own destructor.
    virtual ~Asset() = default;

    /// Frees the data. Override it: this form logs an error and frees the data as raw memory from `operator new`.
    virtual void Delete();
    void* GetData() const { return _data; }

    void Lock() { ++_referenceCount; }
    /// The count may go below 0.
    void Unlock() { --_referenceCount; }
    bool IsLocked() const { return _referenceCount > 0; }
    int GetReferenceCount() const { return _referenceCount; }

    /// Only a purgeable asset is unloaded by a purge. Assets begin purgeable.
    bool IsPurgeable() const { return _purgeable; }
    void SetPurgeable(bool purgeable) { _purgeable = purgeable; }

protected:
    void* _data;

private:
    std::atomic<bool> _purgeable = true;
    std::atomic<int> _referenceCount = 0;
};
