#pragma once

#include <SDL.h>

#include <cstdarg>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/KvPoint.h"
#include "foundation/Rectangle.h"
#include "foundation/TimeTransform.h"
#include "foundation/Weak.h"
#include "graphics/SurfacePtr.h"

class AnimationManager;
class Canvas;
class Cast;
class CastMemberTooltip;
class ConfigFile;
class CueListener;
class DraggingListener;
class Receiver;
class RemoveListener;

/// The concrete class of a member: one of the constants of `Kv::MemberType`.
using ClassMemberType = int;

namespace Kv::MemberType {
constexpr ClassMemberType Plain = 0;
constexpr ClassMemberType Image = 1;
constexpr ClassMemberType Button = 2;
constexpr ClassMemberType Text = 3;
constexpr ClassMemberType Progress = 4;
constexpr ClassMemberType Cursor = 5;
constexpr ClassMemberType Dialog = 6;
constexpr ClassMemberType DialogImage = 7;  ///< Pop-up dialogs too.
constexpr ClassMemberType DialogResizable = 9;
constexpr ClassMemberType TextInput = 10;
constexpr ClassMemberType TextImage = 11;
constexpr ClassMemberType NestedScene = 12;
constexpr ClassMemberType ButtonText = 13;
constexpr ClassMemberType Tooltip = 14;
constexpr ClassMemberType Flash = 15;
constexpr ClassMemberType Ad = 16;
}  // namespace Kv::MemberType

/// The base of everything on a `Cast`: a rectangle with a priority that moves, fades, blinks, scales and rotates by
/// itself, takes input, and runs a small state script. It draws nothing; subclasses override `Paint`.
///
/// Members live on the heap, because their cast deletes those that are left on it. They belong to the main thread.
/// Listeners, receivers and group members are not owned and are forgotten when they die. Any listener or hook may
/// delete the member that calls it. Times are milliseconds on the member's own clock (`GetCurTime`).
class KORVANE_API CastMember : public Debug, public virtual Kv::Watchable {
public:
    /// A release at this x cancels the press.
    static constexpr int kCancelX = 10000;
    /// As the gravity or the drag of `SetVelocity`: take the system gravity.
    static constexpr int kSystemGravity = -1;
    static constexpr int kOpaque = 255;
    /// As the delay of a state change or a blink step.
    static constexpr int kNextFrame = 1;

    CastMember();
    /// Joins `cast` (which may be null) with a size of 0 x 0. A priority below 1 is kept.
    CastMember(Cast* cast, int x, int y, int priority);
    CastMember(const CastMember&) = delete;
    CastMember& operator=(const CastMember&) = delete;
    /// Leaves its cast without a notice.
    ~CastMember() override;

    // Identity and owner

    virtual ClassMemberType GetClassMemberType() const { return Kv::MemberType::Plain; }
    virtual bool IsADialog() const { return false; }
    /// A disabled member plays no sounds.
    virtual bool GetEnabled() const { return true; }
    virtual void SetID(int id) { _id = id; }
    virtual int GetID() const { return _id; }
    virtual void SetNumber(int number) { _number = number; }
    virtual int GetNumber() const { return _number; }
    /// Joins `cast`, visible whatever its size. Null leaves the cast, with `RemovedFromCast` at the end of the frame.
    virtual void SetCast(Cast* cast);
    virtual Cast* GetCast() const { return _cast; }
    /// The manager of the cast that the member joined last.
    virtual AnimationManager* GetAnimationManager() const { return _animationManager; }
    virtual AnimationManager* GetDefaultAnimationManager() const;
    virtual Cast* GetDefaultCast() const;
    virtual SDL_PixelFormat* GetSWPixelFormat() const;

    // Lifetime, groups and broadcasts

    /// Tells the remove listener, then deletes the member if it is flagged so and has not joined a cast again.
    virtual void RemovedFromCast();
    virtual void DeleteOnRemovedFromCast(bool on) { _deleteOnRemoved = on; }
    virtual void SetRemoveListener(RemoveListener* listener);
    virtual void AddToGroup(CastMember* member);
    virtual void RemoveFromGroup(CastMember* member);
    /// Hides the members of the group, but not this one.
    virtual void GroupHide();
    virtual void GroupShow(bool show);
    /// Deletes this member, its group and their groups at the end of the frame. Does nothing outside a cast.
    virtual void GroupSafeDelete();
    /// Calls `OnBroadcast` on every member of the cast, this one included.
    virtual void BroadcastToSiblings(CastMember* from, const std::u16string& message, va_list args);
    virtual void BroadcastToSiblings(CastMember* from, std::u16string message, ...);
    virtual void OnBroadcast(CastMember* /*from*/, const std::u16string& /*message*/, va_list /*args*/) {}
    virtual void OnBroadcast(CastMember* from, std::u16string message, ...);

