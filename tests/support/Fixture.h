#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kv::Test {

/// The base of every test. Its constructor makes an empty game folder the working directory, points `HOME` and the XDG
/// folders at fresh ones, sets the vendor, selects SDL's dummy drivers, freezes the clock, sets the processor's
/// counters and gives web requests as long a deadline as `WaitUntil` waits. It does not start SDL.
///
/// The library keeps process-wide state, so each test needs a process of its own, as CTest gives it.
class Fixture : public ::testing::Test {
public:
    static constexpr uint32_t kStartTicks = 1000;
    static constexpr char16_t kVendor[] = u"TestVendor";

    const std::filesystem::path& GameDir() const { return _gameDir; }
    const std::filesystem::path& HomeDir() const { return _homeDir; }
    /// The library's data folder.
    static std::filesystem::path DataDir();

    /// Writes the bytes, creating folders. A relative path is in the game folder.
    static void WriteFile(const std::filesystem::path& path, std::string_view bytes);
    /// Empty when there is no such file.
    static std::string ReadFile(const std::filesystem::path& path);
    /// The permission bits of what `path` names, in octal, as "0644"; "missing" when there is nothing.
    static std::string ModeOf(const std::filesystem::path& path);
    /// The names in a folder, hidden ones too, in no particular order.
    static std::vector<std::string> NamesIn(const std::filesystem::path& folder);

    /// Opens the log. With `useDebugVar`, objects made from now on write their optional diagnostics too.
    static void OpenLog(bool useDebugVar = true);
    /// All that has been logged since `OpenLog`.
    static std::string ReadLog();
    /// How many times `part` occurs in `text`, overlaps counted.
    static int Occurrences(const std::string& text, const std::string& part);
    /// The full path of a file of the game folder, as the log names it.
    static std::string InGame(const std::string& relative);
    /// The line that says that the data folder's `copy` was read in place of the game's `installed`.
    static std::string HidingLine(const std::string& copy, const std::string& installed);

    /// Waits, in real time, for another thread or process to bring `condition` about. False after a long while.
    static bool WaitUntil(const std::function<bool()>& condition);

protected:
    enum class Vendor { Set, Unset };

    explicit Fixture(Vendor vendor = Vendor::Set);
    ~Fixture() override;

private:
    std::filesystem::path _root;
    std::filesystem::path _gameDir;
    std::filesystem::path _homeDir;
};

/// Its pieces of narrow text (strings, literals, characters) one after another, as `+` would join them.
template <typename... Pieces>
std::string Cat(const Pieces&... pieces) {
    std::string text;
    ((text += pieces), ...);
    return text;
}

/// While it lives no file can grow beyond `bytes`, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(size_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    uint64_t _previous;
};

}  // namespace Kv::Test
