#pragma once

#include <SDL_keysym.h>

#include <string>

#include "app/TextTarget.h"
#include "foundation/Api.h"
#include "foundation/Debug.h"
#include "foundation/Weak.h"

class CastMemberText;
class Color;
class Font;

/// Reads the input method's queue (`app/InputMethod.h`), shows the text being composed in red beside one text input,
/// and writes committed text into it.
///
/// A game makes one and installs it with `Application::SetIme`. The handler starts the built-in driver, and is
/// unavailable when a driver runs already. To use a driver of its own, a game therefore makes the handler first, then
/// calls `InputMethod_Quit` and `InputMethod_InitFromOther`.
class KORVANE_API ImeHandler : public Debug, public virtual Kv::Watchable {
public:
    /// Composed text is cut so that the input holds no more characters than this.
    static constexpr int kMaxTextLength = 12;

    ImeHandler();
    ImeHandler(const ImeHandler&) = delete;
    ImeHandler& operator=(const ImeHandler&) = delete;
    /// The driver keeps running.
    ~ImeHandler() override;

    /// Begins to compose into `item`; gives 1. Gives 0 when another item is active or the handler is unavailable.
    int StartInput(Kv::TextTarget* item, Font* font);
    /// Appends what is still being composed to `item` and turns the input method off; gives 1. Gives 0 when `item` is
    /// not the active one.
    int EndInput(Kv::TextTarget* item);

    /// Handles the oldest queued event. The main loop calls it once in each pass.
    void ImeCheck();
    /// Shows the composition of the oldest queued event. Gives 0, or -1 when memory runs out.
    int MessageChange(int unused);
    /// Turns the input method off, which the handler hears as its next event.
    void CloseIme();

    /// Both give 0 when the key belongs to the input method and must not reach the game, otherwise 1.
    int OnKeyDown(SDLKey key, SDLMod mod, unsigned short unicode);
    int OnKeyUp(SDLKey key, SDLMod mod, unsigned short unicode);

    /// The member that shows the composition; null while no item is active.
    CastMemberText* GetCastMemberText() const { return _composition; }
    /// Makes `color` red while the input method is on.
    void GetCaretColor(Color* color) const;

protected:
    /// The characters that the composition member shows.
    int compositionLength = 0;
    bool imeAvailable = true;
    bool imeOpen = false;

private:
    bool IsComposing() const { return _item && imeOpen; }
    std::u16string CutToRoom(std::u16string text) const;
    void ShowComposition(const std::u16string& text);
    void Commit();
    void DeleteCompositionMember();

    Kv::Weak<Kv::TextTarget> _item;
    Kv::Weak<CastMemberText> _composition;
};
