/*
 * Writes small config files into the game's folder, opens them through `ConfigFile`, and checks
 * the values found, the bytes stored and the log. What a config changes goes to a copy in the data
 * folder, either plain or, with encryption on, as an enciphered twin whose name ends in "e", and
 * later reads prefer that copy to the installed file. Many tests keep a config in a block of its
 * own because its destructor flushes what is pending, and the file is looked at after that.
 * Encryption and backups are static switches of `ConfigFile`, so a test sets them before the reads
 * and writes that depend on them.
 */
#include "foundation/ConfigFile.h"

#include <functional>
#include <random>
#include <tuple>

#include "foundation/File.h"
#include "foundation/LineCipher.h"
#include "foundation/Loaders.h"
#include "foundation/Misses.h"
#include "foundation/Utf.h"
#include "support/EntryNames.h"
#include "support/Fixture.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Kv::Test::Cat;
using Kv::Test::Unprivileged;
using testing::HasSubstr;
using testing::Not;

// Opens the config afresh on each call, so it shows what a new reader finds on disk and not what
// an open config holds in memory. With encryption on and no twin there yet, the read also makes
// the twin.
std::u16string Read(const std::u16string& section, const std::u16string& key) {
    return ConfigFile(u"a.cfg").Find(section, key);
}

// The temporary config ends with the statement, and its destructor writes the change to the data
// folder. With backups on, a second call leaves the first value in the backup.
void Store(const std::u16string& value) {
    ConfigFile(u"a.cfg").Write(u"section", u"key", value);
}

/// Section, key and value.
using Entries = std::vector<std::tuple<std::u16string, std::u16string, std::u16string>>;

/// The config's own entries, in its order.
Entries EntriesOf(const ConfigFile& config) {
    Entries entries;
    for (const auto& [section, key] : Kv::Test::EntryNames(config)) {
        // An entry that is listed but cannot be looked up would show here as `kDoesNotExist`.
        entries.emplace_back(section, key, config.Find(section, key).Text());
    }
    return entries;
}

/// Two of its entries join their section and key alike: "images" + "/" + "menu/bg" and "images/menu" + "/" + "bg".
constexpr char kSlashedNames[] =
    "[images/menu]\nbg=menu.png\nfg=front.png\n[images]\nmenu/bg=other.png\nicon=icon.png\n";

class ConfigFileTest : public Kv::Test::Fixture {};

// Starts with the vendor unset. A test that needs the data folder later names the vendor itself
// through `File::SetVendor`.
class ConfigFileWithoutVendorTest : public Kv::Test::Fixture {
protected:
    ConfigFileWithoutVendorTest() : Fixture(Vendor::Unset) {}
};

TEST_F(ConfigFileTest, ReadsTheLineSyntax) {
    OpenLog();
    // The first "=" splits a line, so "sum=a=b" has the value "a=b". A "#" cuts off the rest of
    // its line, text after "]" is dropped, and a section without "]" takes its name up to the end
    // of the line.
    WriteFile("a.cfg",
              "top=1\r\n; x=1\n# y=1\n\n[s] ignored\nsum=a=b\nx=1\nx=2\n speed\t = 5% # fast\n100%s bare\n  # note\n"
              "[ A ]\nk=blanks\n[open\nk=last");
    const ConfigFile config(u"a.cfg");

    EXPECT_EQ(config.GetKeysInSection(u""), std::vector{u"top"s});
    // Keys come sorted by code unit, so the one that begins with a blank is first. "x" is listed
    // once although the file sets it twice, and its later value wins.
    EXPECT_EQ(config.GetKeysInSection(u"s"), (std::vector{u" speed\t "s, u"sum"s, u"x"s}));
    EXPECT_EQ(config.Find(u"s", u" speed\t ").Text(), u" 5% ");
    EXPECT_EQ(config.Find(u"s", u"sum").Text(), u"a=b");
    EXPECT_EQ(config.Find(u"s", u"x").Text(), u"2");
    EXPECT_EQ(config.Find(u" A ", u"k").Text(), u"blanks");
    EXPECT_EQ(config.Find(u"open", u"k").Text(), u"last");
    EXPECT_EQ(config.NumErrors(), 0);
    EXPECT_THAT(ReadLog(), HasSubstr("Bad line: 100%s bare in a.cfg"));

    // The last argument keeps a line without "=" as an entry whose key and value are both that
    // line. "  # note" is cut to its two leading blanks, so these become an entry too.
    const ConfigFile keepingBareLines(u"a.cfg", false, false, false, false, true);
    EXPECT_EQ(keepingBareLines.Find(u"s", u"100%s bare").Text(), u"100%s bare");
    EXPECT_EQ(keepingBareLines.Find(u"s", u"  ").Text(), u"  ");
}

TEST_F(ConfigFileTest, ABadLineIsNamedWithItsNumberAmongAllTheLinesOfItsFile) {
    OpenLog();
    const struct {
        const char* file;
        bool enciphered;
        std::string text;
        std::string logged;
    } cases[] = {
        {"plain.cfg", false, "k=1\n\n; note\n[s]\nbare\nk=2\n", "Bad line: bare in plain.cfg, line 5\r\n"},
        {"crlf.cfg", false, "[s]\r\nk=2\r\n# note\r\n  # blanks\r\n", "Bad line:    in crlf.cfg, line 4\r\n"},
        {"twin.cfg", true, "[s]\nk=1\nbare\n", "Bad line: bare in twin.cfg, line 3\r\n"},
    };
    for (const auto& [file, enciphered, text, logged] : cases) {
        ConfigFile::TurnEncryption(enciphered);
        WriteFile(file, text);
        const ConfigFile config(Debug::S2WS(file));
        EXPECT_EQ(config.Find(u"s", u"k").Text(), enciphered ? u"1" : u"2") << file;
        // The enciphered text is first copied into a twin and then read from it, yet the bad line
        // is logged once and under the plain file's name.
        EXPECT_EQ(Occurrences(ReadLog(), logged), 1) << file;
    }
}

TEST_F(ConfigFileTest, TrimsAccordingToTheGlobalConfigsLoaded) {
    WriteFile("a.cfg", " k\t  = v\t\n");
    WriteFile("cfg/globals.cfg", "g = 1 \n");
    ConfigFile::LoadGlobals();
    // With only "cfg/globals.cfg" loaded, a key loses the spaces at its end but not a tab, so "
    // k\t  " is found as " k\t". The value keeps everything around it.
    EXPECT_EQ(Read(u"", u" k\t"), u" v\t");

    WriteFile("cfg/strings.cfg", "[S]\ntext = padded \n");
    ConfigFile::LoadGlobals();
    // Once "cfg/strings.cfg" is loaded as well, values lose the spaces and tabs on both sides: "
    // v\t" becomes "v".
    EXPECT_EQ(Read(u"", u" k\t"), u"v");
    // "a.cfg" has no such key, so the answer comes from the globals. Their own keys and values are
    // not trimmed, nor is the text that `GetString` takes from the strings.
    EXPECT_EQ(Read(u"", u"g "), u" 1 ");
    EXPECT_EQ(ConfigFile::GetString(u"S"), u" padded ");
}

