#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Dimension.h"
#include "foundation/Weak.h"
#include "graphics/Canvas.h"
#include "graphics/transitions/TransitionStage.h"

class Cast;
class CastMember;
class CueListener;
class Event;
class GameTime;
class Korvane;
class MouseMoveListener;
class ScreenTransition;
class Script;
class Timer;

namespace Kv {
class SceneHost;
}

/// One scene and the canvas that it is painted on: the clock, the script, the timers, the fades and the input of a
/// cast, driven by `DoIt` and `Render` once per frame.
///
/// The main manager's canvas is the screen. Any other manager is a nested scene, shown by a member of an outer cast.
/// Casts, scripts, timers, transitions and listeners handed to a manager are not owned, and may be deleted at any time.
class KORVANE_API AnimationManager : public Canvas, public Kv::TransitionStage {
public:
    static constexpr int kPadCount = 4;
    /// The master alpha of a scene that is not faded at all.
    static constexpr int kFullyVisible = 255;

    /// Takes over `screen`. `isScreen` makes the main manager.
    AnimationManager(Korvane* app, SDL_Surface* screen, bool fullScreen, bool isScreen);
    ~AnimationManager() override;

    // The scene

    Korvane* GetApp() const { return _app; }
    /// `cast` becomes current at the start of the next frame.
    void SetCast(Cast* cast);
    Cast* GetCast() const { return _cast; }
    void SetScript(Script* script);
    Script* GetScript() const { return _script; }
    Dimension* GetDimension() { return &_dimension; }

    /// The member that shows this nested scene, or null.
    Kv::SceneHost* GetHost() const { return _host; }
    void SetHost(Kv::SceneHost* host);
    /// Where a nested scene lies on the screen.
    void SetX(int x) { _scenePosition.x = x; }
    void SetY(int y) { _scenePosition.y = y; }

    // The frame

    /// Advances the time, switches casts, and steps the timers, the script, the fades, the input and the members.
    void DoIt();
    /// Repaints what changed and shows it; then delivers sound cues and switches the screen mode if that was asked for.
    void Render();
    /// False for a nested scene until the scene around it has run more than three frames.
    bool AllowedToRun() const;

    GameTime* GetGameTime() const { return _clock.get(); }
    /// The game time of the current frame, in milliseconds.
    uint32_t GetFrameTime() const { return _now; }
    int GetFrameCount() const { return _frameCount; }
    /// `frameRate`, which only a subclass sets. The measured rate is `Korvane::GetFPS`.
    int GetFPS() const { return frameRate; }

    /// `Timer::Start` calls this. A timer is attached once, however often it asks.
    void AttachTimer(Timer* timer);

    // Pausing. The clock, the script and the timers run on; on resuming, the script, the cast and a running fade are
    // shifted by the length of the pause.

    void PauseMode(bool pause, bool pauseButton);
    bool PauseMode() const { return _pause.active; }
    bool PauseButtonPressed() const { return _pause.byButton; }
    /// 0 while not paused.
    uint32_t GetElapsedTimePaused() const;

    // Painting

    /// What members paint into: the manager itself, or its off-screen buffer in double-buffered full screen.
    Canvas* GetPaintCanvas() override;
    using Canvas::AddDirtyRect;
    /// Passes `rect` to the paint canvas, unless everything is to be repainted anyway.
    bool AddDirtyRect(Kv::Rectangle* rect, bool force) override;
    void ClearDirtyRects() override;
    /// Repaints the whole scene in this frame and, in full screen, in the next two. The argument has no effect.
    void RepaintAll(bool = false) override;
    /// Gathers the dirty rectangles of the cast and its members on the paint canvas, and merges those that touch.
    void ProcessDirtyRects(bool = false);

    // The screen mode, of the main manager only

    /// Switches at the end of the next `Render`.
    void SetScreenMode(bool fullScreen);
    /// Sets the full-screen mode again at the end of the next `Render`; does nothing in a window.
    void ResetScreenMode();
    /// Sets the requested mode. If that fails the previous mode returns; if that fails too the application quits.
    void SetScreenModeNow();
    /// From now on a switch to a window first iconifies it, as it does after `ResetScreenMode`.
    void MarkDeactivatedInFullScreen() { _mode.resetRequested = true; }
    bool IsFullScreen() const { return _mode.fullScreen; }
    bool AboutToSetNewScreenMode() const { return _mode.switchPending; }
    bool GetDoubleBuffered();

    /// Full screen is single-buffered with less free video memory than this, in kilobytes.
    int videoMemoryThreshold = 4000;

