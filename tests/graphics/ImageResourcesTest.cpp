#include "graphics/ImageResources.h"

#include <thread>

#include "foundation/Clock.h"
#include "graphics/Image.h"
#include "graphics/ImageResource.h"
#include "support/Screen.h"

namespace Kv::Test {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class ImageResourcesTest : public ScreenFixture {
protected:
    ImageResourcesTest() {
        OpenLog();
        OpenScreen();
        WritePng("a.png", SolidPicture(12, 12, 'R'));
        WritePng("b.png", SolidPicture(6, 6, 'G'));
        WriteFile("images.cfg",
                  "[images]\nkeyed=a.png,2\nsolid=b.png,1,1,opaque\nbroken=missing.png,2,1,rle\nblank=\nlate=c.png\n"
                  "[menu]\nbg1=a.png\nbg2=b.png\nsolid=a.png\n");
        cache = std::make_unique<ImageResources>(u"images.cfg", u"images", true);
    }

    static ConfigFile Config(const std::string& entries, bool pause = false) {
        WriteFile("test.cfg", entries);
        return ConfigFile(u"test.cfg", pause, true);
    }

    std::unique_ptr<ImageResources> cache;
};
using ImageFactoryTest = ImageResourcesTest;

TEST_F(ImageFactoryTest, ReadsSheetDescriptions) {
    const struct {
        std::string value;
        int columns, rows;
        bool perPixel, transparent, rle;
    } cases[] = {
        {"a.png", 1, 1, false, true, false},
        {"a.png, +4x", 4, 1, false, true, false},
        {"a.png,2,3,rle,opaque", 2, 3, false, false, true},
        {"a.png,1,2,perpixel", 1, 2, true, false, false},
        {"a.png,2,1,PerPixel, rle", 2, 1, false, true, false},
        {"a.png,perpixel", 0, 1, true, false, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        const std::unique_ptr<ImageResource> sheet(Config("[s]\nk=" + test.value).NewImageResource(u"s", u"k"));
        EXPECT_EQ(sheet->GetNumFrames(), test.columns);
        EXPECT_EQ(sheet->GetNumRows(), test.rows);
        EXPECT_EQ(sheet->IsPerPixelFormat(), test.perPixel);
        EXPECT_EQ(sheet->HasTransparency(), test.transparent);
        EXPECT_EQ(sheet->HasRLE(), test.rle);
        EXPECT_EQ(sheet->IsValid(), test.columns > 0);
    }
}

TEST_F(ImageFactoryTest, NewImageCountsRowsOnlyWithColumnsAndOwnsItsSheet) {
    ConfigFile config = Config("[s]\nfile=a.png\nbad=missing.png\nblank=\n", true);
    const uint32_t start = Clock::Ticks();

    const std::unique_ptr<Image> whole(config.NewImage(u"s", u"file", false, 1, 4));
    std::unique_ptr<Image> cut(config.NewImage(u"s", u"file", true, 2, 4));
    const std::unique_ptr<Image> bad(config.NewImage(u"s", u"bad", false, 2, 1));
    EXPECT_EQ(config.NewImage(u"s", u"blank"), nullptr);
    EXPECT_EQ(config.NewImage(u"s", u"absent"), nullptr);

    EXPECT_EQ(Clock::Ticks() - start, 3u);
    EXPECT_EQ(whole->GetH(), 12);
    EXPECT_EQ(cut->GetH(), 3);
    EXPECT_EQ(bad->GetW(), 0);
    EXPECT_THAT(ReadLog(), HasSubstr("Image Init Failed - missing.png"));
    const Weak<ImageResource> sheet = cut->GetImageResource();
    EXPECT_TRUE(sheet->IsPerPixelFormat());
    cut.reset();
    EXPECT_EQ(sheet.Get(), nullptr);
}

TEST_F(ImageFactoryTest, SmartNewImageTriesTheFileThenTheCache) {
    constexpr int kNoImage = -1;
    const struct {
        std::string entries;
        int width;
        bool keyed;
    } cases[] = {
        {"file=a.png\nname=solid", 12, false},
        {"file=a.png\ntransparent=0.5", 12, true},
        {"file=\nname=keyed", 6, true},
        {"name=solid", 6, false},
        {"name=solid\ntransparent=1", 6, true},
        {"name=broken\ntransparent=1", 0, false},
        {"file=missing.png\nname=solid\ntransparent=1", 0, false},
        {"name=unknown\ntransparent=1", kNoImage, false},
        {"file=\nname=", kNoImage, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.entries);
        const std::unique_ptr<Image> image(Config("[s]\n" + test.entries).SmartNewImage(u"s", u"name", u"file"));
        EXPECT_EQ(image ? image->GetW() : kNoImage, test.width);
        EXPECT_EQ(image && image->GetCanvas() && image->GetCanvas()->HasColorKey(), test.keyed);
    }
}

TEST_F(ImageFactoryTest, SmartNewImageUsesAnOverriddenNewImage) {
    struct Themed : ConfigFile {
        using ConfigFile::ConfigFile;
        Image* NewImage(const std::u16string&, const std::u16string&, bool, int, int) override {
            return new Image(u"b.png", nullptr);
        }
    } config(u"images.cfg");

    EXPECT_EQ(std::unique_ptr<Image>(config.SmartNewImage(u"s", u"name", u"file"))->GetW(), 6);
}

TEST_F(ImageResourcesTest, AnswersStandUntilTheirSectionIsPurged) {
    EXPECT_EQ(ImageResources::Get(u"blank"), nullptr);
    EXPECT_EQ(ImageResources::Get(u"bg1"), nullptr);
    EXPECT_FALSE(ImageResources::Get(u"late")->IsValid());
    EXPECT_EQ(ImageResources::Get(u"solid")->GetW(), 6);
    WritePng("c.png", {"R"});

    const uint32_t start = Clock::Ticks();
    ImageResources::Load(u"menu");
    ImageResources::Load(u"menu");
    EXPECT_EQ(Clock::Ticks() - start, 1u);
    EXPECT_EQ(ImageResources::Get(u"bg1"), nullptr);
    EXPECT_NE(ImageResources::Get(u"bg2"), nullptr);
    EXPECT_FALSE(ImageResources::Get(u"late")->IsValid());
    EXPECT_EQ(ImageResources::Get(u"solid")->GetW(), 6);

    ImageResources::Purge(u"images");
    ImageResources::Load(u"menu");
    EXPECT_TRUE(ImageResources::Get(u"late")->IsValid());
    EXPECT_EQ(ImageResources::Get(u"solid")->GetW(), 12);
}

TEST_F(ImageResourcesTest, WithoutARegistryEveryNameIsNull) {
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg1"), 0);
    cache = std::make_unique<ImageResources>(u"absent.cfg", u"images", true);

    ImageResources::Load(u"menu");
    EXPECT_EQ(ImageResources::LoadOne(u"menu", u"bg1")->GetData(), nullptr);
    ImageResources::Purge(u"menu");
    EXPECT_EQ(ImageResources::Get(u"solid"), nullptr);
    EXPECT_EQ(ImageResources::ReferenceCount(u"solid"), 0);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("absent.cfg")));