TEST_F(ConfigFileTest, AFileThatCannotBeReadLeavesAnEmptyConfigAndOneError) {
    OpenLog(false);
    fs::create_directory("folder.cfg");
    WriteFile("plain.cfg", "k=1\n");
    WriteFile("huge.cfg", "k=1\n");
    // Cut to 32 bits this size would come out as 5, and the file would pass for a very short one.
    fs::resize_file("huge.cfg", (uint64_t{1} << 32) + 5);
    // The third argument reads the plain file and leaves any twin aside. The fourth accepts
    // nothing but a twin and makes none, so "plain.cfg" fails with it. The fifth lets the file be
    // missing without a line in the log.
    const ConfigFile configs[] = {
        ConfigFile(u"huge.cfg"),
        ConfigFile(u"huge.cfg", false, true),
        ConfigFile(u"missing.cfg"),
        ConfigFile(u"folder.cfg"),
        ConfigFile(u"plain.cfg", false, false, true),
        ConfigFile(u"quiet.cfg", false, false, false, true),
        ConfigFile(u"quiet.cfg", false, false, true, true),
    };
    for (const ConfigFile& config : configs) {
        EXPECT_FALSE(config.HasContent());
        // A file that may be missing still counts as an error here; the argument silences the log
        // and not the count.
        EXPECT_EQ(config.NumErrors(), 1);
    }
    EXPECT_THAT(ReadLog(), HasSubstr("FILE NOT FOUND! - missing.cfg"));
    EXPECT_THAT(ReadLog(), HasSubstr("FILE NOT FOUND! - folder.cfg"));
    EXPECT_THAT(ReadLog(), HasSubstr("FILE NOT FOUND! - huge.cfg"));
    // A twin made from a file that was not read would hide that file from later reads.
    EXPECT_FALSE(fs::exists(DataDir() / "huge.cfge"));
    EXPECT_THAT(ReadLog(), HasSubstr("FILE NOT FOUND!(required encrypt)! - plain.cfg"));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("quiet.cfg")));
}

TEST_F(ConfigFileTest, SurvivesBinaryAndTruncatedFiles) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const char* mark : {"", "\xFF\xFE", "\xEF\xBB\xBF"}) {
        std::string bytes = mark;
        for (int i = 0; i < 50001; ++i) bytes += static_cast<char>(random());
        // With the two-byte mark the plain file has 2 + 50001 + 1 = 50004 bytes and ends on a
        // whole unit, while the twin has 50005 and ends within one. For UTF-8, \xE4 begins a
        // character of three bytes whose rest is missing.
        WriteFile("a.cfg", bytes + "\xE4");
        WriteFile("a.cfge", bytes + "\x01\x01");
        // The twin is read when `plain` is false and the plain file when it is true, so both
        // readers meet the noise. The values found are not compared, since the noise has no
        // meaning; the lookups only have to come to an end.
        for (const bool plain : {false, true}) {
            const ConfigFile config(u"a.cfg", false, plain, false, false, true);
            EXPECT_TRUE(config.HasContent());
            for (const auto& key : config.GetKeysInSection(u"")) config.Find(u"", key);
        }
    }
}

TEST_F(ConfigFileTest, TheTwinIsMadeOnceAndThenHidesThePlainFile) {
    OpenLog();
    WriteFile("a.cfg", "k=1\n\n\xE9=\xFF\n");
    Debug::ForceDebugOn();
    EXPECT_EQ(Read(u"", u"\u00E9"), u"\u00FF");
    EXPECT_THAT(ReadLog(), HasSubstr("ENCRYPTED FILE NOT FOUND! ENCRYPTING...a.cfge"));
    EXPECT_THAT(ReadLog(), HasSubstr("READING FROM ENCRYPTED FILE a.cfge"));
    // The empty second line is kept, because the cipher depends on the number of the line and the
    // later ones would otherwise be deciphered wrongly. \x01\x01 announces a character that is
    // stored as it is, here \xE9 and \xFF.
    EXPECT_EQ(ReadFile(DataDir() / "a.cfge"), "\x88[P\r\n\r\n\x01\x01\xE9_\x01\x01\xFF\r\n");

    WriteFile("a.cfg", "k=2\n");
    // The plain file has changed, but the twin still answers with what it was made from. Only a
    // read that asks for the plain file sees the new value.
    EXPECT_EQ(Read(u"", u"k"), u"1");
    EXPECT_EQ(ConfigFile(u"a.cfg", false, true).Find(u"", u"k").Text(), u"2");

    // Moved beside the plain file, the twin is still found, even by a read that requires one. With
    // encryption off it is passed over.
    fs::rename(DataDir() / "a.cfge", "a.cfge");
    EXPECT_EQ(ConfigFile(u"a.cfg", false, false, true).Find(u"", u"k").Text(), u"1");
    ConfigFile::TurnEncryption(false);
    EXPECT_EQ(Read(u"", u"k"), u"2");
}

TEST_F(ConfigFileTest, AnEarlierTwinInTheDataFolderIsReportedOnceAsReadInPlaceOfThePlainFile) {
    OpenLog(true);
    const auto line = [](const std::string& name) { return HidingLine(name + "e", name); };
    // As an earlier run left it.
    WriteFile("a.cfg", "k=1\n");
    // Made by a direct call, this twin counts as found and is reported. That of "b.cfg" is made by
    // a read in the loop below and is not.
    ASSERT_TRUE(ConfigFile::Encrypt(u"a.cfg", u"a.cfge"));
    WriteFile("a.cfg", "k=2\n");
    // This run makes its own.
    WriteFile("b.cfg", "k=1\n");

    // In the second round both twins exist before the read, so this also shows that the twin of
    // "b.cfg" is still known as this run's own.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Read(u"", u"k"), u"1");
        EXPECT_EQ(ConfigFile(u"b.cfg").Find(u"", u"k").Text(), u"1");
    }
    const std::string log = ReadLog();
    // Equal first and last positions mean that the line occurs at most once. Both are `npos` when
    // it is absent, which the next check rules out.
    EXPECT_EQ(log.find(line("a.cfg")), log.rfind(line("a.cfg"))) << log;
    EXPECT_THAT(log, HasSubstr(line("a.cfg")));
    EXPECT_THAT(log, Not(HasSubstr(line("b.cfg"))));

    // Without the plain file the twin stands for nothing of the game's.
    WriteFile(DataDir() / "c.cfge", ReadFile(DataDir() / "a.cfge"));
    EXPECT_EQ(ConfigFile(u"c.cfg").Find(u"", u"k").Text(), u"1");
    EXPECT_THAT(ReadLog(), Not(HasSubstr("c.cfg")));
}

