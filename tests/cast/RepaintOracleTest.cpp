/*
 * Runs a randomised scene and compares the screen after each frame with a full repaint, which
 * exposes any area that the dirty rectangles missed. A fixed number of slots hold weak references
 * to members of many kinds. In every frame a few random changes hit random slots, one member gets
 * new content, and the cursor, screen fades and mass hiding join in on a fixed schedule. The names
 * of the changes are collected so that a mismatch can be traced to what came before it. All
 * randomness comes from one seeded generator.
 */
#include <iterator>
#include <random>

#include "cast/CastFixture.h"
#include "cast/CastMemberAnimationManager.h"
#include "cast/CastMemberProgress.h"
#include "cast/CastMemberText.h"
#include "cast/CastMemberTextInput.h"
#include "dialogs/CastMemberDialog.h"
#include "dialogs/DialogItem.h"
#include "graphics/Image.h"
#include "support/Cursor.h"

namespace Kv::Test {
namespace {

constexpr int kWidth = 320, kHeight = 240;
constexpr int kFrames = 400;
constexpr size_t kPopulation = 40;

/// Changes a scene at random, and checks after every frame that the dirty rectangles left nothing stale. The
/// parameters are the colour depth and the seed.
class RepaintOracleTest : public SceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    // The name goes into the failure message, and `apply` may delete the member that it is given.
    struct Change {
        const char* name;
        std::function<void(CastMember&)> apply;
    };

    void SetUp() override { Start({.width = kWidth, .height = kHeight, .bitsPerPixel = std::get<0>(GetParam())}); }

    // Both ends are included: Roll(-60, 330) takes the remainder by 391, which gives 0 to 390, and
    // adds -60. `high` must not be below `low`. All draws share one sequence, so an added or
    // removed call changes everything that follows for a given seed.
    int Roll(int low, int high) { return low + static_cast<int>(_random() % (high - low + 1)); }
    // The range goes beyond the screen on both sides, so members also get cut off at an edge or
    // leave the view completely.
    int AnyX() { return Roll(-60, kWidth + 10); }
    int AnyY() { return Roll(-60, kHeight + 10); }
    int AnyPriority() { return Roll(-4, 6); }
    Color AnyColor() { return Color(Roll(0, 255), Roll(0, 255), Roll(0, 255)); }

    template <typename List>
    auto& AnyOf(List& list) {
        // The list must not be empty, or Roll(0, -1) would take a remainder by zero.
        return list[Roll(0, std::ssize(list) - 1)];
    }

    // One draw in three gives exactly 1, so unscaled drawing stays common. The others lie between
    // 0.30 and 2.50.
    float AnyScale() { return Roll(0, 2) == 0 ? 1.0F : static_cast<float>(Roll(30, 250)) / 100.0F; }

    /// Every kind of member that draws in its own way belongs here, except the plain sprite, which has its own test.
    CastMember* NewMember() {
        // These are factories and not members, so only the kind that is picked gets built. A new
        // entry is picked as often as the others.
        const std::function<CastMember*()> kinds[] = {
            [&] {
                return new Tile(&Stage(), {AnyX(), AnyY(), Roll(1, 70), Roll(1, 70)}, AnyPriority(), Roll(0, kWhite));
            },
            [&] {
                return new CastMemberText(&Stage(), u"Quay 12", App().fontNormal, AnyColor(), AnyColor(), AnyColor(),
                                          Roll(30, 120), AnyX(), AnyY(), AnyPriority());
            },
            [&] {
                // The product is 0 in half of the cases and 20 to 90 otherwise.
                return new CastMemberTextImage(&Stage(), u"Pier 7", App().fontNormal, AnyColor(), AnyX(), AnyY(),
                                               AnyPriority(), Roll(0, 1) * Roll(20, 90), Roll(0, 3));
            },
            [&] {
                // Built without a cast, unlike the kinds above. The "return" change is one way for
                // it to get onto the stage.
                auto* input = new CastMemberTextInput;
                input->Init(App().fontNormal, Roll(20, 90), 10);
                input->Move(AnyX(), AnyY(), true);
                return input;
            },
            [&] {
                return new CastMemberProgress(&Stage(), App().smallFontNormal, AnyColor(), AnyColor(), Roll(2, 90),
                                              Roll(2, 30), AnyX(), AnyY(), AnyPriority());
            },
            [&] { return NewNestedScene(); },
            [&] { return NewDialog(); },
        };
        return AnyOf(kinds)();
    }

