/*
 * Runs Flash members against the test's own player, which notes messages it receives and can be
 * told to refuse them, and checks the notes, the copied picture and the repainted areas. The first
 * group tests a member alone: loading, transport, capture, calls both ways, mouse and keys. The
 * bridge group tests what CastMemberFlashEx adds: a shared list of windows through which pointer
 * messages find their movie, and the hooks the player gets for system functions. Playing and
 * Listed clear the notes of creation, and Heard empties the list it returns, so a check sees what
 * came after the last one.
 */
#include <tuple>

#include "app/ConfigFileGame.h"
#include "cast/CastMemberCursor.h"
#include "foundation/ConfigFile.h"
#include "graphics/Image.h"
#include "media/CastMemberFlashEx.h"
#include "media/FlashPlayerControl.h"
#include "media/MediaFixture.h"
#include "media/MovieCalls.h"
#include "media/MovieWindow.h"
#include "platform/MainWindow.h"
#include "shell/ConfigFileSplash.h"
#include "support/Xvfb.h"

namespace Kv::Test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const Rectangle kPlace(100, 50, 30, 20);

class Member : public CastMemberFlash {
public:
    using CastMemberFlash::_currentFrame;
    using CastMemberFlash::_updateRects;
    using CastMemberFlash::CastMemberFlash;

    // The last letter, 0x0161, does not fit in a byte; the player is to hear its low byte 0x61, an
    // 'a'.
    std::u16string OnFlashExternalInterfaceCall(const std::u16string& request) override {
        heard.push_back(request);
        return u"d\u00E9j\u0161";
    }
    void OnFlashFSCommand(const std::u16string& command, const std::u16string& args) override {
        heard.push_back(command + u":" + args);
        // Must stay the last statement: the member is gone after it.
        if (command == u"quit") delete this;
    }

    std::vector<std::u16string> heard;
};

class FlashMemberTest : public MediaFixture {
protected:
    // Creates a member with a movie, lets one frame pass and forgets the notes so far. A null
    // format makes an opaque member, the per-pixel format a transparent one.
    Member& Playing(SDL_PixelFormat* format = nullptr) {
        auto* member = new Member(&Stage(), u"a.swf", kPlace.x, kPlace.y, kPlace.w, kPlace.h, 5, format);
        Frame();
        if (flash) flash->Heard();
        return *member;
    }

    // Acts on the movie created last, so with several members the newest is addressed. The area is
    // in the movie's coordinates and may reach beyond it.
    void ShowFrame(int frame, const Rectangle& redrawn = {0, 0, kPlace.w, kPlace.h}) {
        flash->Newest().frame = frame;
        flash->Newest().Redraw(redrawn.x, redrawn.y, redrawn.w, redrawn.h);
    }

    // What a member gives when its movie cannot answer: -1, false, opaque black, empty text. The
    // same must hold when the player refuses the messages.
    void ExpectInert(CastMemberFlash& member) {
        member.FlashPlay();
        member.FlashGoForward();
        member.FlashGotoFrame(2);
        member.FlashLoop(true);
        member.FlashUpdate();
        EXPECT_EQ(member.FlashCurrentFrame(), -1);
        EXPECT_EQ(member.FlashTotalFrames(), -1);
        EXPECT_FALSE(member.FlashIsPlaying());
        EXPECT_FALSE(member.FlashLoop());
        EXPECT_EQ(member.FlashBackGroundColor(), Color(0, 0, 0, 255));
        EXPECT_EQ(member.FlashCallFunction(u"f", u"a", u"b"), u"");
        Frame();
    }
};

TEST_F(FlashMemberTest, IsABlankSpriteWithoutAPlayer) {
    Start();
    auto* member = new CastMemberFlashEx(&Stage(), u"a.swf", 100, 50, 30, 20, 5, nullptr);
    member->AllowInput(true);
    Click(110, 60);
    ExpectInert(*member);
    EXPECT_EQ(Pixel(110, 60), kBlack);
    EXPECT_EQ(member->GetClassMemberType(), 15);
    EXPECT_EQ(member->GetFlashWindow(), 0U);
    EXPECT_FALSE(CastMemberFlashEx::HasFlashMembers());
}