TEST_F(ConfigFileTest, ThePlainFileIsReadWhenItsTwinCannotBeWritten) {
    WriteFile("a.cfg", "key=longer than the room left\n");
    {
        // Four bytes are too few for the enciphered line, so writing the twin breaks off. The
        // limit ends with the block.
        const Kv::Test::FileSizeLimit fullDisk(4);
        EXPECT_FALSE(ConfigFile::Encrypt(u"a.cfg", u"a.cfge"));
        EXPECT_EQ(Read(u"", u"key"), u"longer than the room left");
    }
    // Part of a twin left behind would be read in place of the plain file from now on.
    EXPECT_TRUE(fs::is_empty(DataDir()));

    // Now a file stands where the data folder was, so that nothing can be created below it. The
    // read must again fall back to the plain file.
    fs::remove(DataDir());
    WriteFile((DataDir() / "a.cfge").parent_path(), "not a folder");
    EXPECT_EQ(Read(u"", u"key"), u"longer than the room left");
}

TEST(LineCipherTest, RestoresEveryUnitOnEveryLineAndNeverReadsPastTheEnd) {
    std::u16string line = u"\x01\x01\u4E0D\x01\xFFFF";
    // Adds the units 0 to 299, and so the null unit, both line ends, all of Latin-1 and some units
    // beyond one byte.
    for (char16_t unit = 0; unit < 300; ++unit) line += unit;
    for (int number = 0; number < 6; ++number) {
        const std::u16string cipher = ConfigFile::EncryptLine(line, number);
        // A line end within the cipher would split the line in the file and shift the number of
        // each line after it.
        EXPECT_EQ(cipher.find_first_of(u"\r\n"), cipher.npos);
        EXPECT_EQ(Kv::DecipherLine(cipher, number), line);
    }
    // Equal letters become different units by their place in the line, and the row starts again
    // with the eighth.
    EXPECT_EQ(ConfigFile::EncryptLine(u"AAAAAAAA", 6), u"_`abcde_");
    // The input ends right after the two units that announce an unchanged one. They are dropped,
    // and nothing past the end is read.
    EXPECT_EQ(Kv::DecipherLine(u"^\x01\x01", 0), u"A");
}

TEST_F(ConfigFileTest, FlushWritesSortedEntriesIntoTheDataFolder) {
    ConfigFile::TurnEncryption(false);
    const std::string installed = "# comment\ntop=1\n[b]\nold=1\nkept=<X>\n[gone]\nk=1\n[gone2]\nk=1\n[!]\nk=1\n";
    WriteFile("a.cfg", installed);
    ConfigFile config(u"a.cfg");
    config.Write(u"a", u"int", 1234567);
    config.Write(u"a", u"float", 0.5);
    config.Write(u"a", u"hash", u"x#y");
    config.Write(u"a", u"point", KvPoint(-1, 2));
    config.Write(u"a", u"size", Dimension(3, 4));
    // Only the first three components reach the file, as "1,2,255".
    config.Write(u"a", u"color", Color(1, 2, 255, 4));
    config.Write(u"a", u"text", u"two\nlines");
    config.DeleteKey(u"b", u"old");
    config.DeleteSection(u"gone");
    config.Flush();

    // Entries are sorted by section, "/" and key, so "!/k" comes before "/top". The unnamed
    // section therefore needs the header "[]", without which "top" would be read into "[!]". The
    // comment is not carried over, and "[gone2]" stays although its name begins with that of the
    // deleted section.
    EXPECT_EQ(ReadFile(DataDir() / "a.cfg"),
              "\n[!]\r\nk=1\r\n\n[]\r\ntop=1\r\n"
              "\n[a]\r\ncolor=1,2,255\r\nfloat=0.500000\r\nint=1234567\r\npoint=-1,2\r\nsize=3,4\r\n"
              "\n[b]\r\nkept=<X>\r\n\n[gone2]\r\nk=1\r\n");
    EXPECT_EQ(ReadFile("a.cfg"), installed);
    // Neither would read back as it was written.
    EXPECT_FALSE(ConfigFile(u"a.cfg").ValueExists(u"a", u"hash"));
    EXPECT_FALSE(ConfigFile(u"a.cfg").ValueExists(u"a", u"text"));
}

TEST_F(ConfigFileTest, RoundTripsInEveryEncodingPlainAndEnciphered) {
    // Each file keeps its encoding unless a value does not fit. The second value needs more than
    // one byte a character, so its Latin-1 file becomes UTF-8; cut to their low bytes, the two
    // characters would be 0x0A, a line feed, and 0x23, "#". The last file needs the `s` suffix
    // because it holds null bytes, where the text would otherwise end.
    const struct {
        std::string file;
        std::u16string value;
        Encoding written;
    } cases[] = {
        {"[s]\nk=\xE9\n", u"caf\u00E9", Encoding::Ansi},
        {"[s]\nk=\xE9\n", u"\u010A\u0123", Encoding::Utf8},
        {"\xEF\xBB\xBF[s]\nk=\xC3\xA9\n", u"\u4E0D\U0001F600", Encoding::Utf8},
        {"\xFF\xFE[\0s\0]\0\n\0k\0=\0\xE9\0"s, u"\u4E0D\U0001F600", Encoding::Ucs2},
    };
    for (const auto& c : cases) {
        for (const bool enciphered : {false, true}) {
            SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", enciphered " << enciphered);
            ConfigFile::TurnEncryption(enciphered);
            WriteFile("a.cfg", c.file);
            {
                ConfigFile config(u"a.cfg");
                config.Write(u"section", u"key", c.value);
                // A value with ">>V" takes in the entry "V" of the section "Defines" when it is
                // read, so the marked entry shows whether that also works for wide characters.
                config.Write(u"Defines", u"V", c.value);
                config.Write(u"section", u"marked", u">>V [[2/2]]");
            }
            EXPECT_EQ(Read(u"section", u"key"), c.value);
            EXPECT_EQ(Read(u"section", u"marked"), c.value + u" 2");
            EXPECT_EQ(Read(u"s", u"k"), u"\u00E9");

            const fs::path stored = DataDir() / (enciphered ? "a.cfge" : "a.cfg");
            EXPECT_EQ(Kv::DetectEncoding(ReadFile(stored)), c.written);
            // If the copy stayed, the next round would read it and not the file it has just
            // written. Nothing else may be left in the folder, such as a temporary file or the
            // copy's other form.
            EXPECT_TRUE(fs::remove(stored));
            EXPECT_TRUE(fs::is_empty(DataDir()));
        }
    }
}

