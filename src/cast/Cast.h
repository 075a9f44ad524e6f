#pragma once

#include <SDL_keysym.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cast/MemberSnapshot.h"
#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/Debug.h"
#include "foundation/Rectangle.h"
#include "foundation/Weak.h"

class AnimationManager;
class Canvas;
class CastMember;
class CastMemberDialog;
class CastMemberText;
class DialogAttachListener;
class Font;
class Image;
class InputCatcher;
class Receiver;
class ScreenTransition;

namespace Kv {
class Backdrop;
class CastDialog;
class MemberList;
class MemberWatcher;
}  // namespace Kv

/// What is still drawn over a full-screen movie.
enum class FlashLevel {
    CoversAll = 0,
    UnderCursor = 1,
    UnderMembers = 2,  ///< The movie takes the place of the background.
};

/// The scene of an animation manager: its members in order of priority, with the background, the fade layer, the
/// cursor and the dialogs around them. A lower priority is nearer the viewer: painted later, offered input sooner.
///
/// Members live on the heap, and the cast deletes those that are still on it when it is destroyed. Listeners and
/// receivers are not owned. Any callback may add, remove or delete members; whatever dies is forgotten.
/// Main thread only.
class KORVANE_API Cast : public Debug, public virtual Kv::Watchable {
public:
    /// Whether the last event of each kind was taken by a member or a dialog.
    struct TakenFlags {
        bool mouseDown = false;
        bool mouseUp = false;
        bool mouseDrag = false;
        bool mouseMove = false;
        bool joystickButtonDown = false;
        bool joystickButtonUp = false;
        bool joystickTriggerMove = false;
        bool joystickMove = false;
    };

    /// Neither argument is owned.
    Cast(AnimationManager* owner, Canvas* fadeCanvas);
    ~Cast() override;
    Cast(const Cast&) = delete;
    Cast& operator=(const Cast&) = delete;

    AnimationManager* GetAnimationManager() const { return _owner; }

    // Members

    /// Puts a member in front of those with the same priority, or makes a cursor member the cursor. Games call
    /// `CastMember::SetCast`, which calls this and `Remove`.
    void Add(CastMember* member);
    /// Unless `immediate`, the member's area is repainted and it gets `RemovedFromCast` at the end of the frame.
    /// A hover member that is not back on the cast by then gets `OnMouseHoverEnded`.
    void Remove(CastMember* member, bool immediate);
    void RemoveAll();
    /// Deletes a member at the end of the frame if it is on a cast or is just leaving this one, otherwise at once.
    void SafeDelete(CastMember* member);
    /// Deletes every member now, back to front. `watcher`, usually the `AppScript`, may be null.
    void DestroyCastMembers(Kv::MemberWatcher* watcher);
    /// For a member's destructor: takes it out of the list and has its area repainted, without calling it.
    void Forget(const CastMember* member, const Kv::Rectangle& area);
    /// Tells the members removed in this frame, the last one first. Call it once a frame, after presenting.
    void EndAnimationCycle();

    bool Contains(const CastMember* member) const;
    /// Whether the member is waiting for its end-of-frame notice.
    bool RemovedMembersContains(const CastMember* member) const;
    int Size() const;
    /// The members, front to back, for a loop that may change the cast. This is the cheap way to visit them.
    Kv::MemberSnapshot Snapshot() const;
    /// The members, front to back. The vector changes with the cast.
    const std::vector<CastMember*>& GetCastMembers() const;

    /// Calls `OnBroadcast` on every member, the sender included. Each gets its own copy of `args`.
    void BroadcastToMembers(CastMember* from, const std::u16string& message, va_list args);
    void BroadcastToMembers(CastMember* from, std::u16string message, ...);

    /// Hides the visible members, fading them over `ms` unless that is 0.
    void HideVisible(int ms);
    /// Shows what `HideVisible` hid, at the alpha it had then.
    void RestoreHidden(int ms);
    bool IsMoving() const;
    /// Writes the member list to the log.
    void Dump();

    // Painting

