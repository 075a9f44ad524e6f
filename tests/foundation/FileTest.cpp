/*
 * Checks file access across two places: the game folder with the installed files, and a data
 * folder that receives a game's writes and whose copies shadow the installed files. Most tests lay
 * out both through the fixture, act through File or the reader and writer classes, and then look
 * at the disk directly. The data folder is settled by the first SetVendor call, so tests about its
 * making start without a vendor. Others cap the file size, take away read permission or run
 * several threads, to show that a failed write leaves earlier content as it was.
 */
#include "foundation/File.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/FileIo.h"
#include "foundation/Format.h"
#include "foundation/InputFile.h"
#include "foundation/OutputFile.h"
#include "foundation/TextFileUnicode.h"
#include "foundation/Utf.h"
#include "foundation/WaitingLines.h"
#include "support/Fixture.h"
#include "support/Unprivileged.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Kv::Test::Unprivileged;
using FileTest = Kv::Test::Fixture;

// Leaves the vendor unset so that a test can arrange the environment and the disk before its own
// SetVendor call settles the data folder.
class FileWithoutVendorTest : public Kv::Test::Fixture {
protected:
    FileWithoutVendorTest() : Fixture(Vendor::Unset) {}
};

TEST_F(FileWithoutVendorTest, TheDataFolderIsTheGameFolderUntilTheVendorFixesIt) {
    EXPECT_EQ(File::GetAppDataFolder(), u"");
    EXPECT_TRUE(File(u"a/b").SaveData(u"x"));
    EXPECT_TRUE(fs::exists("a/b"));
    // While no vendor is set, Delete refuses even the file that was just saved, given by its full
    // path.
    EXPECT_FALSE(File::Delete(Kv::FromUtf8((GameDir() / "a/b").string())));

    // Without XDG_DATA_HOME the folder falls back to .local/share under the home folder, followed
    // by the vendor's name in UTF-8.
    unsetenv("XDG_DATA_HOME");
    File::SetVendor(u"né");
    const std::string expected = HomeDir() / ".local/share/né/foundation_tests/";
    EXPECT_EQ(File::GetAppDataFolderAsString(), expected);
    EXPECT_TRUE(fs::is_directory(expected));
    // The first vendor stays: a second call must not move the folder away from data already
    // written there.
    File::SetVendor(u"other");
    EXPECT_EQ(File::GetAppDataFolderAsString(), expected);
}

TEST_F(FileWithoutVendorTest, TheFoldersMadeForTheDataAreTheUsersAloneAndThoseThatExistStayAsTheyWere) {
    // A set mask makes the modes below predictable: an ordinary folder would get 0777 less 022,
    // which is 0755, so 0700 shows that a narrower mode was asked for. The saved file has the
    // ordinary 0644.
    umask(022);
    const fs::path shared = HomeDir() / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, static_cast<fs::perms>(0755));
    setenv("XDG_DATA_HOME", (shared / "missing/data").c_str(), 1);
    File::SetVendor(kVendor);
    const fs::path data = shared / "missing/data" / Kv::ToUtf8(kVendor) / "foundation_tests";
    ASSERT_EQ(DataDir(), data.string() + "/");
    EXPECT_TRUE(File(u"cfg/sub/a.cfg").SaveData(u"x"));

    for (const fs::path& made :
         {shared / "missing", shared / "missing/data", data.parent_path(), data, data / "cfg", data / "cfg/sub"}) {
        EXPECT_EQ(ModeOf(made), "0700") << made;
    }
    EXPECT_EQ(ModeOf(shared), "0755");
    EXPECT_EQ(ModeOf(data / "cfg/sub/a.cfg"), "0644");
}

TEST_F(FileTest, TheFoldersThatAGameAsksForAreOpenAsTheMaskAllows) {
    umask(022);
    // The names are full paths into the data folder. Folders asked for by name get the ordinary
    // 0755 even there, unlike those that SaveData makes on its way to a file.
    const std::u16string folder = Kv::FromUtf8(File::GetAppDataFolderAsString());
    EXPECT_TRUE(File::CreateFolder(folder + u"own"));
    EXPECT_TRUE(File::CreateFolderChain(folder + u"chain/of/folders"));
    for (const char* made : {"own", "chain", "chain/of", "chain/of/folders"}) {
        EXPECT_EQ(ModeOf(DataDir() / made), "0755") << made;
    }
}