TEST_F(ConfigFileTest, ABadByteOfUtf8LosesNoOtherEntryAndAFourByteCharacterStaysWhole) {
    ConfigFile::TurnEncryption(false);
    // \xC3 wants a second byte. A reader that took the line feed for it would join "b=2" to the
    // value before. \xF0\x9F\x98\x80 is the one character U+1F600, and \xE4\xB8 lacks its third
    // byte.
    const std::string lines = "a=caf\xC3\nb=2\nc=\xF0\x9F\x98\x80\xE4\xB8\n";
    // Without the mark the file is Latin-1, so its UTF-8 text goes back byte for byte. With it, a bad byte is read as
    // the character of its value, and written so.
    const struct {
        std::string mark;
        std::u16string c;
        std::string stored;  ///< After the mark.
    } cases[] = {
        {"", u"\u00F0\u009F\u0098\u0080\u00E4\u00B8",
         "a=caf\xC3\r\nb=2\r\nc=\xF0\x9F\x98\x80\xE4\xB8\r\n\n[new]\r\nk=1\r\n"},
        {"\xEF\xBB\xBF", u"\U0001F600\u00E4\u00B8",
         "a=caf\xC3\x83\r\nb=2\r\nc=\xF0\x9F\x98\x80\xC3\xA4\xC2\xB8\r\n\n[new]\r\nk=1\r\n"},
    };
    for (const auto& [mark, c, stored] : cases) {
        SCOPED_TRACE(testing::PrintToString(mark));
        WriteFile("a.cfg", mark + lines);
        Entries entries = {{u"", u"a", u"caf\u00C3"}, {u"", u"b", u"2"}, {u"", u"c", c}};
        {
            ConfigFile config(u"a.cfg");
            EXPECT_EQ(EntriesOf(config), entries);
            config.Write(u"new", u"k", u"1");
        }
        // The next two checks show that the bad bytes settle: once written as characters, they
        // read back as the same ones.
        entries.emplace_back(u"new", u"k", u"1");
        EXPECT_EQ(ReadFile(DataDir() / "a.cfg"), mark + stored);
        EXPECT_EQ(EntriesOf(ConfigFile(u"a.cfg")), entries);
        EXPECT_TRUE(fs::remove(DataDir() / "a.cfg"));
    }
}

TEST_F(ConfigFileTest, ANewFileIsAnsiUnlessAValueNeedsWiderUnits) {
    ConfigFile::TurnEncryption(false);
    // No "a.cfg" is installed here, so the encoding follows from the value alone. U+00E9 fits into
    // one byte and U+010A does not.
    for (const auto& [value, written] : {std::pair{u"caf\u00E9"s, Encoding::Ansi}, {u"\u010A"s, Encoding::Utf8}}) {
        Store(value);
        EXPECT_EQ(Kv::DetectEncoding(ReadFile(DataDir() / "a.cfg")), written);
        EXPECT_EQ(Read(u"section", u"key"), value);
        // Removed so that the second value starts a new file as well.
        fs::remove(DataDir() / "a.cfg");
    }
}

TEST_F(ConfigFileTest, AnAnsiTwinThatWouldBeginLikeAMarkStillReadsBack) {
    // A Latin-1 file has no mark of its own. If the first enciphered bytes came out as \xFF\xFE,
    // the twin would be taken for UCS-2 and its text would be lost. The read below first makes the
    // twin and then reads it, so it covers both ways.
    WriteFile("a.cfg", "\xE2\xE0=1\n");
    EXPECT_EQ(Read(u"", u"\u00E2\u00E0"), u"1");
}

TEST_F(ConfigFileTest, OnlyPendingChangesAreFlushedAndOnlyWhenAllowed) {
    const fs::path twin = DataDir() / "new/a.cfge";
    ConfigFile config(u"new/a.cfg");
    // A write in memory leaves nothing pending, so the flush has nothing to do.
    config.WriteInMemory(u"s", u"k", u"1");
    config.Flush();
    EXPECT_FALSE(fs::exists(twin));

    config.AllowFlushes(false);
    // Deleting a section that is not there still counts as a change. Other tests use this to have
    // a file written out with its entries as they were.
    config.DeleteSection(u"absent");
    config.Flush();
    EXPECT_FALSE(fs::exists(twin));

    // The change made while flushes were not allowed is still pending, and the next flush writes
    // it, along with the folder "new" that it needs.
    config.AllowFlushes(true);
    config.Flush();
    EXPECT_TRUE(fs::remove(twin));
    // The twin has just been removed, so it would come back here if the change were still pending.
    config.Flush();
    EXPECT_FALSE(fs::exists(twin));
}

TEST_F(ConfigFileTest, FailedFlushKeepsTheFileAndItsBackupAndTriesAgain) {
    ConfigFile::_disableCfgBackupGeneration = false;
    Store(u"first");
    // This store keeps the copy holding "first" as the backup "a.cfgeb" and makes "second" the
    // current value.
    Store(u"second");
    const std::string backup = ReadFile(DataDir() / "a.cfgeb");

    const std::u16string large(1000, u'x');
    ConfigFile config(u"a.cfg");
    config.Write(u"section", u"key", large);
    {
        // The value alone takes a thousand bytes, so a hundred cannot hold the new copy.
        const Kv::Test::FileSizeLimit fullDisk(100);
        config.Flush();
    }
    // Both files must be as before. A flush that renewed the backup before it knew that the new
    // copy was whole would lose "first" for nothing.
    EXPECT_EQ(Read(u"section", u"key"), u"second");
    EXPECT_EQ(ReadFile(DataDir() / "a.cfgeb"), backup);

    // The config still has its change pending, so the same object writes it as soon as there is
    // room.
    config.Flush();
    EXPECT_EQ(Read(u"section", u"key"), large);
}

