#include "platform/ThreadCanceller.h"

#include <pthread.h>

namespace Kv::Platform {

void ThreadCanceller::AttachThisThread() {
    // SDL makes its threads cancellable at any instruction, from which C++ code cannot be unwound.
    pthread_setcanceltype(PTHREAD_CANCEL_DEFERRED, nullptr);
    _handle = pthread_self();
    _handle.notify_all();
}

void ThreadCanceller::Cancel() {
    _handle.wait(0);
    pthread_cancel(_handle);
}

void CancellationPoint() {
    pthread_testcancel();
}

UncancellableScope::UncancellableScope() {
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &_previousState);
}

UncancellableScope::~UncancellableScope() {
    pthread_setcancelstate(_previousState, nullptr);
}

}  // namespace Kv::Platform
