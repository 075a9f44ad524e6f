/*
 * Checks how config values are looked up and expanded by writing small files to disk, opening them
 * and comparing what comes back. Most expansion cases go through one in-memory key that is written
 * and then read again. The global config is static state that the tests share: once its file has
 * been loaded, the marker syntax and the fallback order change for configs that are already open.
 * Several tests therefore assert on the same config before and after loading it, and the order of
 * those steps matters.
 */
#include <memory>
#include <set>

#include "foundation/ConfigFile.h"
#include "foundation/Section.h"
#include "support/Fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using Texts = std::vector<std::u16string>;
using Expansions = std::vector<std::pair<std::u16string, std::u16string>>;

// What a define reads as when it is unknown, or when its expansion is cut off. It replaces the
// marker alone, so text around the marker stays.
const std::u16string kMissingDefine = u"-92573.000000";

class ConfigLookupTest : public Kv::Test::Fixture {
protected:
    ConfigLookupTest() { ConfigFile::TurnEncryption(false); }
    // The global configs are static and would outlive the test. Left in place, they would switch
    // the next test to the other marker syntax from its first line.
    ~ConfigLookupTest() override { ConfigFile::DeleteGlobalConfigs(); }

    // Each call overwrites the same a.cfg, so a config opened earlier must keep answering from
    // what it has already read. The parent is passed as a plain pointer: the caller owns it and
    // declares it before the child, so that it is destroyed after it.
    static std::unique_ptr<ConfigFile> Open(std::string_view content, ConfigFile* parent = nullptr) {
        WriteFile("a.cfg", content);
        return std::make_unique<ConfigFile>(u"a.cfg", parent);
    }

    // Empty content is still useful: the file then exists when the static load runs, which is
    // enough to switch the marker syntax.
    static void LoadGlobals(std::string_view content = "") {
        WriteFile("cfg/globals.cfg", content);
        ConfigFile::LoadGlobals();
    }

    static std::u16string Expand(ConfigFile& config, const std::u16string& value) {
        config.WriteInMemory(u"s", u"k", value);
        return config.Find(u"s", u"k");
    }

    static void ExpectExpansions(ConfigFile& config, const Expansions& cases) {
        for (const auto& [value, result] : cases) EXPECT_EQ(Expand(config, value), result) << Debug::WS2S(value);
    }

    // Collects the distinct results of 200 expansions. With two or three roughly even outcomes,
    // the chance of never seeing one of them is negligible, so callers can compare the whole set.
    static std::set<std::u16string> Draws(ConfigFile& config, const std::u16string& value) {
        std::set<std::u16string> seen;
        for (int i = 0; i < 200; ++i) seen.insert(Expand(config, value));
        return seen;
    }
};

// Without a global config the order is own section, then parent, and the child's [globals] section
// is ignored, so b reads "parent". Loading one puts that section ahead of the parent and the
// global config last: b becomes "section", c stays "parent" although the global config has it too,
// and d becomes "global".
TEST_F(ConfigLookupTest, FallsBackThroughGlobalsSectionParentAndGlobalConfig) {
    const auto parent = Open("[s]\na=parent\nb=parent\nc=parent\n");
    const auto child = Open("[s]\na=own\n[globals]\na=section\nb=section\n", parent.get());
    const auto values = [&] {
        Texts found;
        for (const auto* key : {u"a", u"b", u"c", u"d", u"e"}) found.push_back(child->Find(u"s", key));
        return found;
    };
    EXPECT_EQ(values(), (Texts{u"own", u"parent", u"parent", u"DoesNotExist", u"DoesNotExist"}));

    LoadGlobals("[s]\nc=global\nd=global\n");
    EXPECT_EQ(values(), (Texts{u"own", u"section", u"parent", u"global", u"DoesNotExist"}));
    EXPECT_TRUE(child->ValueExists(u"s", u"a"));
    // c can be read through the parent, but existence is asked of the child's own section alone.
    EXPECT_FALSE(child->ValueExists(u"s", u"c"));
}

