/*
 * Exercises a registry of keys and typed values that is kept in one store file below the test's
 * home folder. Tests write through the fixture's object and read back through it, or go to the
 * file itself to damage it, to deny access to it or to compare it. Calls work on a current key
 * that SetKey and CreateKey move, so their order matters.
 */
#include "foundation/Registry.h"

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/Format.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"
#include "support/Unprivileged.h"

namespace {

class RegistryTest : public Kv::Test::Fixture {
protected:
    std::filesystem::path StorePath() const { return HomeDir() / "config/korvane/registry"; }

    Registry registry;
};

TEST_F(RegistryTest, ValuesWrittenByProcessesSideBySideAreAllThereForTheNext) {
    constexpr int kWriters = 3;
    constexpr int kValuesEach = 5;
    for (int writer = 0; writer < kWriters; ++writer) {
        // The parent goes on to start the next writer; the rest of the loop body runs in the
        // child.
        if (fork() != 0) continue;
        registry.SetKey(u"Software\\Gems", true);
        for (int i = 0; i < kValuesEach; ++i) registry.WriteInt(Kv::Format(u"Score %d.%d", writer, i), -i);
        // Ends the child here, without the fixture's teardown or the checks below, which belong to
        // the parent.
        _exit(0);
    }
    while (wait(nullptr) > 0) continue;

    // The parent's object wrote nothing, so what it finds came through the store. Case and a
    // closing backslash make no difference to a path.
    ASSERT_TRUE(registry.SetKey(u"SOFTWARE\\gems\\", false));
    EXPECT_EQ(registry.GetValueCount(), kWriters * kValuesEach);
    EXPECT_EQ(registry.ReadInt(u"score 2.4", 0), -4);
}

TEST_F(RegistryTest, ValuesKeepTheirTypeAndSize) {
    EXPECT_TRUE(registry.WriteInt(u"int", 10));
    // "%41" has to come back as typed, not as the 'A' that it would stand for as a percent escape.
    EXPECT_TRUE(registry.WriteString(u"", u"a \"%41\"\né"));
    EXPECT_TRUE(registry.WriteString(u"short", u"ab"));
    EXPECT_TRUE(registry.WriteString(u"long", std::u16string(254, u'x')));
    // 254 characters are the most that fit; a refused write leaves the former value, as the read
    // below shows.
    EXPECT_FALSE(registry.WriteString(u"long", std::u16string(255, u'y')));

    EXPECT_EQ(registry.ReadString(u"", u"default"), "a \"%41\"\n\xE9");
    EXPECT_EQ(registry.ReadString(u"long", u"default"), std::string(254, 'x'));
    EXPECT_EQ(registry.ReadString(u"int", u"default"), "default");
    // A string read as an int gives its first four bytes, here four times 'x' (0x78). "ab" has
    // three bytes with its terminator, too few, so the default comes back.
    EXPECT_EQ(registry.ReadInt(u"long", 5), 0x78787878);
    EXPECT_EQ(registry.ReadInt(u"short", 5), 5);
    EXPECT_EQ(registry.GetDataType(u"int"), 3u);
    EXPECT_EQ(registry.GetDataType(u"short"), 1u);
    EXPECT_EQ(registry.GetDataSize(u"short"), 3);

    EXPECT_TRUE(registry.DeleteValue(u"INT"));
    EXPECT_FALSE(registry.DeleteValue(u"int") || registry.ValueExists(u"int"));
    EXPECT_EQ(registry.GetDataType(u"int"), 0u);
    EXPECT_EQ(registry.GetDataSize(u"int"), -1);
}

TEST_F(RegistryTest, KeysFormATreeUnderEachRoot) {
    OpenLog();
    for (const char16_t* path : {u"a\\b\\c", u"a\\d", u"ab", u"a"}) EXPECT_TRUE(registry.CreateKey(path));
    // These are b and d: the key created last, a, is the current one, c lies deeper, and "ab"
    // merely shares a letter.
    EXPECT_EQ(registry.GetSubKeyCount(), 2);
    EXPECT_FALSE(registry.DeleteKey(u"a\\b"));
    // A failed SetKey leaves the current key where it was.
    EXPECT_FALSE(registry.SetKey(u"a\\x", false));
    EXPECT_EQ(registry.GetCurrentPath(), u"a");
    EXPECT_TRUE(registry.SetKey(u"", false));
    EXPECT_EQ(registry.GetCurrentPath(), u"");
    ASSERT_TRUE(registry.SetKey(u"a", false));

    EXPECT_FALSE(registry.SetRootKey(RegistryKey{99}));
    EXPECT_TRUE(registry.SetRootKey(RegistryKey::CurrentUser));
    EXPECT_FALSE(registry.KeyExists(u"a") || registry.WriteInt(u"v", 1) || registry.DeleteKey(u"\\"));
    EXPECT_TRUE(registry.KeyExists(u"a\\b", RegistryKey::LocalMachine));
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("Error SK 2.*Error KE 2"));

    registry.ClearKey();
    EXPECT_FALSE(registry.PathIsValid());
    // Deleting a key that is already gone succeeds. It was also the current key, so the counts
    // below have nothing to count and give -1.
    EXPECT_TRUE(registry.SetKey(u"a\\d", false) && registry.DeleteKey(u"a\\d") && registry.DeleteKey(u"a\\d"));
    EXPECT_EQ(registry.GetSubKeyCount(), -1);
    EXPECT_EQ(registry.GetValueCount(), -1);
}

TEST_F(RegistryTest, DamageAndFailedWritesLoseNothingElse) {
    ASSERT_TRUE(registry.WriteInt(u"kept", 1));
    // Appends a cut-off escape, a key name without its closing quote, a value that follows that
    // broken key, and a byte that is not valid UTF-8. None of them may count as a value of the
    // current key.
    WriteFile(StorePath(), ReadFile(StorePath()) + "value \"cut\" 1 \"%4\"\nkey \"bro\nvalue \"stray\" 1 \"x\"\n\xFF");
    {
        // The store does not fit into four bytes, so the write has to fail; the limit ends with
        // the block, before the reads.
        const Kv::Test::FileSizeLimit limit(4);
        EXPECT_FALSE(registry.WriteInt(u"kept", 2));
    }
    EXPECT_EQ(registry.ReadInt(u"kept", 0), 1);
    EXPECT_EQ(registry.GetValueCount(), 1);
}

TEST_F(RegistryTest, AStoreThatCannotBeReadIsNeitherReadNorReplaced) {
    ASSERT_TRUE(registry.WriteInt(u"kept", 1));
    const Kv::Test::Unprivileged user(*this);
    for (const auto denial : Kv::Test::Unprivileged::kDenials) {
        user.HandOver();
        Kv::Test::Unprivileged::Deny(StorePath(), denial);
        const std::string before = Kv::Test::Unprivileged::Snapshot(StorePath());
        const std::string results = user.Run([this] {
            return Kv::ToUtf8(Kv::Format(u"%d %d", registry.WriteInt(u"new", 2), registry.ReadInt(u"kept", 0)));
        });
        // The stored value is 1, so the second 0 is the default and shows that the store was not
        // read.
        EXPECT_EQ(results, "0 0") << static_cast<int>(denial);
        EXPECT_EQ(Kv::Test::Unprivileged::Snapshot(StorePath()), before);
    }
}

}  // namespace
