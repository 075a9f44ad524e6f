#include <string>
#include <vector>

#include "audio/Sound.h"
#include "dialogs/LayoutFixture.h"
#include "support/Sounds.h"

namespace Kv::Test {
namespace {

using testing::HasSubstr;
using testing::Not;

/// What the log says of the names that resolve to nothing.
constexpr char kUnknown[] = "Unknown ";

/// A control type and a section that holds every key its `Load` reads, with values that load.
struct FullSection {
    std::string type;
    std::string keys;
};

const std::string kFont = std::string("font=") + kFontPath + ";fontsize=14;";
const std::string kCommon =
    "pos=1,1;id=3;pin=0;nomargins=0;visible=1;tooltip=;MouseClickSound=;MouseOverSound=;MouseDownSound=;"
    "MouseUpSound=;";
const std::string kLabel =
    "str=Hi;dim=40,15;justify=2;col=1,2,3;shadowdepth=1;shadowcol=0,0,0;combine=0;"
    "RegisteredFont=;fontstyle=0;" +
    kFont;
const std::string kBox =
    "imgname=;img=box.png;perpixel=0;transparent=0;state=1;indent=8;immediateaction=0;"
    "ytextoffset=0;";

const FullSection kFullSections[] = {
    {"animation",
     "perpixel=0;imgname=;img=box.png;transparent=1;frames=4;rows=1;frame=0;row=0;speed=100;sound=none;"
     "loops=1;direction=1;repeatstart=1;repeatend=1;combine=0"},
    {"background",
     "tilecols=3;tilerows=3;perpixel=0;imgname=;img=tiles.png;tileimage=tiles.png;transparent=0;"
     "fillcolor=1,2,3;shadow=7,7;shadowcol=0,0,0;fadetime=1;fadeintime=1;fadeouttime=1;headerheight=1;"
     "footerheight=0"},
    {"button", "imgname=;img=button.png;perpixel=0;transparent=0;exitcode=1;enabled=1;enter=0;esc=0"},
    {"checkbox", kBox + kLabel},
    {"input", "backcol=0,0,0;limit=12;alphanumeric=1;" + kLabel},
    {"label", kLabel},
    {"radio", "subid=1;" + kBox + kLabel},
    {"radioset", "text1=A;text2=B;setsubid=0;subid=0;" + kBox + kLabel},
    {"slider",
     "perpixel=0;perpixelknob=0;leftimagename=;leftimage=button.png;rightimagename=;rightimage=button.png;"
     "knobimagename=;knobimage=box.png;transparent=0;knoboffset=0;knobleftrightoffset=0;orientation=1"},
    {"textbox", kLabel},
    {"line", "upperleft=0,0;lowerright=10,0;col=1,1,1"},
    {"listbox",
     "backcol=0,0,0;hilightcol=1,1,1;dim=50,50;textcol=2,2,2;buttonwidth=16;RegisteredFont=;fontstyle=0;" + kFont},
};

class DialogMissesTest : public LayoutFixture {
protected:
    void SetUp() override {
        WriteAssets();
        Start();
        OpenLog();
        dialog = NewDialog();
    }

    /// Adds the control of section [c].
    void AddControl(const std::string& section) {
        dialog->AddControlsFromConfig(Config("[controls];1=c;[c];" + section), u"controls");
    }

