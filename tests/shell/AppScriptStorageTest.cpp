// The whole shell on files that are damaged, or that it may not write.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

#include "ShellFixture.h"
#include "app/ConfigFileGame.h"
#include "stock/ConfigFilePlayers.h"
#include "stock/PlayAsDialog.h"

namespace Kv::Test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Makes file permissions hold for this thread, and for those that it starts, even when the user is root.
void ObeyPermissions() {
    // A process id of 0 means the calling thread. Threads started later inherit its capabilities,
    // so this has to run before the application starts its own.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[_LINUX_CAPABILITY_U32S_3]{};
    ASSERT_EQ(syscall(SYS_capget, &header, capabilities), 0);
    // Root normally passes over file permissions through this capability. Only the effective bit
    // is cleared, and it lies in the first 32-bit word, hence index 0.
    capabilities[0].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
    ASSERT_EQ(syscall(SYS_capset, &header, capabilities), 0);
}

// The folder itself is changed along with its contents, since its own write permission decides
// whether files can be created, renamed or removed in it.
void ChangePermissions(const fs::path& folder, fs::perms permissions, fs::perm_options change) {
    fs::permissions(folder, permissions, change);
    for (const fs::path& entry : fs::recursive_directory_iterator(folder)) fs::permissions(entry, permissions, change);
}

class StorageTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        WritePlayerLayouts();
    }

    void TearDown() override {
        ShellFixture::TearDown();
        // Write permission is given back after the base class has finished, as files cannot be
        // removed from a folder that lacks it.
        for (const fs::path& folder : _readOnly)
            ChangePermissions(folder, fs::perms::owner_write, fs::perm_options::add);
    }

    void MakeReadOnly(const fs::path& folder) {
        ObeyPermissions();
        // Noted before the change, so that the permissions are restored even if changing them
        // stops halfway.
        _readOnly.push_back(folder);
        ChangePermissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        // Proves that writing really fails; otherwise the tests could pass on a folder that is
        // still writable.
        ASSERT_FALSE(std::ofstream(folder / "probe").is_open());
    }

    /// Adds the player Zoe, plays as her and quits.
    void PlayAsANewPlayer() {
        OpenMenu();
        ClickOn(u"PlayerButton");
        RunFor(400);
        // An empty list asks for a name by itself.
        if (DialogUp() == ShellDialogId::PlayAs) Answer(PlayAsDialog::kAddId);
        RunFor(400);
        ASSERT_EQ(DialogUp(), ShellDialogId::EnterName);
        Type(u"Zoe");
        Answer(kYes);
        Answer(kYes);
        RunFor(100);
        ASSERT_EQ(DialogUp(), 0);

        PlayAndReturn();
        EXPECT_EQ(game->GetPlayerNameOnly(), u"Zoe");
        ClickOn(u"QuitButton");
        ASSERT_TRUE(RunUntil([] { return Application::quit; }));
        // The application is taken down here so that whatever it saves on leaving is in the files
        // when the caller reads them.
        script.reset();
        Shutdown();
        game = nullptr;
    }

    static std::vector<std::u16string> StoredPlayers() { return ConfigFilePlayers(u"players.cfg").GetSortedPlayers(); }

private:
    std::vector<fs::path> _readOnly;
};

/// The parameter switches enciphering on, with which each file that is read also has its twin written.
class ReadOnlyTest : public StorageTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        ConfigFile::TurnEncryption(GetParam());
        settings["allowloadingthread"] = settings["checkcpu"] = 1;
        settings["cpusbthreshold"] = 1'000'000;  // Has the settings saved at the start.
    }

    /// The last moment before the application opens a file.
    std::unique_ptr<Korvane> CreateApp() override {
        // SetUp and the test body still write into the game folder, so it is closed only here.
        MakeReadOnly(GameDir());
        return StorageTest::CreateApp();
    }
};

INSTANTIATE_TEST_SUITE_P(Enciphering, ReadOnlyTest, ::testing::Bool());

TEST_P(ReadOnlyTest, PlayersAndSettingsAreKeptOutsideTheGameFolder) {
    PlayAsANewPlayer();
    EXPECT_THAT(StoredPlayers(), ElementsAre(u"Ann", u"Bob", u"Zoe"));
    // The start-up check turns this setting off, so reading it as false shows that the settings
    // were saved and are found again.
    EXPECT_FALSE(ConfigFileGame(u"game.cfg").checkCpu);
}

TEST_P(ReadOnlyTest, WithNowhereToWriteTheGameRunsAndTheStoredPlayersStay) {
    // Carl is stored while the data folder is still open. Zoe can be played afterwards but not
    // saved, and the failed save must not cost the three who were there.
    ConfigFilePlayers(u"players.cfg").AddPlayer(u"Carl");
    MakeReadOnly(DataDir());
    PlayAsANewPlayer();
    EXPECT_THAT(StoredPlayers(), ElementsAre(u"Ann", u"Bob", u"Carl"));
}

struct Damage {
    const char* name;
    // Holds zero bytes in some cases, which is why those literals carry the "s" suffix; a plain
    // literal would end at the first zero.
    std::string bytes;
    std::vector<std::u16string> playersAfterwards;
};

// Lets the test framework print a case by its name instead of dumping its bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The key is the player's name, so unreadable numbers cost nobody, while the cut line "Bo" has no
// value and is lost. Bob is then still named as current player without being in the list.
const Damage kDamages[] = {
    {"Emptied", "", {u"Zoe"}},
    {"Garbage", "\xFF\xFE\x01\x00\x00\xD8garbage"s, {u"Zoe"}},
    {"CutShort", "[info]\nn=3\ncurplayer=Bob\n[players]\nAnn=1\nBo", {u"Ann", u"Zoe"}},
    {"JunkBetweenThePlayers", "[info]\nn=3\n[players]\nAnn=1\n\0\0\x1B\xFE\xFF\nBob=2\n"s, {u"Ann", u"Bob", u"Zoe"}},
    {"WildValues",
     "[info]\nn=9\ncurplayer=\ncurplayerid=1e999\n[playerid]\nAnn=x\n[players]\nAnn=-99999999999\nBob=nan\n",
     {u"Ann", u"Bob", u"Zoe"}},
};

class DamagedPlayersTest : public StorageTest, public ::testing::WithParamInterface<Damage> {};

INSTANTIATE_TEST_SUITE_P(Files, DamagedPlayersTest, ::testing::ValuesIn(kDamages));

TEST_P(DamagedPlayersTest, ANewPlayerJoinsThoseWhoCanStillBeRead) {
    WriteFile(DataDir() / "players.cfg", GetParam().bytes);
    PlayAsANewPlayer();
    EXPECT_THAT(StoredPlayers(), ElementsAreArray(GetParam().playersAfterwards));
}

TEST_F(StorageTest, ADamagedLineOfAnEncipheredStoreCostsNoOtherPlayer) {
    // Must be on before Carl is added, as that save writes the enciphered twin damaged below.
    ConfigFile::TurnEncryption(true);
    ConfigFilePlayers(u"players.cfg").AddPlayer(u"Carl");
    const fs::path twin = DataDir() / "players.cfge";
    std::string bytes = ReadFile(twin);
    bytes.replace(bytes.find('\n', bytes.find_first_not_of("\r\n")) + 1, 4, "????");
    WriteFile(twin, bytes);

    PlayAsANewPlayer();
    EXPECT_THAT(StoredPlayers(), ElementsAre(u"Ann", u"Bob", u"Carl", u"Zoe"));
}

}  // namespace
}  // namespace Kv::Test
