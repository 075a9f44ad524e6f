/*
 * Fills in an event's fields; what a constructor leaves out keeps the header's default, except
 * that the form with a button but no pad data stores 0 for it.
 */
#include "app/Event.h"

Event::Event(int type, int x, int y, int padData, int button)
    : _type(type), _x(x), _y(y), _button(button), _padData(padData) {
    SetName(u"EVENT JOY");
}

Event::Event(int type, int x, int y, int button) : _type(type), _x(x), _y(y), _button(button), _padData(0) {
    SetName(u"EVENT 1");
}

Event::Event(int type, SDLKey key) : _type(type), _key(key) {
    SetName(u"EVENT 2");
}

Event::Event(int type) : _type(type) {
    SetName(u"EVENT 3");
}
