/*
 * Exercises Kv::Section, a view of one section of a ConfigFile whose typed lookups also mark the
 * keys that they find. The marks belong to the configuration and not to the view, so separate
 * views and direct lookups on the file add to the same record. What stays unmarked can be listed,
 * logged at once, or logged when the configuration is destroyed. Later tests turn to values that
 * do not parse in full, which are logged while the lookup still returns a result. Tests that judge
 * log lines open the log before the lookups or reports that could write them.
 */
#include "foundation/Section.h"

#include <memory>
#include <string>
#include <thread>
#include <tuple>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/Misses.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class SectionTest : public Kv::Test::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The tests write their configurations as plain text, so encryption is switched off before
        // any of them is opened.
        ConfigFile::TurnEncryption(false);
    }

    /// Reads layout.cfg over theme.cfg, each with its text.
    void ReadLayered(const std::string& themeText, const std::string& layoutText) {
        // Meant for one call in a test: a second would replace `theme` while the earlier `layout`,
        // built on its address, still existed.
        WriteFile("theme.cfg", themeText);
        WriteFile("layout.cfg", layoutText);
        theme = std::make_unique<ConfigFile>(u"theme.cfg");
        layout = std::make_unique<ConfigFile>(u"layout.cfg", theme.get());
    }

    /// The number of the registry that `object`'s lines show.
    static int IdOf(const Debug& object) {
        // The number follows the last colon of the full name. Without a colon, npos + 1 wraps to 0
        // and the whole name goes to stoi, which throws unless a number comes first.
        const std::string name = Kv::ToUtf8(object.GetFullName());
        return std::stoi(name.substr(name.rfind(':') + 1));
    }

    static int Occurrences(const std::string& text, const std::string& part) {
        int count = 0;
        // Moves on by one character, so overlapping matches count: "aa" occurs twice in "aaa".
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

    // Declared before `layout` because members are destroyed in reverse order, and the child
    // configuration has to go before the parent that it points to.
    std::unique_ptr<ConfigFile> theme;
    std::unique_ptr<ConfigFile> layout;  ///< Dies first.
};

TEST_F(SectionTest, WhatItsReadersAskedForIsWhatTheyKnow) {
    WriteFile("fish.cfg",
              "[State1]\nImage=fish\nImgae=fish\nFrame12=1\nSpeed=>>FAST\nTip=1\nShown=1\n"
              "[Defines]\nFAST=3\nSLOW=1\n[State2]\nStray=1\n");
    ConfigFile fish(u"fish.cfg");
    const Kv::Section state(fish, u"State1");
    EXPECT_EQ(state.Text(u"Image"), u"fish");
    EXPECT_EQ(state.Int(u"Frame12", 0), 1);
    // The value refers to FAST in [Defines], so this lookup yields 3 and marks that entry as well.
    // That is why SLOW alone is left unread there further down.
    EXPECT_EQ(state.Int(u"Speed", 0), 3);
    // A lookup that finds nothing gives the default and adds no entry to the unread list.
    EXPECT_EQ(state.Int(u"Missing", 7), 7);
    state.Knows(u"Tip");
    // A game's own lookup counts as well.
    EXPECT_TRUE(fish.ValueExists(u"State1", u"Shown"));

    EXPECT_THAT(state.UnreadKeys(), ElementsAre(u"Imgae"));
    EXPECT_THAT(Kv::Section(fish, u"Defines").UnreadKeys(), ElementsAre(u"SLOW"));
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Stray"));
    // What the program writes is its own, and so known; what it writes in memory stands in for the file.
    fish.AllowFlushes(false);
    // A write in memory does not make a key known: Stray stays unread and Added joins it. The list
    // comes sorted by name, not in the order of writing.
    fish.WriteInMemory(u"State2", u"Stray", u"2");
    fish.WriteInMemory(u"State2", u"Added", u"2");
    fish.WriteInMemory(u"State1", u"Image", u"shark");
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Added", u"Stray"));
    // Replacing Image in memory kept the mark from its earlier lookup; otherwise it would be
    // listed here.
    EXPECT_THAT(state.UnreadKeys(), ElementsAre(u"Imgae"));
    // Write, unlike WriteInMemory, marks its key, whether the key was there before or is new.
    // Added is the one left.
    fish.Write(u"State2", u"Stray", u"3");
    fish.Write(u"State2", u"Written", u"3");
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Added"));
}

