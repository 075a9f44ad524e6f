#pragma once

#include <exception>

namespace Kv {

/// Runs `body`; when that throws, runs `onException` and carries on. False when it threw.
template <typename Body, typename Handler>
bool Guard(Body&& body, Handler&& onException) {
    try {
        body();
        return true;
    } catch (...) {
        // The unwinding of a killed thread is no C++ exception, and stopping it would abort the process.
        if (!std::current_exception()) throw;
        onException();
        return false;
    }
}

}  // namespace Kv