TEST_F(ConfigFileTest, ADamagedOrMissingCopyIsRestoredFromItsBackup) {
    OpenLog();
    ConfigFile::_disableCfgBackupGeneration = false;
    const std::string installed = "[section]\nkey=installed\n";
    WriteFile("a.cfg", installed);
    for (const std::string name : {"a.cfg", "a.cfge"}) {
        ConfigFile::TurnEncryption(name == "a.cfge");
        Store(u"older");
        Store(u"newer");

        // Five bytes are too few for a stored copy, so it is taken as damaged. The backup holds
        // the value before the last one, hence "older", and it goes before the installed file.
        WriteFile(DataDir() / name, "12345");
        EXPECT_EQ(Read(u"section", u"key"), u"older");
        EXPECT_THAT(ReadLog(), HasSubstr("EMPTY, TRUNCATED OR CORRUPT FILE? " + name + " size 5"));
        EXPECT_THAT(ReadLog(), HasSubstr(Cat("BACKUP FOUND ", name, "b RESTORING ", name)));

        // Restoring leaves the backup where it is, so it can serve a second time, now for a copy
        // that is gone.
        fs::remove(DataDir() / name);
        EXPECT_EQ(Read(u"section", u"key"), u"older");
        EXPECT_THAT(ReadLog(), HasSubstr("MISSING FILE " + name));
        fs::remove(DataDir() / name);
    }
    EXPECT_EQ(ReadFile("a.cfg"), installed);
}

TEST_F(ConfigFileTest, ACopyThatCannotBeReadIsReadAsNothingAndNeverReplacedNorHidden) {
    OpenLog(false);
    WriteFile("a.cfg", "[section]\nkey=installed\n");
    const Unprivileged user(*this);
    const struct {
        const char* stored;
        bool storedEnciphered;
        bool enciphered;
    } cases[] = {
        {"a.cfg", false, false},
        {"a.cfge", true, true},
        // A twin made now would hide the copy.
        {"a.cfg", false, true},
    };
    for (const auto& c : cases) {
        for (const bool backups : {false, true}) {
            for (const Unprivileged::Denial denial : Unprivileged::kDenials) {
                SCOPED_TRACE(testing::Message() << c.stored << ", enciphered " << c.enciphered << ", backups "
                                                << backups << ", denial " << static_cast<int>(denial));
                ConfigFile::_disableCfgBackupGeneration = !backups;
                ConfigFile::TurnEncryption(c.storedEnciphered);
                // Two stores, so that with backups on there is a backup too. It must not replace a
                // copy that is there but cannot be read.
                Store(u"older");
                Store(u"player's");
                const fs::path stored = DataDir() / c.stored;
                const fs::path backup = stored.string() + "b";
                user.HandOver();
                Unprivileged::Deny(stored, denial);
                const std::string before = Unprivileged::Snapshot(stored);
                const std::string backupBefore = Unprivileged::Snapshot(backup);

                ConfigFile::TurnEncryption(c.enciphered);
                // Only what this round adds to the log is looked at, for the log runs on through
                // all rounds.
                const size_t logged = ReadLog().size();
                const std::string read = user.Run([] {
                    ConfigFile config(u"a.cfg");
                    const std::string found = Kv::ToUtf8(config.Find(u"section", u"key").Text());
                    config.Write(u"section", u"key", u"new");
                    config.Flush();
                    return found + " " + std::to_string(config.NumErrors());
                });
                // The installed file holds a value, but it is not used: taking it would pass off
                // the installed settings as the player's, and the next flush would write them over
                // the copy.
                EXPECT_EQ(read, "DoesNotExist 1");
                EXPECT_EQ(Unprivileged::Snapshot(stored), before);
                EXPECT_EQ(Unprivileged::Snapshot(backup), backupBefore);

                const std::string log = ReadLog().substr(logged);
                EXPECT_THAT(log, HasSubstr("FILE NOT FOUND! - a.cfg"));
                // Once by the call, and once more by the destructor, for the change is still pending.
                EXPECT_EQ(Occurrences(log, "FLUSH FAILED! "s + c.stored + " cannot be read"), 2);
                // With backups off there is no backup to remove; `fs::remove` then returns false
                // and does not throw.
                for (const fs::path& path : {stored, backup}) fs::remove(path);
                EXPECT_EQ(std::distance(fs::directory_iterator(DataDir()), {}), 1) << "only the log is left";
            }
        }
    }
}

TEST_F(ConfigFileTest, AFlushWaitsUntilTheFileCanBeReadAgain) {
    OpenLog(false);
    ConfigFile::_disableCfgBackupGeneration = false;
    Store(u"older");
    Store(u"player's");
    const fs::path stored = DataDir() / "a.cfge";
    const std::string before = ReadFile(stored);

    const std::string meanwhile = Unprivileged(*this).Run([&] {
        // The config reads its file while that is still allowed, so only the flush meets the
        // denial.
        ConfigFile config(u"a.cfg");
        config.Write(u"section", u"other", u"new");
        Unprivileged::Deny(stored, Unprivileged::Denial::NoPermissions);
        config.Flush();
        fs::permissions(stored, fs::perms::owner_read | fs::perms::owner_write);
        // Taken between the two flushes, to show that the first one left the file as it was.
        std::string bytes = ReadFile(stored);
        config.Flush();
        return bytes;
    });
    EXPECT_EQ(meanwhile, before);
    EXPECT_EQ(ReadFile(DataDir() / "a.cfgeb"), before);
    // The second flush adds the new entry to what was read at first, and the backup receives the
    // copy from before.
    EXPECT_EQ(Read(u"section", u"key"), u"player's");
    EXPECT_EQ(Read(u"section", u"other"), u"new");
    // The second flush succeeds, so the destructor finds nothing pending and adds no second line.
    EXPECT_EQ(Occurrences(ReadLog(), "FLUSH FAILED! a.cfge cannot be read"), 1);
}

TEST_F(ConfigFileTest, AFlushThatCannotWriteSaysSoAndWritesTheChangeLater) {
    OpenLog(false);
    ConfigFile::TurnEncryption(false);
    Store(u"older");
    const fs::path folder = DataDir();

    const std::string written = Unprivileged(*this).Run([&] {
        ConfigFile config(u"a.cfg");
        config.Write(u"section", u"key", u"newer");
        // The file can still be read, but without write permission on its folder no file can be
        // created, renamed or removed there.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        config.Flush();
        // A new config reads the file while the folder is still closed, and must find the old
        // value whole.
        std::string meanwhile = Kv::ToUtf8(ConfigFile(u"a.cfg").Find(u"section", u"key").Text());
        fs::permissions(folder, fs::perms::owner_all);
        config.Flush();
        return meanwhile;
    });
    EXPECT_EQ(written, "older");
    EXPECT_EQ(Read(u"section", u"key"), u"newer");
    EXPECT_EQ(Occurrences(ReadLog(), "FLUSH FAILED! a.cfg cannot be written\r\n"), 1);
}

