#pragma once

#include <atomic>
#include <memory>

#include "foundation/Api.h"
#include "foundation/MessageHandler.h"

struct SDL_Thread;
namespace Kv::Platform {
class ThreadCanceller;
}

/// Runs `OnExecute` on an SDL thread. Stopping and pausing only set flags, which the body polls.
///
/// A subclass whose body uses the subclass's fields calls `StopAndJoin` first in its destructor.
class KORVANE_API Thread : public MessageHandler {
public:
    Thread();
    explicit Thread(MessageHandler* parent);
    /// Stops the body and waits for it to return.
    ~Thread() override;

    /// Does nothing while running. Waits for a stopped body to return before it starts the next. When no thread can be
    /// made, the object is left not running, with the return value -1.
    virtual void Start();
    /// Also called, on the thread, when the body returns while still running.
    virtual void Stop();
    virtual void Pause();
    virtual void Resume();
    /// Ends the body where it next sleeps, waits, does input or output or polls a flag, by unwinding its stack; then
    /// sets the return value to -1 and calls `Stop`. A `catch (...)` in the body must rethrow: see `Kv::Guard`.
    virtual void Kill();

    virtual bool IsRunning();
    virtual bool IsPaused();
    /// What the body returned; valid as soon as its return has ended `IsRunning`.
    virtual int GetReturnValue();
    virtual SDL_Thread* GetThread();
    virtual unsigned GetThreadID();

    /// The body.
    virtual int OnExecute();

protected:
    /// Called after the flag has changed; `OnStart` before the thread exists.
    virtual void OnStart() {}
    virtual void OnStop() {}
    virtual void OnPause() {}
    virtual void OnResume() {}

    /// Calls `Stop` when running, then waits for the body to return.
    void StopAndJoin();
    static int ThreadFunction(void* thread);

    std::atomic<bool> _running = false;  ///< A body that clears it stores `_returnValue` first.
    std::atomic<bool> _paused = false;
    std::atomic<int> _returnValue = 0;

private:
    void Join();

    std::atomic<SDL_Thread*> _thread = nullptr;
    std::atomic<unsigned> _threadId = 0;
    std::unique_ptr<Kv::Platform::ThreadCanceller> _canceller;  ///< Never null.
};
