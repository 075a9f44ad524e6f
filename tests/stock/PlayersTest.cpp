/*
 * Checks how ConfigFilePlayers keeps its list of players on disk and what it leaves behind when
 * names, files or rights are bad. A test typically changes the store through one object, then
 * looks at the raw file, the names in the data folder or a freshly opened second store, so that a
 * change held in memory alone does not pass. Encryption, backup generation and the loaded globals
 * are static state of ConfigFile, which tests must set before they open a store. With encryption
 * on, the store lives in players.cfge instead of players.cfg.
 */
#include "stock/ConfigFilePlayers.h"

#include "foundation/OutputFile.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"
#include "support/Unprivileged.h"

namespace Kv::Test {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using testing::Not;
using testing::StartsWith;

// GoogleTest builds a new fixture object for each test, so the constructor puts encryption back to
// off, and a test that turns it on need not undo that.
class PlayersTest : public Fixture {
protected:
    PlayersTest() { ConfigFile::TurnEncryption(false); }

    // Gives a separate store that reads the file anew, which is why tests call it again to see
    // what an earlier store has really saved.
    static ConfigFilePlayers Open() { return ConfigFilePlayers(u"players.cfg"); }
    static std::filesystem::path StorePath() { return DataDir() / "players.cfg"; }
};

TEST_F(PlayersTest, EveryChangeIsOnDiskAtOnce) {
    ConfigFilePlayers store = Open();
    EXPECT_THAT(store.GetSortedPlayers(), IsEmpty());
    // Opening and listing alone must not create the file.
    EXPECT_FALSE(exists(StorePath()));

    store.AddPlayer(u"Zoe");
    // The next free index is n: Zoe takes 1, which leaves n=2. The id is matched as digits because
    // its value is not fixed.
    EXPECT_THAT(ReadFile(StorePath()),
                MatchesRegex("\n\\[info]\r\nn=2\r\n\n\\[playerid]\r\nZoe=[0-9]+\r\n\n\\[players]\r\nZoe=1\r\n"));
    store.AddLocation(u"Zoe", u"Oslo");
    // SetCurrentPlayer has not run yet, so adding a location is by itself enough for the next open
    // to report it as the current one.
    EXPECT_EQ(Open().currentPlayerLocation, u"Oslo");
    store.AddRating(u"Zoe", 1620);
    EXPECT_EQ(Open().currentPlayerRating, u"1620");
    store.SetCurrentPlayer(u"Zoe");

    const ConfigFilePlayers reopened = Open();
    EXPECT_EQ(reopened.nextIndex, 2);
    EXPECT_EQ(reopened.currentPlayer, u"Zoe");
    EXPECT_EQ(reopened.currentPlayerId, store.Value(u"playerid", u"Zoe", -1).ToInt());
    EXPECT_EQ(reopened.currentPlayerId, store.currentPlayerId);
    EXPECT_EQ(reopened.GetLocation(u"Zoe", u""), u"Oslo");
    EXPECT_EQ(reopened.GetRating(u"Zoe", 0), 1620);
    // The store that wrote Oslo still has an empty field, while a reopened one is filled from the
    // file.
    EXPECT_EQ(store.currentPlayerLocation, u"");

    // A name without an id may become current, and its id then reads as 0.
    store.SetCurrentPlayer(u"Nobody");
    EXPECT_EQ(Open().currentPlayerId, 0);
}

TEST_F(PlayersTest, ListsInCreationOrderAndFindsInAnyCase) {
    WriteFile("players.cfg", "[info]\nn=11\n[players]\nAl=10\nBo=2.9\nCy=2\nDi=junk\nnot a line\n");
    ConfigFilePlayers store = Open();
    // Indexes compare as numbers: as text, 10 would come before 2. The value junk sorts ahead of
    // 2, and the line without an equals sign yields no player.
    EXPECT_THAT(store.GetSortedPlayers(), ElementsAre(u"Di", u"Cy", u"Bo", u"Al"));

    // Adding a name that exists moves it to the end under a new id. From n=11, Cy takes 11, Ab 12
    // and Cy again 13.
    store.AddPlayer(u"Cy");
    const int firstId = store.Value(u"playerid", u"Cy", -1).ToInt();
    store.AddPlayer(u"Ab");
    store.AddPlayer(u"Cy");
    EXPECT_THAT(store.GetSortedPlayers(), ElementsAre(u"Di", u"Bo", u"Al", u"Ab", u"Cy"));
    EXPECT_NE(store.Value(u"playerid", u"Cy", -1).ToInt(), firstId);

    // The search ignores case but wants the whole name. It returns the stored spelling, or an
    // empty string when nothing matches.
    EXPECT_EQ(store.ContainsPlayer(u"bO"), u"Bo");
    EXPECT_EQ(store.ContainsPlayer(u"B"), u"");
    EXPECT_EQ(store.ContainsPlayer(u"Bob"), u"");
}

TEST_F(PlayersTest, DeletingTakesTheSavedGamesAndLeavesTheRecords) {
    ConfigFilePlayers store = Open();
    store.AddPlayer(u"Anna");
    store.AddRating(u"Anna", 1700);
    store.SetCurrentPlayer(u"Anna");
    for (const char* file : {"Anna.plr", "Anna.plre", "Anna.plrb", "Annabel.plr"}) WriteFile(DataDir() / file, "game");

    // Unlike ContainsPlayer, deletion wants the exact spelling; a mismatch returns false and
    // touches no file.
    EXPECT_FALSE(store.DeletePlayer(u"anna"));
    EXPECT_TRUE(exists(DataDir() / "Anna.plr"));

    EXPECT_TRUE(store.DeletePlayer(u"Anna"));
    for (const char* file : {"Anna.plr", "Anna.plre", "Anna.plrb"}) EXPECT_FALSE(exists(DataDir() / file)) << file;
    EXPECT_TRUE(exists(DataDir() / "Annabel.plr"));

    ConfigFilePlayers reopened = Open();
    EXPECT_THAT(reopened.GetSortedPlayers(), IsEmpty());
    // Deletion drops the list entry and the saved games, but the rating and the current player's
    // name stay in the store.
    EXPECT_EQ(reopened.currentPlayer, u"Anna");
    EXPECT_EQ(reopened.GetRating(u"Anna", 0), 1700);
}

TEST_F(PlayersTest, ANewPlayerOfADeletedPlayersNameStartsAfresh) {
    ConfigFile::_disableCfgBackupGeneration = false;
    const auto savedGame = [] {
        // Opens the saved game anew on every call, so the second save finds the first one on disk
        // and has something to back up.
        return ConfigFile(ConfigFilePlayers::SavedGameOf(u"Anna"), false, false, false, true);
    };
    for (const bool enciphered : {false, true}) {
        SCOPED_TRACE(enciphered ? "enciphered" : "plain");
        ConfigFile::TurnEncryption(enciphered);
        ConfigFilePlayers store = Open();
        store.AddPlayer(u"Anna");
        // The second save keeps the first as its backup.
        for (const int level : {1, 2}) savedGame().Write(u"game", u"level", level);
        ASSERT_THAT(NamesIn(DataDir()), Contains(StartsWith("Anna.plr")).Times(2));

        EXPECT_TRUE(store.DeletePlayer(u"Anna"));
        EXPECT_THAT(NamesIn(DataDir()), Each(Not(StartsWith("Anna"))));
        store.AddPlayer(u"Anna");
        // A saved game left behind would hand the old level to the new Anna.
        EXPECT_FALSE(savedGame().ValueExists(u"game", u"level"));
    }
}

TEST_F(PlayersTest, ANameThatIsAPathDeletesNoFile) {
    // AddPlayer refuses such names, so they have to come from a file written by hand.
    WriteFile("players.cfg", "[players]\n../x=1\nsub/x=2\nsub\\x=3\n");
    WriteFile(DataDir() / "../x.plr", "outside");
    WriteFile(DataDir() / "sub/x.plr", "below");

    ConfigFilePlayers store = Open();
    // The entries do leave the list, hence true. Joining "../x" and ".plr" without a check would
    // reach the file outside the data folder.
    for (const char16_t* name : {u"../x", u"sub/x", u"sub\\x"}) EXPECT_TRUE(store.DeletePlayer(name));
    EXPECT_THAT(Open().GetSortedPlayers(), IsEmpty());
    EXPECT_TRUE(exists(DataDir() / "../x.plr"));
    EXPECT_TRUE(exists(DataDir() / "sub/x.plr"));
}

TEST_F(PlayersTest, IgnoresNamesThatTheFileCannotHold) {
    ConfigFilePlayers store = Open();
    for (const char16_t* name :
         {u"a=b", u"a#b", u"a\nb", u"a\rb", u"[players]", u";a", u"a/b", u"a\\b", u"a ", u" a"}) {
        store.AddPlayer(name);
        store.AddRating(name, 1);
    }
    // A semicolon or an opening bracket is refused at the start of a name, as in ";a", but
    // accepted further in.
    store.AddPlayer(u"a;b[");

    EXPECT_THAT(Open().GetSortedPlayers(), ElementsAre(u"a;b["));
    EXPECT_THAT(store.GetKeysInSection(u"playerrating"), IsEmpty());
    // Refused names use up no index: the one accepted name took 1.
    EXPECT_EQ(store.nextIndex, 2);
}

TEST_F(PlayersTest, RefusesExactlyTheNamesWhoseSavedGamesCannotExist) {
    using namespace std::string_literals;
    const std::u16string cats(83, u'\u732B');  // 249 bytes in UTF-8
    std::u16string faces;
    for (int i = 0; i < 62; ++i) faces += u"\U0001F600";  // 248 bytes in UTF-8, in 124 units

    // The longest of the player's files, name + ".plreb", may have 255 bytes.
    const struct {
        // The limit counts UTF-8 bytes, not units: faces + u"abc" has 127 units but 248 + 3 = 251
        // bytes, two over the 249 that ".plreb" leaves free.
        std::u16string name;
        bool storable;
    } cases[] = {
        {std::u16string(252, u'a'), false},
        {std::u16string(86, u'\u732B'), false},
        {std::u16string(2000, u'a'), false},
        {u"An\0na"s, false},
        {u"\0"s, false},
        {std::u16string(249, u'a'), true},
        {std::u16string(250, u'a'), false},
        {std::u16string(251, u'a'), false},
        {cats, true},
        {cats + u'a', false},
        {cats + u"\u00E9", false},
        {faces + u"a", true},
        {faces + u"ab", false},
        {faces + u"abc", false},
        {u"", true},
        {u"Zoë", true},
        {u"花子", true},
        {u"a;b[", true},
        {u"(x)", true},
    };
    for (const auto& [name, storable] : cases) {
        const std::string label = std::to_string(ToUtf8(name).size()) + " bytes in " + std::to_string(name.size()) +
                                  " units, from " + std::to_string(name.empty() ? 0 : name[0]);
        EXPECT_EQ(ConfigFilePlayers::IsStorableName(name), storable) << label;

        Open().AddPlayer(name);
        EXPECT_EQ(Open().ValueExists(u"players", name), storable) << label;

        // What is refused could not be saved, and what is kept can.
        bool allWritten = true;
        // One failure among the four is enough. With 250 letters, ".plr" makes 254 bytes and
        // ".plre" 255, which still fit, but ".plreb" makes 256.
        for (const char16_t* suffix : {u".plr", u".plre", u".plrb", u".plreb"}) {
            OutputFile file(name + suffix);
            const bool written = file.OpenW() && file.WriteLine(u"game");
            // Closing comes before the read, so that buffered text has reached the file.
            file.Close();
            allWritten = written && ReadFile(DataDir() / ToUtf8(name + suffix)) == "game\r\n" && allWritten;
        }
        EXPECT_EQ(allWritten, storable) << label;
    }

    // A saved game kept as an enciphered configuration file, with backups on, gets the longest of those names.
    const std::u16string longest(249, u'z');
    ASSERT_TRUE(ConfigFilePlayers::IsStorableName(longest));
    ConfigFile::TurnEncryption(true);
    ConfigFile::_disableCfgBackupGeneration = false;
    for (const int best : {1, 2}) {
        ConfigFile(ConfigFilePlayers::SavedGameOf(longest), false, false, false, true).Write(u"scores", u"best", best);
    }
    const std::filesystem::path twin = DataDir() / (ToUtf8(longest) + ".plre");
    const std::filesystem::path backup = DataDir() / (ToUtf8(longest) + ".plreb");
    ASSERT_TRUE(exists(twin) && exists(backup));
    // The backup holds best=1 and the twin best=2, so equal bytes would mean that the first save
    // was lost.
    EXPECT_NE(ReadFile(backup), ReadFile(twin)) << "the backup holds the first save";
}

TEST_F(PlayersTest, KeepsNamesOfAnyScriptPlainAndEnciphered) {
    for (const bool enciphered : {true, false}) {
        ConfigFile::TurnEncryption(enciphered);
        // Each name goes in through its own store, so the second addition must read back the first
        // and keep it.
        Open().AddPlayer(u"Zoë");
        Open().AddPlayer(u"花子");
        EXPECT_THAT(Open().GetSortedPlayers(), ElementsAre(u"Zoë", u"花子")) << enciphered;
    }
}

TEST_F(PlayersTest, WhatAPlayerTypedIsNeverReadAsConfiguration) {
    WriteFile("cfg/globals.cfg", "[globals]\nwidth=640\n");
    WriteFile("cfg/strings.cfg", "[x]\ntext=other\n");
    ConfigFile::LoadGlobals();

    // The name "width" is also a global with the value 640, so treating stored text as a reference
    // would return something other than what was typed.
    for (const char16_t* text : {u"DoesNotExist", u"(x)", u"a<b>", u"a[1,6]", u"width"}) {
        ConfigFilePlayers store = Open();
        store.AddPlayer(text);
        EXPECT_EQ(store.GetRating(text, 1500), 1500);
        store.AddLocation(text, text);
        store.SetCurrentPlayer(text);

        const ConfigFilePlayers reopened = Open();
        EXPECT_EQ(reopened.currentPlayer, text);
        EXPECT_EQ(reopened.currentPlayerLocation, text);
        EXPECT_EQ(reopened.GetLocation(text, u""), text);
    }
    // The globals outlive this test unless they are deleted here. The checks above are EXPECTs, so
    // a failed one does not skip this line.
    ConfigFile::DeleteGlobalConfigs();
}

TEST_F(PlayersTest, NeverReplacesAFileThatItCouldNotRead) {
    for (const bool installed : {false, true}) {
        // This lands outside the data folder; otherwise the link below could not be created at the
        // same name.
        if (installed) WriteFile("players.cfg", "[info]\nn=1\n");
        for (const bool enciphered : {false, true}) {
            ConfigFile::TurnEncryption(enciphered);
            // Unlike a file without permissions, this is unreadable to every user. A flush would replace either.
            const auto stored = DataDir() / (enciphered ? "players.cfge" : "players.cfg");
            // Renaming a file over a link replaces the link itself, whereas a real folder would
            // make the rename fail. A link that is still there therefore shows that no flush
            // replaced it.
            create_directory_symlink(GameDir(), stored);

            ConfigFilePlayers store = Open();
            store.AddPlayer(u"Anna");
            // The store goes on working in memory although it cannot save.
            EXPECT_THAT(store.GetSortedPlayers(), ElementsAre(u"Anna"));
            EXPECT_TRUE(is_symlink(stored)) << installed << enciphered;
            remove(stored);
        }
    }
}

TEST_F(PlayersTest, AStoreThatCannotBeReadIsEmptyAndStaysAsItWas) {
    OpenLog(false);
    WriteFile("players.cfg", "[players]\nInstalled=1\n");
    const Unprivileged user(*this);
    for (const bool enciphered : {false, true}) {
        for (const Unprivileged::Denial denial : Unprivileged::kDenials) {
            SCOPED_TRACE(testing::Message() << "enciphered " << enciphered << ", denial " << static_cast<int>(denial));
            ConfigFile::TurnEncryption(enciphered);
            Open().AddPlayer(u"Anna");
            const auto stored = DataDir() / (enciphered ? "players.cfge" : "players.cfg");
            user.HandOver();
            Unprivileged::Deny(stored, denial);
            const std::string before = Unprivileged::Snapshot(stored);
            // The log grows over the rounds, so its length is noted to search just what this round
            // adds.
            const size_t logged = ReadLog().size();

            const std::string players = user.Run([] {
                ConfigFilePlayers store = Open();
                store.AddPlayer(u"Bob");
                std::string names;
                for (const std::u16string& name : store.GetSortedPlayers()) names += Kv::ToUtf8(name) + ' ';
                return names + std::to_string(store.nextIndex);
            });
            // Neither Anna from the unreadable file nor Installed from the other players.cfg
            // appears; Bob takes index 1, which leaves 2 as the next.
            EXPECT_EQ(players, "Bob 2");
            EXPECT_EQ(Unprivileged::Snapshot(stored), before);
            EXPECT_THAT(ReadLog().substr(logged),
                        testing::HasSubstr("FLUSH FAILED! " + stored.filename().string() + " cannot be read"));
            remove(stored);
        }
    }
}

TEST_F(PlayersTest, KeepsACopyOfADamagedFileAndGoesOnSaving) {
    ConfigFile::TurnEncryption(true);
    const auto twin = DataDir() / "players.cfge";
    const auto copy = DataDir() / "players.cfge.damaged";
    Open().AddPlayer(u"Anna");
    Open().AddPlayer(u"Bob");
    EXPECT_FALSE(exists(copy));

    // The cipher depends on the line's number, so one lost line feed garbles all that follows.
    const std::string damaged = ReadFile(twin).erase(0, 2);
    WriteFile(twin, damaged);
    Open().AddPlayer(u"Cy");
    EXPECT_THAT(Open().GetSortedPlayers(), ElementsAre(u"Cy"));
    // The store has been opened and saved again since, and the copy must still hold the damaged
    // bytes.
    EXPECT_EQ(ReadFile(copy), damaged);
}

TEST_F(PlayersTest, TheLogNamesTheCopyOfADamagedFileOrThatItCouldNotBeKept) {
    OpenLog(false);
    const std::string copy = (DataDir() / "players.cfg.damaged").string();
    const struct {
        bool copyIsAFolder;
        std::string logged;
    } cases[] = {
        {false, "Kept a copy of the damaged players.cfg as " + copy + "\r\n"},
        {true, "Could not keep a copy of the damaged players.cfg as " + copy + "\r\n"},
    };
    for (const auto& [copyIsAFolder, logged] : cases) {
        // The path may hold a file or a filled folder from before, and remove_all clears both.
        std::filesystem::remove_all(copy);
        // A folder in the copy's place blocks it, and the file inside keeps that folder from being
        // removed as an empty one.
        if (copyIsAFolder) WriteFile(std::filesystem::path(copy) / "inside", "");
        // "Bob" has no equals sign, which is enough to count as damage, yet Anna's intact line is
        // still read.
        WriteFile(StorePath(), "[players]\nAnna=1\nBob\n");
        EXPECT_THAT(Open().GetSortedPlayers(), ElementsAre(u"Anna"));
        EXPECT_EQ(Occurrences(ReadLog(), logged), 1) << ReadLog();
    }
}

}  // namespace
}  // namespace Kv::Test