    /// Queues an area for repainting. One off the screen is refused, unless forced or unless the owner keeps such
    /// areas. On true the cast has taken `rect`, which must come from `new`; on false it stays the caller's.
    bool AddDirtyRect(Kv::Rectangle* rect, bool force);
    /// The same with a copy of `rect`, without allocating.
    bool AddDirtyRect(const Kv::Rectangle& rect, bool force);
    void AddDirtyRect(short x, short y, short w, short h, bool force);
    /// The queue, oldest first.
    const std::vector<Kv::Rectangle>& GetDirtyRects() const { return _dirty.rects; }
    /// Ages the queue by one frame, or empties it. A rectangle survives one ageing: one frame for each buffer.
    void ClearDirtyRects(bool all);

    /// Marks the visible members that overlap `rect` dirty, and answers how many were not dirty before.
    int MarkMoreDirty(Kv::Rectangle* rect);
    /// The same for all dirty rectangles of `canvas`, in one pass over the members.
    int MarkMoreDirty(Canvas& canvas);

    void PaintBackground(Canvas* canvas, Kv::Rectangle* rect);
    /// Paints the members with priorities from `loPriority` to `hiPriority`, and the fade layer, into the dirty
    /// rectangles of `canvas`.
    void Paint(Canvas* canvas, bool repaintAll, int loPriority, int hiPriority);

    /// The cursor is no part of the member list and is not owned. Ignored while the game is embedded in a host.
    void SetCursor(CastMember* cursor);
    /// Queues the area that the cursor covers.
    void AddCursorDirty();
    /// Paints the cursor, unclipped, and queues its area for the next frame.
    void PaintCursor(Canvas* canvas, bool offscreen);

    // Background

    /// `image` stays the caller's, unless `DeleteBackground` or the form with a key is called while it is shown.
    void SetBackground(Image* image);
    /// Deletes the background and shows a sheet of the image registry, which stays locked meanwhile.
    void SetBackground(const std::u16string& key);
    /// Draws one frame of a Flash movie into the present background image.
    void SetBackground(const std::u16string& movie, int frame);
    Image* GetBackground() const;
    void DeleteBackground();
    /// Moves the background down by `offset` rows and fills the band above it. Repaints nothing.
    void SetBackgroundOffset(int offset, const Color& fill);
    /// Shows the background scaled, with the point (x, y) of the scaled picture in the top left corner. A zoom of 1
    /// shows it plain again.
    void ZoomBackground(float zoom, int x, int y);

    /// With `keepLastFrame`, a movie that runs to its end is left in the background image.
    bool StartFullScreenFlashMovie(const std::u16string& movie, FlashLevel level, bool keepLastFrame, int startFrame,
                                   int stopFrame);
    void StopFullScreenFlashMovie();
    bool IsFullScreenFlashMoviePlaying() const;
    /// The movie's last captured frame, or null. Not the caller's.
    Image* GetFlashFrameImage() const;
    /// The level of the full-screen movie that this cast shows; empty when it shows none.
    std::optional<FlashLevel> GetMovieLevel() const { return _movieLevel; }

    // Input

    /// Ignored while a member holds a press, and for 350 ms after a dialog was attached.
    void MouseDown(int x, int y, int button);
    /// Goes only to the member or dialog that holds the press.
    void MouseUp(int x, int y, int button);
    void MouseDrag(int x, int y);
    void MouseMove(int x, int y);
    /// The pointer has come to rest.
    void MouseHover(int x, int y);
    /// Ends the hover, unless `check` is set and the pointer is still on the same member. True when it goes on.
    bool MouseHoverEnded(int x, int y, bool check);
    /// Forgets the member under the pointer, so that the next move enters it again.
    void ResetMouseOverObj() { _underPointer = nullptr; }

    /// (x, y) is the pad's pointer. Dialogs get no precedence for pads or keys.
    void JoystickButtonDown(int x, int y, int button);
    void JoystickButtonUp(int x, int y, int button);
    /// Members and the catcher get `a` and `d` only.
    void JoystickTriggerMove(int a, int b, int c, int d);
    void JoystickMove(int x, int y, int stickX, int stickY, int data, int button);

