/*
 * Keeps one driver and one first-in, first-out queue for the whole program. A driver is a set of
 * callbacks, and whether `driver` holds a value is what tells if one runs. Posting appends to the
 * queue, the getters read its front without removing it, and `InputMethod_MoveNextEvent` removes
 * it. Posting does not check for a driver, so starting and quitting both clear the queue.
 */
#include "app/InputMethod.h"

#include <list>
#include <new>
#include <optional>
#include <string>

namespace ImeMessage = Kv::ImeMessage;
namespace ImeResult = Kv::ImeResult;

namespace {

struct InputMethodDriver {
    std::string name;
    void (*quit)();
    void (*reset)();
};

struct InputMethodEvent {
    int message;
    std::optional<std::u16string> text;
    int cursor;
};

constexpr char kBuiltInDriverName[] = "Win32API";

std::optional<InputMethodDriver> driver;
std::list<InputMethodEvent> events;

// `InputMethod_Reset` has just emptied the queue when it calls this, so the empty change is left
// as the sole event.
void CancelBuiltInComposition() {
    InputMethod_PostEvent(ImeMessage::Change, u"", 0);
}

}  // namespace

int InputMethod_Init() {
    return InputMethod_InitFromOther(
        kBuiltInDriverName, [] { return 1; }, [] { return ImeResult::Success; }, nullptr, CancelBuiltInComposition);
}

int InputMethod_InitFromOther(const char* name, int (*available)(), int (*init)(), void (*quit)(), void (*reset)()) {
    // Checked before any callback runs, so a refused driver is neither probed nor started.
    if (driver) return ImeResult::AlreadyInitialized;
    if (!available || !init || !available()) return ImeResult::NotAvailable;
    if (const int result = init(); result != ImeResult::Success) return result;

    try {
        driver = InputMethodDriver{name ? name : "", quit, reset};
    } catch (const std::bad_alloc&) {
        // `init` has already succeeded, so it is undone here; `driver` stays empty and another
        // start can be tried.
        if (quit) quit();
        return ImeResult::OutOfMemory;
    }
    // Also drops whatever `init` itself posted.
    events.clear();
    return ImeResult::Success;
}

void InputMethod_Quit() {
    if (!driver) return;
    if (driver->quit) driver->quit();
    driver.reset();
    events.clear();
}

void InputMethod_Reset() {
    // Clearing comes first so that events posted by the driver's reset survive.
    events.clear();
    if (driver && driver->reset) driver->reset();
}

const char* InputMethod_GetInputMethodName() {
    return driver ? driver->name.c_str() : nullptr;
}

int InputMethod_PostEvent(int message, const char16_t* text, int cursor) {
    const bool carriesText = message == ImeMessage::Change || message == ImeMessage::Commit;
    if (!carriesText && message != ImeMessage::On && message != ImeMessage::Off) return ImeResult::UnknownMessage;
    // Null has to be refused here, because building a string from it below would be undefined.
    if (carriesText && !text) return ImeResult::TextMissing;

    try {
        // On and off events are stored without text and with cursor 0, whatever the caller passed.
        events.push_back(carriesText ? InputMethodEvent{message, text, cursor}
                                     : InputMethodEvent{message, std::nullopt, 0});
    } catch (const std::bad_alloc&) {
        return ImeResult::OutOfMemory;
    }
    return ImeResult::Success;
}

int InputMethod_GetEventNumber() {
    return static_cast<int>(events.size());
}

void InputMethod_MoveNextEvent() {
    if (!events.empty()) events.pop_front();
}

int InputMethod_GetCurrentMessage() {
    return events.empty() ? ImeMessage::None : events.front().message;
}

const char16_t* InputMethod_GetCurrentEditingString() {
    return events.empty() || !events.front().text ? nullptr : events.front().text->c_str();
}

int InputMethod_GetCurrentCursorPosition() {
    return events.empty() ? 0 : events.front().cursor;
}