TEST_F(FileWithoutVendorTest, WithoutADataFolderWritesFailAndTheInstalledFileIsRead) {
    // A regular file stands where the vendor's folder would go, so the data folder cannot be made.
    WriteFile(HomeDir() / "data" / Kv::ToUtf8(kVendor), "in the way");
    WriteFile("cfg/a.cfg", "installed");
    File::SetVendor(kVendor);

    File file(u"cfg/a.cfg");
    // Each call has to fail, so the chain of || runs through to its end. One success would cut it
    // short and fail the test.
    EXPECT_FALSE(file.OpenA() || file.OpenRW() || file.OpenW() || file.SaveData(u"new"));
    EXPECT_FALSE(File::CopyToAppData(u"cfg/a.cfg"));
    OutputFile output(u"cfg/a.cfg");
    EXPECT_FALSE(output.OpenA() || output.WriteLine(u"new"));

    std::u16string text;
    EXPECT_TRUE(file.LoadData(text));
    EXPECT_EQ(text, u"installed");
    InputFile input(u"cfg/a.cfg");
    EXPECT_TRUE(input.Open() && input.ReadLine(text));
    EXPECT_EQ(text, u"installed");
    // A write that fell back to the game folder would show up here.
    EXPECT_EQ(ReadFile("cfg/a.cfg"), "installed");
}

TEST_F(FileTest, TheDefaultDirectoriesDoNotDependOnTheVendor) {
    EXPECT_TRUE(File::Exists(InputFile::GetDefaultWorkingDirectory() + u"foundation_tests"));
    const std::string output = Kv::ToUtf8(OutputFile::GetDefaultWorkingDirectory());
    EXPECT_EQ(output, HomeDir() / "data/Zarn/foundation_tests/");
    EXPECT_TRUE(fs::is_directory(output));
}

TEST_F(FileTest, PathsTakeBackslashesAndAnyCase) {
    WriteFile("Art/Gém.PNG", "1");
    WriteFile("Art/a", "22");
    WriteFile("Art/A", "333");

    // Parts of the path that exist take their spelling from the disk, and the rest stay as given:
    // ART/New/File becomes Art/New/File.
    EXPECT_EQ(Kv::NativePath(u"art\\gém.png"), "Art/Gém.PNG");
    EXPECT_EQ(Kv::NativePath(u"ART/New/File"), "Art/New/File");
    // Both a and A exist, so an exact match has to win over one that differs in case. The sizes 2
    // and 3 tell them apart.
    EXPECT_EQ(File::FileSize(u"art/a"), 2);
    EXPECT_EQ(File::FileSize(u"art/A"), 3);
    // The suffix s keeps the embedded zero. Handed on as a C string, the name would end there and
    // find the existing Art/a.
    EXPECT_FALSE(File::Exists(u"Art/a\0.png"s));
}

TEST_F(FileTest, OnlyRegularFilesOpen) {
    fs::create_directory("folder");
    // An ordinary open of a pipe for reading waits for a writer, so a File that tried it could
    // hang the test instead of failing it.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_symlink("loop", "loop");
    for (const std::u16string name : {u"folder", u"pipe", u"loop", u"/dev/zero", u"missing", u""}) {
        File file(name);
        EXPECT_FALSE(file.OpenR());
        EXPECT_EQ(file.GetState(), File::OpenFailed);
        EXPECT_FALSE(File::Exists(name));
        EXPECT_EQ(File::FileSize(name), 0);
        EXPECT_FALSE(InputFile(name).Open());
    }
}

TEST_F(FileTest, SplitPathKeepsTheFolderPart) {
    EXPECT_EQ(File::SplitPath(u"a\\b/c\\d.cfg"), u"a\\b/c\\");
    EXPECT_EQ(File::SplitPath(u"cfg/fonts.cfg"), u"cfg/");
    EXPECT_EQ(File::SplitPath(u"fonts.cfg"), u"");
    // A separator at the very start gives an empty folder part, not a lone backslash.
    EXPECT_EQ(File::SplitPath(u"\\fonts.cfg"), u"");
}