    /// True when a member or the catcher took the key.
    bool KeyDown(SDLKey key, SDLMod mod, unsigned short ch, bool alphaNumeric);
    bool KeyUp(SDLKey key, SDLMod mod, unsigned short ch, bool alphaNumeric);

    void SetInputCatcher(InputCatcher* catcher);
    InputCatcher* GetInputCatcher() const { return _catcher; }

    const TakenFlags& GetTakenFlags() const { return _taken; }
    /// For the manager, before each pointer event and each pad event.
    void ClearMouseButtonsTaken() { _taken.mouseDown = _taken.mouseUp = false; }
    void ClearJoystickButtonsTaken() { _taken.joystickButtonDown = _taken.joystickButtonUp = false; }

    /// A member that takes a press names itself here, and then gets the drags and the release.
    void Dragging(CastMember* member);
    void Tracking(CastMember* member);
    CastMember* GetDragObj() const { return _dragged; }
    CastMember* GetTrackObj() const { return _tracked; }
    void CancelDragging();
    void CancelTracking();

    // Receivers

    void AddReceiver(Receiver* receiver);
    void RemoveReceiver(Receiver* receiver);
    bool ReceiversContains(const Receiver* receiver) const;
    void RemoveAllReceivers() { _receivers.clear(); }

    /// A restricted receiver stays registered but is offered nothing.
    void SetRestrictionOn(Receiver* receiver);
    void LiftRestrictionOn(Receiver* receiver);
    bool RestrictedContains(const Receiver* receiver) const;
    void RemoveAllRestricted() { _restricted.clear(); }

    /// The first receiver that lies under the member's centre and accepts it; failing that, under one of its four
    /// quarter points. When there is none, the catcher is told.
    Receiver* DetermineReceiverOnDrag(CastMember* member);
    /// The first receiver that accepts the member, wherever it is.
    Receiver* DetermineReceiverOnClick(CastMember* member);

    // Dialogs

    /// Attaches a `CastMemberDialog`: with `top` over the attached one, otherwise in place of none or a modeless one.
    /// A null `dialog` detaches the uppermost. True when a dialog is attached, or attached anew, by this call.
    bool AttachDialog(Kv::CastDialog* dialog, bool modeless, bool top);
    /// Detaches this particular dialog; one over it stays attached. False when it is not attached. Without `notify`
    /// it is only forgotten and nobody is called, as its destructor needs.
    bool ReleaseDialog(Kv::CastDialog* dialog, bool notify);
    /// Calls `Detach` on every dialog among the members, after `DetachDialog` if `detachFirst`, and leaves none
    /// attached. They stay on the cast. True when there was any.
    bool ForceDialogsDispose(bool detachFirst);
    void SetDialogAttachListener(DialogAttachListener* listener);

    /// The uppermost attached dialog, or null.
    CastMemberDialog* GetDialog() const;
    /// Whether the uppermost dialog is modal.
    bool IsModalDialogUp() const;
    /// Whether a dialog keeps the pointer from the members: a modal one, or any top dialog.
    bool ModalDialogUp() const { return BlockingDialog() != nullptr; }
    bool TopDialogUp() const { return _dialogs.top != nullptr; }

    // The frame

    /// Steps the members back to front, then the cursor and the movie. `average` is for the frame-rate text.
    /// Answers the frame rate about twice a second, otherwise 0.
    int Animate(uint32_t now, bool paused, int average);
    /// Does nothing without a font, which is not owned.
    void ShowFPS(bool show, Font* font);

    /// The manager begins, or ceases, to show this cast. Stopping ends the hover and cancels a held press.
    void Start();
    void Stop();

    void OnPause();
    void OnResume();
    /// Shifts the members' running timers by the length of a pause.
    void AdjustPauseTimes(uint32_t ms);
    void PauseVelocity() { _velocityPaused = true; }
    void UnpauseVelocity() { _velocityPaused = false; }
    bool IsVelocityPaused() const { return _velocityPaused; }