TEST_F(ConfigLookupTest, TheConfigThatHoldsAValueSuppliesItsDefines) {
    WriteFile("cfg/strings.cfg", "[S]\ntext=<A>\n");
    LoadGlobals();
    const auto parent = Open("[s]\ninherited=<A>\nstring=<VIA>\n[Defines]\nA=parent\nB=<A>\nVIA=(S)\n");
    const auto child = Open("[s]\nown=<A>\nstring=<VIA>\n[Defines]\nA=child of <B>\n", parent.get());
    EXPECT_EQ(child->Find(u"s", u"inherited").Text(), u"parent");
    // A comes from the child as "child of <B>". The child has no B, so the parent supplies it, and
    // the <A> inside it is the parent's, giving "child of parent" instead of running back into the
    // child's A.
    EXPECT_EQ(child->Find(u"s", u"own").Text(), u"child of parent");
    // A string that a define names becomes part of the value that uses it, so that value's config reads it.
    EXPECT_EQ(child->Find(u"s", u"string").Text(), u"child of parent");
    EXPECT_EQ(parent->Find(u"s", u"string").Text(), u"parent");
}

TEST_F(ConfigLookupTest, TheGlobalConfigSwitchesTheMarkerSyntax) {
    OpenLog();
    const auto config = Open("[Defines]\nFAST=7\nW_1x=9\nGONE=DoesNotExist\n");
    config->SetLogLevel(2);
    // The longest possible name is taken, so FASTER is not FAST followed by "ER", while a comma
    // ends a name. A define holding DoesNotExist counts as missing. Defines are replaced before
    // ranges are drawn: [[>>FAST/7]] becomes [[7/7]], hence 7. The other syntax and an unclosed
    // range stay as text.
    ExpectExpansions(*config, {{u">>FAST,>>W_1x", u"7,9"},
                               {u">>FASTER", kMissingDefine},
                               {u">>GONE", kMissingDefine},
                               {u"[[>>FAST/7]]px", u"7px"},
                               {u"<FAST> [1,1] [[1/2]", u"<FAST> [1,1] [[1/2]"}});
    // The bounds may come in descending order, and both ends can be drawn.
    EXPECT_EQ(Draws(*config, u"[[3/1]]"), (std::set<std::u16string>{u"1", u"2", u"3"}));
    EXPECT_THAT(ReadLog(), HasSubstr("Defined Value: FASTER was not found in ConfigFile: a.cfg"));
    EXPECT_THAT(ReadLog(), HasSubstr("Defined Value: GONE was not found"));
    // The trailing "was" matters: without it the text would match the message about FASTER.
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Defined Value: FAST was")));

    LoadGlobals();
    // Equal bounds make the draw predictable: [<FAST>,7] is [7,7] and gives 7. A single number in
    // brackets stands for itself, and a large one keeps all its digits. Unclosed markers stay as
    // text, and so does the >> form.
    ExpectExpansions(*config, {{u"a<FAST>c<W_1x><FAST>", u"a7c97"},
                               {u"[<FAST>,7],[4],[-2,-2]", u"7,4,-2"},
                               {u"[1234567,1234567]", u"1234567"},
                               {u"<FAST> < [1,2", u"7 < [1,2"},
                               {u">>FAST", u">>FAST"}});
    EXPECT_EQ(Draws(*config, u"v.[1,2]"), (std::set<std::u16string>{u"v.1", u"v.2"}));
}

TEST_F(ConfigLookupTest, AnUnknownDefineIsNamedOnceWithTheKeyThatNamesIt) {
    OpenLog();
    LoadGlobals();
    WriteFile("cfg/theme.cfg", "[globals]\nink=<INK>\n");
    ConfigFile theme(u"cfg/theme.cfg");
    // RIM itself is defined, but its value names EDGE, which is not. The message must then point
    // at [Defines] RIM, where the unknown name is written, and not at the rim key that was read.
    WriteFile("cfg/fish.cfg", "[Init]\ncol=<FOAMM>\nrim=<RIM>\n[Defines]\nRIM=1,<EDGE>,3\n");
    ConfigFile fish(u"cfg/fish.cfg", &theme);
    const Kv::Section init(fish, u"Init");
    // The second pass repeats each read, so a report that is not remembered would show up as a
    // second line.
    for (int i = 0; i < 2; ++i) {
        // Each still reads as the stand-in of a missing define.
        EXPECT_EQ(init.Text(u"col"), kMissingDefine);
        EXPECT_EQ(init.Rgb(u"col", Color::White()), Color::White());
        EXPECT_EQ(fish.Find(u"Init", u"rim").Text(), u"1," + kMissingDefine + u",3");
        // Found in the parent's own globals section.
        EXPECT_EQ(init.Text(u"ink"), kMissingDefine);
    }

    const std::string log = ReadLog();
    const std::string lines[] = {
        R"(Unknown define "FOAMM" in cfg/fish.cfg, section [Init], key "col")",
        R"(Unknown define "EDGE" in cfg/fish.cfg, section [Defines], key "RIM")",
        R"(Unknown define "INK" in cfg/theme.cfg, section [globals], key "ink")",
    };
    for (const std::string& line : lines) EXPECT_EQ(Occurrences(log, line), 1) << line;
    // The loop above proves that each expected line is there once; the total proves that there is
    // no fourth.
    EXPECT_EQ(Occurrences(log, "Unknown define"), 3);
    // The define that is there is not named, nor the stand-in as a bad colour.
    EXPECT_THAT(log, Not(HasSubstr("Unknown define \"RIM\"")));
    EXPECT_THAT(log, Not(HasSubstr("Bad value")));
}

