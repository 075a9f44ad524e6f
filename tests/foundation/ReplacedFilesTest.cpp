#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "foundation/ConfigFile.h"
#include "foundation/File.h"
#include "foundation/Format.h"
#include "support/ChildProcess.h"
#include "support/Fixture.h"
#include "support/Unprivileged.h"

// Every file that the library stores is written to a temporary beside it, which is then renamed over it. These tests
// go after that temporary from other processes, the way another program on the machine could.
namespace {

namespace fs = std::filesystem;
using Kv::Test::ChildProcess;
using Kv::Test::Pipe;
using Kv::Test::Unprivileged;
using ReplacedFilesTest = Kv::Test::Fixture;

constexpr char kTemporaryPrefix[] = ".korvane-";

/// The first processor that this process may run on.
int SomeProcessor() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &allowed)) return processor;
    }
    return 0;
}

/// Keeps the calling thread on `processor`, where it can. Where not, the races below are only less often won.
void PinTo(int processor) {
    cpu_set_t only;
    CPU_ZERO(&only);
    CPU_SET(processor, &only);
    sched_setaffinity(0, sizeof only, &only);
}

/// Runs `work` on a thread of its own on `processor`. A watcher pinned there, which has slept, mostly takes the
/// processor from it as soon as the writer's create wakes it up, on return from that call: so it acts between the
/// create and the writer's next step. (In the class that runs only when nothing else wants the processor, the writer
/// would lose every race, and starve on a busy machine.)
std::thread ThreadOn(int processor, std::function<void()> work) {
    return std::thread([processor, work = std::move(work)] {
        PinTo(processor);
        work();
    });
}

/// Lets others than the owner through the folders from `root` down to `folder`, and list `folder` itself.
void OpenTheWay(const fs::path& root, const fs::path& folder) {
    for (fs::path path = folder.parent_path(); path.string().starts_with(root.string()); path = path.parent_path()) {
        fs::permissions(path, fs::perms::others_exec, fs::perm_options::add);
    }
    fs::permissions(folder, static_cast<fs::perms>(0755));
}

/// How many temporaries a watcher saw appear or open, and how many of them it took.
struct Counts {
    int seen = 0;
    int taken = 0;
};

/// What a watcher does with a batch of `size` bytes read from its events.
using Handle = std::function<void(const char* batch, ssize_t size, Counts& counts)>;

/// The loop of a watcher in a child process, on `events`, which is -1 when it could not be set up. Says 'r' on `ready`
/// and hands each batch of events to `handle` until a word on `stop`, then gives back "seen taken"; or says 'f' and
/// gives back why it cannot watch.
std::string Serve(int events, Pipe& ready, Pipe& stop, const Handle& handle) {
    if (events < 0) {
        std::string why = std::string("cannot watch the folder: ") + std::strerror(errno);
        ready.Send('f');
        return why;
    }
    ready.Send('r');

    Counts counts;
    pollfd waits[] = {{events, POLLIN, 0}, {stop.ReadingEnd(), POLLIN, 0}};
    while (poll(waits, std::size(waits), -1) > 0 && waits[1].revents == 0) {
        alignas(inotify_event) alignas(fanotify_event_metadata) char batch[4096];
        handle(batch, read(events, batch, sizeof batch), counts);
    }
    return std::to_string(counts.seen) + " " + std::to_string(counts.taken);
}

/// Does something to the temporary `name` of the folder open as `folder`; true when it could.
using Take = std::function<bool(int folder, const char* name)>;

/// In a child process pinned to `processor`: hands each temporary that appears in `folder` to `take` as soon as it
/// appears, as `Serve` says.
std::string WatchTemporaries(const fs::path& folder, int processor, Pipe& ready, Pipe& stop, const Take& take) {
    PinTo(processor);
    const int events = inotify_init1(IN_CLOEXEC);
    const int listing = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool watching = events >= 0 && listing >= 0 && inotify_add_watch(events, folder.c_str(), IN_CREATE) >= 0;
    return Serve(watching ? events : -1, ready, stop, [&](const char* batch, ssize_t size, Counts& counts) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(batch + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->len == 0 || !std::string_view(event->name).starts_with(kTemporaryPrefix)) continue;
            ++counts.seen;
            counts.taken += take(listing, event->name);
        }
    });
}