    // The frame step and pausing

    /// Steps, in this order: move, frame cycle, time cue, blink, fade, tooltip, state script, rotation and scale.
    virtual void Animate(uint32_t now);
    virtual uint32_t GetCurTime() const { return _curTime; }
    /// Called each frame while `_cycling` is set.
    virtual void HandleCycle() {}
    virtual void SetPauseable(bool on) { _pauseable = on; }
    virtual bool Pauseable() const { return _pauseable; }
    virtual void HideOnPause(bool on) { _hideOnPause = on; }
    virtual void OnPause() {}
    virtual void OnResume() {}
    /// Shifts the running timers of a pauseable member by the length of a pause that has just ended.
    virtual void AdjustPauseTimes(uint32_t ms);

    // Visibility and painting

    /// Shows only a member that has a size and a cast.
    virtual void Show();
    virtual void Show(bool show);
    virtual void Hide();
    virtual bool IsVisible() const { return _visible; }
    /// Has the area of a visible member painted again in the next frame.
    virtual void Repaint();
    virtual void SetDirtyRect();
    /// Whether the member has something to paint in this frame.
    virtual bool IsDirty() const { return _dirty; }
    void MarkDirty() { _dirty = true; }
    virtual void ResetDirty() { _dirty = false; }
    /// Empty while the member is not dirty.
    virtual Kv::Rectangle& GetDirtyRect();
    /// Whether the animation manager has collected `GetDirtyRect` since the last `Animate`.
    bool DirtyRectTaken() const { return _dirtyRectTaken; }
    void MarkDirtyRectTaken() { _dirtyRectTaken = true; }
    /// Draws the part of the member that lies in `clip`, and nothing outside `GetTotalScreenRect`.
    virtual void Paint(Canvas* /*canvas*/, Kv::Rectangle* /*clip*/) {}
    /// Asks the processor for what `Paint` reads beyond the member itself, before the call.
    virtual void PrefetchForPaint() const {}
    virtual void Update(Canvas* canvas, Kv::Rectangle* clip);
    /// Paints when forced, or when dirty and touching `clip`. True when the member is entirely off the screen.
    virtual bool UpdateIfNeeded(Canvas* canvas, Kv::Rectangle* clip, bool force);
    /// Whether the member's scene, or one that hosts it, keeps dirty rectangles that are off the screen.
    virtual bool CheckHostsForOffscreenDirtyRectsEnabled();

    // Geometry. The rectangles belong to the member, and each call computes its own afresh.

    virtual int GetX() const { return _rect.x; }
    virtual int GetY() const { return _rect.y; }
    virtual int GetW() const { return _rect.w; }
    virtual int GetH() const { return _rect.h; }
    virtual Kv::Rectangle& GetRect() { return _rect; }
    /// (0, 0, w, h).
    virtual Kv::Rectangle& GetFromRect();
    /// The area that the scaled and rotated member covers.
    virtual Kv::Rectangle& GetScaledRect();
    virtual Kv::Rectangle& GetShadowRect();
    /// The scaled rectangle, grown to take in the drop shadow.
    virtual Kv::Rectangle& GetTotalScreenRect();
    virtual void SetTotalScreenRect();
    virtual int GetScaledX() const { return 0; }
    virtual int GetScaledY() const { return 0; }
    virtual int GetScaledWidth() const { return 0; }
    virtual int GetScaledHeight() const { return 0; }
    virtual void SetDimensions(int w, int h);
    /// `notify` calls `OnMove`.
    virtual void Move(int x, int y, bool notify);
    virtual void MoveRel(int dx, int dy);
    virtual void CenterAt(int x, int y, bool notify);
    /// `stepped` is true for the steps of a running motion.
    virtual void OnMove(int /*x*/, int /*y*/, bool /*stepped*/) {}
    /// With `apply`, pulls the member back inside its manager's canvas, without `OnMove`. True when it touched an edge.
    virtual bool ForceOnScreen(bool apply);

