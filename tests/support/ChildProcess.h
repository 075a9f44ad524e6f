#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace Kv::Test {

/// One way, one character at a time, between the test and a writer on another thread or in another process. Both ends
/// stay open on both sides of a fork.
class Pipe {
public:
    Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe();

    void Send(char word);
    /// Waits for the next word; 0 when there is none.
    char Receive();
    /// The end that a word arrives at, for `poll`.
    int ReadingEnd() const { return _ends[0]; }

private:
    int _ends[2] = {-1, -1};
};

/// A function run in a process of its own while the test goes on.
class ChildProcess {
public:
    /// Forks, and runs `body` in the child, which then ends. What the child logs goes to the log that this process
    /// opened.
    explicit ChildProcess(const std::function<std::string()>& body);
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    /// Kills the child if it has not been waited for.
    ~ChildProcess();

    /// Waits for the child to end, and gives what `body` returned. A child that does not end normally, for instance
    /// because `body` threw, fails the test.
    std::string Finish();
    /// Ends the child at once, and waits for it.
    void Kill();

private:
    pid_t _id;
    int _report;
};

}  // namespace Kv::Test
