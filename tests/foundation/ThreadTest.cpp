#include "foundation/Thread.h"

#include <SDL.h>
#include <pthread.h>

#include <utility>

#include "support/Fixture.h"

namespace {

using ThreadTest = Kv::Test::Fixture;

struct Node : MessageHandler {
    Node(char name, std::string& trail, MessageHandler* parent) : MessageHandler(parent), name(name), trail(trail) {}

    bool OnMessage(unsigned id, void* p1, void* p2, void* p3, void* p4) override {
        if (id <= MSGID_RemoveChild) return MessageHandler::OnMessage(id, p1, p2, p3, p4);
        trail += name;
        return p4 == this;
    }
    void OnAddChild(MessageHandler* child) override { Note('+', child); }
    void OnRemoveChild(MessageHandler* child) override { Note('-', child); }
    void Note(char what, MessageHandler* child) {
        trail += {name, what};
        lastChild = child;
    }

    char name;
    std::string& trail;
    MessageHandler* lastChild = nullptr;
};

TEST(MessageHandlerTest, MessagesClimbUntilTakenAndOnlyTheParentHearsOfItsChildren) {
    std::string trail;
    Node root('r', trail, nullptr);
    Node middle('m', trail, &root);
    auto leaf = std::make_unique<Node>('l', trail, &middle);
    EXPECT_EQ(middle.lastChild, leaf.get());
    leaf->SetParent(&middle);
    EXPECT_EQ(std::exchange(trail, ""), "r+m+m-m+");

    EXPECT_EQ(MessageHandler::GetNextMSGID(), 2u);
    EXPECT_FALSE(leaf->SendMessage(MessageHandler::GetNextMSGID()));
    EXPECT_TRUE(leaf->SendMessage(3, nullptr, nullptr, nullptr, &middle));
    leaf.reset();
    EXPECT_EQ(trail, "lmrlmm-");
}

TEST(MessageHandlerTest, AChildMayOutliveItsParent) {
    auto parent = std::make_unique<MessageHandler>();
    MessageHandler child(parent.get());
    parent.reset();
    EXPECT_FALSE(child.HasParent());
}

struct Worker : Thread {
    explicit Worker(std::function<int(Worker&)> body) : body(std::move(body)) {}
    ~Worker() override { StopAndJoin(); }

    int OnExecute() override {
        ++starts;
        return body(*this);
    }
    void OnStart() override { hooks += "start "; }
    void OnStop() override { hooks += "stop "; }
    void OnPause() override { hooks += "pause "; }
    void OnResume() override { hooks += "resume "; }
    using Thread::StopAndJoin;

    std::function<int(Worker&)> body;
    std::atomic<int> starts = 0;
    std::string hooks;
};

int RunUntilStopped(Worker& worker) {
    while (worker.IsRunning()) SDL_Delay(1);
    return 0;
}

TEST_F(ThreadTest, TheResultIsThereAsSoonAsTheBodyHasEnded) {
    std::atomic<unsigned> id = 0;
    Worker worker([&](Worker&) {
        id = SDL_ThreadID();
        return 7;
    });
    worker.Start();
    ASSERT_TRUE(WaitUntil([&] { return !worker.IsRunning(); }));
    EXPECT_EQ(worker.GetReturnValue(), 7);
    EXPECT_EQ(worker.GetThreadID(), id);
    worker.StopAndJoin();
    EXPECT_EQ(worker.hooks, "start stop ");
}

TEST_F(ThreadTest, FlagsCallTheirHooksAndARestartNeverRunsTwoBodies) {
    std::atomic<int> inside = 0;
    Worker worker([&](Worker& self) {
        EXPECT_EQ(++inside, 1);
        RunUntilStopped(self);
        return --inside;
    });
    worker.Start();
    worker.Start();
    worker.Pause();
    EXPECT_TRUE(worker.IsPaused() && worker.IsRunning());
    worker.Resume();
    EXPECT_FALSE(worker.IsPaused());
    worker.Stop();
    worker.Start();
    worker.StopAndJoin();

    EXPECT_EQ(worker.starts, 2);
    EXPECT_EQ(worker.hooks, "start pause resume stop start stop ");
}

TEST_F(ThreadTest, DeletingWaitsForTheBody) {
    bool left = false;
    Worker([&](Worker& self) {
        RunUntilStopped(self);
        left = true;
        return 0;
    }).Start();
    EXPECT_TRUE(left);
}

TEST_F(ThreadTest, KillUnwindsABlockedOrPollingBodyThroughAGuard) {
    const std::function<void(Worker&)> loops[] = {
        [](Worker&) { SDL_Delay(1000000); },
        [](Worker& self) { RunUntilStopped(self); },
        [](Worker& self) {
            while (!self.IsPaused()) continue;
        },
    };
    for (const auto& loop : loops) {
        const auto resource = std::make_shared<int>();
        Worker worker([&](Worker& self) {
            // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): its release shows that the stack unwound.
            const std::shared_ptr<int> held = resource;
            Kv::Guard([&] { loop(self); }, [] { ADD_FAILURE(); });
            return 5;
        });
        worker.Start();
        worker.Kill();

        EXPECT_EQ(worker.GetReturnValue(), -1);
        EXPECT_EQ(worker.GetThread(), nullptr);
        EXPECT_EQ(worker.hooks, "start stop ");
        EXPECT_EQ(resource.use_count(), 1);
    }
}

TEST_F(ThreadTest, KillWithoutAThreadOnlyStops) {
    Worker worker(RunUntilStopped);
    worker.Kill();
    EXPECT_EQ(worker.GetReturnValue(), 0);
    EXPECT_EQ(worker.hooks, "stop ");
}

TEST_F(ThreadTest, AThreadThatCannotBeMadeIsNotLeftRunning) {
    pthread_attr_t usual;
    pthread_attr_t impossible;
    pthread_getattr_default_np(&usual);
    pthread_attr_init(&impossible);
    pthread_attr_setstacksize(&impossible, size_t{1} << 60);
    pthread_setattr_default_np(&impossible);

    Worker worker(RunUntilStopped);
    worker.Start();
    pthread_setattr_default_np(&usual);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.GetReturnValue(), -1);
}

}  // namespace