TEST_F(FlashMemberTest, DoesNothingWithoutAMovieAWindowOrThePlayerThatMadeIt) {
    StartWithPlayer();
    ExpectInert(*new CastMemberFlash(&Stage(), 1, 2, 30, 20, 5, nullptr));
    EXPECT_THAT(flash->Heard(), ElementsAre("create 1 2 30 20", "background 0"));

    Member& orphan = Playing();
    // The next member gets no window, so two windows exist when the player is freed, hence two
    // destroy notes. The orphan must then keep away from the old player.
    flash->makesWindows = false;
    ExpectInert(Playing());

    FreeFlashPlayerControl();
    ExpectInert(orphan);
    EXPECT_THAT(flash->Heard(), ElementsAre("destroy", "destroy"));
}

TEST_F(FlashMemberTest, LoadsInOrderAndGoesOnAfterRefusals) {
    StartWithPlayer();
    OpenLog();
    // The variables go out sorted by name, each followed by an ampersand: b=2 and a=<1 become
    // a=<1&b=2&.
    WriteFile("movie.cfg", "[variables]\nb=2\na=<1\n");
    WriteFile("Movies/Intro.swf", "");
    ConfigFile config(u"movie.cfg");

    Debug::ForceDebugOn();
    auto* member = new CastMemberFlash(&Stage(), 0, 0, 30, 20, 5, Canvas::kPerPixelFormat);
    EXPECT_EQ(flash->Newest().creation.parent, FlashParentWindow);
    flash->Heard();
    // Three messages are refused; loading has to log the refusals and still go on to the movie,
    // stop, quality, play and loop.
    flash->failingMessages = {0x156D, 0x1543, 0x156A};
    Debug::ForceDebugOn();
    // The name differs in case and separator from Movies/Intro.swf, the file it must find.
    member->FlashLoadMovieEx(u"movies\\intro.swf", &config, u"variables");
    EXPECT_THAT(flash->Heard(), ElementsAre("wide variables a=<1&b=2&", "scripts always", "mode Transparent",
                                            MovieLine("Movies/Intro.swf"), "stop", "quality 1", "play", "loop 0"));
    for (const char* line : {"FPCM_PUT_ALLOWSCRIPTACCESS - failed?", "FPCM_PUT_WMODE - failed?",
                             "Failed to send parameters to the CastMemberFlash - a=<1&b=2&"}) {
        EXPECT_THAT(ReadLog(), HasSubstr(line));
    }

    flash->failingMessages.clear();
    member->SetFlashVariablesFromCfgSection(nullptr, u"variables");
    Debug::ForceDebugOn();
    member->SetFlashVariablesFromCfgSection(&config, u"variables");
    EXPECT_THAT(flash->Heard(), ElementsAre("wide variables a=<1&b=2&"));
    EXPECT_THAT(ReadLog(), HasSubstr("Parameters to the CastMemberFlash sent successfully - a=<1&b=2&"));

    App().SetHighDetail(false);
    delete new CastMemberFlash(&Stage(), u"b.swf", 1, 2, 3, 4, 5, nullptr);
    EXPECT_THAT(flash->Heard(), ElementsAre("create 1 2 3 4", "background 0", "scripts always", "mode Window",
                                            MovieLine("b.swf"), "stop", "quality 0", "play", "loop 0", "destroy"));
}

TEST_F(FlashMemberTest, TransportLoopingAndColourReachTheMovie) {
    StartWithPlayer();
    Member& member = Playing();
    Manager().PauseMode(true, false);
    Frame();
    EXPECT_TRUE(member.FlashIsPlaying());
    Manager().PauseMode(false, false);
    EXPECT_THAT(flash->Heard(), IsEmpty());
    EXPECT_EQ(member.FlashTotalFrames(), 4);
    member.FlashStop();
    EXPECT_FALSE(member.FlashIsPlaying());

    // The frame number is not held to the movie's 4 frames: 7, two forward and one back give 8,
    // which the member has taken over after its next frame.
    member.FlashGotoFrame(7);
    member.FlashGoForward();
    member.FlashGoForward();
    member.FlashGoBackward();
    Frame();
    EXPECT_EQ(member._currentFrame, 8);
    member.FlashRewind();
    EXPECT_EQ(member.FlashCurrentFrame(), 0);

    member.FlashPlay();
    member.FlashLoop(true);
    member.FlashBackGroundColor(Color(0x12, 0x34, 0x56, 0));
    EXPECT_TRUE(member.FlashLoop());
    EXPECT_EQ(flash->Newest().background, 0x123456);
    EXPECT_EQ(member.FlashBackGroundColor(), Color(0x12, 0x34, 0x56, 255));

    flash->failingMessages = {0x1509, 0x150A, 0x150B, 0x1530, 0x153A, 0x153C};
    flash->answersCalls = false;
    ExpectInert(member);
}

