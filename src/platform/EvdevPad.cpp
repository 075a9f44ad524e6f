/*
 * Turns the kernel's event records for one game pad into a `PadState`. `Open` asks the device for
 * its whole state, and from then on `Update` drains the queued records. Keys and axes change
 * `_pending`, which a sync report copies to `_complete`, so a reader never sees half a report.
 * After lost records the whole state is asked for again.
 */
#include "platform/EvdevPad.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <span>

namespace Kv::Platform {
namespace {

constexpr struct {
    int code;
    uint16_t bit;
} kButtons[] = {
    {BTN_A, PadBit::A},
    {BTN_B, PadBit::B},
    {BTN_X, PadBit::X},
    {BTN_Y, PadBit::Y},
    {BTN_TL, PadBit::LeftShoulder},
    {BTN_TR, PadBit::RightShoulder},
    {BTN_SELECT, PadBit::Back},
    {BTN_START, PadBit::Start},
    {BTN_THUMBL, PadBit::LeftStick},
    {BTN_THUMBR, PadBit::RightStick},
    {BTN_DPAD_UP, PadBit::Up},
    {BTN_DPAD_DOWN, PadBit::Down},
    {BTN_DPAD_LEFT, PadBit::Left},
    {BTN_DPAD_RIGHT, PadBit::Right},
};

constexpr int kAxes[] = {ABS_X, ABS_Y, ABS_RX, ABS_RY, ABS_Z, ABS_RZ, ABS_HAT0X, ABS_HAT0Y};

/// A set of key or axis codes, as the kernel fills it in.
struct CodeSet {
    static constexpr int kWordBits = sizeof(unsigned long) * CHAR_BIT;

    // The codes are packed lowest bit first: with 64-bit words, code 130 is bit 2 of word 2.
    bool Has(int code) const { return (words[code / kWordBits] >> (code % kWordBits)) & 1; }