// The point may even stand after the closing brackets, as in "[[1/2]] (2.0)". Whole-number draws
// could give two results at most, so more than 100 distinct ones show fractions. The tolerance of
// 0.5 around 1.5 accepts 1 to 2.
TEST_F(ConfigLookupTest, APointAnywhereAfterTheOpenerDrawsAFraction) {
    const auto config = Open("");
    for (const auto* range : {u"[[1.0/2]]", u"[[1/2]] (2.0)"}) {
        const auto draws = Draws(*config, range);
        EXPECT_GT(draws.size(), 100u);
        for (const auto& draw : draws) EXPECT_NEAR(Kv::ParseDouble(draw), 1.5, 0.5);
    }
}

TEST_F(ConfigLookupTest, RunawayDefinesEnd) {
    WriteFile("cfg/strings.cfg", "[LOOP]\ntext=s<VIA>\n");
    LoadGlobals();
    const auto config = Open("[Defines]\nSELF=x<SELF>\nA=a<B>\nB=b<A>\nVIA=(LOOP)\n");
    ExpectExpansions(
        *config,
        {{u"<SELF>", u"x" + kMissingDefine}, {u"<A>", u"ab" + kMissingDefine}, {u"<VIA>", u"s" + kMissingDefine}});

    for (int i = 0; i < 50000; ++i) {
        config->WriteInMemory(u"Defines", Kv::Format(u"deep%d", i), Kv::Format(u"<deep%d>", i + 1));
    }
    EXPECT_EQ(Expand(*config, u"<deep0>"), kMissingDefine);

    // Each level doubles the text, so full expansion would need 2^60 pieces. The cut-off point is
    // left open, and the check covers just the beginning of the result.
    for (int i = 0; i < 60; ++i) {
        config->WriteInMemory(u"Defines", Kv::Format(u"twice%d", i), Kv::Format(u"<twice%d><twice%d>", i + 1, i + 1));
    }
    EXPECT_TRUE(Expand(*config, u"<twice0>").starts_with(kMissingDefine));
}

TEST_F(ConfigLookupTest, StringReferencesGiveTheStringAsItStands) {
    OpenLog();
    const auto config = Open("");
    WriteFile("cfg/oldstrings.cfg", "[T]\ntext=Old\n");
    // Called directly, with no globals.cfg written: strings can be fetched by name, but a
    // reference in a value is not followed.
    ConfigFile::LoadGlobals();
    EXPECT_EQ(ConfigFile::GetString(u"T"), u"Old");
    EXPECT_EQ(Expand(*config, u"(T)"), u"(T)");

    WriteFile("cfg/strings.cfg", "[T]\ntext=Hi <you> [1,2]\n");
    LoadGlobals("[NONE]\ntext=not a string\n");
    const std::u16string text = u"Hi <you> [1,2]";
    // A reference that is followed replaces the whole value, so "x=" and " or (U)" vanish, and the
    // closing bracket may be missing. Markers inside the string are not expanded.
    ExpectExpansions(
        *config,
        {{u"(T)", text}, {u"x=(T) or (U)", text}, {u"(T", text}, {u"Press (T)", u"Press (T)"}, {u"(T)=1", u"(T)=1"}});
    EXPECT_EQ(ConfigFile::GetString(u"T"), text);
    // globals.cfg has a [NONE] text, but strings are not looked up there.
    EXPECT_EQ(ConfigFile::GetString(u"NONE"), u"");
    EXPECT_THAT(ReadLog(), HasSubstr("Looking for Strings NONE, text"));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Missing Value")));

    EXPECT_EQ(Expand(*config, u"(NONE)"), u"0");
    EXPECT_THAT(ReadLog(), HasSubstr("Missing Value for cfg/strings.cfg::[NONE]text"));
}

