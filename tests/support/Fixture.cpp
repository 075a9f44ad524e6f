/*
 * Gives a test a temporary folder and points the process at it: working directory, home and XDG
 * folders, along with dummy video and audio, replaced pads and counters, and a frozen clock. The
 * environment is set before the data folder is asked for, which must then lie below the new home
 * unless the vendor is left unset. All this is state of the process, so each test needs one of its
 * own. The rest are helpers for files, the log, waiting and a limit on file size.
 */
#include "support/Fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>
#include <utility>

#include "foundation/Clock.h"
#include "foundation/Debug.h"
#include "foundation/File.h"
#include "platform/CommandLine.h"
#include "shell/WebUpdater.h"
#include "support/Counters.h"
#include "support/Pads.h"

namespace fs = std::filesystem;

namespace Kv::Test {
namespace {

constexpr std::chrono::seconds kLongWhile{60};

fs::path MakeTemporaryFolder() {
    std::string pattern = fs::temp_directory_path() / "korvane-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    // Resolves links, so that the paths match what current_path reports later.
    return fs::canonical(pattern);
}

void SetFolderVariable(const char* name, const fs::path& folder) {
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all);
    setenv(name, folder.c_str(), 1);
}

/// Gives the limit that held before.
uint64_t SetFileSizeLimit(uint64_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes. A process without privileges may raise that again up to the
    // hard one, which lets the old value be restored.
    const uint64_t previous = std::exchange(limit.rlim_cur, bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
    return previous;
}

}  // namespace

Fixture::Fixture(Vendor vendor) : _root(MakeTemporaryFolder()), _gameDir(_root / "game"), _homeDir(_root / "home") {
    fs::create_directory(_gameDir);
    fs::current_path(_gameDir);
    SetFolderVariable("HOME", _homeDir);
    SetFolderVariable("XDG_DATA_HOME", _homeDir / "data");
    SetFolderVariable("XDG_CONFIG_HOME", _homeDir / "config");
    SetFolderVariable("XDG_RUNTIME_DIR", _root / "run");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    Platform::ReplaceCommandLine({"game"});  // A game would take the test program's arguments for a saved game.
    Platform::ReplacePadSource(std::make_unique<FedPads>());
    Platform::ReplaceCounterSource(std::make_unique<SteppedCounters>());
    // A request to a server of the test ends when the server answers, however long a busy machine takes to get there.
    WebUpdater::SetDeadline(std::chrono::milliseconds(kLongWhile).count());
    Clock::Freeze(kStartTicks);

    if (vendor == Vendor::Unset) return;
    File::SetVendor(kVendor);
    if (!DataDir().string().starts_with(_homeDir.string())) {
        ADD_FAILURE() << "Each test needs a process of its own: run it through ctest, or alone with --gtest_filter.";
    }
}

Fixture::~Fixture() {
    Debug::AllowDebugDotText(false);
    Debug::CloseDebugFile();
    Clock::Release();

    // Steps out of the folder before removing it. Errors go to `ignored`, since an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    fs::current_path(_root.parent_path(), ignored);
    fs::remove_all(_root, ignored);
}

fs::path Fixture::DataDir() {
    return File::GetAppDataFolderAsString();
}

void Fixture::WriteFile(const fs::path& path, std::string_view bytes) {
    // A bare name such as select.wav has no parent, and create_directories fails on an empty path.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushing here lets the check below see a failed write, which the closing of the stream would
    // hide.
    file << bytes << std::flush;
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

std::string Fixture::ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

std::string Fixture::ModeOf(const fs::path& path) {
    struct stat status {};
    // lstat describes a link itself rather than its target. The mask keeps the permission bits, so
    // a file with rw-r--r-- gives 0644.
    if (lstat(path.c_str(), &status) != 0) return "missing";

    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", status.st_mode & 07777);
    return mode;
}

std::vector<std::string> Fixture::NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::path& entry : fs::directory_iterator(folder)) names.push_back(entry.filename());
    return names;
}

void Fixture::OpenLog(bool useDebugVar) {
    Debug::UseDebugVar(useDebugVar);
    Debug::AllowDebugDotText(true);
    const Debug opener;
}

int Fixture::Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

std::string Fixture::InGame(const std::string& relative) {
    return (std::filesystem::current_path() / relative).string();
}

std::string Fixture::HidingLine(const std::string& copy, const std::string& installed) {
    return "Reading the data folder's copy " + (DataDir() / copy).string() + " in place of " + InGame(installed);
}

std::string Fixture::ReadLog() {
    Debug::DebugFlush();
    const std::string log = ReadFile(DataDir() / "debug.txt");
    // The first line only says that the log was opened.
    return log.substr(log.find('\n') + 1);
}

bool Fixture::WaitUntil(const std::function<bool()>& condition) {
    // Real time, because the fixture freezes the game's clock. The condition is tried first, so
    // one that already holds returns without sleeping.
    const auto deadline = std::chrono::steady_clock::now() + kLongWhile;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

FileSizeLimit::FileSizeLimit(size_t bytes) : _previous(SetFileSizeLimit(bytes)) {
    // By default SIGXFSZ ends the process; with the signal ignored, a write past the limit fails
    // with EFBIG instead.
    std::signal(SIGXFSZ, SIG_IGN);
}

FileSizeLimit::~FileSizeLimit() {
    SetFileSizeLimit(_previous);
}

}  // namespace Kv::Test
