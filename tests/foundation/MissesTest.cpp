/*
 * Checks the log lines that tell a config author which file, name, key or section missed and where
 * it was written. An Origin holds the file, section and key. It travels with a name to whatever
 * loads it and ends up in the line about the miss. The reports on keys and sections rest on what
 * readers have asked a ConfigFile so far, so these tests read first and then report, or destroy
 * the file to bring the report about.
 */
#include "foundation/Misses.h"

#include <filesystem>
#include <thread>
#include <vector>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/Loaders.h"
#include "foundation/Section.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class MissesTest : public Kv::Test::Fixture {};

TEST_F(MissesTest, AnOriginNamesWhatIsKnownOfIt) {
    struct Case {
        Kv::Origin origin;
        std::u16string text;
    };
    // Empty parts drop out together with their separators. The key is quoted, which makes a
    // trailing space visible, as in "Image ".
    const Case cases[] = {
        {{u"cfg/fish.cfg", u"State1", u"Image"}, u"cfg/fish.cfg, section [State1], key \"Image\""},
        {{u"cfg/fish.cfg", u"State1", u""}, u"cfg/fish.cfg, section [State1]"},
        {{u"cfg/fish.cfg", u"", u""}, u"cfg/fish.cfg"},
        {{u"", u"", u"Image "}, u"key \"Image \""},
        {{}, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(Kv::Describe(c.origin), c.text);
}

TEST_F(MissesTest, AMissedFileGivesTheFullPathTriedAndWhereItWasNamed) {
    const std::u16string game = GameDir().u16string();
    // The first argument is the name as it was written and the second the path that was tried. A
    // relative path is completed with the game folder, and an absolute one stays as it is.
    EXPECT_EQ(Kv::MissedFile(u"images/sea.jpg", u"images/sea.jpg"),
              u"images/sea.jpg (tried " + game + u"/images/sea.jpg)");
    EXPECT_EQ(Kv::MissedFile(u"sea.jpg", u"/elsewhere/sea.jpg", {u"cfg/images.cfg", u"images", u"sea"}),
              u"sea.jpg (tried /elsewhere/sea.jpg; named in cfg/images.cfg, section [images], key \"sea\")");
    // The system is handed the file whose name differs only in case, when there is one.
    WriteFile("images/Sea.JPG", "");
    EXPECT_EQ(Kv::FullPath(u"images\\sea.jpg"), game + u"/images/Sea.JPG");
}

TEST_F(MissesTest, AFileThatIsThereButDoesNotDecodeIsToldFromOneThatIsNotThereToRead) {
    WriteFile("sea.png", "a note, not a picture");
    WriteFile("empty.jpg", "");
    std::filesystem::create_directory(GameDir() / "folder.png");
    const Kv::Origin origin{u"cfg/images.cfg", u"images", u"sea"};
    const std::string named = "; named in cfg/images.cfg, section [images], key \"sea\")";
    struct Case {
        std::u16string file;
        std::string reason;
        std::string line;
    };
    // The state of the file decides the wording before the decoder's reason does. A missing file
    // or a folder gets the plain line without the reason, an unreadable picture gets the reason
    // added if there is one, and an empty file is called empty whatever the decoder said.
    const Case cases[] = {
        {u"gone.png", "Couldn't open gone.png", "gone.png (tried " + InGame("gone.png") + named},
        {u"folder.png", "Is a directory", "folder.png (tried " + InGame("folder.png") + named},
        {u"sea.png", "Unsupported image format",
         "sea.png (tried " + InGame("sea.png") + named +
             ": the file is there, but could not be read as a picture: Unsupported image format"},
        {u"sea.png", "",
         "sea.png (tried " + InGame("sea.png") + named + ": the file is there, but could not be read as a picture"},
        // Whatever a decoder makes of nothing, the file is empty.
        {u"empty.jpg", "Unsupported image format",
         "empty.jpg (tried " + InGame("empty.jpg") + named +
             ": the file is there, but could not be read as a picture: it is empty"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Kv::ToUtf8(Kv::FailedFile(c.file, {c.file, u"a picture", c.reason}, origin)), c.line);
    }
}

TEST_F(MissesTest, AMissedFileThatOnlyAMissingKeyWouldHaveNamedNamesTheKey) {
    // The last field marks the key as missing. The line then names the key and leaves out the name
    // that stood in for its value.
    const Kv::Origin missing{u"cfg/menu.cfg", u"animations", u"anim1config", true};
    const std::u16string line = u"no file named (key \"anim1config\" is missing in cfg/menu.cfg, section [animations])";
    // Whatever the reader tried in its place, with a prefix of its own or none.
    for (const char16_t* standIn : {u"0", u"", u"intro/0"}) EXPECT_EQ(Kv::MissedFile(standIn, standIn, missing), line);
}

TEST_F(MissesTest, AMissOnALoadingThreadNamesTheOriginThatCameWithItsName) {
    OpenLog(false);
    // Each thread is handed a name with its origin, and nothing of the thread that started it counts.
    const Kv::Named files[] = {
        {u"cfg/one.cfg", {u"cfg/menu.cfg", u"menu", u"one"}},
        {u"cfg/two.cfg", {u"cfg/skin.cfg", u"skin", u"two"}},
    };
    std::vector<std::thread> loaders;
    // The threads hold references into files, which outlives them because they are joined below.
    for (const Kv::Named& file : files) loaders.emplace_back([&file] { Kv::LoadConfig(file); });
    for (std::thread& loader : loaders) loader.join();

    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("FILE NOT FOUND! - cfg/one.cfg (tried " + InGame("cfg/one.cfg") +
                               "; named in cfg/menu.cfg, section [menu], key \"one\")"));
    EXPECT_THAT(log, HasSubstr("FILE NOT FOUND! - cfg/two.cfg (tried " + InGame("cfg/two.cfg") +
                               "; named in cfg/skin.cfg, section [skin], key \"two\")"));
}

TEST_F(MissesTest, AnUnknownNameIsReportedOnceAndOnlyWithTheDebugVarFlag) {
    OpenLog(false);
    const Kv::Origin origin{u"cfg/fish.cfg", u"State1", u"Image"};
    // With the flag off nothing is logged, and the name is not remembered as reported either: the
    // same report must still appear once the flag is on.
    Kv::ReportUnknown(Debug(), u"image name", u"sae", origin);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("sae")));

    Debug::UseDebugVar(true);
    const Debug withFlag;
    for (int i = 0; i < 3; ++i) Kv::ReportUnknown(withFlag, u"image name", u"sae", origin);
    // A report counts as a repeat when kind, name and origin all match. Another section, or a
    // sound in place of an image, earns its own line.
    Kv::ReportUnknown(withFlag, u"image name", u"sae", {u"cfg/fish.cfg", u"State2", u"Image"});
    Kv::ReportUnknown(withFlag, u"sound name", u"sae", origin);

    const std::string log = ReadLog();
    const std::string first = R"(Unknown image name "sae" in cfg/fish.cfg, section [State1], key "Image")";
    // Equal positions mean that the line occurs at most once. They are equal too when it is
    // absent, which is why the next check is needed.
    EXPECT_EQ(log.find(first), log.rfind(first));
    EXPECT_THAT(log, HasSubstr(first));
    EXPECT_THAT(log, HasSubstr(R"(Unknown image name "sae" in cfg/fish.cfg, section [State2], key "Image")"));
    EXPECT_THAT(log, HasSubstr(R"(Unknown sound name "sae" in cfg/fish.cfg, section [State1], key "Image")"));
}

