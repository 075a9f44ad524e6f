/*
 * Holds the one pad source, built on first use, even when that use replaces it.
 */
#include "platform/GamePads.h"

#include "platform/EvdevPads.h"

namespace Kv::Platform {
namespace {

std::unique_ptr<PadSource>& Source() {
    static std::unique_ptr<PadSource> source = std::make_unique<EvdevPads>("/dev/input", std::chrono::seconds(1));
    return source;
}

}  // namespace

PadSource* GetPadSource() {
    return Source().get();
}

void ReplacePadSource(std::unique_ptr<PadSource> source) {
    // Destroys the old source, so pointers to it from GetPadSource end here.
    Source() = std::move(source);
}

}  // namespace Kv::Platform