class FlashDepthTest : public FlashMemberTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Bits, FlashDepthTest, testing::Values(16, 32));

TEST_P(FlashDepthTest, OnlyRedrawnAreasAreCopiedAndRepainted) {
    StartWithPlayer({.bitsPerPixel = GetParam()});
    Member& member = Playing();
    ShowFrame(1);
    Frame();
    EXPECT_TRUE(ScreenShows(1, kPlace));

    Stage().ClearDirtyRects(true);
    ShowFrame(2, {4, 2, 6, 5});
    // Cut to the member's 30 by 20, this area keeps 5 by 5 pixels, at (125, 65) on the screen.
    ShowFrame(2, {25, 15, 50, 50});
    member.Animate(member.GetCurTime());
    EXPECT_THAT(Stage().GetDirtyRects(), ElementsAre(Rectangle(104, 52, 6, 5), Rectangle(125, 65, 5, 5)));
    Frame();
    EXPECT_TRUE(ScreenShows(2, {104, 52, 6, 5}, kPlace));
    EXPECT_TRUE(ScreenShows(2, {125, 65, 5, 5}, kPlace));
    // These two strips lie outside both redrawn areas, and so must still show frame 1 though the
    // movie is at 2.
    EXPECT_TRUE(ScreenShows(1, {110, 50, 15, 20}, kPlace));
    EXPECT_TRUE(ScreenShows(1, {100, 57, 25, 13}, kPlace));
    EXPECT_TRUE(MatchesFullRepaint());

    flash->Heard();
    Frame();
    EXPECT_THAT(flash->Heard(), IsEmpty());
}

TEST_F(FlashMemberTest, AScaledMovieWithAShadowFollowsItsFrames) {
    StartWithPlayer();
    Member& member = Playing(Canvas::kPerPixelFormat);
    member.SetDropShadow(4, 4, Color::Black(), 128);
    ShowFrame(1, {0, 0, 10, 10});
    Frame();
    EXPECT_TRUE(MatchesFullRepaint());

    member.SetScale(2, 0);
    ShowFrame(3);
    RunFor(2 * kFrameMs);
    // (115, 60) is the middle of the member and stays put when the member is scaled about it, so
    // it still shows the movie's pixel (15, 10).
    EXPECT_THAT(Pixel(115, 60), IsNearColor(StandInColor(3, 15, 10)));
    EXPECT_TRUE(MatchesFullRepaint());
}

TEST_F(FlashMemberTest, UpdateRectanglesAreClippedAndMerged) {
    StartWithPlayer();
    using Rects = std::vector<Rectangle>;
    // Areas reported and areas kept, in the movie's 30 by 20. An area inside another is dropped,
    // in whichever order they come; areas that merely overlap are both kept. In the last row (-5,
    // -5, 10, 10) is cut to (0, 0, 5, 5), and those off the edge or of negative size vanish.
    const std::pair<Rects, Rects> cases[] = {
        {{{10, 10, 5, 5}, {0, 0, 20, 20}}, {{0, 0, 20, 20}}},
        {{{0, 0, 20, 20}, {10, 10, 5, 5}, {0, 0, 20, 20}}, {{0, 0, 20, 20}}},
        {{{0, 0, 10, 10}, {1, 0, 10, 10}}, {{0, 0, 10, 10}, {1, 0, 10, 10}}},
        {{{-5, -5, 10, 10}, {30, 0, 5, 5}, {9, 9, -3, -3}}, {{0, 0, 5, 5}}},
    };
    for (const auto& [reported, kept] : cases) {
        Member& member = Playing();
        for (const Rectangle& rect : reported) ShowFrame(0, rect);
        EXPECT_EQ(member._updateRects, kept);
    }
}

