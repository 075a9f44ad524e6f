/*
 * Forks a child that runs a function and sends its string back through a pipe, while the parent
 * keeps the reading end and the process id until it collects or kills the child. Both are set to
 * -1 once used up, so the destructor can call Kill in any state. The small Pipe class passes
 * single characters between threads or processes.
 */
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <utility>

namespace Kv::Test {
namespace {

// Exit statuses. Finish prints the raw wait status, in which 121 shows as 121 * 256 = 30976.
enum ChildFailure { kBodyThrew = 121, kCannotReport };

bool WriteAll(int descriptor, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t written = write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += written;
    }
    return true;
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(descriptor, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    return bytes;
}

[[noreturn]] void RunChild(const std::function<std::string()>& body, int report) {
    std::string result;
    try {
        result = body();
    } catch (...) {
        _exit(kBodyThrew);
    }
    // _exit flushes nothing, and the log is a stream of the C library.
    std::fflush(nullptr);
    _exit(WriteAll(report, result) ? 0 : kCannotReport);
}

}  // namespace

Pipe::Pipe() {
    EXPECT_EQ(pipe(_ends), 0);
}

Pipe::~Pipe() {
    close(_ends[0]);
    close(_ends[1]);
}

void Pipe::Send(char word) {
    EXPECT_EQ(write(_ends[1], &word, 1), 1);
}

char Pipe::Receive() {
    char word = 0;
    return read(_ends[0], &word, 1) == 1 ? word : '\0';
}

ChildProcess::ChildProcess(const std::function<std::string()>& body) : _id(-1), _report(-1) {
    int report[2];
    if (pipe(report) != 0) {
        ADD_FAILURE() << "cannot make a pipe";
        return;
    }
    // Or the child would write again what is still buffered.
    std::fflush(nullptr);
    _id = fork();
    if (_id == 0) {
        close(report[0]);
        RunChild(body, report[1]);
    }
    // ReadAll ends only when no process holds the writing end, so the parent has to close its own
    // copy.
    close(report[1]);
    _report = report[0];
    if (_id < 0) ADD_FAILURE() << "cannot start a child process";
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : _id(std::exchange(other._id, -1)), _report(std::exchange(other._report, -1)) {}

ChildProcess::~ChildProcess() {
    Kill();
}

std::string ChildProcess::Finish() {
    // Reading comes before waiting: a child with more output than the pipe can hold blocks until
    // someone reads.
    std::string result = ReadAll(_report);
    close(std::exchange(_report, -1));

    int status = 0;
    if (_id < 0 || waitpid(std::exchange(_id, -1), &status, 0) < 0) {
        ADD_FAILURE() << "cannot wait for the child process";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the child process ended with status " << status;
    }
    return result;
}

void ChildProcess::Kill() {
    if (_report >= 0) close(std::exchange(_report, -1));
    // kill would take -1 as every process it may signal, and 0 as the whole process group.
    if (_id <= 0) return;

    kill(_id, SIGKILL);
    waitpid(std::exchange(_id, -1), nullptr, 0);
}

}  // namespace Kv::Test