    const ImageResources required(u"absent.cfg", u"images", false);
    EXPECT_THAT(ReadLog(), HasSubstr("FILE NOT FOUND! - absent.cfg"));
}

TEST_F(ImageResourcesTest, LockedAndUnpurgeableSheetsSurviveAPurge) {
    cache->SetLogLevel(2);
    ImageResources::Lock(u"bg1");
    ImageResources::LoadOne(u"menu", u"bg2")->SetPurgeable(false);
    ImageResources::Load(u"menu");
    const Weak<ImageResource> locked = ImageResources::Get(u"bg1");
    const Weak<ImageResource> pinned = ImageResources::Get(u"bg2");
    ImageResources::Lock(u"bg1");
    ImageResources::Unlock(u"solid");
    EXPECT_EQ(ImageResources::ReferenceCount(u"bg1"), 1);
    EXPECT_EQ(ImageResources::ReferenceCount(u"solid"), -1);

    ImageResources::Purge(u"menu");
    ImageResources::DebugDump();
    EXPECT_THAT(ReadLog(), HasSubstr("Attempt to lock asset that has not been loaded, bg1"));
    EXPECT_THAT(ReadLog(), ContainsRegex("before purge = 3.*failed to purge = 2.*after purge = 2.*"
                                         "List of loaded assets: .*--bg1--.*--bg2--.*End list of loaded assets"));

    ImageResources::Unlock(u"bg1");
    const Asset* one = ImageResources::LoadOne(u"menu", u"solid");
    EXPECT_EQ(locked.Get(), nullptr);
    EXPECT_NE(pinned.Get(), nullptr);
    EXPECT_EQ(one->GetData(), ImageResources::Get(u"solid"));
    EXPECT_EQ(one->GetReferenceCount(), 0);
}

TEST_F(ImageResourcesTest, ImagesNeitherDeleteNorOutliveCachedSheets) {
    const Weak<ImageResource> sheet = ImageResources::Get(u"solid");
    sheet->AllowImageDelete(true);
    EXPECT_EQ(Image(u"solid", true).GetW(), 6);
    ASSERT_NE(sheet.Get(), nullptr);

    Image survivor(u"solid", true);
    cache.reset();
    survivor.Blit(screen.get(), 0, 0);

    EXPECT_EQ(survivor.GetCanvas(), nullptr);
    EXPECT_EQ(ImageResources::Get(u"solid"), nullptr);
    EXPECT_EQ(ImageResources::LoadOne(u"menu", u"bg1"), nullptr);
}

TEST_F(ImageResourcesTest, TwoThreadsDecodingOneNameGetOneSheet) {
    // Holds each decode until both are under way, which they cannot be if the cache's lock is held.
    struct MeetingHost : GraphicsHost {
        bool IsValidForLoadURI(const std::u16string&) override {
            ++arrived;
            EXPECT_TRUE(WaitUntil([this] { return arrived >= 2; }));
            return false;
        }
        std::atomic<int> arrived = 0;
    } meeting;
    InstallGraphicsHost(&meeting);

    ImageResource* theirs = nullptr;
    std::thread loader([&] { theirs = ImageResources::Get(u"keyed"); });
    ImageResource* ours = ImageResources::Get(u"keyed");
    loader.join();

    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(ours->GetMyW(), 6);
}

TEST_F(ImageResourcesTest, AGameCanCacheAssetsOfItsOwn) {
    struct Buffers : AssetManager {
        using AssetManager::AssetManager;
        using AssetManager::GetData;
        Asset* LoadAsset(ConfigFile* config, const std::u16string& section, const std::u16string& name) override {
            if (!config->ValueExists(section, name)) return AssetManager::LoadAsset(config, section, name);
            return StoreAsset(name, std::make_unique<Asset>(::operator new(1)));
        }
    } buffers(u"images.cfg", u"menu", false);

    EXPECT_EQ(buffers.GetData(u"unknown"), nullptr);
    const void* data = buffers.GetData(u"bg1");
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(buffers.GetData(u"bg1"), data);

    buffers.PurgeAssets(u"menu");
    EXPECT_THAT(ReadLog(), HasSubstr("Asset::Delete() virtual function call"));
}

}  // namespace
}  // namespace Kv::Test