TEST_F(SectionTest, AKeyFoundInTheParentIsReadThereAndTheShadowedOneIsNot) {
    ReadLayered("[label]\ncol=1,2,3\nsize=10\n", "[label]\nsize=12\n");
    const Kv::Section label(*layout, u"label");
    // layout.cfg has no col, so the lookup goes on to the parent and marks the entry there.
    EXPECT_EQ(label.Rgb(u"col", Color::Black()), Color(1, 2, 3));
    EXPECT_EQ(label.Int(u"size", 0), 12);
    EXPECT_THAT(label.UnreadKeys(), IsEmpty());
    // The lookup of size ended at the 12 in layout.cfg and never reached the 10 in theme.cfg,
    // which therefore counts as unread.
    EXPECT_THAT(Kv::Section(*theme, u"label").UnreadKeys(), ElementsAre(u"size"));
    // A key that the reader knows but did not need is looked for where a lookup would find it.
    Kv::Section(*layout, u"label").Knows(u"size");
    // Knows marks the entry that a lookup would have found, here the one in layout.cfg, and leaves
    // the shadowed one alone.
    EXPECT_THAT(Kv::Section(*theme, u"label").UnreadKeys(), ElementsAre(u"size"));
}

TEST_F(SectionTest, ANameComesWithWhereItIsHeldOrWithTheKeyThatIsMissing) {
    ReadLayered("[menu]\nmusic=tune.ogg\n", "[menu]\nconfig=star.cfg\n");
    const Kv::Section section(*layout, u"menu");
    struct Case {
        std::u16string key, fallback, text;
        Kv::Origin origin;
    };
    // An origin lists file, section and key, then whether the key is missing. A missing key is
    // reported against layout.cfg, where the search began, although the parent was searched too.
    const Case cases[] = {
        {u"config", u"", u"star.cfg", {u"layout.cfg", u"menu", u"config"}},
        {u"music", u"", u"tune.ogg", {u"theme.cfg", u"menu", u"music"}},
        // Without a name of the reader's own, what stands in for it names no file.
        {u"sound", u"", u"", {u"layout.cfg", u"menu", u"sound", true}},
        {u"anim1config", ConfigFile::kNoDefault, u"0", {u"layout.cfg", u"menu", u"anim1config", true}},
        // A default of the reader's own is a name that no configuration gave.
        {u"font", u"fonts/arial.ttf", u"fonts/arial.ttf", {}},
    };
    for (const Case& c : cases) {
        const Kv::Named named = section.Name(c.key, c.fallback);
        EXPECT_EQ(named.text, c.text);
        // Ties the four fields together, so that file, section, key and the missing flag are
        // compared in one check.
        EXPECT_EQ(std::tie(named.origin.file, named.origin.section, named.origin.key, named.origin.missing),
                  std::tie(c.origin.file, c.origin.section, c.origin.key, c.origin.missing))
            << Kv::ToUtf8(c.key);
    }
}

TEST_F(SectionTest, LookupsOnSeveralThreadsMarkWhatTheyFind) {
    std::string text = "[s]\n";
    for (int key = 0; key < 200; ++key) text += "k" + std::to_string(key) + "=1\n";
    WriteFile("many.cfg", text);
    ConfigFile many(u"many.cfg");
    std::vector<std::thread> threads;
    threads.reserve(4);
    // Each looks every key up, from a place of its own, so that several threads mark the same entries at once.
    for (int first = 0; first < 4; ++first) {
        threads.emplace_back([&many, first] {
            // The start is shifted by 50 for each thread and wraps at 200: the last thread begins
            // at k150 and reaches k10 at step 60, (150 + 60) % 200. Each thread thus covers all
            // 200 keys. `first` is captured by value because the loop changes it while threads
            // run.
            for (int step = 0; step < 200; ++step) many.Value(u"s", u"k" + Kv::IntToText((first * 50 + step) % 200), 0);
        });
    }
    // All threads must have ended before the marks are judged, and before `many`, which they hold
    // by reference, goes out of scope.
    for (std::thread& thread : threads) thread.join();
    EXPECT_THAT(Kv::Section(many, u"s").UnreadKeys(), IsEmpty());
}