    // Fades. A new fade replaces the running one, whose listener is not told. It is refused, with false, only while a
    // screen transition is scheduled or playing and `force` is not set. The listener's cue comes with a null member,
    // and at once if the scene already is at the level.

    bool FadeIn(uint32_t ms, CueListener* listener, bool force = false);
    bool FadeOut(uint32_t ms, CueListener* listener, bool force = false);
    bool FadeTo(int alpha, uint32_t ms, CueListener* listener, bool force = false);
    bool FadingIn() const { return _fade.direction == FadeDirection::In; }
    bool FadingOut() const { return _fade.direction == FadeDirection::Out; }
    /// The progress of the running fade, from 0 to 1; 0 when none runs.
    double GetFadePercentage() const override;
    /// The levels between which the latest fade moves.
    int GetFadeStartAlpha() const { return _fade.startAlpha; }
    int GetFadeTargetAlpha() const { return _fade.targetAlpha; }
    void DoFades();

    /// 255 shows the scene and 0 hides it behind the fade layer. A running fade goes on, and overrides the value.
    void SetMasterAlpha(int alpha);
    int GetMasterAlpha() const override { return _masterAlpha; }
    void SetFadeColor(const Color& color);
    void SetFadePriority(int priority);

    /// A black layer of the scene's size that lets `alpha` of the scene through. The caller owns it.
    Canvas* CreateFadeCanvas(int alpha);
    Canvas* GetFadeCanvas() override { return _fadeCanvas.get(); }
    void RemoveFadeCanvas();

    /// `transition` begins in the next `Render` in which no fade runs, and plays as a fade-out.
    void ScheduleScreenTransition(ScreenTransition* transition) override;
    /// The transition that has begun and not yet ended, or null.
    ScreenTransition* GetPlayingTransition() const { return _transitionScheduled ? nullptr : _transition.Get(); }

    // Mouse and game-pad input is queued for the next `DoIt`, unless the master input is off. All answer true.

    bool MouseDown(int x, int y, int button);
    bool MouseUp(int x, int y, int button);
    bool MouseMove(int x, int y);
    bool MouseDrag(int x, int y);
    bool JoystickTriggerMove(int pad, int trigger, int x, int y);
    bool JoystickButtonUp(int pad, int button);
    bool JoystickButtonDown(int pad, int button);
    bool JoystickMove(int pad, int stick, int direction, int x, int y);
    void ProcessMouseEvents();
    void ProcessJoystickEvents();

    /// Keys go at once to the cast, if the master input is on, and then to the script. True when one of them took it.
    bool KeyDown(SDLKey key, SDLMod mod, uint16_t unicode);
    bool KeyUp(SDLKey key, SDLMod mod, uint16_t unicode);
    /// The character itself below 128, and 127 for all others.
    static uint16_t TranslateKey(SDLKey key, SDLMod mod, uint16_t unicode);
    /// True for a space, an underscore, the letters A to Z, and digits typed with anything but Shift alone.
    static bool AlphaNumeric(SDLKey key, SDLMod mod, uint16_t unicode);

    void SetMasterInput(bool on) { _masterInput = on; }
    bool MasterInput() const { return _masterInput; }
    /// Whether dialogs made from now on can be dragged.
    void DefaultDialogDragging(bool allow) { _defaultDialogDragging = allow; }
    bool DefaultDialogDragging() const { return _defaultDialogDragging; }
    /// `listener` sees moves and drags before the cast does, and may keep them from it.
    void SetMouseMoveListener(MouseMoveListener* listener);

    /// The last position of the mouse and of the game pad's pointer, in scene coordinates.
    int GetLastMouseX() const { return _mouse.last.x; }
    int GetLastMouseY() const { return _mouse.last.y; }
    int GetLastJoystickX() const { return _padPointer.x; }
    int GetLastJoystickY() const { return _padPointer.y; }
    /// The pointer was put at a screen position: for a moment that position overrides what events say.
    void MouseWarped(int x, int y);

    /// Map a screen coordinate into a nested scene. The main manager changes nothing.
    int TranslateX(int x) const;
    int TranslateY(int y) const;
    /// The last step of mapping a pointer position. A nested scene asks its host.
    virtual void TransmogrifyCoordinates(int& x, int& y);
    /// False drops the event, which lives only during the call. A nested scene asks its host.
    virtual bool MouseEventFilter(Event* event);
    virtual bool JoystickEventFilter(Event* event);

protected:
    int frameRate = 0;

private:
    struct Position {
        int x = 0;
        int y = 0;
    };

    struct ScreenMode {
        bool fullScreen = false;
        bool doubleBuffered = true;
        bool requestedFullScreen = false;
        bool switchPending = false;
        bool resetRequested = false;
    };