TEST_F(MissesTest, WhereNamesTheFileAndSectionThatHoldTheValue) {
    WriteFile("parent.cfg", "[art]\nsea=sea.jpg\n");
    WriteFile("child.cfg", "[art]\nsky=sky.jpg\n");
    WriteFile("cfg/globals.cfg", "[globals]\nsun=sun.jpg\n");
    ConfigFile::TurnEncryption(false);
    // Declared before the child that points to it, and so destroyed after it.
    ConfigFile parent(u"parent.cfg");
    ConfigFile child(u"child.cfg", &parent);

    struct Case {
        std::u16string key;
        Kv::Origin where;
    };
    const Case withoutGlobals[] = {
        {u"sky", {u"child.cfg", u"art", u"sky"}},
        {u"sea", {u"parent.cfg", u"art", u"sea"}},
        {u"none", {}},
    };
    for (const Case& c : withoutGlobals) EXPECT_EQ(Kv::Describe(child.Where(u"art", c.key)), Kv::Describe(c.where));

    ConfigFile::LoadGlobals();
    // Built after the globals are loaded. The key is asked for in art, but the origin names the
    // globals section that really holds it.
    ConfigFile withGlobals(u"child.cfg");
    EXPECT_EQ(Kv::Describe(withGlobals.Where(u"art", u"sun")), u"cfg/globals.cfg, section [globals], key \"sun\"");
    // The globals belong to the class and not to one file, so they would otherwise remain for
    // later tests.
    ConfigFile::DeleteGlobalConfigs();
}

TEST_F(MissesTest, EachKeyOfASectionThatNoReaderAskedForIsReported) {
    WriteFile("fish.cfg", "[State1]\nImage=fish\nImgae=fish\nFrame12=1\n[State2]\nStray=1\n");
    ConfigFile::TurnEncryption(false);
    ConfigFile fish(u"fish.cfg");
    OpenLog();
    const Kv::Section state(fish, u"State1");
    state.Text(u"Image");
    // Image was asked for and the predicate accepts names that start with Frame, which leaves the
    // misspelt Imgae. Stray lies in another section and is not looked at.
    Kv::ReportUnreadKeys(Debug(), state, [](std::u16string_view key) { return key.starts_with(u"Frame"); });

    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr(R"(Unknown key "Imgae" in fish.cfg, section [State1])"));
    EXPECT_THAT(log, Not(HasSubstr(R"("Image")")));
    EXPECT_THAT(log, Not(HasSubstr("Frame12")));
    EXPECT_THAT(log, Not(HasSubstr("Stray")));
}

