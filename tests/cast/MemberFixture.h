/*
 * Provides a running scene with a tile whose own hooks and listener callbacks end up in one log,
 * so that a test can check the order of both together. Each `Probe` keeps a reference to the `Ear`
 * that holds the log and registers it as its cue, dragging and remove listener. The fixture does
 * not register the ear as a receiver, so a test that needs one has to do so. A test starts with an
 * empty log, after the probe's first frame.
 */
#pragma once

#include <gmock/gmock.h>

#include "CastFixture.h"
#include "cast/listeners/DraggingListener.h"
#include "cast/listeners/Receiver.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/CueListener.h"

namespace Kv::Test {

/// Every kind of listener at once, writing down what it and its probes hear. As a receiver it lies at x >= 400.
class Ear : public CueListener, public DraggingListener, public Receiver, public RemoveListener {
public:
    template <typename... Numbers>
    void Note(const std::string& what, Numbers... numbers) {
        // The reaction gets this local string and not the element in `calls`, because it may add
        // notes or call Heard(), either of which can invalidate the element. It runs last, as the
        // member that made the note may be gone afterwards.
        const std::string call = Call(what, numbers...);
        calls.push_back(call);
        if (reaction) reaction(call);
    }
    /// The calls since the last time of asking whose text begins with one of `prefixes`; without any, all of them.
    Calls Heard(std::initializer_list<const char*> prefixes = {}) {
        // The log is emptied before filtering, so calls that match no prefix are lost. With
        // "enter" and "step 5 6" logged, asking for "step" returns the second and the next call
        // finds neither.
        Calls heard = std::exchange(calls, {});
        if (prefixes.size() == 0) return heard;
        std::erase_if(heard, [&](const std::string& call) {
            return std::ranges::none_of(prefixes, [&](const char* prefix) { return call.starts_with(prefix); });
        });
        return heard;
    }

    using CueListener::Cue;
    // Without the using-declaration above, this override would hide the base's other overload.
    void Cue(CastMember*, int code, int value) override { Note("cue", code, value); }
    void StartDragging(CastMember*) override { Note("dragStarted"); }
    void OnDrag(CastMember*) override { Note("dragMoved"); }
    void EndDragging(CastMember*, bool notTaken) override { Note(notTaken ? "dragRefused" : "dragTaken"); }
    bool ReceiverContains(int x, int) override { return x >= 400; }
    bool ReceiverAccepts(CastMember*, bool) override {
        Note("offered");
        return true;
    }
    void ReceiverMoveEnded(CastMember*) override { Note("arrived"); }
    void Remove(CastMember*, bool deleted) override { Note("removed", deleted); }

    Calls calls;
    /// Called after each note. It may delete the member.
    std::function<void(const std::string&)> reaction;
};

/// A 50 x 50 tile that tells an `Ear` of its hooks. Scaled or rotated, it covers a centred box as a sprite does.
class Probe : public Tile {
public:
    Probe(Cast* cast, Ear& ear, int priority) : Tile(cast, {100, 100, 50, 50}, priority), _ear(ear) {
        _useScaledRect = true;
        AllowInput(true);
        SetCueListener(&ear);
        SetDraggingListener(&ear);
        SetRemoveListener(&ear);
    }

    KvPoint Position() const { return {GetX(), GetY()}; }
    void BeginCycle() { _cycling = true; }
    void ShowAnotherFrame() { _frameChanged = true; }

    int GetScaledWidth() const override { return _scaledSurface ? _scaledSurface->w : GetW(); }
    int GetScaledHeight() const override { return _scaledSurface ? _scaledSurface->h : GetH(); }
    // Centres the rendered surface on the tile: 100 wide on a tile of 50 at x 100, it starts at
    // 100 + (50 - 100) / 2 = 75.
    int GetScaledX() const override { return GetX() + (GetW() - GetScaledWidth()) / 2; }
    int GetScaledY() const override { return GetY() + (GetH() - GetScaledHeight()) / 2; }
    SDL_Surface* CreateScaledSurface(float rotation, float scaleX, float scaleY, bool) override {
        ++renders;
        // A turn by any angle adds 20 to both sides, so an unscaled probe becomes 70 x 70. The
        // caller owns the returned surface, since release() gives it up.
        const int corners = rotation == 0 ? 0 : 20;
        return CreateSurface(ToInt(static_cast<float>(GetW()) * scaleX) + corners,
                             ToInt(static_cast<float>(GetH()) * scaleY) + corners, kRgb32)
            .release();
    }
    void Paint(Canvas* canvas, Rectangle* clip) override {
        const ScopedClip clipped(*canvas, clip);
        canvas->FillRect(GetTotalScreenRect(), Color(255, 255, 255));
    }

    void OnMouseDown(int, int, int) override { _ear.Note("down"); }
    void OnMouseUp(int, int, int) override { _ear.Note("up"); }
    void OnMouseDrag(int, int) override { _ear.Note("pulled"); }
    void OnMouseEnter(int, int) override { _ear.Note("enter"); }
    void OnMouseExit(int, int) override { _ear.Note("exit"); }
    void OnMouseOver(int, int, bool inside) override { _ear.Note("over", inside); }
    bool OnJoystickButtonDown(int, int, int) override { return true; }
    bool OnJoystickMove(int, int, int, int) override { return true; }
    void StartDragging() override { _ear.Note("lifted"); }
    bool Clicked(Receiver*, int button) override {
        _ear.Note("click", button);
        return false;
    }
    bool Dragged(Receiver* receiver) override {
        // Stored before the note, because a reaction to "dropped" may delete this probe. After the
        // note only the argument is read.
        SetReceiver(receiver);
        _ear.Note("dropped");
        return receiver != nullptr;
    }
    void StartMoving() override { _ear.Note("starting"); }
    bool CanMove(int, int) override {
        _ear.Note("mayMove");
        return true;
    }
    void OnMove(int x, int y, bool stepped) override { _ear.Note(stepped ? "step" : "moved", x, y); }
    void HandleCycle() override { _ear.Note("cycle"); }
    void OnAlpha(int alpha) override { _ear.Note("alpha", alpha); }
    void OnScale() override { _ear.Note("scaled"); }
    void DoState(int state) override { _ear.Note("state", state); }

    int renders = 0;

private:
    Ear& _ear;
};

class MemberFixture : public SceneFixture {
protected:
    void SetUp() override {
        Start();
        probe = AddProbe();
    }

    /// At (100, 100), with its first frame behind it.
    Probe* AddProbe(int priority = 5) {
        auto* added = new Probe(&Stage(), ear, priority);
        // This frame may cause notes of its own. Clearing drops them, together with everything
        // that other probes have noted so far, so add further probes before the part under test.
        Frame();
        ear.calls.clear();
        return added;
    }

    Ear ear;
    // Weak, because a reaction may delete the probe in the middle of a test.
    Weak<Probe> probe;
};

}  // namespace Kv::Test
