/*
 * Forks a child whose standard error is a pipe, lets it call the output function with or without
 * being traced, and compares what came through the pipe with the text.
 */
#include "platform/Debugger.h"

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/Fixture.h"

namespace {

/// What a child process writes to standard error through `DebuggerOutput`, with this process as its debugger or
/// without one.
std::string DebuggerSees(bool traced, std::string_view text) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";

    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        if (traced && ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(1);
        Kv::Platform::DebuggerOutput(text);
        _exit(0);
    }
    // The read loop ends once no write end is left open, so the parent must close its own or wait
    // forever.
    close(pipeEnds[1]);

    std::string seen;
    char buffer[256];
    // The pipe is emptied before the wait below, because 100000 bytes exceed what a pipe usually
    // holds and the child would block in its write.
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
    close(pipeEnds[0]);

    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seen : "the child failed";
}

TEST(DebuggerTest, OutputReachesOnlyAnAttachedDebugger) {
    const std::string longText(100000, 'x');
    EXPECT_EQ(DebuggerSees(true, "Set CWD\n/games/"), "Set CWD\n/games/");
    EXPECT_EQ(DebuggerSees(true, longText), longText);
    EXPECT_EQ(DebuggerSees(false, "Set CWD\n/games/"), "");
}

}  // namespace