TEST_F(FileTest, WritesGoToACopyThatShadowsTheInstalledFile) {
    WriteFile("cfg/menu.cfg", "installed");
    File file(u"cfg\\menu.cfg");
    ASSERT_TRUE(file.OpenA());
    // OpenA first copies the installed file into the data folder and continues behind its 9
    // characters.
    EXPECT_EQ(file.Tell(), 9);
    // Two of the three characters are written, each cut to its low byte: 0x141 becomes 0x41, the
    // letter A. The result 1 counts the block, not the characters.
    EXPECT_EQ(file.Write(u"+\x141z", 2), 1);
    file.Flush();
    EXPECT_EQ(ReadFile(DataDir() / "cfg/menu.cfg"), "installed+A");

    ASSERT_TRUE(file.OpenRW());
    // A count of 0 writes the whole string. OpenRW starts at the beginning and keeps the old
    // content, so IN replaces just the first two bytes.
    EXPECT_EQ(file.Write(u"IN", 0), 1);
    std::u16string text;
    // LoadData sees the bytes just written although the test did not call Flush.
    EXPECT_TRUE(file.LoadData(text));
    EXPECT_EQ(text, u"INstalled+A");
    EXPECT_EQ(ReadFile("cfg/menu.cfg"), "installed");

    EXPECT_TRUE(file.Open("rb"));
    // The copy holds 11 bytes by now, so an end at 9 shows that Open with a mode string reads the
    // installed file and not its copy.
    EXPECT_EQ(file.Seek(0, SEEK_END), 9);
    EXPECT_TRUE(File(u"new").OpenRW());
}

TEST_F(FileTest, ReadsWholeBlocksOrNothing) {
    WriteFile("f", "abcde");
    File file(u"f");
    char block[4] = {};
    // Before a successful open, Read gives 0 and Seek gives -1. A refused move in an open file
    // gives -2 instead.
    EXPECT_EQ(file.Read(block, 1), 0);
    EXPECT_EQ(file.Seek(0, SEEK_SET), -1);

    ASSERT_TRUE(file.OpenR());
    // Seek returns the new position: 5 bytes less 4 is 1. Reading one block of 3 leaves a single
    // byte, too few for another block, so the next Read gives 0.
    EXPECT_EQ(file.Seek(-4, SEEK_END), 1);
    EXPECT_EQ(file.Read(block, 3), 1);
    EXPECT_STREQ(block, "bcd");
    EXPECT_EQ(file.Read(block, 3), 0);
    EXPECT_EQ(file.Seek(-1, SEEK_SET), -2);
    file.Close();
    EXPECT_EQ(file.GetState(), File::Closed);
    EXPECT_EQ(file.Tell(), -1);
}

TEST_F(FileTest, SavedTextGainsAZeroAndLoadsSignExtended) {
    File file(u"save");
    std::u16string text;
    EXPECT_TRUE(file.SaveData(u"aé") && file.LoadData(text));
    // The text is stored as one byte per character plus a closing zero. Loading widens each byte
    // as signed, so 0xE9 returns as 0xFFE9, and the zero is part of the text.
    EXPECT_EQ(text, u"a\xFFE9\0"s);
    // The form that takes bytes and a length adds no zero, so nothing is stored and an empty text
    // loads.
    EXPECT_TRUE(file.SaveData("", 0) && file.LoadData(text));
    EXPECT_EQ(text, u"");
}

TEST_F(FileTest, AFullDiskIsReportedAndHidesNothing) {
    WriteFile("installed", "0123456789");
    WriteFile("stored/file", "old");
    WriteFile(DataDir() / "saved", "previous");
    {
        // The cap of 4 bytes makes each write of 10 fail as on a full disk. It ends with the
        // block, so that the later ReplaceFile can succeed.
        const Kv::Test::FileSizeLimit limit(4);
        EXPECT_FALSE(File(u"save").SaveData(u"0123456789"));
        File saved(u"saved");
        EXPECT_FALSE(saved.SaveData(u"0123456789"));
        EXPECT_EQ(saved.GetState(), File::OpenFailed);
        EXPECT_FALSE(File::Copy(u"installed", u"copy"));
        EXPECT_FALSE(File::Copy(u"installed", u"stored/file"));
        // Opening to append has to copy the installed file first, and that copy hits the cap.
        EXPECT_FALSE(File(u"installed").OpenA());
        EXPECT_FALSE(Kv::ReplaceFile(u"stored/file", "0123456789"));
    }
    // A partial copy left here would hide the intact installed file from later reads.
    EXPECT_FALSE(fs::exists(DataDir() / "installed"));
    EXPECT_EQ(ReadFile(DataDir() / "saved"), "previous");
    EXPECT_EQ(ReadFile("stored/file"), "old");
    // One entry means that no temporary was left beside the file.
    EXPECT_EQ(std::distance(fs::directory_iterator("stored"), {}), 1);

    EXPECT_TRUE(Kv::ReplaceFile(u"Stored\\File", "new"));
    EXPECT_EQ(ReadFile("stored/file"), "new");
}

