#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/AnimationManager.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastDialog.h"
#include "cast/CastMember.h"
#include "foundation/Clock.h"
#include "support/Calls.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {

using Calls = std::vector<std::string>;

/// A plain member of one colour, blended at the member's alpha.
class Tile : public CastMember {
public:
    Tile(Cast* cast, const Rectangle& area, int priority, uint32_t rgb = kWhite)
        : CastMember(cast, area.x, area.y, priority), _rgb(rgb) {
        SetDimensions(area.w, area.h);
    }

    void OnAlpha(int) override { Repaint(); }
    void Paint(Canvas* canvas, Rectangle* clip) override {
        Canvas picture(GetW(), GetH(), canvas->GetSurface()->format);
        picture.Clear(Color(_rgb >> 16, _rgb >> 8 & 0xFF, _rgb & 0xFF));
        picture.SetAlpha(GetAlpha());
        const ScopedClip clipped(*canvas, clip);
        canvas->Blit(picture, GetX(), GetY());
    }

private:
    uint32_t _rgb;
};

class CursorTile : public Tile {
public:
    CursorTile(Cast* cast, const Rectangle& area, uint32_t rgb) : Tile(nullptr, area, 1, rgb) { SetCast(cast); }

    ClassMemberType GetClassMemberType() const override { return MemberType::Cursor; }
    void SetDirtyRect() override {}
};

/// A member that writes down what its cast tells it, as "name.what numbers".
class Spy : public Tile {
public:
    Spy(Cast* cast, Calls& calls, std::string name, const Rectangle& area, int priority)
        : Tile(cast, area, priority), name(std::move(name)), _calls(calls) {
        AllowInput(true);
        AllowKeystrokes(true);
    }

    bool MouseDown(int x, int y, int button) override {
        return Note("down", x, y, button) && Tile::MouseDown(x, y, button);
    }
    bool MouseUp(int x, int y, int button) override { return Note("up", x, y, button) && Tile::MouseUp(x, y, button); }
    bool MouseDrag(int x, int y) override { return Note("drag", x, y) && Tile::MouseDrag(x, y); }
    bool MouseMove(int, int, bool inside) override { return Note(inside ? "enter" : "leave"); }
    bool Clicked(Receiver*, int) override { return Note("click"); }
    void OnMouseHover(int, int) override { Note("hover"); }
    void OnMouseHoverEnded() override { Note("unhover"); }
    bool JoystickButtonDown(int, int, int button) override { return Note("padDown", button); }
    bool JoystickButtonUp(int, int, int button) override { return Note("padUp", button); }
    bool JoystickTriggerMove(int a, int b) override { return Note("trigger", a, b); }
    bool JoystickMove(int x, int y, int data, int button, bool inside) override {
        return Note("stick", x, y, data, button, inside);
    }
    bool KeyDown(SDLKey, SDLMod, uint16_t ch, bool) override { return Note("keyDown", ch); }
    bool KeyUp(SDLKey, SDLMod, uint16_t, bool) override { return Note("keyUp"); }
    void OnPause() override { Note("pause", IsVisible()); }
    void OnResume() override { Note("resume", IsVisible()); }
    void AdjustPauseTimes(uint32_t ms) override { Note("shift", ms); }
    using Tile::OnBroadcast;
    void OnBroadcast(CastMember*, const std::u16string&, va_list args) override {
        Note("broadcast", va_arg(args, int));
    }
    void Animate(uint32_t now) override {
        if (!notesSteps || Note("step")) Tile::Animate(now);
    }

    std::string name;
    bool takes = true;
    bool notesSteps = false;
    /// Called after each note, with its "what". It may delete the member.
    std::function<void(const std::string&)> reaction;

protected:
    /// Whether the member is still there and takes events.
    template <typename... Numbers>
    bool Note(const std::string& what, Numbers... numbers) {
        _calls.push_back(Call(name + "." + what, numbers...));
        const Weak<CastMember> self(this);
        if (const auto react = reaction) react(what);
        return self && takes;
    }

private:
    Calls& _calls;
};

/// A dialog as the cast sees one. It holds no press by itself.
class SpyDialog : public Spy, public CastDialog {
public:
    SpyDialog(Cast* cast, Calls& calls, std::string name, const Rectangle& area, int id)
        : Spy(cast, calls, std::move(name), area, 1) {
        SetID(id);
        AllowTracking(false);
    }

    bool IsADialog() const override { return true; }
    CastMember* AsMember() override { return this; }
    // The cast only passes this pointer on.
    CastMemberDialog* AsDialog() override { return reinterpret_cast<CastMemberDialog*>(this); }
    bool IsModeless() const override { return modeless; }
    void MouseDownOutsideOfDialog() override { Note("outside"); }
    void SetMembersDirty() override { Note("covered"); }
    void DetachDialog() override { Note("close"); }
    void Detach() override { Note("detach"); }

    bool modeless = false;
};

class CastFixture : public SceneFixture {
protected:
    Spy* AddSpy(const std::string& name, int priority = 5, const Rectangle& area = {100, 100, 50, 50}) {
        return new Spy(&Stage(), calls, name, area, priority);
    }
    /// The calls since the last time of asking.
    Calls Heard() { return std::exchange(calls, {}); }

    Calls calls;
};

}  // namespace Kv::Test
