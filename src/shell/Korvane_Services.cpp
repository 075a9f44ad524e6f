// The members of Korvane that make or use the shell's types.

#include <utility>

#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "cast/CastMemberCursor.h"
#include "foundation/Clock.h"
#include "foundation/File.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/Loaders.h"
#include "shell/ConfigFileSplash.h"
#include "shell/ConfigFileVendor.h"
#include "shell/ConfigFileVendorDetails.h"
#include "shell/WebUpdater.h"

namespace {

constexpr uint32_t kUpdaterPatienceMs = 5000;
constexpr uint32_t kUpdaterPollMs = 20;
constexpr int kCursorShadowAlpha = 48;
constexpr int kFirstCursorIntervalMs = 32;

Image* LoadCursorImage(const SplashCursorData& data, bool perPixelAlpha) {
    SDL_PixelFormat* format = perPixelAlpha ? Canvas::kPerPixelFormat : nullptr;
    return new Image(Kv::LoadSheet({data.image, data.imageOrigin}, data.frames, 1, format, true, false).release(), 0, 0,
                     true, false);
}

}  // namespace

void Korvane::CreateCursors(ConfigFileSplash* splash, Cast* cast) {
    const bool perPixelAlpha = splash->cursorsUsePerPixelAlpha;
    const SplashCursorData& arrow = splash->arrowCursor;
    const SplashCursorData& hand = splash->handCursor;
    const SplashCursorData& wait = splash->waitCursor;
    Image* arrowImage = LoadCursorImage(arrow, perPixelAlpha);
    Image* handImage = LoadCursorImage(hand, perPixelAlpha);
    Image* waitImage = LoadCursorImage(wait, perPixelAlpha);

    cursor = new CastMemberCursor(cast, arrowImage, arrow.hotspot, handImage, hand.hotspot, waitImage, wait.hotspot,
                                  arrow.loopDelay, hand.loopDelay, wait.loopDelay, arrow.loopSpeed, hand.loopSpeed,
                                  wait.loopSpeed);
    cursor->UseTransparentBackground();
    cursor->SetName(u"cursor");
    if (!perPixelAlpha) {
        cursor->SetDropShadow(splash->cursorShadow.x, splash->cursorShadow.y, Color(0, 0, 0, 255), kCursorShadowAlpha);
    }
    cursor->Loop(kFirstCursorIntervalMs, CastMemberImage::kForever, 0, arrow.loopDelay);
}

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
    const std::u16string first = param1;   // NOLINT(performance-unnecessary-copy-initialization)
    const std::u16string second = param2;  // NOLINT(performance-unnecessary-copy-initialization)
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
