/*
 * Shows an advertisement, rendered by an external ad server, inside a frame sprite, and turns
 * mouse clicks into control IDs for a listener. The server reports through a callback that may run
 * on another thread; it leaves its news in atomics, which `Animate` or, on the member's own
 * thread, the callback itself then applies. A change of properties picks the frame and the
 * buttons, and `Refresh` copies the server's pixels into the sprite's private canvas. Calls to the
 * server about a placement first go through `LiveAd`, since the placement dies with the server
 * that made it. Full screen is the same sprite scaled up, with its own buttons drawn over it at
 * fixed places.
 */
#include "media/CastMemberEB.h"

#include <utility>

#include "cast/Cast.h"
#include "cast/listeners/ButtonListener.h"
#include "foundation/Utf.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "graphics/SdlSurface.h"
#include "media/AdServer.h"
#include "media/BottomUpPicture.h"
#include "media/MissingFile.h"

namespace {

constexpr CMEB_ENUM kLastKind = 3;
constexpr float kFullScreenScale = 2.43F;
constexpr int kYes = 1;

/// Where the two buttons of the full screen are drawn. A click counts inside a border of one pixel.
constexpr KvPoint kCornerButton(775, 5);
constexpr KvPoint kInnerButton(755, 5);
constexpr int kButtonHitSize = 12;

/// Where the full-screen button is drawn, in its own area or, without a skip button, in that one's.
constexpr KvPoint kInFullScreenArea(10, 1);
constexpr KvPoint kInSkipArea(8, 1);

Kv::AdServer& Server() {
    return Kv::AdServer::Get();
}

bool HitsButton(const KvPoint& button, int x, int y) {
    return Kv::Rectangle(button.x + 1, button.y + 1, kButtonHitSize, kButtonHitSize).Contains(x, y);
}

}  // namespace

CastMemberEB::CastMemberEB(Cast* cast, int x, int y, int priority, int adX, int adY, int adWidth, int adHeight,
                           const std::u16string& frameImage, const std::u16string& secondFrameImage,
                           const std::u16string& closeImage, const std::u16string& leaveFullScreenImage,
                           const std::u16string& fullScreenImage)
    : CastMemberImage(cast, x, y, priority, frameImage, 0, 0),
      _frameImage(frameImage),
      _closeImage(closeImage),
      _secondFrameImage(secondFrameImage),
      _leaveFullScreenImage(leaveFullScreenImage),
      _fullScreenImage(fullScreenImage),
      _adArea{adX, adY, adWidth, adHeight} {
    CastMember::AllowInput(true);
}

CastMemberEB::~CastMemberEB() {
    // The server holds `this` for its callback, so the placement has to be released before the
    // fields go. The call is qualified because a destructor does not reach overrides of derived
    // classes anyway.
    CastMemberEB::DestroyAD();
}

// The placement

bool CastMemberEB::CreateAD(CMEB_ENUM kind, bool flag) {
    Kv::AdServer& server = Server();
    // Without a server the call fails before anything is touched, so an earlier placement is kept.
    if (!server.IsLoaded()) return false;

    // This also clears the pending reports, and does so before the new placement exists, so what
    // the server reports from another thread during the creation is not wiped out.
    DestroyAD();
    _clicksLive = _switchEnabled = _fullScreen = false;

    // Kinds 0 to 3 go to the server as 1 to 4, and others count as the first: 2 becomes 3, while 7
    // and -1 become 1.
    KvAdGameState* state = server.createGameState(server.serving, kind >= 0 && kind <= kLastKind ? kind + 1 : 1);
    // Ties the placement to this run of the server; `LiveAd` compares the two numbers.
    _serverGeneration = server.generation;
    const std::string script = server.basePath + "Scripts/ebInitial.js";
    Kv::ReportIfMissing(Kv::kAdScriptNotFound, Kv::FromUtf8(script), script);
    _ad = server.createPlacement(server.serving, script.c_str(), _adArea.w, _adArea.h, flag, OnStatusChangeCallback,
                                 this, state);
    // Brings back the normal size, in case the former ad was left in full screen.
    ScaleAtNextFrame(1);
    return _ad != nullptr;
}

// `_ad` is cleared before the release, so a callback during it finds no ad to refresh. The pending
// reports are dropped afterwards, or a late one would be applied to the next placement. A
// placement whose server is gone is only forgotten, not released.
void CastMemberEB::DestroyAD() {
    KvAd* ad = LiveAd();
    _ad = nullptr;
    if (ad) Server().release(ad);

    _clicksPending = _pending.picture = false;
    _pending.properties = Pending::kNone;
}

// `_ad` alone proves nothing: it keeps its value when the server is freed, and only the generation
// shows that it has become stale.
KvAd* CastMemberEB::LiveAd() const {
    return _serverGeneration == Server().generation ? _ad : nullptr;
}

