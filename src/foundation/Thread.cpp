#include "foundation/Thread.h"

#include <SDL.h>

#include "platform/ThreadCanceller.h"

namespace {

constexpr int kDidNotFinish = -1;

}  // namespace

Thread::Thread() : _canceller(std::make_unique<Kv::Platform::ThreadCanceller>()) {}

Thread::Thread(MessageHandler* parent)
    : MessageHandler(parent), _canceller(std::make_unique<Kv::Platform::ThreadCanceller>()) {}

Thread::~Thread() {
    StopAndJoin();
}

void Thread::Start() {
    if (_running) return;

    Join();
    _returnValue = 0;
    _running = true;
    OnStart();

    _canceller->Reset();
    _thread = SDL_CreateThread(ThreadFunction, this);
    if (_thread) {
        _threadId = SDL_GetThreadID(_thread);
    } else {
        _returnValue = kDidNotFinish;
        _running = false;
    }
}

void Thread::Stop() {
    _running = false;
    OnStop();
}

void Thread::Pause() {
    _paused = true;
    OnPause();
}

void Thread::Resume() {
    _paused = false;
    OnResume();
}

void Thread::Kill() {
    if (_thread) {
        // SDL_KillThread does nothing on sdl12-compat.
        _canceller->Cancel();
        Join();
        _returnValue = kDidNotFinish;
    }
    Stop();
}

bool Thread::IsRunning() {
    Kv::Platform::CancellationPoint();
    return _running;
}

bool Thread::IsPaused() {
    Kv::Platform::CancellationPoint();
    return _paused;
}

int Thread::GetReturnValue() {
    return _returnValue;
}

SDL_Thread* Thread::GetThread() {
    return _thread;
}

unsigned Thread::GetThreadID() {
    return _threadId;
}

int Thread::OnExecute() {
    return 0;
}

void Thread::StopAndJoin() {
    if (_running) Stop();
    Join();
}

int Thread::ThreadFunction(void* thread) {
    Thread& self = *static_cast<Thread*>(thread);
    self._canceller->AttachThisThread();

    const int result = self.OnExecute();
    self._returnValue = result;
    if (self._running) self.Stop();
    return result;
}

void Thread::Join() {
    if (!_thread) return;

    SDL_WaitThread(_thread, nullptr);
    _thread = nullptr;
    _threadId = 0;
}
