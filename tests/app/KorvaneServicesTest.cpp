/*
 * Checks services that the application offers a game: saved games, ID parsing, player titles,
 * frame rates, volumes and drop shadows. The fixture creates a SavingGame, whose overrides supply
 * the game's name and the data that goes between a saved game's header and its thumbnail. The
 * saving tests go through the Save helper, which returns 1 or 0, and then look at the files on
 * disk, because a failed save must also leave the earlier file as it was. The ID test needs no
 * application and runs without the fixture.
 */
#include <SDL_mixer.h>

#include <cstdio>

#include "app/Korvane.h"
#include "app/RichSavedGame.h"
#include "foundation/Utf.h"
#include "graphics/InstalledGraphicsHost.h"
#include "support/Scene.h"
#include "support/Unprivileged.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr char16_t kGameId[] = u"{01234567-89ab-CDEF-0102-030405060708}";

struct SavingGame : Korvane {
    std::u16string GetGameName() override { return name; }
    // The result of fputs is dropped here, so a write that fails inside this hook has to be
    // noticed by the caller through the stream.
    void WriteRichSavedGameAppData(void* file) override { std::fputs("own data", static_cast<std::FILE*>(file)); }

    std::u16string name = u"Spiël";
};

class KorvaneServicesTest : public Kv::Test::SceneFixture {
protected:
    std::unique_ptr<Korvane> CreateApp() override { return std::make_unique<SavingGame>(); }

    fs::path SaveFolder() const { return HomeDir() / "Saved Games/Zarn/Game"; }

    // The thumbnail's name is always passed, so a test decides whether there is a thumbnail by
    // writing thumb.png or not. The -2 shows that the number keeps its sign in the file.
    int Save(const std::u16string& name, const std::u16string& game = u"Game") {
        return App().WriteRichSavedGame(name, u"sav", game, -2, kGameId, u"thumb.png");
    }

    // Builds a header text field: UTF-16 with the low byte first, filled with zeros up to 2048
    // bytes. "Spiël" gives 10 bytes of text and 2038 zeros.
    static std::string TextField(const std::u16string& text) {
        std::string field;
        for (const char16_t unit : text) field += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
        field.resize(2048);
        return field;
    }
};

TEST_F(KorvaneServicesTest, ASavedGameIsTheHeaderThenTheGamesDataThenTheThumbnail) {
    WriteFile("thumb.png", "thumb");
    ASSERT_EQ(Save(u"日1"), 1);

    const fs::path path = SaveFolder() / "日1.sav";
    // The second number, 0x2028 or 8232, is the header's length: 40 bytes here and four fields of
    // 2048. Then come -2 in eight bytes, the thumbnail's length of 5, and the ID, whose first
    // three groups are stored low byte first and the rest in reading order. The s suffix keeps the
    // zero bytes in the string.
    const std::string numbers =
        "RGMH\x01\0\0\0\x28\x20\0\0"
        "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x05\0\0\0"
        "\x67\x45\x23\x01\xAB\x89\xEF\xCD\x01\x02\x03\x04\x05\x06\x07\x08"s;
    EXPECT_EQ(ReadFile(path), numbers + TextField(u"Spiël") + TextField(Kv::FromUtf8(path.string())) + TextField(u"") +
                                  TextField(u"") + "own data" + "thumb");
}

TEST_F(KorvaneServicesTest, AMissingThumbnailIsLeftOutAndALongGameNameCut) {
    static_cast<SavingGame&>(App()).name.assign(2000, u'n');
    ASSERT_EQ(Save(u"slot"), 1);

    const std::string saved = ReadFile(SaveFolder() / "slot.sav");
    // Bytes 20 to 23 hold the thumbnail's length, zero here. The name is cut to 1023 units, so
    // that the field's 1024th stays a zero terminator.
    EXPECT_EQ(saved.substr(20, 4), "\0\0\0\0"s);
    EXPECT_EQ(saved.substr(40, 2048), TextField(std::u16string(1023, u'n')));
    EXPECT_EQ(saved.substr(8232), "own data");
}

