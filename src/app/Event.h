#pragma once

#include <SDL.h>

#include "foundation/Api.h"
#include "foundation/Debug.h"

/// An input event of an animation manager, as its filters see it.
class KORVANE_API Event : public Debug {
public:
    enum Type : int {
        MouseDown = 1,
        MouseUp = 2,
        MouseMove = 3,
        MouseDrag = 4,
        JoystickTriggerMove = 12,
        JoystickButtonUp = 13,
        JoystickButtonDown = 14,
        JoystickMove = 15,
    };

    Event(int type, int x, int y, int padData, int button);
    Event(int type, int x, int y, int button);
    /// For a game's own events; the fields that are not given read -1, and the key 0.
    Event(int type, SDLKey key);
    explicit Event(int type);

    int GetType() const { return _type; }
    /// The screen position of a mouse event, or the deflection of a stick or trigger.
    int GetX() const { return _x; }
    int GetY() const { return _y; }
    /// The mouse button, or the number of a pad's button, trigger or stick.
    int GetButtonNum() const { return _button; }
    SDLKey& GetKey() { return _key; }
    /// The direction of a stick.
    int GetJoyData() const { return _padData; }

private:
    int _type;
    int _x = -1;
    int _y = -1;
    int _button = -1;
    SDLKey _key = SDLK_UNKNOWN;
    int _padData = -1;
};