TEST_F(FileTest, OnlyCopyOverwrites) {
    WriteFile("cfg/sub/a", "A");
    WriteFile("b", "B");
    EXPECT_FALSE(File::Rename(u"cfg/sub/a", u"b"));
    EXPECT_FALSE(File::Copy(u"missing", u"b"));
    EXPECT_EQ(ReadFile("b"), "B");

    EXPECT_TRUE(File::CopyToAppData(u"cfg/sub/a"));
    EXPECT_TRUE(File::Copy(u"b", u"cfg/sub/a"));
    // An existing copy is kept: the installed file now holds B, yet the data folder still has A.
    EXPECT_FALSE(File::CopyToAppData(u"cfg/sub/a"));
    EXPECT_EQ(ReadFile(DataDir() / "cfg/sub/a"), "A");

    EXPECT_TRUE(File::Rename(u"cfg/sub/a", u"c"));
    EXPECT_EQ(ReadFile("c"), "B");
    // The copy in the data folder does not count: Exists looks for the file in the game folder,
    // where Copy and Rename worked too.
    EXPECT_FALSE(File::Exists(u"cfg/sub/a"));
}

TEST_F(FileTest, CopiesOnManyThreadsIntoTheWorkingFolderAllHoldAndLeaveNoTemporary) {
    // A leftover temporary that the copies must clear away, since the final list of names has no
    // room for it.
    WriteFile(".korvane-1-0.tmp", "left by a writer that is gone");
    WriteFile("source", std::string(4096, 's'));
    // Each copy clears the folder while the others write, and so at times finds a temporary before its writer holds
    // it: that writer must notice and write another.
    std::atomic<int> failed = 0;
    std::vector<std::thread> copiers;
    copiers.reserve(4);
    for (int copier = 0; copier < 4; ++copier) {
        copiers.emplace_back([&, copier] {
            for (int i = 0; i < 250; ++i) failed += !File::Copy(u"source", Kv::Format(u"copy%d", copier));
        });
    }
    for (std::thread& copier : copiers) copier.join();
    EXPECT_EQ(failed, 0);
    EXPECT_THAT(NamesIn(GameDir()), testing::UnorderedElementsAre("source", "copy0", "copy1", "copy2", "copy3"));
    EXPECT_EQ(ReadFile("copy3"), std::string(4096, 's'));
}

TEST_F(FileTest, AHugeFileIsRefusedWhole) {
    WriteFile("huge", "");
    // Cut to 32 bits this size would be 5, so a careless conversion would take the file for a tiny
    // one. The file is extended without writing any data.
    fs::resize_file("huge", (uint64_t{1} << 32) + 5);
    File file(u"huge");
    char* data = nullptr;
    int size = -1;
    void* encrypted = nullptr;
    EXPECT_FALSE(file.LoadData(&data, size) || File::LoadEncryptedFile(u"huge", &encrypted, &size));
    EXPECT_FALSE(File::Copy(u"huge", u"copy"));
    EXPECT_EQ(File::FileSize(u"huge"), 0);
    // The name hugee is that of the scrambled twin, which LoadEncryptedFile must not leave behind
    // for a file it refused.
    EXPECT_FALSE(fs::exists("copy") || fs::exists("hugee"));
}

TEST_F(FileTest, AFileThatHoldsLessThanItsSizeIsNotLoaded) {
    // The system gives such files a size of a whole page.
    const std::u16string shortFile = u"/sys/devices/system/cpu/online";
    // The test needs a file whose reported size exceeds its content, and is skipped where the
    // system offers none.
    if (File::FileSize(shortFile) <= std::ssize(ReadFile(Kv::ToUtf8(shortFile)))) GTEST_SKIP() << "no such file here";

    char* data = nullptr;
    int size = -1;
    EXPECT_FALSE(File(shortFile).LoadData(&data, size));
    // On failure the caller's size keeps its old value.
    EXPECT_EQ(size, -1);
    EXPECT_FALSE(InputFile(shortFile).Open());
    EXPECT_FALSE(File::Copy(shortFile, u"copy"));
    EXPECT_FALSE(fs::exists("copy"));
}