TEST_F(KorvaneServicesTest, AFailedSaveSaysSoAndKeepsTheEarlierOne) {
    WriteFile(SaveFolder() / "slot.sav", "earlier");
    {
        // The header takes 8232 bytes and the game's data 8 more, so a limit of 8235 lets the
        // header through and fails three bytes into the data.
        const Kv::Test::FileSizeLimit fullDisk(8235);
        EXPECT_EQ(Save(u"slot"), 0);
    }
    EXPECT_EQ(Save(u"../slot"), 0);
    EXPECT_EQ(Save(u"..\\slot"), 0);
    EXPECT_EQ(Save(u"slot", u".."), 0);
    EXPECT_EQ(Save(std::u16string(1024, u'n')), 0);
    WriteFile(SaveFolder().parent_path() / "Blocked", "a file in the folder's place");
    EXPECT_EQ(Save(u"slot", u"Blocked"), 0);

    EXPECT_EQ(ReadFile(SaveFolder() / "slot.sav"), "earlier");
    // The four entries are Zarn, Zarn/Game, slot.sav and Blocked. A partly written file or a stray
    // folder from a refused name would raise the count.
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(HomeDir() / "Saved Games"), {}), 4);
}

TEST_F(KorvaneServicesTest, AnEarlierSaveThatCannotBeReadIsKept) {
    const fs::path earlier = SaveFolder() / "slot.sav";
    const Kv::Test::Unprivileged user(*this);
    for (const auto denial : Kv::Test::Unprivileged::kDenials) {
        WriteFile(earlier, "earlier");
        user.HandOver();
        Kv::Test::Unprivileged::Deny(earlier, denial);
        // Taken after the denial, so the comparison covers the file as the save found it.
        const std::string before = Kv::Test::Unprivileged::Snapshot(earlier);
        EXPECT_EQ(user.Run([&] { return std::to_string(Save(u"slot")); }), "0") << static_cast<int>(denial);
        EXPECT_EQ(Kv::Test::Unprivileged::Snapshot(earlier), before);
        fs::remove(earlier);
    }
}

TEST_F(KorvaneServicesTest, TheSavedGamesPathNeedsRoomForItsTerminator) {
    const std::u16string expected = Kv::FromUtf8(SaveFolder().string());
    const int length = static_cast<int>(expected.size());
    // The '?' in the last place means that the text can match only if the call wrote its own
    // terminator.
    std::vector<char16_t> out(length + 1, u'?');

    EXPECT_EQ(App().GetSavedGamesPath(out.data(), length, u"Game"), 0);
    EXPECT_EQ(App().GetSavedGamesPath(out.data(), length + 1, u"Game"), 1);
    EXPECT_EQ(out.data(), expected);
    EXPECT_TRUE(fs::is_directory(SaveFolder()));
}

TEST_F(KorvaneServicesTest, TheSavedGamesFoldersThatItMakesAreThePlayersAlone) {
    // With this mask a folder made in the ordinary way would be 0755, so 0700 below shows that the
    // mode is chosen on purpose. The home folder existed before and must keep its mode.
    umask(022);
    fs::permissions(HomeDir(), static_cast<fs::perms>(0755));
    ASSERT_EQ(Save(u"slot"), 1);

    for (const fs::path& made : {HomeDir() / "Saved Games", SaveFolder().parent_path(), SaveFolder()}) {
        EXPECT_EQ(ModeOf(made), "0700") << made;
    }
    EXPECT_EQ(ModeOf(HomeDir()), "0755");
    EXPECT_EQ(ModeOf(SaveFolder() / "slot.sav"), "0644");
}

TEST(GuidTest, AMalformedTextGivesAZeroId) {
    for (const char16_t* text : {u"", u"01234567-89ab-CDEF-0102-030405060708", u"{01234567-89ab-CDEF-0102-0304050607}",
                                 u"{01234567-89ab-CDEF-0102-030405060708", u"{0123456x-89ab-CDEF-0102-030405060708}"}) {
        Kv::Guid id;
        // The ID is first filled from a good text, so the zero ID below proves that the failing
        // call cleared it.
        ASSERT_TRUE(ParseGuidString(kGameId, &id));
        EXPECT_FALSE(ParseGuidString(text, &id)) << Kv::ToUtf8(text);
        EXPECT_EQ(id, Kv::Guid());
    }
}

