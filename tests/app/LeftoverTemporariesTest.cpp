/*
 * Checks which files a save clears out of its folder: temporaries left by writers that are gone
 * disappear, while look-alike names and the temporary of a save still in progress stay. The first
 * test fills the folder with both sorts, saves once and compares the names left. The second holds
 * one save in the middle of its write, in a child process or a thread, and runs another beside it.
 * Two pipes in the game object set the order of the two saves, so the result does not hang on
 * timing.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Korvane.h"
#include "support/ChildProcess.h"
#include "support/Scene.h"

namespace fs = std::filesystem;
using Kv::Test::Pipe;
using testing::EndsWith;
using testing::StartsWith;
using testing::UnorderedElementsAre;
using testing::UnorderedElementsAreArray;

namespace {

constexpr char16_t kGameId[] = u"{01234567-89ab-CDEF-0102-030405060708}";
constexpr char kLeftover[] = ".korvane-1-0.tmp";

/// The next save after `pauseNextSave` is set says 'w' while it writes the game's data, and goes on at a word back.
struct PausingGame : Korvane {
    std::u16string GetGameName() override { return u"Game"; }
    void WriteRichSavedGameAppData(void* file) override {
        // The exchange reads and clears the flag in one step, so a single save takes the pause.
        // With a thread as writer both saves share this object; if the quick one paused too, the
        // main thread would wait for a word that it alone sends.
        if (pauseNextSave.exchange(false)) {
            fromWriter.Send('w');
            toWriter.Receive();
        }
        std::fputs("own data", static_cast<std::FILE*>(file));
    }

    std::atomic<bool> pauseNextSave = false;
    // Both pipes have to exist before the fork, or parent and child would hold the ends of
    // different pipes.
    Pipe fromWriter;
    Pipe toWriter;
};

class LeftoverTemporariesTest : public Kv::Test::SceneFixture {
protected:
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<PausingGame>(); }

    PausingGame& Game() { return static_cast<PausingGame&>(App()); }
    fs::path SaveFolder() const { return HomeDir() / "Saved Games/Zarn/Game"; }
    int Save(const std::u16string& name) { return App().WriteRichSavedGame(name, u"sav", u"Game", 0, kGameId, u""); }
};

TEST_F(LeftoverTemporariesTest, ASaveRemovesTheUnheldTemporariesOfItsFolderAndNothingElse) {
    // Leftovers, one of them under the number of a process that runs: this one.
    const std::vector<std::string> leftovers = {kLeftover, ".korvane-" + std::to_string(getpid()) + "-999.tmp",
                                                ".korvane-4294967295-12.tmp"};
    // Near misses, each off in one respect: a character after the suffix, no leading dot, a letter
    // for the first number, no second number, an empty first number, upper case, and another name
    // altogether.
    std::vector<std::string> kept = {".korvane-1-0.tmp~", "korvane-1-0.tmp",  ".korvane-x-0.tmp", ".korvane-1.tmp",
                                     ".korvane--0.tmp",   ".KORVANE-1-0.TMP", "slot.sav.tmp"};
    for (const std::string& name : leftovers) WriteFile(SaveFolder() / name, "left by a writer that is gone");
    for (const std::string& name : kept) WriteFile(SaveFolder() / name, "someone else's");
    // Named as temporaries, but not regular files; and leftovers in the folders around.
    fs::create_directory(SaveFolder() / ".korvane-2-0.tmp");
    // Opening a FIFO in blocking mode waits for the other end, so a cleanup that opened entries
    // before checking their type could hang here.
    ASSERT_EQ(mkfifo((SaveFolder() / ".korvane-3-0.tmp").c_str(), 0600), 0);
    WriteFile(HomeDir() / "linked", "linked");
    // The link leads to a regular file, so a type check that follows links would take it for a
    // leftover. Both the link and its target have to survive.
    fs::create_symlink(HomeDir() / "linked", SaveFolder() / ".korvane-4-0.tmp");
    WriteFile(SaveFolder().parent_path() / kLeftover, "beside the folder");
    WriteFile(SaveFolder() / "inner" / kLeftover, "below the folder");
    // Added after the loop above, which would otherwise have written these names as plain files.
    // The last one is the save itself.
    kept.insert(kept.end(), {".korvane-2-0.tmp", ".korvane-3-0.tmp", ".korvane-4-0.tmp", "inner", "slot.sav"});

    ASSERT_EQ(Save(u"slot"), 1);
    EXPECT_THAT(NamesIn(SaveFolder()), UnorderedElementsAreArray(kept));
    EXPECT_EQ(ReadFile(HomeDir() / "linked"), "linked");
    EXPECT_EQ(ReadFile(SaveFolder().parent_path() / kLeftover), "beside the folder");
    EXPECT_EQ(ReadFile(SaveFolder() / "inner" / kLeftover), "below the folder");
}

enum class Writer { OtherProcess, OtherThread };

class LiveWriterTest : public LeftoverTemporariesTest, public testing::WithParamInterface<Writer> {};

// The order is: the slow save reports 'w' with its temporary open, the quick save runs and clears
// the stale leftover, the folder is listed, 'g' lets the slow save finish, and 'd' reports its
// success.
TEST_P(LiveWriterTest, KeepsItsTemporaryWhileAnotherSaveClearsTheFolder) {
    WriteFile(SaveFolder() / kLeftover, "left by a writer that is gone");
    const auto saveSlowly = [this] {
        // Set by the writer itself: after a fork this changes the child's copy alone, and the
        // parent's quick save runs without a pause.
        Game().pauseNextSave = true;
        // A failed expectation in a child would not reach the parent's test result, so the outcome
        // travels through the pipe as a letter.
        Game().fromWriter.Send(Save(u"slow") == 1 ? 'd' : 'f');
    };
    std::thread thread;
    // The number expected in the temporary's name: this process for a thread, the child's once
    // fork has replaced it.
    pid_t writer = getpid();
    if (GetParam() == Writer::OtherThread) {
        thread = std::thread(saveSlowly);
    } else if ((writer = fork()) == 0) {
        saveSlowly();
        // Leaves without running destructors or exit handlers, and keeps the child from going on
        // into the parent's half of the test.
        _exit(0);
    }
    ASSERT_GE(writer, 0);

    EXPECT_EQ(Game().fromWriter.Receive(), 'w');
    EXPECT_EQ(Save(u"quick"), 1);
    // Has to be listed before 'g' is sent, since the slow save then replaces its temporary with
    // slow.sav.
    const std::vector<std::string> whileWriting = NamesIn(SaveFolder());
    Game().toWriter.Send('g');
    EXPECT_EQ(Game().fromWriter.Receive(), 'd');
    if (thread.joinable()) thread.join();
    if (GetParam() == Writer::OtherProcess) waitpid(writer, nullptr, 0);

    EXPECT_THAT(whileWriting,
                UnorderedElementsAre("quick.sav", StartsWith(".korvane-" + std::to_string(writer) + "-")));
    EXPECT_THAT(NamesIn(SaveFolder()), UnorderedElementsAre("quick.sav", "slow.sav"));
    // The game's data is written after the pause, so finding it at the end shows that the quick
    // save did not cut the slow one off.
    EXPECT_THAT(ReadFile(SaveFolder() / "slow.sav"), EndsWith("own data"));
}

INSTANTIATE_TEST_SUITE_P(Writers, LiveWriterTest, testing::Values(Writer::OtherProcess, Writer::OtherThread),
                         [](const auto& info) {
                             return info.param == Writer::OtherProcess ? "OtherProcess" : "OtherThread";
                         });

}  // namespace
