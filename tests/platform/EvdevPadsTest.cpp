/*
 * Drives the gamepad reader with named pipes in place of device files. The tests write kernel
 * event records into a pipe, and the reader's `ioctl` calls land in the replacement below, which
 * finds the `Device` by the inode of the descriptor and lets it answer from `keys`, `held` and
 * `axes`. A test sets `held` and `axes` before the first read, since the starting state is taken
 * from them.
 */
#include "platform/EvdevPads.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <map>
#include <set>

#include "support/Fixture.h"

namespace {

/// A named pipe that stands for an event device. The `ioctl` below answers for it as the kernel would.
struct Device {
    Device(std::string path, std::set<int> keys) : path(std::move(path)), keys(std::move(keys)) {
        mkfifo(this->path.c_str(), 0600);
        // Opened for both directions, the pipe needs no peer to open, and the test can also read
        // back what the pads write.
        descriptor = open(this->path.c_str(), O_RDWR | O_NONBLOCK);
        all[Inode(descriptor)] = this;
    }
    ~Device() {
        // The entry is removed while the descriptor is still open, as `Inode` needs it to find the
        // key.
        all.erase(Inode(descriptor));
        close(descriptor);
        unlink(path.c_str());
    }

    // The pads open the path themselves and hold another descriptor, but the inode is the same for
    // both. Zero stands for whatever is not a pipe.
    static ino_t Inode(int descriptor) {
        struct stat status {};
        return fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode) ? status.st_ino : 0;
    }
    void Send(uint16_t type, uint16_t code, int value = 0) const {
        const input_event record{.time = {}, .type = type, .code = code, .value = value};
        ASSERT_EQ(write(descriptor, &record, sizeof record), ssize_t{sizeof record});
    }
    void Report() const { Send(EV_SYN, SYN_REPORT); }

    int Answer(unsigned long request, void* result) {
        // Sets one bit in the caller's buffer, as the kernel does: BTN_A is 304, so it is bit 0 of
        // byte 38.
        const auto add = [result](int code) { static_cast<uint8_t*>(result)[code / 8] |= 1 << (code % 8); };
        const unsigned number = _IOC_NR(request);
        // A request also encodes the size of the caller's buffer, so its number alone is compared.
        if (number == _IOC_NR(EVIOCGBIT(EV_KEY, 0))) {
            ++timesProbed;
            for (const int code : keys) add(code);
        } else if (number == _IOC_NR(EVIOCGBIT(EV_ABS, 0))) {
            for (const auto& axis : axes) add(axis.first);
        } else if (number == _IOC_NR(EVIOCGKEY(0))) {
            for (const int code : held) add(code);
        } else if (request == EVIOCSFF) {
            // The upload is kept before the id is filled in, so a test can see which id the caller
            // sent.
            effect = *static_cast<ff_effect*>(result);
            static_cast<ff_effect*>(result)->id = 3;
        } else {
            *static_cast<input_absinfo*>(result) = axes.at(static_cast<int>(number - _IOC_NR(EVIOCGABS(0))));
        }
        return 0;
    }

    static inline std::map<ino_t, Device*> all;
    std::string path;
    int descriptor;
    std::set<int> keys;
    std::set<int> held;
    std::map<int, input_absinfo> axes;
    ff_effect effect{};
    int timesProbed = 0;
};

}  // namespace

// NOLINTNEXTLINE(bugprone-reserved-identifier): the parameters' names are those of the C library's declaration.
extern "C" int ioctl(int __fd, unsigned long __request, ...) noexcept {
    va_list arguments;
    va_start(arguments, __request);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);

    if (_IOC_TYPE(__request) != 'E') return static_cast<int>(syscall(SYS_ioctl, __fd, __request, argument));
    // A pipe that is not registered, or in `Answer` an axis absent from `axes`, makes `at` throw,
    // which ends the process because this function is noexcept.
    return Device::all.at(Device::Inode(__fd))->Answer(__request, argument);
}

namespace Kv::Test {
namespace {

using namespace Platform;

class EvdevPadsTest : public Fixture {
protected:
    PadState Read(int pad = 0) {
        PadState state;
        EXPECT_TRUE(pads.Read(pad, state));
        return state;
    }
    bool IsConnected(int pad) {
        PadState state;
        return pads.Read(pad, state);
    }