TEST_F(ConfigFileTest, FlushWritesEveryEntryWhateverItsNamesHold) {
    // In the first case two names join to "images/menu/bg", of which the one with the shorter
    // section goes first, and "images/z" sorts after both. In the second case both join to "/x/y";
    // the unnamed section is the shorter, so it opens the file and needs no header.
    const struct {
        std::string file;
        Entries entries;
        std::string written;
    } cases[] = {
        // A section is written again after the entries of one whose name is its own, "/" and more.
        {"[images/menu]\nbg=menu.png\n[images]\nmenu/bg=other.png\nz=1\n",
         {{u"images", u"menu/bg", u"other.png"}, {u"images/menu", u"bg", u"menu.png"}, {u"images", u"z", u"1"}},
         "\n[images]\r\nmenu/bg=other.png\r\n\n[images/menu]\r\nbg=menu.png\r\n\n[images]\r\nz=1\r\n"},
        {"[/x]\ny=slash\n[]\nx/y=top\n",
         {{u"", u"x/y", u"top"}, {u"/x", u"y", u"slash"}},
         "x/y=top\r\n\n[/x]\r\ny=slash\r\n"},
    };
    for (const auto& [file, entries, written] : cases) {
        for (const bool enciphered : {false, true}) {
            SCOPED_TRACE(file + (enciphered ? ", enciphered" : ", plain"));
            ConfigFile::TurnEncryption(enciphered);
            WriteFile("a.cfg", file);
            {
                ConfigFile config(u"a.cfg");
                EXPECT_EQ(EntriesOf(config), entries);
                // Changes no entry but leaves a change pending, so that the destructor writes the
                // file.
                config.DeleteSection(u"absent");
            }
            const fs::path stored = DataDir() / (enciphered ? "a.cfge" : "a.cfg");
            // Only the plain form is compared as text. The enciphered one is judged by reading it
            // back.
            if (!enciphered) {
                EXPECT_EQ(ReadFile(stored), written);
            }
            EXPECT_EQ(EntriesOf(ConfigFile(u"a.cfg")), entries);
            EXPECT_TRUE(fs::remove(stored));
        }
    }
}

TEST_F(ConfigFileTest, AFlushStoresAnEntryOnlyWhereItReadsBackAsWritten) {
    OpenLog(false);
    // An enciphered line holds line feeds and carriage returns; no line holds what the reader cuts or splits at.
    const struct {
        // Most units matter only in some places: "[" and ";" at the start of a line, "=" in a key,
        // "]" in a section. "#" cuts wherever it stands. So the key "k]" with the value "[v];=" is
        // stored, and so is the section "[s".
        std::u16string section, key, value;
        bool storedPlain, storedEnciphered;
        std::string misfit;  // In the plain file.
    } cases[] = {
        {u"s", u"#k", u"1", false, false, "\"#\""},
        {u"s", u";k", u"1", false, false, "\";\""},
        {u"s", u"[k", u"1", false, false, "\"[\""},
        {u"s", u"k=ey", u"1", false, false, "\"=\""},
        {u"a]b", u"k", u"1", false, false, "\"]\""},
        {u"sec#tion", u"k", u"1", false, false, "\"#\""},
        {u"s", u"location", u"Room #5", false, false, "\"#\""},
        {u"s", u"injected", u"x\n[players]\ncheat=1", false, true, "U+000A"},
        {u"s", u"li\nne", u"1", false, true, "U+000A"},
        {u"line\nfeed", u"k", u"1", false, true, "U+000A"},
        {u"s", u"carriage", u"one\rtwo", false, true, "U+000D"},
        {u"s", u"", u"empty key", true, true, ""},
        {u"s", u" spaced ", u" padded\t", true, true, ""},
        {u"s", u"k]", u"[v];=", true, true, ""},
        {u"[s", u"wide", u"\u4E0D\U0001F600", true, true, ""},
        {u"s", u"\x01\x01", u"\x01\x01\x01", true, true, ""},
    };
    const Entries ordinary = {{u"", u"top", u"1"}, {u"game", u"volume", u"5"}, {u"players", u"name", u"Ann"}};
    // The first entry means that no file is installed. The second has the UCS-2 mark and the line
    // "[s]", so the copy is stored in two-byte units.
    const std::string files[] = {"", "\xFF\xFE[\0s\0]\0\n\0"s};

    for (const std::string& file : files) {
        for (const bool enciphered : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (file.empty() ? "new file" : "UCS-2 file") << ", enciphered " << enciphered);
            ConfigFile::TurnEncryption(enciphered);
            if (!file.empty()) WriteFile("a.cfg", file);
            const size_t logged = ReadLog().size();
            Entries expected = ordinary;
            {
                ConfigFile config(u"a.cfg");
                for (const auto& [section, key, value] : ordinary) config.Write(section, key, value);
                for (const auto& c : cases) {
                    config.Write(c.section, c.key, c.value);
                    if (enciphered ? c.storedEnciphered : c.storedPlain)
                        expected.emplace_back(c.section, c.key, c.value);
                }
                config.Flush();
                // An entry that the file cannot hold is left out there but stays in the open
                // config.
                for (const auto& c : cases) EXPECT_EQ(config.Find(c.section, c.key).Text(), c.value) << "in memory";
            }

            Entries read = EntriesOf(ConfigFile(u"a.cfg"));
            // The entries were written in the order of the tables and come back in that of the
            // store, so both lists are sorted before they are compared.
            std::ranges::sort(read);
            std::ranges::sort(expected);
            EXPECT_EQ(read, expected);

            const std::string log = ReadLog().substr(logged);
            const std::string stored = enciphered ? "a.cfge" : "a.cfg";
            for (const auto& c : cases) {
                if (enciphered ? c.storedEnciphered : c.storedPlain) continue;
                // `misfit` describes the plain file, so for the enciphered one the expected line
                // stops before the unit.
                const std::string line = Cat("FLUSH LEFT OUT! ", stored, " cannot store ", enciphered ? "" : c.misfit);
                EXPECT_THAT(log, HasSubstr(line)) << Kv::ToUtf8(c.key);
            }
            // Of the sixteen entries, eleven are left out of a plain file and seven of an
            // enciphered one, with one line for each. The exact count also shows that the
            // destructor does not log them again after the explicit flush.
            EXPECT_EQ(Occurrences(log, "FLUSH LEFT OUT! "), std::ranges::count_if(cases, [&](const auto& c) {
                          return !(enciphered ? c.storedEnciphered : c.storedPlain);
                      }));
            fs::remove(DataDir() / stored);
        }
    }
}