TEST_F(KorvaneServicesTest, TitlesAreFoundByRatingAndOffset) {
    Korvane& app = App();
    EXPECT_EQ(app.GetPlayerTitle(1500, 1), u"");
    EXPECT_EQ(app.GetPlayerTitleRange(1500, 0), KvPoint(-1, -1));

    app.playerTitles = {u"Novice", u"Master"};
    app.playerTitleRanges = {{0, 1000}, {1000, 2000}};
    const struct {
        int rating, offset, index;
    } cases[] = {{999, 0, 0}, {1000, 0, 1}, {1500, 1, -1}, {1500, -1, 0}, {2000, 0, -1}, {2000, 1, 0}, {0, -1, -1}};
    for (const auto& c : cases) EXPECT_EQ(app.GetTitleIndexWithRating(c.rating, c.offset), c.index) << c.rating;

    app.SetPlayerTitle(1200, u"Wizard");
    app.SetPlayerTitle(5000, u"Nobody");
    // The first argument here is an index, not a rating: title 1 now reaches to 3000, which is why
    // 2500 finds it below. Index 2 is past the end and changes nothing that is read here.
    app.SetPlayerTitleRange(1, {1000, 3000});
    app.SetPlayerTitleRange(2, {0, 0});
    EXPECT_EQ(app.GetPlayerTitle(2500, 0), u"Wizard");
    EXPECT_EQ(app.GetPlayerTitleRange(10, 1), KvPoint(1000, 3000));

    // There are now more ranges than titles, so 2500 still finds index 1 but has no title there.
    app.playerTitles.pop_back();
    EXPECT_EQ(app.GetPlayerTitle(2500, 0), u"");
}

TEST_F(KorvaneServicesTest, TheMeanFrameRateNeedsTwentyMeasurementsAndForgetsOlderOnes) {
    for (int rate = 1; rate < 20; ++rate) App().SetFPS(rate);
    EXPECT_EQ(App().GetMovingAverageFPS(), 0);
    App().SetFPS(20);
    // 1 to 20 add up to 210, and 210 / 20 is cut to 10. The 31 then pushes out the 1, which gives
    // 240 / 20 = 12.
    EXPECT_EQ(App().GetMovingAverageFPS(), 10);
    App().SetFPS(31);
    EXPECT_EQ(App().GetMovingAverageFPS(), 12);
    EXPECT_EQ(App().GetFPS(), 31);
}

TEST_F(KorvaneServicesTest, VolumesReachTheMixerAndReturnTheEarlierOnes) {
    App().SetVolumeSounds(40);
    App().SetVolumeMusic(30);
    EXPECT_EQ(App().SetVolumeSounds(90), 40);
    EXPECT_EQ(App().SetVolumeMusic(10), 30);
    // A volume of -1 only asks SDL_mixer for the channel's volume and leaves it unchanged.
    EXPECT_EQ(Mix_Volume(15, -1), 90);
}

TEST_F(KorvaneServicesTest, TogglingDropShadowsRepaintsOnlyOnAChange) {
    // Blackens the screen behind the application's back, so a pixel that is still 0 after a frame
    // was not repainted.
    SDL_FillRect(SDL_GetVideoSurface(), nullptr, 0);
    EXPECT_TRUE(App().ToggleDropShadows(true));
    Frame();
    EXPECT_EQ(Pixel(5, 5), 0u);

    EXPECT_TRUE(App().ToggleDropShadows(false));
    Frame();
    EXPECT_EQ(Pixel(5, 5), BackgroundPixel(5, 5));
    EXPECT_FALSE(Kv::CurrentGraphicsHost().DrawsDropShadows());
    EXPECT_FALSE(Application::DialogDropShadowsAllowed());
}

}  // namespace