    EvdevPads pads{".", std::chrono::milliseconds(0)};
};

TEST_F(EvdevPadsTest, RecordsBecomeAStateAtEachCompleteReport) {
    Device pad("event0", {BTN_A});
    pad.held = {BTN_START};
    pad.axes = {{ABS_X, {0, -32768, 32767, 0, 0, 0}}, {ABS_Y, {0, -32768, 32767, 0, 0, 0}},
                {ABS_RY, {255, 0, 255, 0, 0, 0}},     {ABS_Z, {0, 0, 1023, 0, 0, 0}},
                {ABS_HAT0X, {0, -1, 1, 0, 0, 0}},     {ABS_HAT0Y, {0, -1, 1, 0, 0, 0}}};
    const PadState first = Read();
    EXPECT_EQ(first.buttons, PadBit::Start);
    EXPECT_EQ(first.leftStick, StickPosition());
    // The vertical axis is turned round and scaled: 255, the far end of 0 to 255, becomes -32767.
    EXPECT_EQ(first.rightStick.y, -32767);

    pad.Send(EV_KEY, BTN_START, 0);
    pad.Send(EV_KEY, BTN_X, 1);
    pad.Send(EV_KEY, BTN_TR2, 1);
    pad.Send(EV_ABS, ABS_X, -1234);
    pad.Send(EV_ABS, ABS_Y, -32768);
    pad.Send(EV_ABS, ABS_Z, 1023);
    pad.Send(EV_ABS, ABS_HAT0X, 1);
    pad.Send(EV_ABS, ABS_HAT0Y, -1);
    EXPECT_EQ(Read(), first);

    pad.Report();
    // ABS_Y at -32768 turns into 32767, not 32768. Both 1023 of 1023 on ABS_Z and the plain button
    // BTN_TR2 give a full trigger of 255.
    const PadState second{first.packet + 1, PadBit::X | PadBit::Right | PadBit::Up, 255, 255, {-1234, 32767},
                          {0, -32767}};
    EXPECT_EQ(Read(), second);
    pad.Send(EV_KEY, BTN_MODE, 1);
    pad.Report();
    EXPECT_EQ(Read(), second);
}

TEST_F(EvdevPadsTest, AfterLostRecordsTheDeviceIsAskedAgain) {
    Device pad("event0", {BTN_A});
    pad.held = {BTN_A};
    Read();

    // No key record is sent for this change, so the new button can be learnt just by asking the
    // device.
    pad.held = {BTN_DPAD_RIGHT};
    pad.Send(EV_SYN, SYN_DROPPED);
    pad.Report();
    EXPECT_EQ(Read().buttons, PadBit::Right);
}

TEST_F(EvdevPadsTest, PadsKeepTheirPlacesAsOthersComeAndGo) {
    const Device keyboard("event0", {KEY_A});
    EXPECT_FALSE(IsConnected(0));
    auto first = std::make_unique<Device>("event1", std::set{BTN_A});
    Device second("event2", {BTN_A});
    second.held = {BTN_B};
    EXPECT_TRUE(IsConnected(0));

    // The second pad stays at place 1 when place 0 falls free, and the third takes the free place
    // instead of opening place 2.
    first.reset();
    EXPECT_FALSE(IsConnected(0));
    EXPECT_EQ(Read(1).buttons, PadBit::B);
    const Device third("event3", {BTN_A});
    EXPECT_TRUE(IsConnected(0));
    EXPECT_FALSE(IsConnected(2));
    // The pads were read several times, yet a device once found to be no pad was not asked for its
    // keys again.
    EXPECT_EQ(keyboard.timesProbed, 1);
}

TEST_F(EvdevPadsTest, OneRumbleEffectIsPlayedChangedAndStopped) {
    Device pad("event0", {BTN_A});
    Read();
    const auto vibrate = [&](uint16_t left, uint16_t right) {
        pads.Vibrate(0, left, right);
        input_event record{};
        EXPECT_EQ(read(pad.descriptor, &record, sizeof record), ssize_t{sizeof record});
        return std::vector<int>{pad.effect.id,
                                pad.effect.u.rumble.strong_magnitude,
                                pad.effect.u.rumble.weak_magnitude,
                                record.type,
                                record.code,
                                record.value};
    };
    // The id -1 asks for a new effect, and the answer is 3. The second upload then carries 3,
    // which changes that same effect, and the value 0 in the record stops it.
    EXPECT_THAT(vibrate(500, 7), ::testing::ElementsAre(-1, 500, 7, EV_FF, 3, 1));
    EXPECT_THAT(vibrate(0, 0), ::testing::ElementsAre(3, 0, 0, EV_FF, 3, 0));
}

}  // namespace
}  // namespace Kv::Test