TEST_F(MissesTest, ASectionThatNothingAskedAboutIsNamedWhenItsFileIsGone) {
    // One section for each way of asking about one, beside the misspelt one and the shared ones.
    WriteFile("theme.cfg", "[fromchild]\nk=1\n[theme]\nk=1\n");
    WriteFile("layout.cfg",
              "[asked]\nk=1\n[found]\nk=1\n[exists]\nk=1\n[known]\nk=1\n[list]\n1=a\n[row1]\nk=1\n[skipped]\nk=1\n"
              "[optionbutton]\npos=1,2\n[Defines]\nD=1\n[globals]\ng=1\n[rewritten]\nk=1\n");
    ConfigFile::TurnEncryption(false);
    OpenLog();
    // Held by pointers so that the test decides when each file goes. The layout goes first because
    // it refers to the theme.
    auto theme = std::make_unique<ConfigFile>(u"theme.cfg");
    auto layout = std::make_unique<ConfigFile>(u"layout.cfg", theme.get());
    // This call only arranges for the report. The line is written when the file is destroyed, so
    // the log must still be free of it after the reads below.
    Kv::ReportUnreadSectionsWhenGone(Debug(), *layout);
    Kv::ReportUnreadSectionsWhenGone(Debug(), *theme);

    layout->Value(u"asked", u"missing", u"");  // A key that it lacks.
    layout->Value(u"found", u"k", u"");
    layout->ValueExists(u"exists", u"missing");
    Kv::Section(*layout, u"known").Knows(u"missing");
    layout->GetKeysInSection(u"list");
    layout->GetSectionsThatStartWith(u"row");
    Kv::Section(*layout, u"skipped").Skip();
    layout->Value(u"fromchild", u"k", u"");  // The theme's, through the layout.
    // Writing to a section counts as asking about it, and a section that was not in the file at
    // all is not reported.
    layout->Write(u"rewritten", u"k", u"2");
    layout->Write(u"written", u"k", u"1");
    EXPECT_THAT(ReadLog(), Not(HasSubstr("was never read")));
    layout.reset();
    theme.reset();

    const std::string log = ReadLog();
    // Only optionbutton and theme remain. Defines and globals are exempt as shared sections, and
    // fromchild was read in the theme by way of the layout.
    EXPECT_EQ(Occurrences(log, "was never read"), 2) << log;
    EXPECT_THAT(log, HasSubstr("Section [optionbutton] in layout.cfg was never read"));
    EXPECT_THAT(log, HasSubstr("Section [theme] in theme.cfg was never read"));
}

TEST_F(MissesTest, ASectionIsNamedOnceInARunAndOnlyWithTheDebugVarFlag) {
    WriteFile("layout.cfg", "[optionbutton]\npos=1,2\n");
    ConfigFile::TurnEncryption(false);
    OpenLog();
    // The round without the flag must neither log nor use up the report, the second round logs it,
    // and the third is a repeat. Each round destroys its file, which sets off the report on unread
    // sections.
    for (const bool useDebugVar : {false, true, true}) {
        Debug::UseDebugVar(useDebugVar);
        ConfigFile layout(u"layout.cfg");
        Kv::ReportUnreadSectionsWhenGone(Debug(), layout);
        // The predicate knows no section, so optionbutton is unknown as well as unread. The two
        // reports are remembered apart, and each appears once.
        Kv::ReportUnknownSections(Debug(), layout, [](std::u16string_view) { return false; });
    }
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Section [optionbutton] in layout.cfg was never read"), 1) << log;
    EXPECT_EQ(Occurrences(log, "Unknown section [optionbutton] in layout.cfg"), 1) << log;
}

TEST_F(MissesTest, AnUnknownSectionIsOneThatNothingAskedAboutAndNoReaderKnows) {
    WriteFile("fish.cfg",
              "k=1\n[Init]\nk=1\n[Inti]\nk=1\n[level]\nk=1\n[Defines]\nD=1\n[globals]\ng=1\n[Stat0]\nk=1\n");
    ConfigFile::TurnEncryption(false);
    OpenLog();
    ConfigFile fish(u"fish.cfg");
    fish.Value(u"level", u"k", u"");
    // Unlike the report on destruction, this one is made at once, so the reads must come first.
    // Init is known to the predicate, level was asked about, Defines and globals are exempt, and
    // the key above the first header belongs to no named section. That leaves Inti and Stat0.
    Kv::ReportUnknownSections(Debug(), fish, [](std::u16string_view name) { return name == u"Init"; });

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown section"), 2) << log;
    EXPECT_THAT(log, HasSubstr("Unknown section [Inti] in fish.cfg"));
    EXPECT_THAT(log, HasSubstr("Unknown section [Stat0] in fish.cfg"));
}

}  // namespace
