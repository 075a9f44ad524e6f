/*
 * Runs loading jobs on a LoadingThread against a game whose load methods return telltale numbers
 * and count their calls. The tests cover which job a kind leads to, the loading of image sets,
 * jobs whose start is put off, and deletion during a job. Image files and their registry are
 * written before the scene starts.
 */
#include "app/LoadingThread.h"

#include <atomic>

#include "app/Korvane.h"
#include "graphics/ImageResource.h"
#include "graphics/ImageResources.h"
#include "support/Scene.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

constexpr int kSlowJob = 200;

struct LoadingGame : Korvane {
    // The result is -1 unless the job is told that it runs threaded, so an 11 proves both the
    // choice of method and the flag.
    int LoadMenuResources(bool threaded) override { return Job(threaded ? 11 : -1); }
    int LoadGameResources(bool threaded) override { return Job(threaded ? 22 : -1); }
    int LoadOtherResources(int kind, bool threaded) override {
        if (kind == kSlowJob) {
            // Raised before the delay, so that the test can delete the thread while the job is
            // surely inside; the job is counted only after the delay.
            slowJobEntered = true;
            SDL_Delay(50);
        }
        return Job(threaded ? kind : -1);
    }

    int Job(int result) {
        ++jobs;
        return result;
    }

    // Atomic because the loading thread writes it while the test's thread may read it.
    std::atomic<int> jobs = 0;
    std::atomic<bool> slowJobEntered = false;
};

class LoadingThreadTest : public SceneFixture {
protected:
    void SetUp() override {
        WriteImageSets();
        Start({.width = 64, .height = 48});
    }
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<LoadingGame>(); }

    static void WriteImageSets() {
        std::string registry;
        for (const std::string set : {"one", "two", "three"}) {
            WritePng(set + ".png", {"RG"});
            // For "one" this gives the section [one] with the line one=one.png,1,1.
            registry += Cat("[", set, "]\n", set, "=", set, ".png,1,1\n");
        }
        WriteFile("cfg/images.cfg", registry);
    }

    // Takes an rvalue reference so that a call can build the thread in place from braces. Nothing
    // is moved: the reference binds to the caller's object, which is finished before its value is
    // read.
    static int ResultOf(LoadingThread&& thread) {
        EXPECT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
        return thread.GetReturnValue();
    }

    LoadingGame& Game() { return static_cast<LoadingGame&>(App()); }
    int Jobs() { return Game().jobs; }
};

TEST_F(LoadingThreadTest, RunsTheJobOfItsKindAndKeepsTheResult) {
    // Kinds 0, 4 and 99 lead to no job and give 0, so the seven threads add up to four jobs: 1, 2,
    // 100 and 150.
    const std::pair<int, int> results[] = {{1, 11}, {2, 22}, {100, 100}, {150, 150}, {0, 0}, {4, 0}, {99, 0}};
    for (const auto& [kind, result] : results) EXPECT_EQ(ResultOf({&App(), kind, true}), result) << kind;
    EXPECT_EQ(Jobs(), 4);
}

TEST_F(LoadingThreadTest, LoadsOneOrTwoImageSets) {
    EXPECT_EQ(ResultOf({&App(), LoadingKind::ImageSets, true, u"one"}), 1);
    EXPECT_EQ(ResultOf({&App(), LoadingKind::ImageSets, true, u"two", u"three"}), 1);

    for (const char16_t* name : {u"one", u"two", u"three"}) {
        const ImageResource* sheet = ImageResources::Get(name);
        ASSERT_NE(sheet, nullptr);
        // Each picture is the single row "RG", hence two pixels wide.
        EXPECT_EQ(sheet->GetW(), 2);
    }
}

TEST_F(LoadingThreadTest, ADeferredJobRunsOnlyIfItIsStarted) {
    auto abandoned = std::make_unique<LoadingThread>(&App(), LoadingKind::MenuResources, false);
    LoadingThread deferred(&App(), LoadingKind::GameResources, false);
    // Deleting a thread that was never started must neither wait for a job nor run one; the count
    // of 0 below covers both.
    abandoned.reset();
    // IsRunning means "not finished yet" here: it is true even before the start. Waiting for the
    // result without StartLoading would therefore not end by itself.
    EXPECT_TRUE(deferred.IsRunning());
    EXPECT_FALSE(deferred.WasStarted());
    EXPECT_EQ(Jobs(), 0);

    deferred.StartLoading();
    EXPECT_TRUE(deferred.WasStarted());
    EXPECT_EQ(ResultOf(std::move(deferred)), 22);
}

TEST_F(LoadingThreadTest, DeletingTheThreadWaitsForItsJob) {
    auto thread = std::make_unique<LoadingThread>(&App(), kSlowJob, true);
    ASSERT_TRUE(WaitUntil([&] { return Game().slowJobEntered.load(); }));
    thread.reset();
    // The count rises after the job's 50 ms delay, so a destructor that did not wait would leave 0
    // here.
    EXPECT_EQ(Jobs(), 1);
}

}  // namespace
}  // namespace Kv::Test
