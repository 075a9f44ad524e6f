#pragma once

#include <string>

#include "foundation/Api.h"

/// Starts the updater programs, which lie in the game's folder and run on alone.
///
/// `parameters` is split at blanks, except between double quotes. False when the program could not be started.
class KORVANE_API AutoUpdater {
public:
    static constexpr char16_t kServiceProgram[] = u"WebUpdateSvc.exe";
    static constexpr char16_t kUpdaterProgram[] = u"WebUpdater.exe";

    AutoUpdater() = delete;

    /// Starts `kServiceProgram`. For games; the shell does not call it.
    static bool HandleUpdate(const std::u16string& parameters);
    /// Starts `kUpdaterProgram`.
    static bool HandleUpdateNew(const std::u16string& parameters);
};