    // Priority and permissions

    /// A lower number is nearer the viewer.
    virtual int GetPriority() const { return _priority; }
    /// A priority below 1 becomes 1, unless it is forced or negative priorities are allowed.
    virtual void SetPriority(int priority, bool force);
    virtual void SetPrevPri(int priority) { _prevPriority = priority; }
    virtual int GetPrevPri() const { return _prevPriority; }
    virtual void AllowNegativePriority(bool on) { _allow.negativePriority = on; }
    virtual bool AllowNegativePriority() const { return _allow.negativePriority; }
    /// Off at first: the member takes no presses, pad events or keys.
    virtual void AllowInput(bool on) { _allow.input = on; }
    virtual bool AllowInput() const { return _allow.input; }
    virtual void AllowMouseMoves(bool on) { _allow.mouseMoves = on; }
    virtual bool AllowMouseMoves() const { return _allow.mouseMoves; }
    virtual void AllowDragging(bool on) { _allow.dragging = on; }
    virtual bool AllowDragging() const { return _allow.dragging; }
    /// On at first: a press that is no drag is followed to its release, which clicks if it is over the member.
    virtual void AllowTracking(bool on) { _allow.tracking = on; }
    virtual bool AllowTracking() const { return _allow.tracking; }
    /// Lets a quick release near the press count as a click, even after a drag.
    virtual void AllowClicks(bool on) { _allow.clicks = on; }
    virtual bool AllowClicks() const { return _allow.clicks; }
    virtual void AllowKeystrokes(bool on) { _allow.keystrokes = on; }
    virtual bool AllowKeystrokes() const { return _allow.keystrokes; }

    // Motion. A new motion replaces the running one. It ends one frame after it arrives.

    /// A linear move of `ms`, or with `speedMode` one of `speed` pixels per frame.
    virtual void MoveTo(int x, int y, uint32_t ms, bool speedMode, float speed);
    virtual void MoveTo(int x, int y, uint32_t ms, TimeTransform curve, float multiplier);
    /// `table` has 101 entries and must live until the move ends.
    virtual void MoveTo(int x, int y, uint32_t ms, const double* table, float multiplier, int knee);
    /// The share of a timed move's time that has passed; it may exceed 1.
    virtual double GetMoveToPercentageDone();
    virtual bool IsMoving() const { return _moving; }
    virtual void HandleMove();
    virtual void StartMoving() {}
    /// Sends `Cue::MoveDone` if `SetMoveCue` asked for it.
    virtual void MoveEnded();
    static double GetTimeTransformValue(double progress, TimeTransform curve, const double* table, double multiplier,
                                        int knee);

    /// Flies until it leaves [-1000, 5000]. Velocities are pixels per second; `gravity` and `drag` are pixels per
    /// second squared, or `kSystemGravity`. A drag slows the flight to 100 pixels per second sideways; from there it
    /// goes on without drag, under the system gravity.
    virtual void SetVelocity(float velX, float velY, bool unused, int gravity, int drag);
    /// Stops any motion at once, without `MoveEnded`.
    virtual void ResetVelocity();
    virtual void HandleSpriteVelocityMove();
    /// Asked before each step of a flight; false keeps the member where it is for this frame.
    virtual bool CanMove(int /*x*/, int /*y*/) { return true; }
    virtual bool HasVelocity() const;
    /// The velocity at the start of the flight. Setting it starts nothing.
    virtual float GetVelX() const;
    virtual float GetVelY() const;
    virtual void SetVelX(float velX);
    virtual void SetVelY(float velY);
    virtual float GetCurVelX() const;
    virtual float GetCurVelY() const;
    virtual float GetVelocitySquared() const;
    virtual bool IsMovingDown() const;
    virtual KvPoint PredictNextLocation() const;
    /// 600 at first.
    static void SetSystemGravity(int gravity) { _systemGravity = gravity; }

    // The pointer. The operations that the cast calls answer true when they take the event.

