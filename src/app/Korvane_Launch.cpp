// How the process was started: one copy only, the system's version, the command line.

#include <algorithm>

#include "app/Korvane.h"
#include "foundation/File.h"
#include "foundation/StandardError.h"
#include "foundation/StringUtils.h"
#include "foundation/Utf.h"
#include "platform/CommandLine.h"
#include "platform/Debugger.h"
#include "platform/Environment.h"
#include "platform/Folders.h"
#include "platform/Launch.h"
#include "platform/Login.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/SystemVersion.h"

namespace Platform = Kv::Platform;

namespace {

// Decides from the process's surroundings whether the game may run, and turns its command line
// into launch state. OkToRun claims a per-user name for the single copy, then looks at the system
// version. The command line is split into a static list, classified into switches and other
// arguments, and then used either to find a saved game or to apply the switches. Both of those
// users split it again themselves, so neither depends on the other having run.
constexpr int kVistaMajorVersion = 6;

// The index points into _cmdLineArgList, where the text keeps its original case. For GameSwitch it
// is the place of "-op" itself, and the value follows at index + 1.
struct Argument {
    enum Kind { MediaCenterSwitch, GameSwitch, Other };

    Kind kind;
    int index;
};

/// The kept arguments after the program's path, without the values of "-op".
std::vector<Argument> ClassifyArguments() {
    std::vector<Argument> arguments;
    // _cmdLineNumArgs counts all arguments, even those beyond the list, so the loop is capped at
    // what was kept.
    const int kept = std::min(Korvane::_cmdLineNumArgs, Korvane::kMaxKeptArguments);
    for (int index = 1; index < kept; ++index) {
        std::u16string text = Korvane::_cmdLineArgList[index];
        StringUtils::ToLower(text);
        if (text == u"-op") {
            // The extra increment skips the value, so it is not taken for a saved game. For "game
            // -op x save" the result is GameSwitch at 1 and Other at 3.
            arguments.push_back({Argument::GameSwitch, index++});
        } else {
            arguments.push_back({text == u"-mcl" ? Argument::MediaCenterSwitch : Argument::Other, index});
        }
    }
    return arguments;
}

std::u16string ExecutableFileName() {
    const std::string path = Platform::ExecutablePath();
    // Without a slash, rfind gives npos, and adding 1 wraps it to 0, which keeps the whole path.
    return Kv::FromUtf8(path.substr(path.rfind('/') + 1));
}

}  // namespace

int Korvane::_cmdLineNumArgs = 0;
// The extra element lets index + 1 stay inside the array when "-op" is the last kept argument.
std::u16string Korvane::_cmdLineArgList[kMaxKeptArguments + 1];
std::u16string Korvane::_saveGameToLaunch;
std::u16string Korvane::ApplicationName;
std::u16string Korvane::MutexName;
OS_VERSION Korvane::_OSVersionNum = OS_UNDEFINED;
std::u16string Korvane::_OSVersionName = Kv::OsVersionName(OS_UNDEFINED);
bool Korvane::_launchedFromMediaCenter = false;

bool Korvane::OkToRun(int minimumOS, const std::u16string&, bool singleInstance) {
    if (singleInstance) {
        MutexName = createExclusionName(ExecutableFileName(), ScopeUser);
        ApplicationName = File::GetAppName();
        if (!Platform::ClaimInstanceName(Kv::ToUtf8(MutexName))) {
            // Else the game would end without a word, unless it says so itself.
            Kv::SayOnStandardError(u"another copy of " + ExecutableFileName() + u" is already running");
            return false;
        }
    }

    DetermineOSVersion();
    // A minimumOS of zero or less skips the version check, and with it the message box that
    // IsVistaOrLater may show.
    return minimumOS <= 0 || IsVistaOrLater();
}

// Builds a name that is distinct within the given scope. An id of 0x100000002 appends
// "-0000000100000002", as each half is padded to eight digits. For ScopeUser, "game" becomes
// "game-DOMAIN-user", or stays "game" if the user is unknown.
std::u16string Korvane::createExclusionName(const std::u16string& name, int scope) {
    switch (scope) {
        case ScopeDesktop: {
            const std::string desktop = Platform::DesktopName();
            return name + (desktop.empty() ? u"-Win9x" : u"-" + Kv::FromUtf8(desktop));
        }
        case ScopeLogonSession: {
            const uint64_t id = Platform::LoginId();
            return name + Kv::Format(u"-%08x%08x", static_cast<uint32_t>(id >> 32), static_cast<uint32_t>(id));
        }
        case ScopeUser: {
            const std::string user = Platform::UserName();
            return user.empty() ? name : name + Kv::FromUtf8("-" + Platform::UserDomain() + "-" + user);
        }
        default: return name;
    }
}

OS_VERSION Korvane::DetermineOSVersion() {
    _OSVersionNum = Kv::ClassifyOsVersion(Platform::RunningSystemVersion());
    _OSVersionName = Kv::OsVersionName(_OSVersionNum);
    return _OSVersionNum;
}

OS_VERSION Korvane::GetOSVersion() {
    // The version is worked out on first use and then kept. While it is still OS_UNDEFINED, each
    // call asks again.
    return _OSVersionNum == OS_UNDEFINED ? DetermineOSVersion() : _OSVersionNum;
}

bool Korvane::IsVistaOrLater() {
    if (Platform::RunningSystemVersion().majorVersion >= kVistaMajorVersion) return true;

    Platform::ShowMessageBox(
        "Unsupported OS",
        "This version of the Operating System is not supported. The application requires Windows Vista.");
    return false;
}

void Korvane::ErrorMessage(const std::u16string& text) {
    Platform::ShowMessageBox("Application", Kv::ToUtf8(text));
}

// Slots past the last argument are emptied, so a repeated call leaves no old text behind.
void Korvane::SplitCommandLine() {
    const std::vector<std::string> arguments = Platform::CommandLine();
    _cmdLineNumArgs = static_cast<int>(arguments.size());
    for (int index = 0; index < kMaxKeptArguments; ++index) {
        _cmdLineArgList[index] = index < _cmdLineNumArgs ? Kv::FromUtf8(arguments[index]) : u"";
    }
}

// Takes the first argument that is neither a switch nor a value of "-op" as the saved game, and
// ignores those after it.
bool Korvane::WasLaunchedFromSaveGame() {
    SplitCommandLine();
    for (const Argument& argument : ClassifyArguments()) {
        if (argument.kind != Argument::Other) continue;

        Platform::DebuggerOutput("Set CWD\n" + Platform::EnterProgramFolder());
        _saveGameToLaunch = _cmdLineArgList[argument.index];
        return true;
    }
    return false;
}

void Korvane::ApplySwitches() {
    SplitCommandLine();
    for (const Argument& argument : ClassifyArguments()) {
        if (argument.kind == Argument::MediaCenterSwitch) _launchedFromMediaCenter = true;
        if (argument.kind == Argument::GameSwitch) ParseOPParams(argument.index + 1);
    }
}

bool Korvane::ReturnToMediaCenter() {
    const std::string systemRoot = Platform::EnvironmentValue("SystemRoot");
    return !systemRoot.empty() && Platform::StartProgram(systemRoot + "/ehome/ehshell.exe");
}