TEST_F(FileTest, FoldersAreMadeWithoutChangingTheWorkingDirectory) {
    WriteFile("cfg/sub/x.cfg", "x");
    // With cfg in place, CopyToAppData still has to make cfg/sub, inside a folder that already
    // exists.
    fs::create_directories(DataDir() / "cfg");
    std::atomic<bool> done = false;
    std::thread maker([&] {
        EXPECT_TRUE(File::CopyToAppData(u"cfg/sub/x.cfg"));
        for (int i = 0; i < 200; ++i) EXPECT_TRUE(File::CreateFolderChain(Kv::Format(u"made/%d/a/b/c", i)));
        // Set last, so that the main thread samples the working directory while folders are being
        // made. Making them by stepping into each one would be counted as a move.
        done = true;
    });
    // Other threads open relative paths meanwhile.
    int moves = 0;
    while (!done) moves += fs::current_path() != GameDir();
    maker.join();
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(ReadFile(DataDir() / "cfg/sub/x.cfg"), "x");
    EXPECT_TRUE(fs::is_directory("made/199/a/b/c"));
}

TEST_F(FileTest, FoldersAreMadeOneOrAllAtOnce) {
    // CreateFolder makes a single level and fails here because its parent is missing.
    EXPECT_FALSE(File::CreateFolder(u"a/b"));
    EXPECT_TRUE(File::CreateFolderChain(u"a\\b//c"));
    // The existing a is found despite the capital, so this succeeds without making a second folder
    // A.
    EXPECT_TRUE(File::CreateFolderChain(u"A/b/"));
    EXPECT_TRUE(File::CreateFolder(u"a/b/c/d"));
    WriteFile("a/file", "");
    EXPECT_FALSE(File::CreateFolderChain(u"a/file/x"));
    EXPECT_FALSE(fs::exists("A"));
}

TEST_F(FileTest, DeleteStaysInsideTheDataFolder) {
    WriteFile("f", "installed");
    WriteFile(DataDir() / "sub/f", "copy");
    WriteFile(DataDir() / "../f", "outside");
    // The plain f exists in the game folder but not at the top of the data folder. The other names
    // climb out: sub\..\.\..\f goes down one level and up two.
    for (const char16_t* path : {u"f", u"../f", u"sub\\..\\.\\..\\f", u"sub//../../f"})
        EXPECT_FALSE(File::Delete(path));
    EXPECT_TRUE(fs::exists("f") && fs::exists(DataDir() / "../f"));
    // Dots are accepted as long as the path ends up inside the data folder.
    EXPECT_TRUE(File::Delete(u"sub/../sub/f"));
    EXPECT_FALSE(fs::exists(DataDir() / "sub/f"));
}

TEST_F(FileTest, LoadEncryptedFileWritesTheTwinAndThenPrefersIt) {
    const auto load = [] {
        void* data = nullptr;
        int size = 0;
        if (!File::LoadEncryptedFile(u"level.dat", &data, &size)) return "failed"s;
        // The caller owns the returned array, and the unique_ptr frees it once the string has been
        // built. The size is passed along because the content may hold zeros.
        return std::string(std::unique_ptr<char[]>(static_cast<char*>(data)).get(), size);
    };
    EXPECT_EQ(load(), "failed");
    WriteFile("level.dat", "a\0b"s);
    EXPECT_EQ(load(), "a\0b"s);
    // Stored files depend on these very bytes.
    EXPECT_EQ(ReadFile("level.date"), "\xC6\xA7\xC5");
    WriteFile("level.dat", "newer");
    // The first load wrote level.date, and from then on that twin is read, so a change to the
    // plain file goes unnoticed.
    EXPECT_EQ(load(), "a\0b"s);
}

TEST_F(FileTest, ACopyThatCannotBeReadHidesTheInstalledFileAllTheSame) {
    WriteFile("f", "installed");
    WriteFile(DataDir() / "f", "copy");
    const Unprivileged user(*this);
    for (const Unprivileged::Denial denial : Unprivileged::kDenials) {
        user.HandOver();
        // Each round takes away access to the copy in a different way.
        Unprivileged::Deny(DataDir() / "f", denial);
        const std::string opened = user.Run([] {
            File file(u"f");
            std::u16string text;
            TextFileUnicode textFile(u"f");
            return Kv::ToUtf8(Kv::Format(u"%d%d%d%d", file.OpenR(), file.LoadData(text), InputFile(u"f").Open(),
                                         textFile.OpenIn(true)));
        });
        // One digit for each reader. A 1 would mean that a reader passed over the unreadable copy
        // and took the installed file.
        EXPECT_EQ(opened, "0000") << static_cast<int>(denial);
    }
}