TEST_F(ConfigFileTest, ALeftOutEntryIsLoggedWithItsFileSectionKeyAndUnit) {
    OpenLog(false);
    ConfigFile::TurnEncryption(false);
    {
        ConfigFile config(u"a.cfg");
        config.Write(u"players", u"Ann", u"Room #5");
        config.Write(u"line\nfeed", u"k", u"1");
    }
    EXPECT_THAT(ReadLog(),
                HasSubstr("FLUSH LEFT OUT! a.cfg cannot store \"#\" of section \"players\", key \"Ann\"\r\n"));
    // The line feed within the name is spelled out, for it would otherwise break the log line in
    // two.
    EXPECT_THAT(ReadLog(),
                HasSubstr("FLUSH LEFT OUT! a.cfg cannot store U+000A of section \"line<U+000A>feed\", key \"k\"\r\n"));
}

TEST_F(ConfigFileTest, EachListingAndLookupOfASectionMeansExactlyThatSection) {
    WriteFile("a.cfg", kSlashedNames);
    const ConfigFile config(u"a.cfg");
    // Gives words and not a bool, so that these answers fit into the same lists of strings as the
    // others.
    const auto exists = [&](const std::u16string& section, const std::u16string& key) {
        return config.ValueExists(section, key) ? u"exists"s : u"absent"s;
    };
    // `GetSectionsThatStartWith` names a section once for each entry that matches, and it matches
    // the prefix against section, "/" and key joined. So "images/menu/" also finds the section
    // "images", through its key "menu/bg".
    const struct {
        const char* query;
        std::vector<std::u16string> answer, expected;
    } cases[] = {
        {"keys of images", config.GetKeysInSection(u"images"), {u"icon", u"menu/bg"}},
        {"keys of images/menu", config.GetKeysInSection(u"images/menu"), {u"bg", u"fg"}},
        {"sections from images",
         config.GetSectionsThatStartWith(u"images"),
         {u"images", u"images", u"images/menu", u"images/menu"}},
        {"sections from images/menu/",
         config.GetSectionsThatStartWith(u"images/menu/"),
         {u"images", u"images/menu", u"images/menu"}},
        {"values",
         {config.Find(u"images/menu", u"bg").Text(), config.Find(u"images", u"menu/bg").Text(),
          config.Find(u"images", u"menu/fg").Text()},
         {u"menu.png", u"other.png", ConfigFile::kDoesNotExist}},
        {"existence", {exists(u"images/menu", u"fg"), exists(u"images", u"menu/fg")}, {u"exists", u"absent"}},
    };
    for (const auto& [query, answer, expected] : cases) EXPECT_EQ(answer, expected) << query;
}

TEST_F(ConfigFileTest, EachChangeOfASectionTouchesExactlyThatSectionAndIsFlushedSo) {
    ConfigFile::TurnEncryption(false);
    const std::u16string images = u"images";
    const std::u16string menu = u"images/menu";
    // In the order of the store: "images/icon", the two names that join to "images/menu/bg" with
    // the shorter section first, and "images/menu/fg". The cases pick what is left from this list
    // by index.
    const Entries all = {{images, u"icon", u"icon.png"},
                         {images, u"menu/bg", u"other.png"},
                         {menu, u"bg", u"menu.png"},
                         {menu, u"fg", u"front.png"}};
    const struct {
        const char* change;
        std::function<void(ConfigFile&)> make;
        Entries left;
    } cases[] = {
        {"none", [](ConfigFile& config) { config.DeleteSection(u"absent"); }, all},
        {"delete images", [&](ConfigFile& config) { config.DeleteSection(images); }, {all[2], all[3]}},
        {"delete images/menu", [&](ConfigFile& config) { config.DeleteSection(menu); }, {all[0], all[1]}},
        {"delete images menu/bg",
         [&](ConfigFile& config) { config.DeleteKey(images, u"menu/bg"); },
         {all[0], all[2], all[3]}},
        {"delete images/menu bg", [&](ConfigFile& config) { config.DeleteKey(menu, u"bg"); }, {all[0], all[1], all[3]}},
        {"write images/menu bg",
         [&](ConfigFile& config) { config.Write(menu, u"bg", u"new.png"); },
         {all[0], all[1], {menu, u"bg", u"new.png"}, all[3]}},
    };
    for (const auto& [change, make, left] : cases) {
        SCOPED_TRACE(change);
        WriteFile("a.cfg", kSlashedNames);
        // The copy from the round before would hide the plain file just written. In the first
        // round there is none, which `fs::remove` accepts.
        fs::remove(DataDir() / "a.cfg");
        {
            ConfigFile config(u"a.cfg");
            make(config);
            // Checked in memory first, and after the block once more from the file that the
            // destructor wrote.
            EXPECT_EQ(EntriesOf(config), left);
        }
        EXPECT_EQ(EntriesOf(ConfigFile(u"a.cfg")), left);
    }
}

// Before the vendor is known there is no data folder: a twin beside the plain file was installed or made from it.
TEST_F(ConfigFileWithoutVendorTest, AnInstalledTwinThatCannotBeReadLeavesThePlainFileAndStaysAsItWas) {
    WriteFile("cfg/vendordetails.cfg", "[vendor]\nname=Acme\n");
    const fs::path twin = GameDir() / "cfg/vendordetails.cfge";
    const Unprivileged user(*this);
    for (const Unprivileged::Denial denial : Unprivileged::kDenials) {
        { const ConfigFile making(u"cfg/vendordetails.cfg"); }
        ASSERT_TRUE(fs::exists(twin));
        // The twin is made anew in each round, so it has to be handed over each time before access
        // to it is denied.
        user.HandOver();
        Unprivileged::Deny(twin, denial);
        const std::string before = Unprivileged::Snapshot(twin);

        const std::string vendor = user.Run([] {
            ConfigFile config(u"cfg/vendordetails.cfg");
            config.Write(u"vendor", u"other", u"new");
            return Kv::ToUtf8(config.Find(u"vendor", u"name").Text());
        });
        // A copy in the data folder that cannot be read gives no value at all, as it may hold the
        // player's changes. This twin only repeats the plain file, so the plain file can answer
        // for it.
        EXPECT_EQ(vendor, "Acme") << static_cast<int>(denial);
        // The config ended with a change pending, and still the twin has not been touched.
        EXPECT_EQ(Unprivileged::Snapshot(twin), before);
        fs::remove(twin);
    }
}

}  // namespace