    CastMemberDialogResizable* dialog = nullptr;
};

TEST_F(DialogMissesTest, AnUnknownControlTypeIsNamedOnceWithItsSection) {
    AddControl("type=chekbox;str=Hi");
    AddControl("type=chekbox;str=Hi");
    const std::string log = ReadLog();
    const std::string line = "Unknown control type \"chekbox\" in layout.cfg, section [c], key \"type\"";
    EXPECT_THAT(log, HasSubstr(line));
    EXPECT_EQ(log.find(line), log.rfind(line));
    EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(DialogMissesTest, AControlWithoutATypeIsNamedByTheEntryThatListsIt) {
    ConfigFile::SetFastFailure(true);
    dialog->AddControlsFromConfig(Config("[controls];1=gone;2=c;[c];str=Hi"), u"controls");
    ConfigFile::SetFastFailure(false);

    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, "Unknown control type \"0\" in layout.cfg, section [controls], key \"1\""), 1) << log;
    EXPECT_EQ(Occurrences(log, "Unknown control type \"0\" in layout.cfg, section [controls], key \"2\""), 1);
    EXPECT_EQ(Occurrences(log, "Missing Value for layout.cfg::[gone]type"), 1);
    EXPECT_EQ(Occurrences(log, "Missing Value for layout.cfg::[c]type"), 1);
    EXPECT_TRUE(dialog->GetItems().empty());
}

TEST_F(DialogMissesTest, AKeyThatNoReaderReadsIsNamedWithItsSection) {
    const struct {
        std::string section;
        std::string key;
    } cases[] = {
        {"type=slider;leftimage=button.png;knobimage=box.png;knobimagname=BOX", "knobimagname"},
        {"type=animation;Imgae=box.png", "Imgae"},
        {"type=button;img=button.png;exit=2", "exit"},
        {"type=label;str=Hi;colour=1,2,3", "colour"},
        {"type=radioset;text1=A;txt2=B", "txt2"},
        {"type=listbox;dim=40,40;" + kFontKeys + "fontsise=12", "fontsise"},
    };
    for (const auto& [section, key] : cases) {
        OpenLog();
        AddControl(section);
        EXPECT_THAT(ReadLog(), HasSubstr("Unknown key \"" + key + "\" in layout.cfg, section [c]")) << section;
    }
}

TEST_F(DialogMissesTest, EveryKeyThatAControlReadsIsKnown) {
    for (const FullSection& full : kFullSections) {
        OpenLog();
        AddControl("type=" + full.type + ";" + kCommon + full.keys);
        EXPECT_THAT(ReadLog(), Not(HasSubstr(kUnknown))) << full.type;
    }
}

TEST_F(DialogMissesTest, AKnownSoundIsNotNamedAndAnUnknownOneIs) {
    WriteWav("tap.wav", 10);
    Sound tap(u"tap.wav", false);
    Sound::RegisterSounds({{u"TAP", &tap}});
    AddControl("type=button;img=button.png;MouseClickSound=TAP;MouseOverSound=TPA");
    AddControl("type=animation;img=box.png;sound=BEEP;MouseDownSound=TAP");
    AddControl("type=animation;img=box.png;sound=none");
    Sound::UnRegisterSounds({{u"TAP", &tap}});

    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Unknown sound name \"TPA\" in layout.cfg, section [c], key \"MouseOverSound\""));
    EXPECT_THAT(log, HasSubstr("Unknown sound name \"BEEP\" in layout.cfg, section [c], key \"sound\""));
    EXPECT_THAT(log, Not(HasSubstr("\"TAP\"")));
    EXPECT_THAT(log, Not(HasSubstr("\"none\"")));
}

TEST_F(DialogMissesTest, AMisspeltLayoutKeyIsNamedInEachSectionThatHoldsIt) {
    auto* own = LayOut("[dialog];margn=3;" + kFontKeys +
                           "[controls];1=bg;[bg];type=background;img=tiles.png;tilecols=3;"
                           "tilerows=3;[mine];controls=controls;textofset=1,1;text=Hello",
                       u"mine");
    const std::string log = ReadLog();
    EXPECT_THAT(log, HasSubstr("Unknown key \"margn\" in layout.cfg, section [dialog]"));
    EXPECT_THAT(log, HasSubstr("Unknown key \"textofset\" in layout.cfg, section [mine]"));
    EXPECT_TRUE(own->GetBackgroundControl());
}

TEST_F(DialogMissesTest, AControlsPictureThatDoesNotLoadIsNamedOnceAndTheControlStaysSafe) {
    const struct {
        std::string section;
        std::string file;
        std::string key;
    } cases[] = {
        {"type=slider;leftimage=button.png;knobimage=knob-gone.png", "knob-gone.png", "knobimage"},
        {"type=background;img=tiles-gone.png;tilecols=3;tilerows=3", "tiles-gone.png", "img"},
        {"type=checkbox;str=Hi;img=box-gone.png", "box-gone.png", "img"},
        {"type=button;img=button-gone.png", "button-gone.png", "img"},
        {"type=animation;img=frames-gone.png", "frames-gone.png", "img"},
    };
    for (const auto& [section, file, key] : cases) {
        const size_t before = ReadLog().size();
        AddControl(section);
        const std::string log = ReadLog().substr(before);
        EXPECT_EQ(Occurrences(log, "(tried " + InGame(file)), 1) << log;
        EXPECT_EQ(Occurrences(log, Cat(file, " (tried ", InGame(file), "; named in layout.cfg, section [c], key \"",
                                       key, "\")")),
                  1)
            << log;
    }
    dialog->Show(0, 0, -1, -1, false);
    RunFor(kSettleMs);
}

TEST_F(DialogMissesTest, WithoutTheDebugVarFlagNothingIsNamed) {
    OpenLog(false);
    dialog = NewDialog();
    AddControl("type=chekbox");
    AddControl("type=slider;knobimagname=BOX;MouseClickSound=TPA");
    LayOut("[dialog];margn=3");
    EXPECT_THAT(ReadLog(), Not(HasSubstr(kUnknown)));
}

/// The theme's label defaults hold a misspelt key.
class ThemeMissesTest : public DialogMissesTest {
protected:
    void SetUp() override {
        WriteAssets();
        WriteConfig("cfg/skin.cfg", "[controllabel];" + kFont + "shadowcolour=1,1,1");
        Start();
        OpenLog();
        dialog = NewDialog();
    }
};

TEST_F(ThemeMissesTest, AKeyOfTheLabelDefaultsThatNoLabelReadsIsNamed) {
    AddControl("type=label;str=Hi");
    EXPECT_THAT(ReadLog(), HasSubstr("Unknown key \"shadowcolour\" in cfg/skin.cfg, section [controllabel]"));
}

}  // namespace
}  // namespace Kv::Test
