#include <iterator>
#include <random>

#include "cast/CastFixture.h"
#include "cast/CastMemberText.h"

namespace Kv::Test {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kFrames = 400;
constexpr size_t kPopulation = 40;

/// Changes a scene at random, and checks after every frame that the dirty rectangles left nothing stale. The
/// parameters are the colour depth and the seed.
class RepaintOracleTest : public SceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    struct Change {
        const char* name;
        std::function<void(CastMember&)> apply;
    };

    void SetUp() override { Start({.width = kWidth, .height = kHeight, .bitsPerPixel = std::get<0>(GetParam())}); }

    int Roll(int low, int high) { return low + static_cast<int>(_random() % (high - low + 1)); }
    int AnyX() { return Roll(-60, kWidth + 10); }
    int AnyY() { return Roll(-60, kHeight + 10); }
    int AnyPriority() { return Roll(-4, 6); }
    Color AnyColor() { return Color(Roll(0, 255), Roll(0, 255), Roll(0, 255)); }

    template <typename List>
    auto& AnyOf(List& list) {
        return list[Roll(0, std::ssize(list) - 1)];
    }

    /// Every kind of member that draws belongs here.
    CastMember* NewMember() {
        const std::function<CastMember*()> kinds[] = {
            [&] {
                return new Tile(&Stage(), {AnyX(), AnyY(), Roll(1, 70), Roll(1, 70)}, AnyPriority(), Roll(0, kWhite));
            },
            [&] {
                return new CastMemberText(&Stage(), u"Quay 12", App().fontNormal, AnyColor(), AnyColor(), AnyColor(),
                                          Roll(30, 120), AnyX(), AnyY(), AnyPriority());
            },
        };
        return AnyOf(kinds)();
    }

    std::vector<Change> Changes(Cast& backstage) {
        return {
            {"move", [&](CastMember& m) { m.Move(AnyX(), AnyY(), true); }},
            {"nudge", [&](CastMember& m) { m.MoveRel(Roll(-2, 2), Roll(-2, 2)); }},
            {"glide", [&](CastMember& m) { m.MoveTo(AnyX(), AnyY(), Roll(20, 200), false, 1); }},
            {"throw", [&](CastMember& m) { m.SetVelocity(Roll(-300, 300), Roll(-300, 0), false, 600, 0); }},
            {"force on screen", [&](CastMember& m) { m.ForceOnScreen(true); }},
            {"alpha", [&](CastMember& m) { m.SetAlpha(Roll(0, 255)); }},
            {"fade out", [&](CastMember& m) { m.FadeHide(Roll(20, 100), nullptr); }},
            {"fade in", [&](CastMember& m) { m.FadeShow(Roll(100, 255), Roll(20, 100), nullptr); }},
            {"blink", [&](CastMember& m) { m.Blink(2, 20); }},
            {"priority", [&](CastMember& m) { m.SetPriority(AnyPriority(), true); }},
            {"shadow", [&](CastMember& m) { m.SetDropShadow(Roll(-6, 6), Roll(-6, 6), AnyColor(), 128); }},
            {"hide", [&](CastMember& m) { m.Hide(); }},
            {"show", [&](CastMember& m) { m.Show(); }},
            {"leave", [&](CastMember& m) { m.SetCast(nullptr); }},
            {"remove", [&](CastMember& m) { Stage().Remove(&m, false); }},
            {"change cast", [&](CastMember& m) { m.SetCast(&backstage); }},
            {"return", [&](CastMember& m) { m.SetCast(&Stage()); }},
            {"delete safely", [&](CastMember& m) { Stage().SafeDelete(&m); }},
            {"delete", [&](CastMember& m) { delete &m; }},
        };
    }

private:
    std::mt19937 _random{static_cast<uint32_t>(std::get<1>(GetParam()))};
};

TEST_P(RepaintOracleTest, EveryFrameEqualsAFullRepaint) {
    Cast backstage(&Manager(), nullptr);
    CursorTile cursor(&Stage(), {0, 0, 12, 12}, kYellow);
    const std::vector<Change> changes = Changes(backstage);
    std::vector<Weak<CastMember>> members(kPopulation);
    for (Weak<CastMember>& member : members) member = NewMember();

    for (int frame = 0; frame < kFrames && !HasFailure(); ++frame) {
        std::string done;
        for (int count = Roll(0, 2); count > 0; --count) {
            Weak<CastMember>& member = AnyOf(members);
            if (!member) member = NewMember();
            const Change& change = AnyOf(changes);
            change.apply(*member);
            done += std::string(change.name) + "; ";
        }
        if (frame % 7 == 0) cursor.Move(AnyX(), AnyY(), false);
        if (frame % 100 == 60) Manager().FadeTo(128, 50, nullptr);
        if (frame % 100 == 90) Manager().FadeIn(50, nullptr);

        Frame();
        EXPECT_TRUE(MatchesFullRepaint()) << "in frame " << frame << ", after: " << done;
        backstage.EndAnimationCycle();
        if (frame == kFrames - 20 || HasFailure()) SaveScreen("repaint-oracle");
    }
    for (CastMember* member : members) delete member;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RepaintOracleTest,
                         ::testing::Combine(::testing::Values(16, 32), ::testing::Range(1, 5)));

}  // namespace
}  // namespace Kv::Test