TEST_F(FlashMemberTest, CapturesEveryFewFramesAndOnlyOnRequestWhileFrozen) {
    StartWithPlayer();
    App().SetHighDetail(false);
    Member& member = Playing();
    // Writes a C for a frame in which the movie was asked for its picture. A redraw is reported
    // first, as without one there would be no capture to count.
    const auto captures = [&](int frames) {
        std::string pattern;
        for (int i = 0; i < frames; ++i) {
            ShowFrame(1);
            Frame();
            pattern += flash->Heard().empty() ? '.' : 'C';
        }
        return pattern;
    };
    EXPECT_EQ(captures(6), "..C..C");
    member.SetImageUpdateFrequency(7, true);
    EXPECT_EQ(captures(1), "C");
    member.SetImageUpdateFrequency(2, false);
    EXPECT_EQ(captures(4), ".C.C");

    member.ImageUpdating(false);
    EXPECT_EQ(captures(4), "....");
    // Set without a redraw report and while updating is off: FlashUpdate alone must bring frame 5
    // in, and must not switch updating on again.
    flash->Newest().frame = 5;
    member.FlashUpdate();
    Frame();
    EXPECT_TRUE(ScreenShows(5, kPlace));
    EXPECT_FALSE(member.ImageUpdating());
}

TEST_F(FlashMemberTest, OldPlayersHandOverABitmapForTransparentMovies) {
    StartWithPlayer();
    flash->alpha = 0x80;
    // Player version, setting, format and the expected way to the picture. Without a setting,
    // version 8 hands over a bitmap for a transparent movie and paints an opaque one; "1" makes it
    // paint and "2" makes version 9 use the bitmap. The setting stays in memory, so the steps
    // after the loop still take the bitmap route.
    const std::tuple<uint32_t, const char16_t*, SDL_PixelFormat*, const char*> cases[] = {
        {9, nullptr, Canvas::kPerPixelFormat, "paint"},  {8, nullptr, nullptr, "paint"},
        {8, nullptr, Canvas::kPerPixelFormat, "bitmap"}, {8, u"1", Canvas::kPerPixelFormat, "paint"},
        {9, u"2", Canvas::kPerPixelFormat, "bitmap"},
    };
    for (const auto& [version, setting, format, route] : cases) {
        flash->version = version << 24;
        if (setting) App().GetGameSettings()->WriteInMemory(u"game", u"useflashalpha", setting);
        // Taken before the capture, so the member must draw into this same surface, not a new one.
        SDL_Surface* picture = Playing(format).GetImage()->GetCanvas()->GetSurface();
        ShowFrame(2);
        Frame();
        EXPECT_THAT(flash->Heard(), ElementsAre(route));
        EXPECT_TRUE(Shows(picture, 2, {0, 0, 30, 20}, {}));
        EXPECT_EQ(AlphaAt(picture, 3, 3), format ? 0x80 : 0xFF);
    }

    Member& member = Playing(Canvas::kPerPixelFormat);
    SDL_Surface* picture = member.GetImage()->GetCanvas()->GetSurface();
    // The bitmap is now 20 by 10 for a member of 30 by 20; the pixel at (20, 10), just beyond it,
    // must be clear.
    flash->bitmapGrowth = -10;
    ShowFrame(3);
    Frame();
    EXPECT_TRUE(Shows(picture, 3, {0, 0, 20, 10}, {}));
    EXPECT_EQ(AlphaAt(picture, 20, 10), 0);

    // A failed capture must still forget the redrawn areas and leave no bitmap behind.
    flash->deliversFrames = false;
    ShowFrame(4);
    Frame();
    EXPECT_THAT(member._updateRects, IsEmpty());
    EXPECT_EQ(flash->liveBitmaps, 0);
}

TEST_F(FlashMemberTest, CallsAreEscapedAndAnswered) {
    StartWithPlayer();
    OpenLog();
    Member& member = Playing();
    // With both texts empty no argument list is sent; in the next call the first has text, so the
    // empty second one is sent too.
    EXPECT_EQ(member.FlashCallFunction(u"f", u"", u""), u"<string>\u20AC</string>");
    member.FlashCallFunction(u"\"g", u"<Tom> & \"Al\"", u"");
    // The count decides: the fourth text is not sent, and a count of -1 sends an empty list.
    member.FlashCallFunctionEx(u"h", 3, u"a", std::u16string(u"b"), u"c", u"unsent");
    member.FlashCallFunctionEx(u"i", -1, u"unsent");

    const auto call = [](const std::string& name, const std::string& inside) {
        return "call <invoke name=\"" + name + "\" returntype=\"xml\">" + inside + "</invoke>";
    };
    EXPECT_THAT(flash->Heard(),
                ElementsAre(call("f", ""),
                            call("&quot;g",
                                 "<arguments><string>&lt;Tom&gt; &amp; &quot;Al&quot;</string><string></string>"
                                 "</arguments>"),
                            call("h", "<arguments><string>a</string><string>b</string><string>c</string></arguments>"),
                            call("i", "<arguments></arguments>")));

    flash->answersCalls = false;
    member.SetLogLevel(2);
    EXPECT_EQ(member.FlashCallFunctionEx(u"f", 0), u"");
    EXPECT_THAT(ReadLog(), HasSubstr("FlashCallFunction - failed?"));
}

