/*
 * Runs programs as child processes and builds a private X server for tests out of them. A process
 * writes its output to a memory file, which can be read while it runs; the server's start-up uses
 * this to learn the display number and the window manager's to see that it is ready. The
 * environment is set once the number is known, before the connection is opened and the window
 * manager starts, since both look there for the display.
 */
#include "support/Xvfb.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "support/Fixture.h"

// Last, because its macros clash with names in the other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None

namespace Kv::Test {
namespace {

constexpr int kCannotRun = 127;
constexpr int kSignalBase = 128;

int MemoryFile(const std::string& content) {
    const int file = memfd_create("korvane-test", MFD_CLOEXEC);
    // Writing at offset 0 by pwrite leaves the file position at the start, where a child that gets
    // this file as its input begins to read.
    if (file < 0 || pwrite(file, content.data(), content.size(), 0) < 0) throw std::runtime_error("no memory file");
    return file;
}

// Searches depth first, a window before its children, and gives the place in root coordinates. A
// window that is not viewable ends the search of its branch.
std::optional<SDL_Rect> FindTitled(Display* display, Window window, const std::string& title) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return std::nullopt;

    char* name = nullptr;
    const bool matches = XFetchName(display, window, &name) && name && title == name;
    XFree(name);
    Window root;
    Window other;
    // The window's own x and y are relative to its parent, which may be a window manager's frame,
    // so its corner is translated to the root.
    if (int x, y; matches && XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &other)) {
        return MakeSdlRect(x, y, attributes.width, attributes.height);
    }

    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &other, &children, &count)) return std::nullopt;
    std::optional<SDL_Rect> found;
    for (unsigned i = 0; i < count && !found; ++i) found = FindTitled(display, children[i], title);
    XFree(children);
    return found;
}

}  // namespace

Process::Process(const Command& command, const std::string& folder, const std::string& input)
    : _output(MemoryFile("")) {
    std::vector<char*> arguments;
    for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
    arguments.push_back(nullptr);
    const int inputFile = MemoryFile(input);

    _id = fork();
    if (_id == 0) {
        // Survives the exec, so the program is told to end when the thread that started it is
        // gone.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The copies made by dup2 stay open across the exec, while the memory files' own
        // descriptors close.
        dup2(inputFile, STDIN_FILENO);
        dup2(_output, STDOUT_FILENO);
        if (folder.empty() || chdir(folder.c_str()) == 0) execvp(arguments[0], arguments.data());
        // Reached when the folder or the program cannot be used. Unlike exit, this does not flush
        // the buffers copied from the parent.
        _exit(kCannotRun);
    }
    close(inputFile);
    // With a code set, a failed fork counts as ended. Otherwise waitpid would be given -1, which
    // means any child of the test.
    if (_id < 0) _exitCode = kCannotRun;
}

Process::~Process() {
    if (IsRunning()) {
        kill(_id, SIGTERM);
        if (!Wait()) {
            kill(_id, SIGKILL);
            waitpid(_id, nullptr, 0);
        }
    }
    close(_output);
}

bool Process::IsRunning() {
    // Reaps the child at most once, since its id may be reused afterwards. A child ended by
    // SIGTERM, 15, gives 143.
    if (int status; !_exitCode && waitpid(_id, &status, WNOHANG) == _id) {
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
    }
    return !_exitCode;
}

std::optional<int> Process::Wait() {
    Fixture::WaitUntil([this] { return !IsRunning(); });
    return _exitCode;
}

std::string Process::Output() const {
    std::string output;
    char block[4096];
    // The file position is shared with the child, which writes there, so reading goes by explicit
    // offsets and leaves it alone.
    for (ssize_t size; (size = pread(_output, block, sizeof block, std::ssize(output))) > 0;)
        output.append(block, size);
    return output;
}

std::string RunCommand(const Command& command) {
    Process process(command);
    // A wait that gives up yields no value, which is not equal to 0 either, so a command that
    // hangs fails the test too.
    EXPECT_EQ(process.Wait(), 0) << testing::PrintToString(command);
    return process.Output();
}

// Members are destroyed in reverse order: the connection closes first, then the window manager
// ends, and the server goes last.
struct Xvfb::State {
    std::optional<Process> server;
    std::optional<Process> windowManager;
    std::unique_ptr<Display, int (*)(Display*)> display{nullptr, XCloseDisplay};
};

Xvfb::Xvfb(int w, int h, WindowManager windowManager) : _state(std::make_unique<State>()) {
    // The server picks a free display number, and prints it once it accepts connections.
    const std::string geometry = std::to_string(w) + "x" + std::to_string(h) + "x24";
    Process& server = _state->server.emplace(
        Command{"Xvfb", "-displayfd", "1", "-screen", "0", geometry, "-nolisten", "tcp", "-noreset"});
    // The newline shows that the number is complete; part of it could be read before that.
    Fixture::WaitUntil([&] { return server.Output().ends_with('\n') || !server.IsRunning(); });
    if (!server.Output().ends_with('\n')) throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", (":" + std::to_string(std::stoi(server.Output()))).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    _state->display.reset(XOpenDisplay(nullptr));
    if (!_state->display) throw std::runtime_error("cannot connect to Xvfb");
    if (windowManager == WindowManager::None) return;

    // Openbox runs its start-up command when it is ready for windows.
    Process& openbox = _state->windowManager.emplace(Command{"openbox", "--sm-disable", "--startup", "echo ready"});
    Fixture::WaitUntil([&] { return openbox.Output().find("ready\n") != std::string::npos || !openbox.IsRunning(); });
    if (!openbox.IsRunning()) throw std::runtime_error("openbox did not start");
}

Xvfb::~Xvfb() {
    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

SurfacePtr Xvfb::Capture() const {
    Display* display = _state->display.get();
    XWindowAttributes root;
    XGetWindowAttributes(display, XDefaultRootWindow(display), &root);
    XImage* image = XGetImage(display, root.root, 0, 0, root.width, root.height, AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen");

    SurfacePtr shot = CreateSurface(root.width, root.height, kRgb32);
    // Copied by rows because the image and the surface may pad their rows differently. Each pixel
    // is taken as four bytes, so the server has to store its 24-bit colours in 32 bits.
    for (int y = 0; y < shot->h; ++y) {
        std::memcpy(Row32(*shot, y), image->data + std::ptrdiff_t{y} * image->bytes_per_line, shot->w * sizeof(Uint32));
    }
    XDestroyImage(image);
    return shot;
}

std::optional<SDL_Rect> Xvfb::FindWindow(const std::string& title) const {
    Display* display = _state->display.get();
    // A window may vanish during the search, and Xlib's own answer to that is to exit.
    const XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const std::optional<SDL_Rect> found = FindTitled(display, XDefaultRootWindow(display), title);
    // Brings in any errors still on their way while the handler that ignores them is installed.
    // The handler is shared by the whole process, so it is put back right after.
    XSync(display, False);
    XSetErrorHandler(previous);
    return found;
}

}  // namespace Kv::Test