/// The two numbers of a report of `Serve`.
std::pair<int, int> SeenAndTaken(const std::string& report) {
    std::istringstream numbers(report);
    std::pair<int, int> counts(-1, -1);
    numbers >> counts.first >> counts.second;
    return counts;
}

/// Whether `name`, in the folder open as `folder`, is the file open as `descriptor`.
bool NamesTheFile(int folder, const char* name, int descriptor) {
    struct stat named {};
    struct stat opened {};
    return fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && fstat(descriptor, &opened) == 0 &&
           named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
}

/// Opens the temporary as a reader would, and closes it again.
bool Open(int folder, const char* name) {
    const int descriptor = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

/// Takes a shared lock on the temporary and holds it until the process ends. True when the lock was had while the
/// temporary still had its name, which is before its writer locked it.
bool HoldShared(int folder, const char* name) {
    const int descriptor = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0) return false;
    if (flock(descriptor, LOCK_SH | LOCK_NB) != 0) {
        close(descriptor);
        return false;
    }
    return NamesTheFile(folder, name, descriptor);
}

TEST_F(ReplacedFilesTest, AReplacedFileKeepsItsModeAndANewOneGetsWhatTheMaskAllows) {
    const struct {
        mode_t mask;
        const char* created;
    } cases[] = {{022, "0644"}, {077, "0600"}, {002, "0664"}, {0, "0666"}};
    WriteFile(DataDir() / "kept", "old");
    fs::permissions(DataDir() / "kept", static_cast<fs::perms>(0604));
    for (const auto& c : cases) {
        umask(c.mask);
        EXPECT_TRUE(File(u"kept").SaveData(u"new") && File(u"created").SaveData(u"new"));
        EXPECT_EQ(ModeOf(DataDir() / "kept"), "0604") << c.mask;
        EXPECT_EQ(ModeOf(DataDir() / "created"), c.created) << c.mask;
        fs::remove(DataDir() / "created");
    }
}

TEST_F(ReplacedFilesTest, AnotherUserOpensNoneOfTheTemporariesOfAPrivateFile) {
    if (!Unprivileged::IsAnotherUser()) GTEST_SKIP() << "only root can run a process as another user";
    constexpr int kFlushes = 3000;
    // Under the usual mask a new file is readable by all.
    umask(022);
    ConfigFile::TurnEncryption(false);
    ConfigFile players(u"players.cfg");
    players.Write(u"players", u"flushes", 0);
    players.Flush();
    const fs::path stored = DataDir() / "players.cfg";
    fs::permissions(stored, fs::perms::owner_read | fs::perms::owner_write);
    OpenTheWay(HomeDir().parent_path(), DataDir());

    const int processor = SomeProcessor();
    Pipe ready;
    Pipe stop;
    ChildProcess opener =
        Unprivileged::Start([&] { return WatchTemporaries(DataDir(), processor, ready, stop, Open); });
    if (ready.Receive() != 'r') FAIL() << opener.Finish();
    ThreadOn(processor, [&] {
        for (int flush = 1; flush <= kFlushes; ++flush) {
            players.Write(u"players", u"flushes", flush);
            players.Flush();
        }
    }).join();
    stop.Send('s');

    const auto [seen, opened] = SeenAndTaken(opener.Finish());
    RecordProperty("temporaries", seen);
    RecordProperty("opened", opened);
    EXPECT_EQ(seen, kFlushes);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(ModeOf(stored), "0600");
    EXPECT_EQ(ConfigFile(u"players.cfg").Find(u"players", u"flushes").Text(), Kv::Format(u"%d", kFlushes));
}

