/*
 * Checks that weak references to an object through either of its bases turn null when it dies,
 * that a copy's death leaves them alone, and that none can be made during destruction.
 */
#include "foundation/Weak.h"

#include <functional>

#include "support/Fixture.h"

namespace {

struct Listener : virtual Kv::Watchable {
    virtual ~Listener() = default;
};

struct Member : virtual Kv::Watchable {
    virtual ~Member() {
        // Expiry comes before the callback, so a `Weak` that `onDeath` makes is already null.
        ExpireWeakReferences();
        if (onDeath) onDeath(this);
    }
    std::function<void(Member*)> onDeath;
};

struct Button : Member, Listener {};

TEST(WeakTest, EveryViewGoesNullWithItsTargetButNotWithACopyOfIt) {
    auto button = std::make_unique<Button>();
    const Kv::Weak<Member> member = button.get();
    const Kv::Weak<Listener> listener = button.get();

    std::make_unique<Button>(*button).reset();
    EXPECT_EQ(member.Get(), button.get());
    EXPECT_EQ(listener.Get(), button.get());

    button.reset();
    EXPECT_FALSE(member);
    EXPECT_FALSE(listener);
}

TEST(WeakTest, ADyingObjectCannotBeRememberedAnew) {
    bool reachable = true;
    // The temporary dies at the end of this statement, which runs the callback.
    Member().onDeath = [&](Member* dying) { reachable = Kv::Weak<Member>(dying) != nullptr; };
    EXPECT_FALSE(reachable);
}

}  // namespace