void CastMemberEB::AD_Play() {
    if (!LiveAd()) return;

    Server().play(_ad);
    _paused = false;
    // Asked again, in case a callback during `play` has removed the placement. The properties are
    // then read directly, without waiting for a report.
    if (KvAd* ad = LiveAd()) {
        const bool switchEnabled = Server().supports(ad, KV_AD_PROPERTY_FULL_SCREEN) != 0;
        UpdateStatus(switchEnabled, Server().supports(ad, KV_AD_PROPERTY_SECOND_FRAME) != 0);
    }
}

void CastMemberEB::AD_Stop() {
    if (LiveAd()) Server().stop(_ad);
}

void CastMemberEB::AD_Pause() {
    if (!LiveAd()) return;

    _paused = true;
    Server().pause(_ad);
}

bool CastMemberEB::AD_GetIsMute() {
    // Only an answer of exactly 1 counts as yes, here and in the queries below.
    return LiveAd() && Server().isMute(_ad) == kYes;
}

void CastMemberEB::AD_SetIsMute(bool mute) {
    if (LiveAd()) Server().setMute(_ad, mute);
}

int CastMemberEB::AD_GetWidth() {
    return LiveAd() ? Server().width(_ad) : 0;
}

int CastMemberEB::AD_Getheight() {
    return LiveAd() ? Server().height(_ad) : 0;
}

bool CastMemberEB::AD_IsLooping() {
    return LiveAd() && Server().isLooping(_ad) == kYes;
}

bool CastMemberEB::AD_IsRunning() {
    return LiveAd() && Server().isRunning(_ad) == kYes;
}

bool CastMemberEB::AD_CanClick() {
    return LiveAd() && Server().canClick(_ad) == kYes;
}

void CastMemberEB::AD_OnClick() {
    if (LiveAd()) Server().click(_ad);
}

// What the server reports

void CastMemberEB::OnStatusChangeCallback(uint32_t status, uint32_t value, void* member) {
    // May run on the server's thread, so nothing but the atomics and the constant `_mainThread`
    // may be touched before the thread is known to be the member's.
    auto& self = *static_cast<CastMemberEB*>(member);
    switch (status) {
        // Left to `Animate` even on the member's own thread, so clicks become live at the next
        // frame.
        case KV_AD_STATUS_CLICKABLE: self._clicksPending = true; return;
        case KV_AD_STATUS_PROPERTIES:
            // The mask keeps the value apart from `kNone`: 0 is a real report, that the ad has
            // neither property. Of several reports between two frames, the last one counts.
            self._pending.properties =
                static_cast<int>(value & (KV_AD_PROPERTY_FULL_SCREEN | KV_AD_PROPERTY_SECOND_FRAME));
            // New properties call for a new picture as well.
            [[fallthrough]];
        case KV_AD_STATUS_NEW_PICTURE:
        case KV_AD_STATUS_PICTURE_CHANGED: self._pending.picture = true; break;
        default: return;
    }
    if (std::this_thread::get_id() == self._mainThread) self.ApplyPendingStatus();
}

void CastMemberEB::ApplyPendingStatus() {
    // Reading and clearing are one step, so a report that arrives meanwhile is either taken now or
    // kept for the next call.
    const int properties = _pending.properties.exchange(Pending::kNone);
    if (properties != Pending::kNone) {
        UpdateStatus(properties & KV_AD_PROPERTY_FULL_SCREEN, properties & KV_AD_PROPERTY_SECOND_FRAME);
    }
    if (_pending.picture.exchange(false)) Refresh();
}

void CastMemberEB::UpdateStatus(bool switchEnabled, bool secondFrame) {
    _switchEnabled = switchEnabled;
    // The frame comes before the picture, since the ad's pixels are copied into whichever image
    // the sprite has now. The `Refresh` below is still needed: `ChangeFrameImage` makes none when
    // the key stays the same.
    ChangeFrameImage(secondFrame);
    Refresh();
    Repaint();
}

// The picture

void CastMemberEB::ChangeFrameImage(bool second) {
    // Set even if the image stays, as the buttons and the clicks depend on it and both frames may
    // share a key.
    _secondFrameShown = second;
    const std::u16string& key = second ? _secondFrameImage : _frameImage;
    if (GetImageResourceKey() == key) return;

    SetImageResource(key);
    Refresh();
}

void CastMemberEB::Refresh() {
    if (!LiveAd()) return;

    // The size has to be the one given to `createPlacement`, because `CopyTo` finds the rows by
    // it. `bits` stays null unless the server fills it in, and then nothing is copied.
    Kv::BottomUpPicture picture{nullptr, _adArea.w, _adArea.h, Kv::BottomUpPicture::Opaque};
    uint32_t unused = 0;
    Server().update(_ad, &picture.bits, &unused);

    // The frame's sheet is the registry's, and other sprites may show it.
    Canvas* canvas = _image && picture.bits ? _image->GetPrivateCanvas() : nullptr;
    if (canvas && picture.CopyTo(canvas->GetSurface(), _adArea.x, _adArea.y)) PixelsChanged();
    // The enlarged picture is made from the canvas, so new pixels show only once it is scaled
    // again.
    if (_fullScreen) ScaleAtNextFrame(kFullScreenScale);
}