    // The fade layer

    /// Takes the scene's alpha: below 255 the fade layer shows.
    void AdjustAlpha(int alpha);
    void SetFadeColor(const Color& color);
    /// Members with a lower priority are painted over the fade layer. It starts at -2.
    void SetFadePriority(int priority);
    int GetFadePriority() const { return _fade.priority; }
    /// Not owned; may be null.
    void SetFadeCanvas(Canvas* canvas);
    /// In low detail, a full fade turns the picture on `canvas` into a darkening mosaic. True when it drew.
    bool FadeSpecial(Canvas* canvas);

private:
    /// The members that wait for their end-of-frame notice.
    struct Departures {
        std::vector<Kv::Weak<CastMember>> queue;
        std::unordered_map<const CastMember*, Kv::Weak<CastMember>> waiting;
        Kv::Weak<CastMember> beingTold;
    };

    struct DirtyQueue {
        std::vector<Kv::Rectangle> rects;
        std::ptrdiff_t aged = 0;  // This many at the front are in their last frame.
    };

    struct FadeLayer {
        Kv::Weak<Canvas> canvas;
        int masterAlpha = 255;
        int priority = -2;
        bool on = false;
        bool specialActive = true;
    };

    struct Dialogs {
        Kv::Weak<Kv::CastDialog> attached;
        Kv::Weak<Kv::CastDialog> top;
        Kv::Weak<Kv::CastDialog> pressed;
        Kv::Weak<DialogAttachListener> listener;
        std::optional<uint32_t> attachTime;
    };

    struct FrameRate {
        Kv::Weak<CastMemberText> text;
        bool shown = false;
        uint32_t periodStart = 0;
        int frames = 0;
    };

    void QueueDeparture(CastMember& member);
    void TellDeparted();
    void TellOfDeparture(CastMember& member);
    void DeleteMembers(Kv::MemberWatcher* watcher);

    void RepaintAll();
    ScreenTransition* StartedTransition() const;
    void BlitFadeCanvas(Canvas& canvas, const std::vector<Kv::Rectangle>& rects);
    CastMember* ShownCursor() const;

    template <typename Takes, typename Report>
    void Route(bool& flag, Takes takes, Report report);
    template <typename Tell>
    void MovePointer(Kv::Weak<CastMember>& current, CastMember* found, Tell tell);
    template <typename Test>
    Receiver* FindReceiver(const Kv::Weak<CastMember>& member, bool dropped, Test isCandidate);
    void PressDialog(Kv::CastDialog& dialog, int x, int y, int button);
    CastMember* PressHolder() const;
    void CancelPressOn(CastMember* member);
    void ForgetPress();
    void EndHover();

    Kv::CastDialog* UppermostDialog() const;
    Kv::CastDialog* BlockingDialog() const;
    bool DetachUppermost(bool modeless);
    void DetachAndAnnounce(bool top);
    void AnnounceAttached(Kv::CastDialog& dialog, bool modeless, bool top);
    void TakePointerFromMembers();

    void StepMembers(uint32_t now, bool paused);
    int MeasureFrameRate();
    void StepMovie();

    Kv::Weak<AnimationManager> _owner;
    std::unique_ptr<Kv::MemberList> _members;
    Departures _departures;

    DirtyQueue _dirty;
    std::unique_ptr<Kv::Backdrop> _backdrop;
    std::optional<FlashLevel> _movieLevel;
    FadeLayer _fade;
    Kv::Weak<CastMember> _cursor;

    Kv::Weak<CastMember> _dragged;
    Kv::Weak<CastMember> _tracked;
    Kv::Weak<CastMember> _underPointer;
    Kv::Weak<CastMember> _underPadPointer;
    Kv::Weak<CastMember> _hovered;
    Kv::Weak<InputCatcher> _catcher;
    TakenFlags _taken;
    std::vector<Kv::Weak<Receiver>> _receivers;
    std::vector<Kv::Weak<Receiver>> _restricted;
    Dialogs _dialogs;

    FrameRate _frameRate;
    bool _velocityPaused = false;
};
