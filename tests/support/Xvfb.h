#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/SdlSurface.h"

namespace Kv::Test {

using Command = std::vector<std::string>;

/// A child process that does not outlive its object or the test program. It inherits the environment.
class Process {
public:
    /// Starts `command`, found on the PATH, in `folder` (by default the current one) with `input` to read.
    explicit Process(const Command& command, const std::string& folder = "", const std::string& input = "");
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Id() const { return _id; }
    bool IsRunning();
    /// The exit code, or 128 plus the signal that ended it; nothing when it is still running after a long while.
    std::optional<int> Wait();
    /// What it has written to its standard output so far.
    std::string Output() const;

private:
    pid_t _id = -1;
    int _output = -1;
    std::optional<int> _exitCode;
};

/// Runs `command` to its end and returns its standard output. The test fails unless it exits with 0.
std::string RunCommand(const Command& command);

/// A private X server. While it lives, DISPLAY and SDL_VIDEODRIVER lead this process and its children to it.
/// Shut SDL's video down before it goes. The constructor throws when the server does not start.
class Xvfb {
public:
    enum class WindowManager { None, Openbox };

    explicit Xvfb(int w = 1024, int h = 768, WindowManager windowManager = WindowManager::None);
    ~Xvfb();

    /// What the whole screen shows now, in `kRgb32`.
    SurfacePtr Capture() const;
    /// The place on the screen of the visible window with this title, without its frame.
    std::optional<SDL_Rect> FindWindow(const std::string& title) const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace Kv::Test