    CastMember* NewNestedScene() {
        auto* nest = new CastMemberAnimationManager(&App(), &Stage(), Dimension(Roll(40, 90), Roll(40, 90)), AnyX(),
                                                    AnyY(), AnyPriority(), true);
        for (int count = 0; count < 3; ++count) {
            // A tile can reach as far as 30 + 15 = 45, so in a scene only 40 wide or high it may
            // be cut off at the edge.
            new Tile(nest->GetSecondaryAnim()->GetCast(), {Roll(1, 30), Roll(1, 30), 15, 15}, 1, Roll(0, kWhite));
        }
        return nest;
    }

    CastMember* NewDialog() {
        auto* dialog = new CastMemberDialog(&Stage(), 1, nullptr, nullptr);
        dialog->InitBackground(&_pattern, false);
        dialog->InitBorders(AnyColor(), AnyColor(), Roll(0, 3));
        // Each of the two fades is either 0 or 50, so dialogs come and go both at once and
        // gradually.
        dialog->InitFade(Roll(0, 1) * 50, Roll(0, 1) * 50, 255);
        dialog->AddText(u"Dock 3", 4, 4, 0, AnyColor(), App().fontNormal);
        dialog->AddTextInput(u"", 4, 24, 60, 20, 1, App().smallFontNormal, AnyColor(), AnyColor(), 9, false, 0);
        ShowOrClose(*dialog);
        return dialog;
    }

    void ShowOrClose(CastMemberDialog& dialog) {
        // Works as a toggle: a shown dialog is detached, and any other is shown at a new random
        // place.
        if (dialog.IsShown()) return dialog.DetachDialog();

        // Set on every showing, because another change may have taken the dialog off the stage
        // since the last one.
        dialog.SetCast(&Stage());
        dialog.Show(CastMemberDialog::kNoStockButtons, 0, AnyX(), AnyY(), false);
        // Or the cast would refuse the next one.
        dialog.SetModeless(true);
    }

    void ChangeContent(CastMember& member) {
        // The length may be 0, so empty texts are covered too. Members that match none of the
        // casts below, such as tiles, keep their content.
        const std::u16string text(Roll(0, 9), u'W');
        if (auto* input = dynamic_cast<CastMemberTextInput*>(&member)) {
            input->SetText(text);
        } else if (auto* image = dynamic_cast<CastMemberTextImage*>(&member)) {
            image->SetText(text, Roll(0, 1));
        } else if (auto* bar = dynamic_cast<CastMemberProgress*>(&member)) {
            bar->SetPercent(Roll(0, 100));
            bar->SetText(text);
        } else if (auto* dialog = dynamic_cast<CastMemberDialog*>(&member)) {
            AnyOf(dialog->GetItems())->SetText(text);
            // A dialog that is not shown is always brought back, while a shown one closes in one
            // of three cases.
            if (!dialog->IsShown() || Roll(0, 2) == 0) ShowOrClose(*dialog);
        } else if (auto* nest = dynamic_cast<CastMemberAnimationManager*>(&member)) {
            // Changes are applied to the scene as a whole and not to its tiles, so this is what
            // sets the inner cast in motion.
            AnyOf(nest->GetSecondaryAnim()->GetCast()->GetCastMembers())
                ->MoveTo(Roll(-5, 80), Roll(-5, 80), 600, false, 1);
        }
    }

    /// Tiles and plain texts have no scaled picture.
    static bool Scales(const CastMember& member) {
        return member.GetClassMemberType() != MemberType::Plain && member.GetClassMemberType() != MemberType::Text;
    }

