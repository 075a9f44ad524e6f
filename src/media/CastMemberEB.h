#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "cast/CastMemberImage.h"
#include "foundation/Api.h"
#include "platform/ComponentApi.h"

/// The kind of a placement, 0 to 3. What each means is the ad server's affair.
using CMEB_ENUM = int;

/// A framed ad placement, which the player can enlarge to fill an 800 x 600 screen. It needs `EyeBlasterInit`; without
/// an ad it is a sprite of its frame, and the `AD_` operations do nothing and answer false or 0.
class KORVANE_API CastMemberEB : public CastMemberImage {
public:
    /// The ad's picture goes at (`adX`, `adY`) of the frame. The five texts are keys of the image registry; the second
    /// frame is that of an ad which may be skipped or closed.
    CastMemberEB(Cast* cast, int x, int y, int priority, int adX, int adY, int adWidth, int adHeight,
                 const std::u16string& frameImage, const std::u16string& secondFrameImage,
                 const std::u16string& closeImage, const std::u16string& leaveFullScreenImage,
                 const std::u16string& fullScreenImage);
    ~CastMemberEB() override;

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::Ad; }
    void OnMouseUp(int x, int y, int button) override;
    void Paint(Canvas* canvas, Kv::Rectangle* clip) override;
    void Animate(uint32_t now) override;
    /// `listener` hears the first control ID for a click on the ad, and the second for one on its skip or close
    /// button.
    void SetButtonListener(ButtonListener* listener) override;
    /// Takes in the buttons, which need not lie on the frame.
    void SetTotalScreenRect() override;

    virtual void ChangeFrameImage(bool second);
    /// Replaces the placement. `flag` is handed to the server.
    virtual bool CreateAD(CMEB_ENUM kind, bool flag);
    virtual void DestroyAD();
    /// Fetches the ad's picture. The member does so by itself whenever the server reports a change.
    virtual void Refresh();
    virtual bool IsAdCreated() { return _ad != nullptr; }
    virtual void SetControlIDs(int first, int second);
    /// The areas are in the cast's coordinates, and are copied.
    virtual void SetSkipButtonArea(const Kv::Rectangle* area);
    virtual void SetFullscreenButtonArea(const Kv::Rectangle* area);

    virtual void AD_Play();
    virtual void AD_Stop();
    virtual void AD_Pause();
    virtual bool IsPaused() { return _paused; }
    virtual bool AD_GetIsMute();
    virtual void AD_SetIsMute(bool mute);
    virtual int AD_GetWidth();
    virtual int AD_Getheight();
    virtual bool AD_IsLooping();
    virtual bool AD_IsRunning();
    virtual bool AD_CanClick();
    /// Tells the server of a click on the ad; the member never does so by itself.
    virtual void AD_OnClick();

protected:
    struct AdArea {
        int x, y, w, h;
    };

    virtual void UpdateStatus(bool switchEnabled, bool secondFrame);
    /// On another thread than the member's, this only records the status for the next `Animate`.
    static void OnStatusChangeCallback(uint32_t status, uint32_t value, void* member);
    void SwitchFullscreenMode(bool on);

    /// Not the sprite's own listener, which would hear the member's ID as well.
    Kv::Weak<ButtonListener> _adListener;
    KvAd* _ad = nullptr;
    bool _fullScreen = false;
    bool _paused = false;
    /// The ad may go to full screen and back.
    bool _switchEnabled = false;
    std::u16string _frameImage;
    std::u16string _closeImage;
    std::u16string _secondFrameImage;
    std::u16string _leaveFullScreenImage;
    std::u16string _fullScreenImage;
    /// Inside the member's image, from its top left.
    AdArea _adArea;
    int _firstControlId = 0;
    int _secondControlId = 0;
    Kv::Rectangle _skipArea{-1, -1, 0, 0};
    Kv::Rectangle _fullScreenArea;
    bool _secondFrameShown = false;
    /// Written by the server's thread.
    std::atomic<bool> _clicksPending = false;
    /// Outside full screen, clicks on the ad are reported only once the server has allowed them.
    bool _clicksLive = false;

private:
    struct ButtonImage {
        const Canvas* image;
        Kv::Rectangle area;
    };

    /// What the server's thread has reported since the last frame.
    struct Pending {
        static constexpr int kNone = -1;

        std::atomic<bool> picture = false;
        std::atomic<int> properties = kNone;
    };

    /// Null, too, once the server that made it has been freed.
    KvAd* LiveAd() const;
    void ApplyPendingStatus();
    void ScaleAtNextFrame(float scale);
    std::vector<ButtonImage> ShownButtons() const;
    void ClickInFullScreen(int x, int y, int button);
    void ClickInPlace(int x, int y, int button);
    void SwitchByButton(bool fullScreen);
    void Report(int id, int button);

    int _serverGeneration = 0;
    const std::thread::id _mainThread = std::this_thread::get_id();
    Pending _pending;
    Kv::Rectangle _paintedArea;
};