TEST_F(SectionTest, ReadersThatAreDoneNameTheKeysThatNoneOfThemRead) {
    WriteFile("layout.cfg", "[ok]\nimg=a.png\npos=1,2\nexitcod=1\nglow=1\nFrame3=1\n");
    ConfigFile layout(u"layout.cfg");
    OpenLog();
    const Kv::Section ok(layout, u"ok");
    ok.Text(u"img");
    ok.Point(u"pos");
    // A second reader of the same section, such as the game's own.
    layout.Value(u"ok", u"glow", 0);
    // The predicate tells which keys count as known without a lookup, as for numbered names.
    // Frame3 passes here, so this call names exitcod alone; the next call has no predicate and
    // adds Frame3. The total of two also shows that exitcod is not named again.
    Kv::ReportUnreadKeys(Debug(), ok, [](std::u16string_view key) { return key.starts_with(u"Frame"); });
    Kv::ReportUnreadKeys(Debug(), ok);

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown key"), 2) << log;
    EXPECT_THAT(log, HasSubstr(R"(Unknown key "exitcod" in layout.cfg, section [ok])"));
    EXPECT_THAT(log, HasSubstr(R"(Unknown key "Frame3" in layout.cfg, section [ok])"));
}

TEST_F(SectionTest, ASectionThatTheGameMayStillReadIsJudgedWhenItsFileIsGone) {
    WriteFile("game.cfg", "[game]\nfullscreen=0\nlevel=3\nvolme=1\n[other]\nx=1\n");
    OpenLog();
    auto game = std::make_unique<ConfigFile>(u"game.cfg");
    const Kv::Section settings(*game, u"game");
    settings.Flag(u"fullscreen");
    // Registers the section without judging it yet. The second registration must not double the
    // line.
    Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    // Read after the registration and still in time, because the marks are judged when the
    // configuration is destroyed.
    game->Value(u"game", u"level", 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("volme")));
    // Destroying the configuration is what writes the line, so the log has to be read again
    // afterwards.
    game.reset();

    const std::string log = ReadLog();
    // One line in all: volme once despite two registrations, and nothing for x, whose section was
    // never registered.
    EXPECT_EQ(Occurrences(log, "was never read"), 1) << log;
    EXPECT_THAT(log, HasSubstr(R"(Key "volme" in game.cfg, section [game] was never read)"));
}

TEST_F(SectionTest, AConfigurationWithNothingToNameMakesNoObjectAsItGoes) {
    WriteFile("game.cfg", "[game]\nvolme=1\n");
    OpenLog();
    for (const bool judged : {false, true}) {
        auto game = std::make_unique<ConfigFile>(u"game.cfg");
        // Judged, but with nothing left to name.
        if (judged) Kv::ReportUnreadKeysWhenGone(Debug(), Kv::Section(*game, u"game"));
        // Reads the one key there is, so that the second round has a registered section but no
        // unread key.
        game->Value(u"game", u"volme", 0);
        // Its number is the base for the comparison below. It has to be made after the
        // registration, whose own Debug argument may take a number too.
        const Debug before;
        // Meant for the next Debug object to be made. If the dying configuration made one, that
        // object would use up both the switch and the number.
        Debug::ForceDebugOn();
        game.reset();

        // The game's next object takes the next number, and the switch that was meant for it.
        const Debug next;
        EXPECT_EQ(IdOf(next), IdOf(before) + 1) << judged;
        // The log keeps the lines of both rounds, so each needs its own text; with a shared one
        // the second round could pass on the first round's line.
        const std::string detail = judged ? "second detail" : "first detail";
        next.DebugVar2(5, Kv::FromUtf8(detail));
        EXPECT_THAT(ReadLog(), HasSubstr(detail));
    }
}