    struct PauseState {
        bool active = false;
        bool byButton = false;
        uint32_t start = 0;
    };

    enum class FadeDirection { None, In, Out };

    struct Fade {
        FadeDirection direction = FadeDirection::None;
        uint32_t startTime = 0;
        uint32_t duration = 0;
        uint32_t pauseShift = 0;  // Paused time that has yet to be added to the start time.
        int startAlpha = 0;
        int targetAlpha = 0;
        Kv::Weak<CueListener> listener;
    };

    // Queued as a plain value: an `Event` is a registered object, and is made only to be shown to a filter.
    struct QueuedInput {
        int type;
        int x;
        int y;
        int button;
        int direction = 0;
    };

    struct Mouse {
        std::deque<QueuedInput> queue;
        Position last;
        uint32_t lastTicks = 0;
        bool hovering = false;
        bool blocked = false;
        Kv::Weak<MouseMoveListener> listener;
    };

    struct Warp {
        static constexpr int kUnset = -1;

        Position to{kUnset, kUnset};
        int framesLeft = 0;
    };

    // The frame
    CastMember* HostMember() const;
    AnimationManager* OuterManager() const;
    AnimationManager& MainManager();
    void AdvanceTime();
    void SwitchToPendingCast();
    void DoTimers();
    void DoScript();
    void AnimateCast();
    void Pause(bool byButton);
    void Resume();

    // Painting
    void PaintBackground(Canvas& paint);
    void PaintMembers(Canvas& paint);
    void PaintOverlay(Canvas& paint);
    void Present(Canvas& paint);
    void CopyBufferToScreen(Canvas& buffer);
    void PrepareNextRepaint();
    void MarkWholeScreenDirty();
    void OfferDirtyRect(const Kv::Rectangle& rect, bool force);
    void GatherCastRects(Cast& cast);
    void GatherMemberRects(Cast& cast, bool doubleBuffered);
    bool TouchesVisibleScene(const Kv::Rectangle& rect) const;

    // The screen mode
    bool WantsDoubleBuffering();
    void ReplaceScreen(const ScreenMode& previous);
    bool OpenVideoMode();
    void DropScreenBuffer();
    void PositionCursor();

    // Fades
    bool StartFade(int target, uint32_t ms, CueListener* listener, bool force, int cueIfThere);
    void SetFade(int target, uint32_t ms, CueListener* listener);
    void FinishFade();
    void StartScreenTransition();
    ScreenTransition* TakeTransition();
    void EndTransition(ScreenTransition& transition);
    bool PreventFades() const { return _transition != nullptr; }
    void ShowMasterAlpha();
    void ResetMasterAlpha() override { _masterAlpha = kFullyVisible; }
    Image* GetStageBackground() override;
    void SetStageBackground(Image* image) override;

    // Input
    bool QueueMouse(const QueuedInput& input);
    bool QueuePad(int pad, const QueuedInput& input);
    void DropQueuedInput();
    void UpdateInputBlock(bool hasFocus);
    Position ToScene(Position screen);
    Position WarpedOr(const QueuedInput& input) const;
    void DeliverMouse(const QueuedInput& input);
    void DispatchMouse(const QueuedInput& input, Position at);
    bool MoveListenerTakes(bool drag, Position at);
    void WatchForHover();
    void DeliverPad(const QueuedInput& input);
    template <typename Handler>
    bool RouteKey(SDLKey key, SDLMod mod, uint16_t unicode, Handler handler);

    Korvane* _app;
    bool _isScreen;
    Kv::Weak<Kv::SceneHost> _host;
    Position _scenePosition;
    Dimension _dimension;
    ScreenMode _mode;

    std::unique_ptr<GameTime> _clock;
    uint32_t _now = 0;
    int _frameCount = 0;
    PauseState _pause;
    Kv::Weak<Script> _script;
    std::vector<Kv::Weak<Timer>> _timers;

    std::unique_ptr<Canvas> _screenBuffer;
    bool _wholeScreenDirty = false;
    int _repaintFrames = 0;

    int _masterAlpha = kFullyVisible;
    Fade _fade;
    std::unique_ptr<Canvas> _fadeCanvas;
    Kv::Weak<ScreenTransition> _transition;
    bool _transitionScheduled = false;

    bool _masterInput = true;
    bool _defaultDialogDragging = true;
    Mouse _mouse;
    std::array<std::deque<QueuedInput>, kPadCount> _padQueues;
    Position _padPointer;
    Warp _warp;

    std::unique_ptr<Cast> _ownCast;
    Kv::Weak<Cast> _cast;
    Kv::Weak<Cast> _pendingCast;
};