TEST_F(ConfigLookupTest, RequiredKeysAreReportedOnlyUnderFastFailure) {
    OpenLog();
    const auto early = Open("");
    LoadGlobals();
    EXPECT_TRUE(Debug::IsFastFailureShown());
    const auto late = Open("[s]\nreserved=DoesNotExist\n");

    // A stored DoesNotExist counts as absent, so the default applies.
    EXPECT_EQ(late->Value(u"s", u"reserved", u"5").Text(), u"5");
    EXPECT_EQ(late->Value(u"s", u"k", 0).Text(), u"0.000000");
    // NoDefault as the default marks the key as required; the caller gets "0" in its place.
    EXPECT_EQ(early->Value(u"s", u"k", u"NoDefault").Text(), u"0");
    ConfigFile::SetFastFailure(false);
    late->Value(u"s", u"k", u"NoDefault");
    EXPECT_THAT(ReadLog(), Not(HasSubstr("Missing Value")));

    ConfigFile::SetFastFailure(true);
    EXPECT_FALSE(Debug::IsFastFailureShown());
    EXPECT_EQ(late->Value(u"s", u"k", u"NoDefault").Text(), u"0");
    EXPECT_THAT(ReadLog(), HasSubstr("Missing Value for a.cfg::[s]k - Default Used - NoDefault"));
}

TEST_F(ConfigLookupTest, ReadsPointsSizesAndColoursAndCountsMalformedOnes) {
    OpenLog();
    const auto config = Open("[s]\none=10\ntwo=10, -20\nfour=1,2,3,4\nbright=300,0,0\n");
    config->SetLogLevel(2);
    const KvPoint point(7, 8);
    const Color color(9, 9, 9, 9);

    EXPECT_EQ(config->ValueAsPoint(u"s", u"two", point), KvPoint(10, -20));
    EXPECT_EQ(config->ValueAsDimension(u"s", u"two", {}), Dimension(10, -20));
    // The fourth number is not taken as alpha. In the next case 300 is 256 + 44, so red reads 44.
    EXPECT_EQ(config->ValueAsColor(u"s", u"four", color), Color(1, 2, 3, 255));
    EXPECT_EQ(config->ValueAsColor(u"s", u"bright", color), Color(44, 0, 0, 0));
    // An absent key gives the default without counting as an error; a malformed value gives the
    // default and is counted.
    EXPECT_EQ(config->ValueAsPoint(u"s", u"absent", point), point);
    EXPECT_EQ(config->ValueAsColor(u"s", u"absent", color), color);
    EXPECT_EQ(config->NumErrors(), 0);

    EXPECT_EQ(config->ValueAsPoint(u"s", u"one", point), point);
    EXPECT_EQ(config->ValueAsDimension(u"s", u"four", {5, 6}), Dimension(5, 6));
    EXPECT_EQ(config->ValueAsColor(u"s", u"two", color), color);
    EXPECT_EQ(config->NumErrors(), 3);
    EXPECT_THAT(ReadLog(), HasSubstr("INFO: Config File s/four does not represent a KvPoint"));
    EXPECT_THAT(ReadLog(), HasSubstr("INFO: Config File s/two does not represent a Color"));
}

TEST_F(ConfigLookupTest, ListsASectionOncePerKey) {
    const auto config = Open("[frame2]\nk=1\n[frame1]\nb=1\na/x=1\n[fram]\nk=1\n[framf]\nk=1\n");
    // A section appears once for each of its keys, in sorted order, so frame1 comes twice. fram
    // and framf are near misses on either side of the prefix.
    EXPECT_EQ(config->GetSectionsThatStartWith(u"frame"), (Texts{u"frame1", u"frame1", u"frame2"}));
    EXPECT_EQ(config->GetKeysInSection(u"frame1"), (Texts{u"a/x", u"b"}));
    EXPECT_EQ(config->GetKeysInSection(u"frame"), Texts{});
}

}  // namespace
