/*
 * Holds one set of line-breaking settings behind a mutex and returns it by copy, so readers never
 * see a half-written value.
 */
#include "dialogs/MultilineSettings.h"

#include <mutex>
#include <utility>

namespace Kv {

namespace {

std::mutex settingsMutex;
MultilineSettings currentSettings;

}  // namespace

MultilineSettings GetMultilineSettings() {
    const std::lock_guard lock(settingsMutex);
    return currentSettings;
}

void SetMultilineSettings(MultilineSettings settings) {
    const std::lock_guard lock(settingsMutex);
    currentSettings = std::move(settings);
}

}  // namespace Kv