TEST_F(FlashMemberTest, HearsTheMoviesCallsAndCommands) {
    StartWithPlayer();
    Member& member = Playing();
    flash->Newest().Call("<caf\xE9/>");
    flash->Newest().Command("score", nullptr);
    EXPECT_THAT(member.heard, ElementsAre(u"<caf\u00E9/>", u"score:"));
    EXPECT_THAT(flash->Heard(), ElementsAre("answer d\xE9ja"));

    new CastMemberFlash(&Stage(), u"a.swf", 0, 0, 8, 8, 5, nullptr);
    flash->Heard();
    flash->Newest().Call("<ping/>");
    flash->Newest().Command("score", "1");
    EXPECT_THAT(flash->Heard(), ElementsAre("answer "));
}

TEST_F(FlashMemberTest, ABareMovieWindowIsCalledAndItsRefusalsLogged) {
    StartWithPlayer();
    OpenLog();
    MovieWindow window;
    ASSERT_TRUE(window.Open(0, 0, 4, 4));
    const KvWindow movie = window.GetMovie().Handle();
    flash->Heard();

    EXPECT_EQ(CallFlashFunctionBSTR(movie, u"f", 1, u"<a>"), u"<string>\u20AC</string>");
    EXPECT_THAT(flash->Heard(),
                ElementsAre("call <invoke name=\"f\" returntype=\"xml\"><arguments><string>&lt;a&gt;</string>"
                            "</arguments></invoke>"));

    flash->answersCalls = false;
    Debug::ForceDebugOn();
    EXPECT_EQ(CallFlashFunctionBSTR(movie, u"g", 0), u"");
    const std::string log = ReadLog();
    const size_t failure = log.find("_FlashCallFunctionEx_ - failed?");
    ASSERT_NE(failure, std::string::npos);
    EXPECT_NE(log.find("<invoke name=\"g\" returntype=\"xml\"></invoke>", failure), std::string::npos);

    // The handle outlives its window here: the call must return empty text and send nothing.
    window.Close();
    flash->Heard();
    EXPECT_EQ(CallFlashFunctionBSTR(movie, u"h", 0), u"");
    EXPECT_THAT(flash->Heard(), IsEmpty());
}

TEST_F(FlashMemberTest, HearsCallsThatThePlayerCannotAnswer) {
    InstallPlayer("flash_without_answers");
    StartWithPlayer();
    Member& member = Playing();
    flash->Newest().Call("<ping/>");
    EXPECT_THAT(member.heard, ElementsAre(u"<ping/>"));
    EXPECT_THAT(flash->Heard(), IsEmpty());
}

TEST_F(FlashMemberTest, ACommandMayDeleteTheMemberDuringAnyMessage) {
    StartWithPlayer();
    for (const uint32_t fatal :
         {0x000F, 0x0100, 0x0101, 0x0102, 0x0200, 0x0201, 0x0202, 0x1404, 0x150A, 0x153D, 0x1543, 0x156D, 0x1533}) {
        // Cleared before the next member is made, as the setup may send the same messages, and
        // because the old lambda refers to the fatal of a round that has ended.
        flash->afterMessage = nullptr;
        flash->version = fatal == 0x1404 ? 8 << 24 : 9 << 24;
        const Weak<Member> member = &Playing(Canvas::kPerPixelFormat);
        member->AllowInput(true);
        member->AllowKeystrokes(true);
        // Runs while the member is still in the middle of sending the message; the command reaches
        // Member, which deletes itself there.
        flash->afterMessage = [&](uint32_t message) {
            if (message == fatal) flash->Newest().Command("quit", "");
        };

        // Goes through capture, pointer, click, keys and loading, so that the fatal message is
        // sent at some step. The member is dead from that step on, hence the weak pointer.
        ShowFrame(1);
        Frame();
        MovePointer(110, 60);
        Click(110, 60);
        TapKey(SDLK_a, u'a');
        if (member) member->FlashLoadMovie(u"b.swf");
        EXPECT_FALSE(member) << fatal;
    }
    flash->afterMessage = nullptr;
    EXPECT_THAT(flash->movies, IsEmpty());
}

