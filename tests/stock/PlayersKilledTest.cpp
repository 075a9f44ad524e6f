#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>

#include "foundation/Numbers.h"
#include "stock/ConfigFilePlayers.h"
#include "support/Fixture.h"

namespace Kv::Test {
namespace {

// The names are numbers of one length, so they sort as such.
constexpr int kFirstPlayer = 100;
constexpr int kLastPlayer = 199;

std::string FileOfVersion(int version) {
    std::string text = "\n[playerrating]\r\n";
    for (int player = kFirstPlayer; player <= kLastPlayer; ++player) {
        text += std::to_string(player) + "=" + std::to_string(version) + "\r\n";
    }
    return text;
}

void FlushVersion(ConfigFilePlayers& store, int version) {
    for (int player = kFirstPlayer; player <= kLastPlayer; ++player) {
        store.Write(u"playerrating", IntToText(player), version);
    }
    store.Flush();
}

/// Writes one version after another, and counts each in `flushed` once its flush has returned.
[[noreturn]] void KeepFlushing(std::atomic<int>& flushed) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    ConfigFilePlayers store(u"players.cfg");
    for (;; ++flushed) FlushVersion(store, flushed + 1);
}

class PlayersKilledTest : public Fixture {
protected:
    PlayersKilledTest() { ConfigFile::TurnEncryption(false); }
    ~PlayersKilledTest() override { munmap(&flushed, sizeof flushed); }

    /// Lets a new process flush once, and kills it `delay` later. False when it did not get that far, or ended
    /// otherwise.
    bool KillWriterAfter(std::chrono::microseconds delay) {
        const int before = flushed;
        const pid_t writer = fork();
        if (writer < 0) return false;
        if (writer == 0) KeepFlushing(flushed);

        const bool started = WaitUntil([&] { return flushed > before; });
        std::this_thread::sleep_for(delay);
        kill(writer, SIGKILL);

        int status = 0;
        return waitpid(writer, &status, 0) == writer && started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    /// In memory that the writers share.
    std::atomic<int>& flushed = *new (
        mmap(nullptr, sizeof flushed, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) std::atomic<int>(0);
};

TEST_F(PlayersKilledTest, TheFileIsAlwaysTheOldOrTheNewOneWhole) {
    std::mt19937 random(1);
    std::uniform_int_distribution<int> microseconds(0, 10'000);

    for (int round = 0; round < 200; ++round) {
        ASSERT_TRUE(KillWriterAfter(std::chrono::microseconds(microseconds(random))));

        const std::string file = ReadFile(DataDir() / "players.cfg");
        ASSERT_TRUE(file == FileOfVersion(flushed) || file == FileOfVersion(flushed + 1))
            << "round " << round << " left " << file.size() << " bytes after version " << flushed;
    }

    // A writer killed while it replaced the file may have left its temporary; the next flush clears them all away.
    ConfigFilePlayers store(u"players.cfg");
    FlushVersion(store, flushed + 2);
    EXPECT_EQ(ReadFile(DataDir() / "players.cfg"), FileOfVersion(flushed + 2));
    EXPECT_THAT(NamesIn(DataDir()), testing::ElementsAre("players.cfg"));
}

}  // namespace
}  // namespace Kv::Test
