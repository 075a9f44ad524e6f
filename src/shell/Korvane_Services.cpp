// The members of Korvane that make or use the shell's types.

#include <utility>

#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "foundation/Clock.h"
#include "foundation/File.h"
#include "shell/ConfigFileVendor.h"
#include "shell/ConfigFileVendorDetails.h"
#include "shell/WebUpdater.h"

namespace {

constexpr uint32_t kUpdaterPatienceMs = 5000;
constexpr uint32_t kUpdaterPollMs = 20;

}  // namespace

void Korvane::ReadVendorDetails() {
    const ConfigFileVendorDetails vendorDetails(u"cfg/vendordetails.cfg");
    File::SetVendor(vendorDetails.vendorName);
}

void Korvane::ReadVendorConfig() {
    vendorConfig = new ConfigFileVendor(u"cfg/vendor.cfg");
    SetProductDistributor(vendorConfig->vendorName);
}

void Korvane::CloseVendorConfig() {
    delete std::exchange(vendorConfig, nullptr);
}

void Korvane::StartUpdateCheck() {
    if (gameSettings->allowWebUpdater && vendorConfig->canConnect) {
        CreateNewWebUpdater(WebUpdaterMode::UpdateCheck, u"", u"");
    }
}

void Korvane::CreateNewWebUpdater(int mode, const std::u16string& param1, const std::u16string& param2) {
    // The arguments may be fields of the request that is about to go.
    const std::u16string first = param1;
    const std::u16string second = param2;
    DeleteWebUpdater();
    webUpdater = new WebUpdater(this, mode, first, second);
}

void Korvane::DeleteWebUpdater() {
    delete std::exchange(webUpdater, nullptr);
}

void Korvane::StopWebUpdater() {
    if (!webUpdater) return;

    const uint32_t start = Kv::Clock::Ticks();
    while (webUpdater->IsRunning()) {
        Kv::Clock::Sleep(kUpdaterPollMs);
        if (Kv::Clock::Ticks() - start > kUpdaterPatienceMs) {
            DebugTrace(0,
                       u"Web Updater Did not Quit Properly! Please check the readme.rtf for information about "
                       u"disabling your personal firewall.");
            break;
        }
    }
    DeleteWebUpdater();
}