TEST_F(FlashMemberTest, ForwardsTheMouseInCastCoordinatesOnceInputIsAllowed) {
    StartWithPlayer();
    Member& member = Playing();
    Click(120, 60);
    EXPECT_THAT(flash->Heard(), IsEmpty());

    member.AllowInput(true);
    MovePointer(119, 59);
    Press(120, 60);
    MovePointer(121, 61);
    Release(121, 61);
    // A note has the message in hexadecimal, its first parameter, and the low and high word of the
    // second. The coordinates are those of the cast, (119, 59), not the movie's own (19, 9).
    EXPECT_THAT(flash->Heard(), ElementsAre("200 0 (119,59)", "201 1 (120,60)", "200 1 (121,61)", "202 0 (121,61)"));
}

TEST_F(FlashMemberTest, TranslatesKeys) {
    StartWithPlayer();
    Member& member = Playing();
    member.AllowInput(true);
    member.AllowKeystrokes(true);

    TapKey(SDLK_a, u'a');
    // On release the high word is 65 with the top bit set, 0x8041, which read as a signed number
    // is -32703.
    EXPECT_THAT(flash->Heard(), ElementsAre("100 65 (1,65)", "102 97 (0,0)", "101 65 (1,-32703)"));

    // Key, character, modifiers and what is to be sent. Control suppresses the character of the
    // letter but not that of the tab; the comma sends its character alone, character 128 is left
    // out, and the last two keys send nothing.
    const std::tuple<SDLKey, char16_t, int, Lines> cases[] = {
        {SDLK_z, u'z', KMOD_LCTRL, {"100 90 (1,90)"}},
        {SDLK_TAB, 9, KMOD_LCTRL | KMOD_NUM, {"100 9 (1,9)", "102 9 (0,0)"}},
        {SDLK_COMMA, u',', 0, {"102 44 (0,0)"}},
        {SDLK_9, 128, 0, {"100 57 (1,57)"}},
        {SDLK_KP9, 0, 0, {"100 105 (1,105)"}},
        {SDLK_LEFT, 0, 0, {"100 37 (1,37)"}},
        {SDLK_F15, 0, 0, {"100 126 (1,126)"}},
        {SDLK_LCTRL, u'x', 0, {}},
        {SDLK_PAGEUP, 0, 0, {}},
    };
    for (const auto& [key, character, mod, sent] : cases) {
        member.KeyDown(key, static_cast<SDLMod>(mod), character, false);
        EXPECT_EQ(flash->Heard(), sent) << key;
    }
}

class FlashBridgeTest : public MediaFixture {
protected:
    void SetUp() override { StartWithPlayer(); }

    CastMemberFlashEx& Listed(int x = 100, int y = 50) {
        auto* member = new CastMemberFlashEx(&Stage(), u"a.swf", x, y, 30, 20, 5, nullptr);
        flash->Heard();
        return *member;
    }

    static KvWindow Hit(int x, int y) { return CastMemberFlashEx::CheckCursorHit(x, y).window; }
};