TEST_F(SectionTest, AValueThatItsParserDoesNotReadInFullIsNamedAndReadsAsBefore) {
    WriteFile(
        "fish.cfg",
        "[State1]\nMoveToTime=abc\nFadeToTime= 250 \nAlpha=+5\nCycleTime=500ms\nLoopCounter=1.5\nBlinkTimeOn=\n"
        "RotateTime=[[2/2]]\nLoopTime=[1,6]\nFrame=>>FAST\nSpeed=fast\nHide=yes\npos=abc,238\nat=10, +20 \n"
        "near=1.5,2\nsize=640\ncol=255,0,0\ntint=1,2,3,4\nshade=red\nbright=300,0,0\nCount=abc\n[Defines]\nFAST=3\n");
    OpenLog();
    ConfigFile fish(u"fish.cfg");
    const Kv::Section state(fish, u"State1");
    // Chooses the typed reader for a row. Required stands apart from Int because RequiredInt takes
    // no default, and a missing key reads as 0 there without a "Bad value" line.
    enum class Kind { Int, Required, Real, Flag, Point, Size, Rgb };
    // Gives each result as text, so that one table can hold ints, reals, flags, points, sizes and
    // colors. The defaults passed here, 7, true, {7, 8} and (7, 8, 9), are chosen to differ from
    // what a failed parse gives.
    const auto read = [&state](Kind kind, const std::u16string& key) -> std::string {
        switch (kind) {
            case Kind::Int: return std::to_string(state.Int(key, 7));
            case Kind::Required: return std::to_string(state.RequiredInt(key));
            case Kind::Real: return std::to_string(state.Real(key, 7));
            // The default is true, so the "off" expected for "yes" comes from the text being read
            // as 0.
            case Kind::Flag: return state.Flag(key, true) ? "on" : "off";
            case Kind::Point: {
                const KvPoint point = state.Point(key, {7, 8});
                return Kv::Test::Cat(std::to_string(point.x), ",", std::to_string(point.y));
            }
            case Kind::Size: {
                const Dimension size = state.Size(key, {7, 8});
                return Kv::Test::Cat(std::to_string(size.w), ",", std::to_string(size.h));
            }
            case Kind::Rgb: {
                const Color color = state.Rgb(key, Color(7, 8, 9));
                return Kv::Test::Cat(std::to_string(color.r), ",", std::to_string(color.g), ",",
                                     std::to_string(color.b), ",", std::to_string(color.a));
            }
        }
        return "";
    };
    // How much of a bad value survives depends on its kind. A point keeps what parses, so
    // "abc,238" is 0,238, but a size with a single number falls back to the whole default. A color
    // with a fourth number uses the first three and is still named. The check is on form and not
    // on range: 300 is a whole number, so it raises no line, and comes out as 300 - 256 = 44.
    const struct {
        const char16_t* key;
        Kind kind;
        std::string value;
        /// What follows "Bad value " in the line; empty for none.
        std::string line;
    } cases[] = {
        {u"MoveToTime", Kind::Int, "0", R"("abc" in fish.cfg, section [State1], key "MoveToTime": expected a number)"},
        {u"FadeToTime", Kind::Int, "250", ""},
        {u"Alpha", Kind::Int, "5", ""},
        {u"CycleTime", Kind::Int, "500",
         R"("500ms" in fish.cfg, section [State1], key "CycleTime": expected a number)"},
        {u"LoopCounter", Kind::Int, "1", ""},
        {u"BlinkTimeOn", Kind::Int, "0", R"("" in fish.cfg, section [State1], key "BlinkTimeOn": expected a number)"},
        {u"RotateTime", Kind::Int, "2", ""},
        // Without a global config a range is doubled, so this one is text.
        {u"LoopTime", Kind::Int, "0", R"("[1,6]" in fish.cfg, section [State1], key "LoopTime": expected a number)"},
        {u"Frame", Kind::Int, "3", ""},
        {u"Absent", Kind::Int, "7", ""},
        {u"Count", Kind::Required, "0", R"("abc" in fish.cfg, section [State1], key "Count": expected a number)"},
        {u"Missing", Kind::Required, "0", ""},
        {u"Speed", Kind::Real, "0.000000", R"("fast" in fish.cfg, section [State1], key "Speed": expected a number)"},
        {u"Hide", Kind::Flag, "off", R"("yes" in fish.cfg, section [State1], key "Hide": expected a number)"},
        {u"pos", Kind::Point, "0,238",
         R"("abc,238" in fish.cfg, section [State1], key "pos": expected two numbers x,y)"},
        {u"at", Kind::Point, "10,20", ""},
        {u"near", Kind::Point, "1,2", R"("1.5,2" in fish.cfg, section [State1], key "near": expected two numbers x,y)"},
        {u"size", Kind::Size, "7,8",
         R"("640" in fish.cfg, section [State1], key "size": expected two numbers width,height)"},
        {u"col", Kind::Rgb, "255,0,0,255", ""},
        {u"tint", Kind::Rgb, "1,2,3,255",
         R"("1,2,3,4" in fish.cfg, section [State1], key "tint": expected three numbers red,green,blue)"},
        {u"shade", Kind::Rgb, "7,8,9,255",
         R"("red" in fish.cfg, section [State1], key "shade": expected three numbers red,green,blue)"},
        {u"bright", Kind::Rgb, "44,0,0,0", ""},
    };
    for (const auto& c : cases) {
        // Adds the key to any failure in this round, including those from the log checks, which
        // would not show it otherwise.
        SCOPED_TRACE(Kv::ToUtf8(c.key));
        EXPECT_EQ(read(c.kind, c.key), c.value);
        // Once in a run.
        read(c.kind, c.key);
        // Taken after the second read of the same key, so a count of 1 proves that the repeat
        // stayed silent.
        const std::string log = ReadLog();
        if (c.line.empty()) {
            // Looks for the quoted key alone, so that a complaint in any wording would fail the
            // row.
            EXPECT_THAT(log, Not(HasSubstr(Kv::Test::Cat("key \"", Kv::ToUtf8(c.key), "\""))));
        } else {
            EXPECT_EQ(Occurrences(log, "Bad value " + c.line), 1);
        }
    }
    // Equals the number of rows that have a line, and so catches a line that no row expects. A new
    // row with a line has to raise it.
    EXPECT_EQ(Occurrences(ReadLog(), "Bad value "), 12);
}

