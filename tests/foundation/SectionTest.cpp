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
        ConfigFile::TurnEncryption(false);
    }

    /// Reads layout.cfg over theme.cfg, each with its text.
    void ReadLayered(const std::string& themeText, const std::string& layoutText) {
        WriteFile("theme.cfg", themeText);
        WriteFile("layout.cfg", layoutText);
        theme = std::make_unique<ConfigFile>(u"theme.cfg");
        layout = std::make_unique<ConfigFile>(u"layout.cfg", theme.get());
    }

    /// The number of the registry that `object`'s lines show.
    static int IdOf(const Debug& object) {
        const std::string name = Kv::ToUtf8(object.GetFullName());
        return std::stoi(name.substr(name.rfind(':') + 1));
    }

    static int Occurrences(const std::string& text, const std::string& part) {
        int count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
        return count;
    }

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
    EXPECT_EQ(state.Int(u"Speed", 0), 3);
    EXPECT_EQ(state.Int(u"Missing", 7), 7);
    state.Knows(u"Tip");
    // A game's own lookup counts as well.
    EXPECT_TRUE(fish.ValueExists(u"State1", u"Shown"));

    EXPECT_THAT(state.UnreadKeys(), ElementsAre(u"Imgae"));
    EXPECT_THAT(Kv::Section(fish, u"Defines").UnreadKeys(), ElementsAre(u"SLOW"));
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Stray"));
    // What the program writes is its own, and so known; what it writes in memory stands in for the file.
    fish.AllowFlushes(false);
    fish.WriteInMemory(u"State2", u"Stray", u"2");
    fish.WriteInMemory(u"State2", u"Added", u"2");
    fish.WriteInMemory(u"State1", u"Image", u"shark");
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Added", u"Stray"));
    EXPECT_THAT(state.UnreadKeys(), ElementsAre(u"Imgae"));
    fish.Write(u"State2", u"Stray", u"3");
    fish.Write(u"State2", u"Written", u"3");
    EXPECT_THAT(Kv::Section(fish, u"State2").UnreadKeys(), ElementsAre(u"Added"));
}

TEST_F(SectionTest, AKeyFoundInTheParentIsReadThereAndTheShadowedOneIsNot) {
    ReadLayered("[label]\ncol=1,2,3\nsize=10\n", "[label]\nsize=12\n");
    const Kv::Section label(*layout, u"label");
    EXPECT_EQ(label.Rgb(u"col", Color::Black()), Color(1, 2, 3));
    EXPECT_EQ(label.Int(u"size", 0), 12);
    EXPECT_THAT(label.UnreadKeys(), IsEmpty());
    EXPECT_THAT(Kv::Section(*theme, u"label").UnreadKeys(), ElementsAre(u"size"));
    // A key that the reader knows but did not need is looked for where a lookup would find it.
    Kv::Section(*layout, u"label").Knows(u"size");
    EXPECT_THAT(Kv::Section(*theme, u"label").UnreadKeys(), ElementsAre(u"size"));
}

TEST_F(SectionTest, ANameComesWithWhereItIsHeldOrWithTheKeyThatIsMissing) {
    ReadLayered("[menu]\nmusic=tune.ogg\n", "[menu]\nconfig=star.cfg\n");
    const Kv::Section section(*layout, u"menu");
    struct Case {
        std::u16string key, fallback, text;
        Kv::Origin origin;
    };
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
            for (int step = 0; step < 200; ++step) many.Value(u"s", u"k" + Kv::IntToText((first * 50 + step) % 200), 0);
        });
    }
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
    Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    game->Value(u"game", u"level", 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("volme")));
    game.reset();

    const std::string log = ReadLog();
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
        game->Value(u"game", u"volme", 0);
        const Debug before;
        Debug::ForceDebugOn();
        game.reset();

        // The game's next object takes the next number, and the switch that was meant for it.
        const Debug next;
        EXPECT_EQ(IdOf(next), IdOf(before) + 1) << judged;
        const std::string detail = judged ? "second detail" : "first detail";
        next.DebugVar2(5, Kv::FromUtf8(detail));
        EXPECT_THAT(ReadLog(), HasSubstr(detail));
    }
}

TEST_F(SectionTest, WithoutTheDebugVarFlagNothingIsNamed) {
    WriteFile("game.cfg", "[game]\nvolme=1\n");
    OpenLog(/*useDebugVar=*/false);
    {
        ConfigFile game(u"game.cfg");
        const Kv::Section settings(game, u"game");
        Kv::ReportUnreadKeys(Debug(), settings);
        Kv::ReportUnreadKeysWhenGone(Debug(), settings);
    }
    EXPECT_THAT(ReadLog(), Not(HasSubstr("volme")));
}

}  // namespace