namespace {

TEST_F(ConfigFileTest, AMissNamesTheFileAsWrittenThePathTriedAndWhoNamedIt) {
    WriteFile("required.cfg", "k=1\n");
    WriteFile("hidden.cfg", "k=1\n");
    // A folder with the file's name stands where the copy would be. It goes before the installed
    // file but cannot be read as one, so the read misses.
    fs::create_directories(DataDir() / "hidden.cfg");
    WriteFile("present.cfg", "k=1\n");
    // File, section and key of the entry that names the config; the log line of the last case
    // repeats all three.
    const Kv::Origin menu{u"cfg/menu.cfg", u"menu", u"dialog"};
    const struct {
        std::function<void()> read;
        std::string line;
    } cases[] = {
        {[] { ConfigFile(u"cfg/missing.cfg"); },
         "FILE NOT FOUND! - cfg/missing.cfg (tried " + InGame("cfg/missing.cfg") + ")"},
        {[] { ConfigFile(u"plain.cfg", false, true); },
         "FILE NOT FOUND! - plain.cfg (tried " + InGame("plain.cfg") + ")"},
        {[] { ConfigFile(u"required.cfg", false, false, true); },
         "FILE NOT FOUND!(required encrypt)! - required.cfg (tried " + InGame("required.cfge") + ")"},
        // The copy in the data folder is what was tried, not the installed file.
        {[] { ConfigFile(u"hidden.cfg", false, true); },
         "FILE NOT FOUND! - hidden.cfg (tried " + (DataDir() / "hidden.cfg").string() + ")"},
        {[&] {
             Kv::LoadConfig({u"cfg/dialog.cfg", menu});
         },
         "FILE NOT FOUND! - cfg/dialog.cfg (tried " + InGame("cfg/dialog.cfg") +
             "; named in cfg/menu.cfg, section [menu], key \"dialog\")"},
    };
    // The misses are errors, whatever the debug-var flag says.
    for (const bool useDebugVar : {false, true}) {
        OpenLog(useDebugVar);
        for (const auto& c : cases) {
            c.read();
            // The line end belongs to the match, so a miss without a known origin has to stop
            // right after the path.
            EXPECT_THAT(ReadLog(), HasSubstr(c.line + "\r\n")) << useDebugVar;
        }
        Debug::CloseDebugFile();
    }

    // Files that are read, and one that is allowed to be missing, leave no line about a path that
    // was tried.
    OpenLog(true);
    EXPECT_TRUE(ConfigFile(u"present.cfg").HasContent());
    EXPECT_TRUE(ConfigFile(u"present.cfg", false, true).HasContent());
    EXPECT_TRUE(ConfigFile(u"quiet.cfg", false, false, false, true).NumErrors() == 1);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("tried")));
}

TEST_F(ConfigFileTest, AnEmptyFileIsNamedOnceWithThePathReadAndWhoNamedIt) {
    WriteFile("plain.cfg", "");
    WriteFile("optional.cfg", "");
    // The file has three bytes, but they are only the mark, so it counts as empty.
    WriteFile("mark.cfg", "\xEF\xBB\xBF");
    WriteFile("hidden.cfg", "k=1\n");
    // The copy is read before the installed file, so this config is empty although the installed
    // one has an entry.
    WriteFile(DataDir() / "hidden.cfg", "");
    WriteFile("twin.cfg", "");
    // As an earlier run left it.
    WriteFile("old.cfg", "k=1\n");
    WriteFile(DataDir() / "old.cfge", "");
    WriteFile("cfg/dialog.cfg", "");
    // "blank.cfg" gets a line feed and "comment.cfg" a comment. Neither has an entry, but both
    // have some text, so they must not be reported as empty.
    for (const char* full : {"blank.cfg", "comment.cfg"}) WriteFile(full, full[0] == 'b' ? "\n" : "# note\n");
    const Kv::Origin menu{u"cfg/menu.cfg", u"menu", u"dialog"};
    const struct {
        std::function<void()> read;
        std::string line;
    } cases[] = {
        {[] { ConfigFile(u"plain.cfg", false, true); }, "plain.cfg (tried " + InGame("plain.cfg") + ")"},
        // A file that may be left out is there, and was meant to say something.
        {[] { ConfigFile(u"optional.cfg", false, true, false, true); },
         "optional.cfg (tried " + InGame("optional.cfg") + ")"},
        {[] { ConfigFile(u"mark.cfg", false, true); }, "mark.cfg (tried " + InGame("mark.cfg") + ")"},
        {[] { ConfigFile(u"hidden.cfg", false, true); },
         "hidden.cfg (tried " + (DataDir() / "hidden.cfg").string() + ")"},
        // A twin made now from the plain file is empty because that is.
        {[] { ConfigFile(u"twin.cfg"); }, "twin.cfg (tried " + InGame("twin.cfg") + ")"},
        {[] { ConfigFile(u"old.cfg"); }, "old.cfg (tried " + (DataDir() / "old.cfge").string() + ")"},
        {[&] {
             Kv::LoadConfig({u"cfg/dialog.cfg", menu});
         },
         "cfg/dialog.cfg (tried " + InGame("cfg/dialog.cfg") +
             "; named in cfg/menu.cfg, section [menu], key \"dialog\")"},
    };
    // A load problem, whatever the debug-var flag says.
    OpenLog(false);
    // The second round reads each file again and must add nothing.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) c.read();
        for (const char16_t* full : {u"blank.cfg", u"comment.cfg"}) ConfigFile{full, false, true};
        // The same empty file named from another place gets no line of its own; the origin that
        // came first stays the one logged.
        Kv::LoadConfig({u"cfg/dialog.cfg", {u"cfg/other.cfg", u"other", u"dialog"}});
    }

    const std::string log = ReadLog();
    for (const auto& c : cases) EXPECT_EQ(Occurrences(log, "File is empty: " + c.line + "\r\n"), 1) << c.line;
    // The total equals the number of cases, which rules out lines for the two files with text and
    // for the second origin.
    EXPECT_EQ(Occurrences(log, "File is empty"), std::ssize(cases)) << log;
}

TEST_F(ConfigFileWithoutVendorTest, AMissBeforeTheVendorIsKnownIsLoggedOnceTheLogOpens) {
    Debug::AllowDebugDotText(true);
    { const ConfigFile early(u"cfg/vendordetails.cfg"); }
    { const ConfigFile quiet(u"cfg/quiet.cfg", false, false, false, true); }
    // An ordinary error raised before the log is open is lost, whereas the miss above is held
    // until it can be written.
    Debug().DebugErrorAlways(-1, u"dropped");
    // Naming the vendor settles the data folder, which is where the log goes.
    File::SetVendor(kVendor);
    OpenLog(false);

    const std::string miss =
        "FILE NOT FOUND! - cfg/vendordetails.cfg (tried " + InGame("cfg/vendordetails.cfg") + ")\r\n";
    EXPECT_THAT(ReadLog(), HasSubstr(miss));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("quiet")));
    EXPECT_THAT(ReadLog(), Not(HasSubstr("dropped")));

    // Written once: a log opened again does not repeat it.
    Debug::CloseDebugFile();
    OpenLog(false);
    EXPECT_THAT(ReadLog(), Not(HasSubstr("vendordetails")));
}

}  // namespace