TEST_F(SectionTest, ABadValueIsNamedOnlyWithTheDebugVarFlag) {
    WriteFile("fish.cfg", "[State1]\nMoveToTime=abc\npos=abc,238\ncol=red\n");
    OpenLog(/*useDebugVar=*/false);
    ConfigFile fish(u"fish.cfg");
    const Kv::Section state(fish, u"State1");
    // The result is 0 and not the default 7: an int default stands in for a missing key, not for
    // text that fails to parse. The flag decides about the log line and leaves the results alone.
    EXPECT_EQ(state.Int(u"MoveToTime", 7), 0);
    EXPECT_EQ(state.Point(u"pos"), KvPoint(0, 238));
    EXPECT_EQ(state.Rgb(u"col", Color::White()), Color::White());
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Bad value")));
}

TEST_F(SectionTest, WithoutTheDebugVarFlagNothingIsNamed) {
    WriteFile("game.cfg", "[game]\nvolme=1\n");
    OpenLog(/*useDebugVar=*/false);
    {
        // Lives in a block of its own because the delayed report would come at its destruction,
        // which has to happen before the log is read.
        ConfigFile game(u"game.cfg");
        const Kv::Section settings(game, u"game");
        Kv::ReportUnreadKeys(Debug(), settings);
        Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    }
    EXPECT_THAT(ReadLog(), Not(HasSubstr("volme")));
}

}  // namespace