TEST_F(FlashBridgeTest, TheFirstListedWindowIsHitInsideItsEdgesWhereItWasMade) {
    CastMemberFlashEx& first = Listed();
    CastMemberFlashEx& second = Listed(110, 50);
    // The list keeps the place where the window was made, so the hits below stay at (100, 50).
    first.Move(400, 400, false);
    // The first window spans 100 to 130 with its edges excluded, so 101 and 129 hit it while 130
    // falls to the second, which spans 110 to 140. Where both cover a point the first listed wins.
    EXPECT_EQ(Hit(101, 51), first.GetFlashWindow());
    EXPECT_EQ(Hit(129, 69), first.GetFlashWindow());
    EXPECT_EQ(Hit(130, 69), second.GetFlashWindow());
    for (const KvPoint& edge : {KvPoint(100, 60), {105, 50}, {140, 60}, {105, 70}}) EXPECT_EQ(Hit(edge.x, edge.y), 0U);

    // Not a mouse message, so nothing is heard of it. The next one goes to both windows when the
    // frame runs, after the variables, which are sent at once.
    CastMemberFlashEx::PostMouseMessageFlash(0x0100, 0, KvPackPoint(105, 55));
    CastMemberFlashEx::PostMessageFlash(0x0101, 7, 8);
    second.SetFlashVariablesFromString(u"x=1");
    Frame();
    EXPECT_THAT(flash->Heard(), ElementsAre("wide variables x=1", "101 7 (8,0)", "101 7 (8,0)"));

    // Posted for the first window, which is deleted before a frame can deliver it; the message
    // must go with it.
    CastMemberFlashEx::PostMouseMessageFlash(0x0209, 0, KvPackPoint(105, 55));
    delete &first;
    Frame();
    EXPECT_THAT(flash->Heard(), ElementsAre("destroy"));
    EXPECT_EQ(Hit(129, 69), second.GetFlashWindow());
    delete &second;
    EXPECT_FALSE(CastMemberFlashEx::HasFlashMembers());
}

TEST_F(FlashBridgeTest, AWindowIsListedOnceAndTheRestKeepTheirOrder) {
    struct Lister : CastMemberFlashEx {
        using CastMemberFlashEx::_descriptor;
        using CastMemberFlashEx::CastMemberFlashEx;
        using CastMemberFlashEx::RegistryWindow;
        using CastMemberFlashEx::UnregistryWindow;
    };
    auto& first = *new Lister(&Stage(), u"a.swf", 100, 50, 30, 20, 5, nullptr);
    const KvWindow second = Listed(110, 50).GetFlashWindow();
    const KvWindow third = Listed(105, 50).GetFlashWindow();

    // Listing a known window again must not change its entry: the first is still hit at 111 and
    // nothing at 301. Removing a handle that is not listed must do nothing.
    TFlashWndDesc moved = first._descriptor;
    moved.x = 300;
    Lister::RegistryWindow(moved);
    Lister::UnregistryWindow({third + 1, 100, 50, 30, 20});
    EXPECT_EQ(Hit(301, 51), 0U);
    EXPECT_EQ(Hit(111, 51), first.GetFlashWindow());

    // (111, 51) lies in both remaining windows and goes to the second, which was listed earlier;
    // (106, 51) is left of it.
    Lister::UnregistryWindow(first._descriptor);
    EXPECT_EQ(Hit(111, 51), second);
    EXPECT_EQ(Hit(106, 51), third);
}

TEST_F(FlashBridgeTest, EachPressReachesTheWindowOnceInItsOwnCoordinates) {
    Listed(300, 300);
    CastMemberFlashEx& member = Listed();
    member.AllowMouseMoves(false);
    // Whether input is allowed or not, the same five messages must come, with no doubles, in the
    // window's own coordinates: (105, 53) less (100, 50) is (5, 3).
    for (const bool allowed : {false, true}) {
        member.AllowInput(allowed);
        MovePointer(104, 53);
        Click(105, 53);
        Click(106, 53, SDL_BUTTON_RIGHT);
        Click(500, 500);
        EXPECT_THAT(flash->Heard(),
                    ElementsAre("200 0 (4,3)", "201 1 (5,3)", "202 1 (5,3)", "204 2 (6,3)", "205 0 (6,3)"));
    }
}

TEST_F(FlashBridgeTest, HooksKeepThePointerWithTheGame) {
    namespace MainWindow = Platform::MainWindow;
    const KvWindow movie = (new CastMemberFlashEx(&Stage(), 100, 50, 30, 20, 5, nullptr))->GetFlashWindow();
    new CastMemberFlashEx(&Stage(), 300, 300, 1, 1, 5, nullptr);
    EXPECT_THAT(flash->Heard(), ElementsAre("create 100 50 30 20", "background 0", "hook user32.dll WindowFromPoint",
                                            "hook user32.dll SetCursor", "hook user32.dll SetCursorPos",
                                            "hook user32.dll SetCapture", "create 300 300 1 1", "background 0"));

    const KvHostServices& host = flash->host;
    EXPECT_EQ(host.WindowFromPoint({105, 55}), movie);
    EXPECT_EQ(host.WindowFromPoint({5, 5}), FlashParentWindow);
    EXPECT_EQ(host.WindowFromPoint({5, 600}), 0U);
    EXPECT_EQ(host.SetCursor(42), 42U);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);

    MovePointer(105, 55);
    Press(105, 55);
    // With the pointer over the movie the capture goes to the main window, and outlasts the
    // release until the pointer leaves. With the pointer elsewhere, as in the last step, the movie
    // gets it.
    EXPECT_EQ(host.SetCapture(movie), FlashParentWindow);
    EXPECT_EQ(MainWindow::GetCapture(), FlashParentWindow);
    Release(105, 55);
    EXPECT_EQ(MainWindow::GetCapture(), FlashParentWindow);
    MovePointer(105, -1);
    EXPECT_EQ(MainWindow::GetCapture(), 0U);

    Press(5, 5);
    host.SetCapture(movie);
    EXPECT_EQ(MainWindow::GetCapture(), movie);
}

