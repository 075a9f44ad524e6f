// A game that derives from the library's classes as any game does, built against the shared library alone: an
// application, a script, a member of the cast and a listener, each overriding virtual operations that the library
// calls. It checks that the library calls the overrides, that `dynamic_cast` works on objects that the library made,
// and that the library catches what a member throws. It prints one line for each check that fails and exits with 1;
// with 0 when all hold.
//
// It needs no window manager: SDL's dummy drivers do.

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "app/AnimationManager.h"
#include "app/Application.h"
#include "app/Korvane.h"
#include "cast/Cast.h"
#include "cast/CastMember.h"
#include "cast/listeners/RemoveListener.h"
#include "foundation/Debug.h"
#include "graphics/Canvas.h"
#include "shell/AppScript.h"

namespace {

constexpr int kFrames = 10;
constexpr int kLeavingFrame = 5;

int failures = 0;

void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "FAILED: %s\n", what);
    ++failures;
}

/// Throws from its first frame step, which the cast catches, and counts the later ones.
class Sprite : public CastMember {
public:
    using CastMember::CastMember;

    void Animate(uint32_t now) override {
        CastMember::Animate(now);
        if (++steps == 1) throw std::runtime_error("thrown by the game");
    }

    int steps = 0;
};

class Watcher : public RemoveListener {
public:
    void Remove(CastMember* member, bool) override { removedSprite = dynamic_cast<Sprite*>(member) != nullptr; }

    bool removedSprite = false;
};

class GameScript : public AppScript {
public:
    using AppScript::AppScript;

    void DoState(int newState) override {
        ++states;
        AppScript::DoState(newState);
    }
    void DoScript(uint32_t now) override {
        ++frames;
        AppScript::DoScript(now);
    }

    int states = 0;
    int frames = 0;
};

class Game : public Korvane {
public:
    ~Game() override { delete _sprite; }

    bool OnInit(int argc, char** argv) override {
        if (!Korvane::OnInit(argc, argv)) return false;

        _script = std::make_unique<GameScript>(this, animationManager->GetGameTime());
        animationManager->SetScript(_script.get());
        // Until the game starts, the screen shows the script's own cast.
        _sprite = new Sprite(_script->GetMenuCast(), 10, 10, 1);
        _sprite->SetRemoveListener(&_watcher);
        _sprite->DeleteOnRemovedFromCast(false);
        return true;
    }

    void DoIt() override {
        Korvane::DoIt();
        ++_frames;
        if (_frames == kLeavingFrame) {
            CheckLibraryObjects();
            _sprite->SetCast(nullptr);
        }
        if (_frames == kFrames) Quit(Kv::ExitCode::Normal);
    }

    std::u16string GetGameName() override { return u"Derived"; }

    /// After the game has ended.
    void CheckCalls() const {
        Check(_frames == kFrames, "the application's DoIt runs each frame");
        Check(_script->states > 0, "the script's DoState runs");
        Check(_script->frames >= kFrames - 1, "the script's DoScript runs each frame");
        Check(_sprite->steps > 1, "the member's Animate runs again after it threw");
        Check(_watcher.removedSprite, "the listener hears of the removed member, which casts back to its own class");
    }

private:
    /// Objects that the library made, seen through a base.
    void CheckLibraryObjects() {
        Debug* manager = _sprite->GetAnimationManager();
        Check(dynamic_cast<AnimationManager*>(manager) == GetAnimationManager(), "a down cast to AnimationManager");
        Check(dynamic_cast<Canvas*>(manager) != nullptr, "a down cast to Canvas");
        Check(typeid(*manager) == typeid(AnimationManager), "the type of the library's manager");
        Debug* cast = _sprite->GetCast();
        Check(dynamic_cast<Cast*>(cast) != nullptr, "a down cast to Cast");
        Check(dynamic_cast<Korvane*>(static_cast<Debug*>(Korvane::GetApp())) == this, "a down cast to Korvane");
    }

    std::unique_ptr<GameScript> _script;
    Sprite* _sprite = nullptr;
    Watcher _watcher;
    int _frames = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (!Korvane::OkToRun(0, u"", true)) {
        std::fputs("FAILED: another copy runs\n", stderr);
        return 1;
    }

    auto game = std::make_unique<Game>();
    const int code = Application::Execute(argc, argv);
    Check(code == Kv::ExitCode::Normal, "the game ends normally");
    game->CheckCalls();
    game.reset();
    Korvane::ExitChecks();
    return failures == 0 ? 0 : 1;
}