    // The lambdas hold `backstage` by reference and also use this fixture, so the list must not be
    // used after either is gone.
    std::vector<Change> Changes(Cast& backstage) {
        return {
            {"move", [&](CastMember& m) { m.Move(AnyX(), AnyY(), true); }},
            {"nudge", [&](CastMember& m) { m.MoveRel(Roll(-2, 2), Roll(-2, 2)); }},
            {"glide", [&](CastMember& m) { m.MoveTo(AnyX(), AnyY(), Roll(20, 200), false, 1); }},
            {"throw",
             [&](CastMember& m) {
                 m.SetVelocity(static_cast<float>(Roll(-300, 300)), static_cast<float>(Roll(-300, 0)), false, 600, 0);
             }},
            {"force on screen", [&](CastMember& m) { m.ForceOnScreen(true); }},
            {"alpha", [&](CastMember& m) { m.SetAlpha(Roll(0, 255)); }},
            {"fade out", [&](CastMember& m) { m.FadeHide(Roll(20, 100), nullptr); }},
            {"fade in", [&](CastMember& m) { m.FadeShow(Roll(100, 255), Roll(20, 100), nullptr); }},
            {"blink", [&](CastMember& m) { m.Blink(2, 20); }},
            {"priority", [&](CastMember& m) { m.SetPriority(AnyPriority(), true); }},
            {"shadow", [&](CastMember& m) { m.SetDropShadow(Roll(-6, 6), Roll(-6, 6), AnyColor(), 128); }},
            {"scale", [&](CastMember& m) { Scales(m) ? m.SetScale(AnyScale(), AnyScale()) : void(); }},
            {"turn",
             [&](CastMember& m) { Scales(m) ? m.SetRotation(static_cast<float>(Roll(0, 1) * Roll(1, 359))) : void(); }},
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
    // Must stay above `_pattern`, which is built from it, as members are initialised in the order
    // of their declaration.
    std::unique_ptr<Canvas> _patternCanvas = MakeCanvas(SolidPicture(30, 30, 'C'), kRgb32);
    Image _pattern{_patternCanvas.get()};
    std::mt19937 _random{static_cast<uint32_t>(std::get<1>(GetParam()))};
};

TEST_P(RepaintOracleTest, EveryFrameEqualsAFullRepaint) {
    Cast backstage(&Manager(), nullptr);
    const std::unique_ptr<CastMemberCursor> cursor(NewPlainCursor(&Stage(), {2, 3}));
    // The cursor is in none of the slots, so the random changes never pick it and its translucent
    // shadow stays in play throughout.
    cursor->SetDropShadow(4, 4, Color::Black(), 48);
    const std::vector<Change> changes = Changes(backstage);
    // Weak, because changes delete members, some of them only later. An empty slot is refilled
    // when it is next picked for a change.
    std::vector<Weak<CastMember>> members(kPopulation);
    for (Weak<CastMember>& member : members) member = NewMember();

    for (int frame = 0; frame < kFrames && !HasFailure(); ++frame) {
        std::string done;
        // Some frames get no change at all, so that what is still moving or fading is also checked
        // by itself.
        for (int count = Roll(0, 2); count > 0; --count) {
            Weak<CastMember>& member = AnyOf(members);
            if (!member) member = NewMember();
            const Change& change = AnyOf(changes);
            // Read before the change, which may delete the member.
            const int type = member->GetClassMemberType();
            change.apply(*member);
            done += Call(change.name, type) + "; ";
        }
        if (CastMember* member = AnyOf(members)) ChangeContent(*member);
        if (frame % 7 == 0) cursor->Move(AnyX(), AnyY(), false);
        // In every hundred frames the screen fades at 60, the fade's priority changes at 63 and
        // the screen comes back from 90, so ordinary changes also happen while it is dimmed.
        if (frame % 100 == 60) Manager().FadeTo(128, 50, nullptr);
        if (frame % 100 == 63) {
            Manager().SetFadePriority(AnyPriority());
            done += "fade priority; ";
        }
        if (frame % 100 == 90) Manager().FadeIn(50, nullptr);
        if (frame % 50 == 20) {
            // Takes effect at once when the product is 0 and over 10 to 60 otherwise. The restore
            // follows four frames later, so it may meet members that were changed or deleted in
            // between.
            Stage().HideVisible(Roll(0, 1) * Roll(10, 60));
            done += "hide visible; ";
        }
        if (frame % 50 == 24) {
            Stage().RestoreHidden(Roll(0, 1) * Roll(10, 60));
            done += "restore hidden; ";
        }

        // Counted after the changes above, so only an input that comes or goes within Frame()
        // leads to the second frame.
        const size_t inputs = CastMemberTextInput::_allInputs.size();
        Frame();
        // An input that died at the end of the frame has passed the focus on, which only the next frame can show.
        if (CastMemberTextInput::_allInputs.size() != inputs) Frame();
        // An EXPECT lets the pass go on after a mismatch, so the screen of the failing frame is
        // still saved below before the loop condition ends the run.
        EXPECT_TRUE(MatchesFullRepaint()) << "in frame " << frame << ", after: " << done;
        backstage.EndAnimationCycle();
        // One late frame, number 380, is saved even when all is well.
        if (frame == kFrames - 20 || HasFailure()) SaveScreen("repaint-oracle");
    }
    // Deleted while `backstage`, which may hold some of them, and the dialogs' pattern still
    // exist. Slots whose member is gone give null, which delete ignores.
    for (CastMember* member : members) delete member;
}

// Range leaves out its end, so seeds 1 to 8 run at both depths, which makes 16 runs.
INSTANTIATE_TEST_SUITE_P(Seeds, RepaintOracleTest,
                         ::testing::Combine(::testing::Values(16, 32), ::testing::Range(1, 9)));

}  // namespace
}  // namespace Kv::Test