// Turning it on sets no scale here; the `Refresh` that follows in `SwitchByButton` does that, once
// `_fullScreen` is set.
void CastMemberEB::SwitchFullscreenMode(bool on) {
    _fullScreen = on;
    if (!on) ScaleAtNextFrame(1);
}

/// Also renders the scaled picture afresh, when the scale stays as it is.
void CastMemberEB::ScaleAtNextFrame(float scale) {
    ScaleTo(scale, 0, nullptr, nullptr, 1.0F, 0, 0.0F);
}

void CastMemberEB::Animate(uint32_t now) {
    if (_clicksPending.exchange(false)) _clicksLive = true;
    ApplyPendingStatus();

    // A button may have gone since the last frame, and taken its part of the member's area with it.
    const Kv::Rectangle painted = std::exchange(_paintedArea, {});
    if (_cast && !painted.IsEmpty() && painted != GetTotalScreenRect()) _cast->AddDirtyRect(painted, false);
    SetDirtyRect();
    CastMemberImage::Animate(now);
}

// Both the painting and the total area use this list, so what is drawn lies inside the area that
// gets redrawn. Images that the registry lacks are left out.
std::vector<CastMemberEB::ButtonImage> CastMemberEB::ShownButtons() const {
    std::vector<ButtonImage> buttons;
    const auto show = [&](const std::u16string& key, const KvPoint& at) {
        const Canvas* image = ImageResources::Get(key);
        if (image && image->GetSurface()) buttons.push_back({image, {at.x, at.y, image->GetW(), image->GetH()}});
    };

    if (_fullScreen) {
        // The corner belongs to the close button when there is one, and the leave button then
        // moves 20 pixels to the left.
        if (_switchEnabled) show(_leaveFullScreenImage, _secondFrameShown ? kInnerButton : kCornerButton);
        if (_secondFrameShown) show(_closeImage, kCornerButton);
    } else if (_switchEnabled) {
        show(_fullScreenImage, _secondFrameShown ? _fullScreenArea + kInFullScreenArea : _skipArea + kInSkipArea);
    }
    return buttons;
}

void CastMemberEB::SetTotalScreenRect() {
    CastMemberImage::SetTotalScreenRect();
    for (const ButtonImage& button : ShownButtons()) _totalScreenRect.Union(button.area);
}

void CastMemberEB::Paint(Canvas* canvas, Kv::Rectangle* clip) {
    if (_fullScreen) Repaint();
    CastMemberImage::Paint(canvas, clip);
    if (!canvas) return;

    const Kv::ScopedClip clipped(*canvas, clip);
    // Drawn after the sprite and unscaled, so the buttons lie on top at their own size, also in
    // full screen.
    for (const auto& [image, area] : ShownButtons()) canvas->Blit(area, *image, Kv::Rectangle(0, 0, area.w, area.h));
    _paintedArea = GetTotalScreenRect();
}

// Clicks

void CastMemberEB::SetButtonListener(ButtonListener* listener) {
    _adListener = listener;
}

void CastMemberEB::SetControlIDs(int first, int second) {
    _firstControlId = first;
    _secondControlId = second;
}

void CastMemberEB::SetSkipButtonArea(const Kv::Rectangle* area) {
    if (area) _skipArea = *area;
}

void CastMemberEB::SetFullscreenButtonArea(const Kv::Rectangle* area) {
    if (area) _fullScreenArea = *area;
}

void CastMemberEB::OnMouseUp(int x, int y, int button) {
    // This coordinate marks a release that is not to count as a click.
    if (x == kCancelX) return;
    _fullScreen ? ClickInFullScreen(x, y, button) : ClickInPlace(x, y, button);
}

void CastMemberEB::ClickInFullScreen(int x, int y, int button) {
    // The leave button is tested first. Without the second frame it sits in the corner itself, so
    // the second ID can be reported only when a close button is there. With that frame, a click at
    // (780, 10) misses the inner button, hits the corner and reports the second ID.
    if (HitsButton(_secondFrameShown ? kInnerButton : kCornerButton, x, y)) return SwitchByButton(false);
    Report(HitsButton(kCornerButton, x, y) ? _secondControlId : _firstControlId, button);
}

void CastMemberEB::ClickInPlace(int x, int y, int button) {
    // Without the second frame or a listener, the click goes on to the tests below, as if there
    // were no skip area.
    if (_skipArea.Contains(x, y) && _secondFrameShown && _adListener) return Report(_secondControlId, button);
    if (_fullScreenArea.Contains(x, y)) return SwitchByButton(true);
    if (_clicksLive) Report(_firstControlId, button);
}

void CastMemberEB::SwitchByButton(bool fullScreen) {
    // A click on the button is used up even when the ad may not switch; it is not reported as one
    // on the ad.
    if (!_switchEnabled) return;

    SwitchFullscreenMode(fullScreen);
    Refresh();
}

void CastMemberEB::Report(int id, int button) {
    // The listener is held weakly and may have gone. Each click path ends with this call, so this
    // class does not touch the member after the listener returns.
    if (_adListener) _adListener->ButtonClicked(id, button);
}