    // Sized for the key codes, the larger set. A request for axes fills only the front, and the
    // rest stays zero.
    std::array<unsigned long, KEY_MAX / kWordBits + 1> words{};
};

/// Empty when the device does not answer.
CodeSet AskCodes(int descriptor, unsigned long request) {
    CodeSet codes;
    ioctl(descriptor, request, codes.words.data());
    return codes;
}

void SetBits(uint16_t& buttons, uint16_t bits, bool down) {
    buttons = down ? buttons | bits : buttons & ~bits;
}

}  // namespace

std::unique_ptr<EvdevPad> EvdevPad::Open(const std::string& path) {
    // Writing is only for the motors.
    int descriptor = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;

    // From here the pad owns the descriptor, so the early return below closes it too.
    auto pad = std::make_unique<EvdevPad>(descriptor);
    if (!AskCodes(descriptor, EVIOCGBIT(EV_KEY, sizeof(CodeSet))).Has(BTN_GAMEPAD)) return nullptr;

    pad->AskWholeState();
    return pad;
}

EvdevPad::~EvdevPad() {
    close(_descriptor);
}

void EvdevPad::AskWholeState() {
    _pending = {};
    const CodeSet axes = AskCodes(_descriptor, EVIOCGBIT(EV_ABS, sizeof(CodeSet)));
    for (const int code : kAxes) {
        input_absinfo axis{};
        // An empty range would make `TakeAxis` divide by zero. An axis left out here is missing
        // from `_axes`, and its later records are ignored.
        if (!axes.Has(code) || ioctl(_descriptor, EVIOCGABS(code), &axis) < 0 || axis.minimum >= axis.maximum) continue;

        _axes[code] = {axis.minimum, axis.maximum};
        TakeAxis(code, axis.value);
    }

    // The keys come after the axes, because `TakeKey` heeds a trigger switch only when `_axes` has
    // no analog trigger for that side.
    const CodeSet held = AskCodes(_descriptor, EVIOCGKEY(sizeof(CodeSet)));
    for (int code = BTN_GAMEPAD; code <= BTN_DPAD_RIGHT; ++code) {
        if (held.Has(code)) TakeKey(code, true);
    }
    _complete = _pending;
}

bool EvdevPad::Update() {
    std::array<input_event, 32> records;
    ssize_t size;
    while ((size = read(_descriptor, records.data(), sizeof records)) > 0) {
        for (const input_event& record : std::span(records).first(size / sizeof(input_event))) {
            TakeRecord(record.type, record.code, record.value);
        }
    }
    // The descriptor does not block, so EAGAIN only means that the queue is empty. End of file or
    // another error counts as unplugged.
    return size < 0 && (errno == EAGAIN || errno == EINTR);
}

void EvdevPad::TakeRecord(int type, int code, int value) {
    // A held key may repeat with the value 2, which still means down.
    if (type == EV_KEY) TakeKey(code, value != 0);
    if (type == EV_ABS) TakeAxis(code, value);
    if (type != EV_SYN) return;

    // Records up to the next report still reach `_pending`, but `AskWholeState` starts it afresh
    // there.
    if (code == SYN_DROPPED) _recordsLost = true;
    if (code != SYN_REPORT) return;

    if (_recordsLost) AskWholeState();
    _recordsLost = false;
    _complete = _pending;
}

void EvdevPad::TakeKey(int code, bool down) {
    for (const auto& button : kButtons) {
        if (button.code == code) SetBits(_pending.buttons, button.bit, down);
    }
    // Some pads have switches for triggers.
    if (code == BTN_TL2 && !_axes.contains(ABS_Z)) _pending.leftTrigger = down ? UINT8_MAX : 0;
    if (code == BTN_TR2 && !_axes.contains(ABS_RZ)) _pending.rightTrigger = down ? UINT8_MAX : 0;
}

void EvdevPad::TakeAxis(int code, int value) {
    const auto axis = _axes.find(code);
    if (axis == _axes.end()) return;

    const auto [minimum, maximum] = axis->second;
    const int64_t travelled = int64_t{std::clamp(value, minimum, maximum)} - minimum;
    // In a range of 0 to 255, the value 128 gives 128 * 65535 / 255 = 32896, and so 128
    // rightwards, -128 upwards and a trigger of 128. The product needs 64 bits, as a wide range
    // would overflow 32.
    const int64_t share = travelled * UINT16_MAX / (int64_t{maximum} - minimum);
    // The lowest value, -32768, negates to 32768, which `int16_t` cannot hold, so `upwards` is
    // capped at 32767.
    const auto rightwards = static_cast<int16_t>(INT16_MIN + share);
    // The kernel's y grows downwards.
    const auto upwards = static_cast<int16_t>(std::min<int>(-rightwards, INT16_MAX));
    const auto pulled = static_cast<uint8_t>(share * UINT8_MAX / UINT16_MAX);

    switch (code) {
        case ABS_X: _pending.leftStick.x = rightwards; break;
        case ABS_Y: _pending.leftStick.y = upwards; break;
        case ABS_RX: _pending.rightStick.x = rightwards; break;
        case ABS_RY: _pending.rightStick.y = upwards; break;
        case ABS_Z: _pending.leftTrigger = pulled; break;
        case ABS_RZ: _pending.rightTrigger = pulled; break;
        default:
            // Only the hats get here. Both directions are set each time, so that 0 releases both
            // and a jump from -1 to 1 leaves no stale bit.
            SetBits(_pending.buttons, code == ABS_HAT0X ? PadBit::Left : PadBit::Up, value < 0);
            SetBits(_pending.buttons, code == ABS_HAT0X ? PadBit::Right : PadBit::Down, value > 0);
    }
}

void EvdevPad::Vibrate(uint16_t left, uint16_t right) {
    // With no length, the effect plays until it is stopped.
    ff_effect effect{};
    effect.type = FF_RUMBLE;
    // With -1 the kernel allots a new effect and writes its number back. Later calls change that
    // same effect.
    effect.id = _rumbleEffect;
    effect.u.rumble = {.strong_magnitude = left, .weak_magnitude = right};
    if (ioctl(_descriptor, EVIOCSFF, &effect) < 0) return;
    _rumbleEffect = effect.id;

    input_event play{};
    play.type = EV_FF;
    play.code = _rumbleEffect;
    // 1 starts the effect and 0 stops it, which takes both strengths at zero.
    play.value = left != 0 || right != 0;
    [[maybe_unused]] const ssize_t written = write(_descriptor, &play, sizeof play);
}

}  // namespace Kv::Platform