TEST_F(FlashBridgeTest, InFullScreenAMotionIsPostedOnceMore) {
    Listed().AllowMouseMoves(false);
    App().OnMouseMove(105, 55, 0, 0, false, false, false, false);
    RunFor(2 * kFrameMs);
    EXPECT_THAT(flash->Heard(), IsEmpty());

    Manager().SetScreenMode(true);
    RunFor(2 * kFrameMs);
    App().OnMouseMove(106, 56, 0, 0, false, false, false, false);
    RunFor(5 * kFrameMs);
    EXPECT_THAT(flash->Heard(), testing::AllOf(testing::Contains("200 0 (6,6)"), testing::Each("200 0 (6,6)")));
    RunFor(5 * kFrameMs);
    EXPECT_THAT(flash->Heard(), IsEmpty());
}

TEST_F(FlashBridgeTest, TheCursorStaysWhenThePointerLeavesOverAMovie) {
    ConfigFileSplash splash(u"cfg/splash.cfg");
    WritePng("arrow.png", SolidPicture(4, 4, 'W'));
    splash.arrowCursor.image = splash.handCursor.image = splash.waitCursor.image = u"arrow.png";
    splash.arrowCursor.frames = splash.handCursor.frames = splash.waitCursor.frames = 1;
    App().CreateCursors(&splash, &Stage());
    Listed();

    // 110 lies over the movie and 300 beside it: the cursor stays visible in the first case and is
    // hidden in the second.
    for (const int x : {110, 300}) {
        App().ShowCursor();
        MovePointer(x, 60);
        App().OnMouseBlur();
        EXPECT_EQ(App().GetCursor()->IsVisible(), x == 110);
    }
}

class FlashInRealWindowTest : public MediaFixture {
protected:
    Xvfb display;
};

TEST_F(FlashInRealWindowTest, ThePlayerFindsItsMovieAndMovesThePointerInDesktopCoordinates) {
    StartWithPlayer({.width = 320, .height = 240});
    App().SetTitle(u"Movies", nullptr);
    const KvWindow movie = (new CastMemberFlashEx(&Stage(), 100, 50, 30, 20, 5, nullptr))->GetFlashWindow();
    const auto eventually = [this](const auto& condition) {
        return WaitUntil([&] {
            Frame();
            return condition();
        });
    };

    std::optional<SDL_Rect> window;
    // Waits until the window is away from the desktop's left edge, for otherwise window and
    // desktop coordinates could hardly be told apart.
    ASSERT_TRUE(eventually([&] { return (window = display.FindWindow("Movies")) && window->x > 0; }));
    EXPECT_EQ(flash->host.WindowFromPoint({window->x + 105, window->y + 55}), movie);
    EXPECT_EQ(flash->host.WindowFromPoint({105, 55}), 0U);

    RunCommand({"xdotool", "mousemove", std::to_string(window->x + 5), std::to_string(window->y + 5)});
    ASSERT_TRUE(eventually([] { return SDL_GetAppState() & SDL_APPMOUSEFOCUS; }));
    // (107, 59) in the window is (7, 9) in the movie at (100, 50). The motion comes back through
    // the X server, hence the wait.
    EXPECT_TRUE(flash->host.SetCursorPos(window->x + 107, window->y + 59));
    EXPECT_TRUE(eventually([&] { return testing::Value(flash->Heard(), testing::Contains("200 0 (7,9)")); }));
}

}  // namespace
}  // namespace Kv::Test
