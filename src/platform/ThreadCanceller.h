#pragma once

#include <atomic>
#include <cstdint>

namespace Kv::Platform {

/// Lets one thread end another by unwinding its stack, at the next point where that is safe: a blocking call or
/// `CancellationPoint`.
class ThreadCanceller {
public:
    /// Forgets the last thread; called before the next is made.
    void Reset() { _handle = 0; }
    /// The first call of the thread that may be cancelled.
    void AttachThisThread();
    /// Waits for `AttachThisThread`, then asks the thread to end. The caller still joins it.
    void Cancel();

private:
    std::atomic<uintptr_t> _handle = 0;
};

/// Ends the calling thread here if it has been cancelled.
void CancellationPoint();

/// Keeps the calling thread from being ended while it lives.
class UncancellableScope {
public:
    UncancellableScope();
    UncancellableScope(const UncancellableScope&) = delete;
    UncancellableScope& operator=(const UncancellableScope&) = delete;
    ~UncancellableScope();

private:
    int _previousState = 0;
};

}  // namespace Kv::Platform