TEST_F(FileTest, NothingReplacesAFileThatCannotBeRead) {
    WriteFile(DataDir() / "saved", "saved before");
    WriteFile("copy", "copied before");
    WriteFile("level.dat", "plain");
    WriteFile("level.date", "scrambled before");
    const Unprivileged user(*this);
    for (const Unprivileged::Denial denial : Unprivileged::kDenials) {
        user.HandOver();
        std::vector<std::pair<fs::path, std::string>> before;
        for (const fs::path& path : {DataDir() / "saved", GameDir() / "copy", GameDir() / "level.date"}) {
            Unprivileged::Deny(path, denial);
            // The state is recorded after access is denied, so that the later comparison covers
            // just what the calls themselves did.
            before.emplace_back(path, Unprivileged::Snapshot(path));
        }

        const std::string results = user.Run([] {
            void* data = nullptr;
            int size = 0;
            const bool loaded = File::LoadEncryptedFile(u"level.dat", &data, &size);
            const std::string bytes(std::unique_ptr<char[]>(static_cast<char*>(data)).get(), size);
            return Kv::ToUtf8(Kv::Format(u"%d %d %d %S", File(u"saved").SaveData(u"new"),
                                         File::Copy(u"level.dat", u"copy"), loaded, bytes));
        });
        // Saving and copying are refused. Loading still succeeds from the plain file, but must
        // leave the unreadable twin alone instead of writing it anew.
        EXPECT_EQ(results, "0 0 1 plain") << static_cast<int>(denial);
        for (const auto& [path, snapshot] : before) EXPECT_EQ(Unprivileged::Snapshot(path), snapshot) << path;
    }
}

TEST_F(FileTest, ACopyThatHidesAnInstalledFileIsReportedOnceWithTheDebugVarFlag) {
    OpenLog(true);
    WriteFile("cfg/a.cfg", "installed");
    WriteFile(DataDir() / "cfg/a.cfg", "copy");
    WriteFile("text", "installed");
    WriteFile(DataDir() / "text", "copy");
    // Nothing is installed under this name, so this copy hides nothing and must not be reported.
    WriteFile(DataDir() / "players.cfg", "only the library writes this");
    WriteFile("installed.cfg", "only installed");

    // Every reader of the data folder's copies.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(InputFile(u"cfg/a.cfg").Open());
        EXPECT_TRUE(File(u"cfg/a.cfg").OpenR());
        EXPECT_TRUE(TextFileUnicode(u"text").OpenIn());
        EXPECT_TRUE(InputFile(u"players.cfg").Open());
        EXPECT_TRUE(InputFile(u"installed.cfg").Open());
    }
    const std::string log = ReadLog();
    EXPECT_EQ(Occurrences(log, HidingLine("cfg/a.cfg", "cfg/a.cfg")), 1) << log;
    EXPECT_EQ(Occurrences(log, HidingLine("text", "text")), 1) << log;
    // Two hidden files give two lines in all, although cfg/a.cfg is read by two classes and both
    // files in two rounds.
    EXPECT_EQ(Occurrences(log, "Reading the data folder's copy"), 2) << log;
}

TEST_F(FileTest, ACopyReadWhileTheDebugVarFlagIsOffIsReportedOnceItIsOn) {
    OpenLog(false);
    WriteFile("game.cfg", "installed");
    WriteFile(DataDir() / "game.cfg", "copy");
    EXPECT_TRUE(InputFile(u"game.cfg").Open());
    // With the flag off the line is held back but not dropped, or the same call further down would
    // have nothing to write.
    Kv::LogWaitingLines();
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr("Reading the data folder's copy")));

    Debug::UseDebugVar(true);
    Kv::LogWaitingLines();
    EXPECT_TRUE(InputFile(u"game.cfg").Open());
    Kv::LogWaitingLines();
    EXPECT_EQ(Occurrences(ReadLog(), "Reading the data folder's copy"), 1);
    EXPECT_THAT(ReadLog(), testing::HasSubstr(HidingLine("game.cfg", "game.cfg")));
}

TEST_F(FileTest, WithoutTheDebugVarFlagNoCopyIsEverReported) {
    OpenLog(false);
    WriteFile("cfg/a.cfg", "installed");
    WriteFile(DataDir() / "cfg/a.cfg", "copy");
    EXPECT_TRUE(InputFile(u"cfg/a.cfg").Open());
    EXPECT_TRUE(File(u"cfg/a.cfg").OpenR());
    EXPECT_EQ(ReadLog(), "");
}

}  // namespace