TEST_F(ReplacedFilesTest, AFlushNeverWaitsForALockThatAnotherProcessHoldsOnItsTemporary) {
    constexpr int kFlushes = 300;
    ConfigFile::TurnEncryption(false);
    const int processor = SomeProcessor();
    Pipe ready;
    Pipe stop;
    // Every other one: a holder of each would leave the writer no temporary, as the next test does.
    const Take holdEveryOther = [turn = 0](int folder, const char* name) mutable {
        return turn++ % 2 == 0 && HoldShared(folder, name);
    };
    ChildProcess holder([&] { return WatchTemporaries(DataDir(), processor, ready, stop, holdEveryOther); });
    if (ready.Receive() != 'r') FAIL() << holder.Finish();

    std::atomic<bool> done = false;
    std::chrono::steady_clock::duration longest{};
    std::thread writer = ThreadOn(processor, [&] {
        ConfigFile players(u"players.cfg");
        for (int flush = 1; flush <= kFlushes; ++flush) {
            players.Write(u"players", u"flushes", flush);
            const auto start = std::chrono::steady_clock::now();
            players.Flush();
            longest = std::max(longest, std::chrono::steady_clock::now() - start);
        }
        done = true;
    });
    // The holder never lets go: a writer that waits for it waits until the holder is ended.
    const bool finished = WaitUntil([&] { return done.load(); });
    EXPECT_TRUE(finished) << "a flush waits for the holder's lock";
    if (!finished) holder.Kill();
    writer.join();
    RecordProperty("longestFlushMs",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    if (!finished) return;

    stop.Send('s');
    const auto [seen, lockedFirst] = SeenAndTaken(holder.Finish());
    RecordProperty("temporaries", seen);
    RecordProperty("lockedFirst", lockedFirst);
    EXPECT_GE(lockedFirst, 1) << "the holder was never first, and the test shows nothing";
    EXPECT_EQ(ConfigFile(u"players.cfg").Find(u"players", u"flushes").Text(), Kv::Format(u"%d", kFlushes));
    EXPECT_THAT(NamesIn(DataDir()), testing::ElementsAre("players.cfg"));
}

/// In a child process: holds a shared lock on every temporary of `folder` that anyone opens from the moment it is
/// opened, before the opener can do anything with it, as `Serve` says.
std::string HoldEveryTemporary(const fs::path& folder, Pipe& ready, Pipe& stop) {
    // Each open in the folder waits until this process allows it.
    const int events = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY | O_CLOEXEC);
    const bool watching = events >= 0 && fanotify_mark(events, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD,
                                                       AT_FDCWD, folder.c_str()) == 0;
    return Serve(watching ? events : -1, ready, stop, [&](const char* batch, ssize_t size, Counts& counts) {
        for (const auto* event = reinterpret_cast<const fanotify_event_metadata*>(batch); FAN_EVENT_OK(event, size);
             event = FAN_EVENT_NEXT(event, size)) {
            const fs::path opened = fs::read_symlink("/proc/self/fd/" + std::to_string(event->fd));
            const bool isTemporary = opened.filename().string().starts_with(kTemporaryPrefix);
            const bool held = isTemporary && flock(event->fd, LOCK_SH | LOCK_NB) == 0;
            counts.seen += isTemporary;
            counts.taken += held;
            const fanotify_response allow{event->fd, FAN_ALLOW};
            if (write(events, &allow, sizeof allow) != sizeof allow) throw std::runtime_error("cannot allow an open");
            if (!held) close(event->fd);
        }
    });
}

TEST_F(ReplacedFilesTest, WhenEveryTemporaryIsHeldTheSaveFailsAndTheFileStaysAsItWas) {
    const fs::path saved = DataDir() / "saved";
    WriteFile(saved, "saved before");
    Pipe ready;
    Pipe stop;
    ChildProcess holder([&] { return HoldEveryTemporary(DataDir(), ready, stop); });
    if (ready.Receive() != 'r') GTEST_SKIP() << holder.Finish();

    std::atomic<int> result = -1;
    std::thread writer([&] { result = File(u"saved").SaveData(u"new"); });
    const bool finished = WaitUntil([&] { return result != -1; });
    EXPECT_TRUE(finished) << "the save waits for the holder's lock";
    if (!finished) holder.Kill();
    writer.join();
    if (!finished) return;

    stop.Send('s');
    const auto [seen, held] = SeenAndTaken(holder.Finish());
    EXPECT_GT(seen, 0);
    EXPECT_EQ(held, seen);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadFile(saved), "saved before");
    EXPECT_THAT(NamesIn(DataDir()), testing::ElementsAre("saved"));
}

}  // namespace