    /// Whether the point lies in the member's area, scale and skew included.
    virtual bool Contains(int x, int y);
    /// Whether a point that the member contains is solid: here, whether it is in the hot rectangle, if there is one.
    virtual bool OnPixel(int x, int y);
    /// Relative to the member's position.
    virtual void SetHotRect(int x, int y, int w, int h);
    virtual void ClearHotRect() { _hotRect.reset(); }
    virtual void UsePerPixelAccuracy(bool on) { _perPixelAccuracy = on; }
    /// True while the member is hidden or moving, does not allow input, or `CheckInputOverride` says so.
    virtual bool PreventInput();
    virtual bool CheckInputOverride() { return false; }
    virtual bool MouseDown(int x, int y, int button);
    /// A release that `PreventInput` refuses still ends the press, as a cancel.
    virtual bool MouseUp(int x, int y, int button);
    virtual bool MouseDrag(int x, int y);
    virtual bool MouseMove(int x, int y, bool inside);
    virtual void CancelDragging();
    virtual void CancelTracking();
    virtual void OnMouseDown(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void OnMouseUp(int /*x*/, int /*y*/, int /*button*/) {}
    virtual void OnMouseDrag(int /*x*/, int /*y*/) {}
    /// A tracked press came back over the member, or left it.
    virtual void OnMouseEnter(int /*x*/, int /*y*/) {}
    virtual void OnMouseExit(int /*x*/, int /*y*/) {}
    /// The pointer entered or left the member with no button held.
    virtual void OnMouseOver(int /*x*/, int /*y*/, bool /*inside*/) {}
    /// `receiver` is the one that accepted the click, or null.
    virtual bool Clicked(Receiver* receiver, int button);
    virtual int GetClickDistance() const { return 10; }
    virtual int GetClickTime() const { return 1000; }
    /// How far a press shifts the member.
    virtual void SetMouseDownAdjustment(int dx, int dy);
    virtual int GetMouseDownAdjustmentX() const { return _press.adjustment.x; }
    virtual int GetMouseDownAdjustmentY() const { return _press.adjustment.y; }
    virtual void SetMouseClickSound(const std::u16string& name) { _sounds.click = name; }
    virtual void SetMouseOverSound(const std::u16string& name) { _sounds.over = name; }
    virtual void SetMouseDownSound(const std::u16string& name) { _sounds.down = name; }
    virtual void SetMouseUpSound(const std::u16string& name) { _sounds.up = name; }

    // Drag and drop. However a drag ends, the member gets back the priority that it had before.

    virtual bool IsDragging() const { return _press.dragging; }
    virtual void StartDragging() {}
    /// Called at a drop with the receiver that accepted it, or null. False, as here, sends the member home.
    virtual bool Dragged(Receiver* receiver);
    virtual void SetDraggingListener(DraggingListener* listener);
    virtual void SetReceiver(Receiver* receiver);
    virtual Receiver* GetReceiver() const { return _receiver; }
    virtual void MoveBackOnNoReceiver(bool on) { _moveBackOnNoReceiver = on; }
    virtual void SetHighestPriorityOnDrag(bool on) { _highestPriorityOnDrag = on; }
    /// Marks the member as dragged, and lifts it to `priority` unless `SetHighestPriorityOnDrag` switched that off.
    virtual void SetDragPriority(int priority);
    /// The previous position is home: where the member was when it was pressed.
    virtual void SetPrevPosition(int x, int y);
    virtual int GetPrevX() const { return _press.home.x; }
    virtual int GetPrevY() const { return _press.home.y; }
    /// The distance from home along the farther axis.
    virtual int GetPrevDistance() const;
    virtual int GetSnapDistance() const { return 30; }
    /// Jumps home from within the snap distance. Answers the distance that the member was away.
    virtual int MoveToPrev();
    virtual void HandleMoveToForMoveToPrev();
    /// Goes home: at once (true), or gliding from beyond the snap distance (false).
    virtual bool HandleMouseCanceled();

    // Game pads and keys. True takes the event.

    virtual bool JoystickButtonDown(int x, int y, int button);
    virtual bool JoystickButtonUp(int x, int y, int button);
    virtual bool JoystickTriggerMove(int a, int b);
    /// Reaches the hook when the pad's pointer is `inside`, whatever `PreventInput` says.
    virtual bool JoystickMove(int stickX, int stickY, int data, int button, bool inside);
    virtual bool OnJoystickButtonDown(int /*x*/, int /*y*/, int /*button*/) { return false; }
    virtual bool OnJoystickButtonUp(int /*x*/, int /*y*/, int /*button*/) { return false; }
    virtual bool OnJoystickTriggerMove(int /*a*/, int /*b*/) { return false; }
    virtual bool OnJoystickMove(int /*stickX*/, int /*stickY*/, int /*data*/, int /*button*/) { return false; }
    virtual bool KeyDown(SDLKey /*key*/, SDLMod /*mod*/, uint16_t /*ch*/, bool /*alphaNumeric*/) { return false; }
    virtual bool KeyUp(SDLKey /*key*/, SDLMod /*mod*/, uint16_t /*ch*/, bool /*alphaNumeric*/) { return false; }

    // Tooltips

    /// Loads the tooltip's configuration; an empty path changes nothing.
    virtual void SetTooltipCfg(const std::u16string& path);
    /// Takes ownership of `config`. Null removes the tooltip.
    virtual void SetTooltipCfg(ConfigFile* config);
    virtual ConfigFile* GetTooltipCfg() const { return _tooltipCfg.get(); }
    /// Deletes the configuration and, with `alsoTooltip`, the tooltip that was made from it.
    virtual void FreeTooltip(bool alsoTooltip);
    /// The pointer came to rest on the member, or moved on.
    virtual void OnMouseHover(int x, int y);
    virtual void OnMouseHoverEnded();
    /// Takes the tooltip off the screen without its fade.
    void HideTooltip();

    // Cues. Each is sent once for each time that it is armed.

    virtual void SetCueListener(CueListener* listener);
    virtual void SetMoveCue() { _moveCueArmed = true; }
    virtual void SetBlinkCue();
    /// Sends `Cue::TimeCue` with `value` after `ms`, which must be above 0.
    virtual void SetTimeCue(int ms, int value);
    virtual void SetTimeCue(int ms);
    virtual void DoTimeCue();
    virtual void CancelAllCues();

    // The state script

    /// `GetState` changes at once; `DoState` runs after `delay`: 1 is the next frame, 0 is never.
    virtual void ChangeState(int state, int delay);
    virtual void ChangeState(int state);
    /// Goes on to the state after the current one.
    virtual void ChangeState();
    virtual void SameState(int delay);
    virtual void SameState();
    /// While locked, `ChangeState` is ignored. The lock opens when the pending change runs.
    virtual void ChangeStateLock(bool locked) { _stateLocked = locked; }
    /// Changes the number only.
    virtual void SetState(int state);
    virtual int GetState() const;
    virtual int GetPrevState() const;
    /// -1 when no change is pending.
    virtual int GetNextState() const;
    /// Has state 0 run again, as it does in a member's first frame.
    virtual void ResetScript();
    virtual void DoScript();
    virtual void DoState(int /*state*/) {}

    // Alpha. A fade sends `Cue::FadeDone` to its listener, and does not start on a hidden member.

    /// A negative alpha is ignored.
    virtual void SetAlpha(int alpha);
    virtual int GetAlpha() const { return _alpha; }
    virtual int LimitAlpha(int alpha) const;
    /// `alpha` is the value that was asked for, before its limit.
    virtual void OnAlpha(int /*alpha*/) {}
    virtual void FadeIn(int target, uint32_t ms, CueListener* listener);
    virtual void FadeOut(int target, uint32_t ms, CueListener* listener);
    /// Shows a hidden member at alpha 0, then fades in.
    virtual void FadeShow(int target, uint32_t ms, CueListener* listener);
    /// Fades to alpha 0, then hides.
    virtual void FadeHide(uint32_t ms, CueListener* listener);
    virtual void FadeStop();
    virtual bool Fading() const;
    virtual bool FadingIn() const;
    virtual bool FadingOut() const;
    virtual void DoAlpha();

    // Blinking, also known as flashing

    virtual void SetBlinkRate(int onMs, int offMs);
    virtual void SetBlinkRate(int ms);
    virtual void HideAfterBlink(bool hide);
    virtual void Blink(int count, int onMs);
    virtual void Blink(int count);
    virtual void Blink();
    /// Ends the blinking after its current phase.
    virtual void StopBlinking();
    /// `step` is one of the steps of a blink, here and below: 0 idle, 1 begin, 2 off and 3 on.
    virtual void StopBlinking(int step);
    virtual void Flash(int count, int onMs) { Blink(count, onMs); }
    virtual void Flash(int count) { Blink(count); }
    virtual void Flash() { Blink(); }
    virtual void StopFlashing() { StopBlinking(); }
    virtual void ChangeBlinkState(int step, int delay);
    virtual void ChangeBlinkState(int step);
    virtual void DoBlinkScript();
    virtual void DoBlinkState(int step);

    // Scale, rotation and skew. They advance only while the member is visible. A `scaleY` of 0 means "as x".

    /// Each scale is limited to [0.1, 10].
    virtual void SetScale(float scaleX, float scaleY);
    /// Sets both scales to 1 without rendering or repainting.
    virtual void SetUnscaled() { _scaleX = _scaleY = 1; }
    virtual float GetScale() const { return _scaleX; }
    virtual float GetScaleX() const { return _scaleX; }
    virtual float GetScaleY() const { return _scaleY; }
    /// Neither scaled nor rotated.
    virtual bool ScaleIsFullSize() const { return _scaleX == 1 && _scaleY == 1 && _rotation == 0; }
    virtual void SetScaleOriginCentered(bool on) { _scaleOriginCentered = on; }
    virtual void UseSmoothing(bool on) { _useSmoothing = on; }
    virtual void ScaleTo(float scaleX, int ms, CueListener* listener, float scaleY);
    virtual void ScaleTo(float scaleX, int ms, CueListener* listener, TimeTransform curve, float multiplier,
                         float scaleY);
    virtual void ScaleTo(float scaleX, int ms, CueListener* listener, const double* table, float multiplier, int knee,
                         float scaleY);
    virtual bool IsScaling() const;
    virtual void OnScale() {}
    /// Renders the member scaled and rotated. The caller owns the surface, which may be null.
    virtual SDL_Surface* CreateScaledSurface(float rotation, float scaleX, float scaleY, bool smooth);

    virtual void SetRotation(float degrees);
    virtual float GetRotation() const { return _rotation; }
    /// Ends at a rotation of minus `degrees`.
    virtual void RotateTo(float degrees, int ms, CueListener* listener);
    virtual void RotateTo(float degrees, int ms, CueListener* listener, TimeTransform curve, float multiplier);
    virtual void RotateTo(float degrees, int ms, CueListener* listener, const double* table, float multiplier,
                          int knee);
    /// Keeps turning by `increment` degrees every `interval`.
    virtual void Rotate(float increment, int interval);
    /// With `upright` the member first turns on until it stands upright.
    virtual void StopRotating(bool upright);
    virtual bool IsRotating() const;
    virtual int GetRotatingMills() const;
    /// For `RotateTo`, its direction: 1 or -1.
    virtual float GetRotatingIncrement() const;
    virtual void HandleScaleAndRotate();

    /// Narrows the top or the bottom row by `percent`. A value outside [0, 100] is ignored.
    virtual void SetSkew(double percent, bool towardTop);
    virtual double GetSkew() const { return _skew; }
    virtual bool SkewTowardTop() const { return _skewTowardTop; }

    // Looks that the drawing subclasses apply

    virtual void SetDropShadow(int dx, int dy, const Color& color, int alpha);
    virtual KvPoint GetShadowPos() const;
    /// Whether the member has a drop shadow and the application allows them.
    virtual bool ShowDropShadow() const;
    /// Called when a drop shadow that was made earlier no longer fits.
    virtual void RefactorDropShadow() {}
    virtual void UseTransparentBackground() { _transparentBackground = true; }
    virtual void UseTransparentBackground(const Color& color);
    virtual void SetBold(bool on) { _bold = on; }
    virtual bool IsBold() const { return _bold; }

protected:
    /// The member's running effects in the widest sense: the state script, the time cue, the blink, the fade, scaling
    /// and rotation, the drop shadow, and the motion. Defined in cast/MemberEffects.h.
    struct Effects;

    struct Permissions {
        bool input = false;
        bool mouseMoves = true;
        bool dragging = false;
        bool tracking = true;
        bool clicks = false;
        bool keystrokes = false;
        bool negativePriority = false;
    };

    struct Press {
        bool dragging = false;
        bool tracking = false;
        bool inside = false;
        bool releasing = false;  ///< The release is being reported, and can no longer be cancelled.
        uint32_t time = 0;       ///< A tick count.
        KvPoint position;
        KvPoint home;
        KvPoint dragOffset;
        KvPoint adjustment;
        std::optional<int> priorityBeforeDrag;  ///< Held while a drag has the member lifted.
    };

    /// Puts the member at the place in its cast that `_priority` gives it.
    void Resort();
    /// Undoes the lift of a drag. Does nothing when no drag has lifted the member.
    void RestorePriorityAfterDrag();
    /// Sends `code` to `listener`, if there is one.
    void SendCue(CueListener* listener, int code, int value = 0);

    // What every frame reads comes first, to share cache lines.
    uint32_t _curTime = 0;
    bool _dirty = true;
    bool _dirtyRectTaken = false;
    bool _visible = false;
    bool _moving = false;
    bool _cycling = false;
    bool _pauseable = true;
    bool _frameChanged = false;   ///< A subclass shows a new frame, so the scaled surface has to be made again.
    bool _useScaledRect = false;  ///< The subclass computes `GetScaledX` and its kin.
    bool _tooltipHidePending = false;
    int _priority = 1;
    Kv::Rectangle _rect;
    Kv::Weak<Cast> _cast;
    std::unique_ptr<Effects> _effects;

    int _id = 0;
    int _number = 0;
    int _prevPriority = 1;
    Kv::Weak<AnimationManager> _animationManager;
    Kv::Weak<CueListener> _cueListener;
    bool _deleteOnRemoved = false;
    bool _hideOnPause = false;
    bool _stateLocked = false;
    bool _partOfAnother = false;  ///< Lives inside another member, so no cast deletes it.

    Kv::Rectangle _fromRect;
    Kv::Rectangle _scaledRect;
    Kv::Rectangle _totalScreenRect;
    std::optional<Kv::Rectangle> _hotRect;

    int _alpha = kOpaque;
    float _scaleX = 1;
    float _scaleY = 1;
    float _rotation = 0;
    int _skew = 0;
    bool _skewTowardTop = true;
    bool _scaleOriginCentered = true;
    bool _useSmoothing = true;
    bool _perPixelAccuracy = true;
    bool _bold = false;
    bool _transparentBackground = false;
    std::optional<Color> _transparentColor;
    Kv::SurfacePtr _scaledSurface;

    Permissions _allow;
    Press _press;
    bool _highestPriorityOnDrag = true;
    bool _moveBackOnNoReceiver = false;

    uint32_t _moveToStartTime = 0;

    Kv::Weak<CastMemberTooltip> _tooltip;  ///< Owned, but deleted through its cast.

private:
    friend class Cast;

    enum class MotionKind { Timed, Speed, Flight };

    struct Sounds {
        std::u16string click, over, down, up;
    };

    void EndMove();
    void StepTimedMove();
    void StepSpeedMove();
    void StepTo(const KvPoint& position);

    void BeginDrag(int x, int y);
    void BeginTracking();
    bool IsQuickClick(int x, int y) const;
    void ReleaseAsQuickClick(int x, int y, int button);
    void ReleaseSlowly(int x, int y, int button);
    void ReleaseTracked(int x, int y, int button);
    void Drop(bool cancelled);
    void EndPress();
    void ReportClick(int button);
    void PlaySound(const std::u16string& name);

    void StartFade(int target, uint32_t ms, CueListener* listener, bool fadingIn);
    void EndBlinking();
    /// Each answers whether it changed something.
    bool StepRotation();
    bool StepScale();
    void ReleaseTooltip();

    static int _systemGravity;

    MotionKind _motionKind = MotionKind::Timed;
    bool _arrived = false;
    bool _restorePriorityAtMoveEnd = false;
    bool _moveCueArmed = false;
    int _timeCueValue = 0;

    // The cast's marks.
    bool _hiddenByPause = false;
    bool _hiddenByCast = false;
    int _alphaBeforeHiding = 0;

    Kv::Rectangle _shadowRect;
    Kv::Rectangle _emptyRect;
    Kv::Weak<Receiver> _receiver;
    Kv::Weak<DraggingListener> _draggingListener;
    Kv::Weak<RemoveListener> _removeListener;
    std::vector<Kv::Weak<CastMember>> _group;
    std::unique_ptr<ConfigFile> _tooltipCfg;
    Sounds _sounds;
};
