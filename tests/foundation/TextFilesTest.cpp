#include <clocale>
#include <vector>

#include "foundation/File.h"
#include "foundation/InputFile.h"
#include "foundation/OutputFile.h"
#include "foundation/TextFileUnicode.h"
#include "foundation/Utf.h"
#include "support/Fixture.h"

namespace {

using namespace std::string_literals;
using Lines = std::vector<std::u16string>;
using InputFileTest = Kv::Test::Fixture;
using OutputFileTest = Kv::Test::Fixture;
using TextFileUnicodeTest = Kv::Test::Fixture;

Lines ReadLines(InputFile&& file) {
    EXPECT_TRUE(file.Open());
    Lines lines;
    int length = 0;
    for (std::u16string line; file.ReadLine(line, &length);) {
        EXPECT_EQ(length, std::ssize(line));
        lines.push_back(line);
    }
    return lines;
}

TEST_F(InputFileTest, DecodesLinesByTheMark) {
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"\xFF", {u"ÿ"}},
        {"a\r\n\n\xE9\rb", {u"a", u"", u"éb"}},
        {"\xFF\xFE", {}},
        {"\xFF\xFE\x0D\x4E\r\0\n\0\x0A\x01"s, {u"\x4E0D", u"\x010A"}},
        {"\xFF\xFEx\0y"s, {u"x\0"s}},
        {"\xEF\xBB\xBF\xC3\xA9\r\n\x80\xE4\xB8\xAD", {u"é", u"\x80中"}},
        {"\xEF\xBB\xBF\xF0\x90\x80\x8A\xED\xA0\x80\xED\xB0\x8A", {u"\U0001000A\U0001000A"}},
        {"\xEF\xBB\xBFok\nx\xE4\xB8", {u"ok"}},
    };
    for (const auto& [bytes, lines] : cases) {
        WriteFile("f", bytes);
        EXPECT_EQ(ReadLines(InputFile(u"f")), lines) << testing::PrintToString(bytes);
    }
}

TEST_F(InputFileTest, EveryLineAfterABadByteReadsWhole) {
    // A byte that begins no well-formed sequence is a unit of its own value, and the next byte is read afresh. Longer
    // forms of shorter sequences and code points beyond the last begin none; a surrogate's own three bytes do.
    const std::pair<std::string, Lines> cases[] = {
        {"a=caf\xC3\nb=2", {u"a=caf\u00C3", u"b=2"}},
        {"\xE4\xB8\n\xE4\xB8\xAD\xF0\x9F\x98\x80", {u"\u00E4\u00B8", u"中\U0001F600"}},
        {"\xF0\x9F\x98=\n\xC3\xC3\xA9", {u"\u00F0\u009F\u0098=", u"\u00C3\u00E9"}},
        {"x\xE4=", {u"x\u00E4="}},
        {"\xE0\x80\x8A\xC0\x8A\n1", {u"\u00E0\u0080\u008A\u00C0\u008A", u"1"}},
        {"\xF0\x80\x80\x8A\xF4\x90\x80\x80\n1", {u"\u00F0\u0080\u0080\u008A\u00F4\u0090\u0080\u0080", u"1"}},
        {"\xED\xA0\x80\n\xED\xBF\xBF\xED\x9F\xBF", {u"\xD800", u"\xDFFF\uD7FF"}},
    };
    for (const auto& [bytes, lines] : cases) {
        WriteFile("f", "\xEF\xBB\xBF" + bytes);
        EXPECT_EQ(ReadLines(InputFile(u"f")), lines) << testing::PrintToString(bytes);
    }
}

/// Reads every "x" as "y", through both of the decoders that a derived class may replace.
struct SwappingInput : InputFile {
    using InputFile::InputFile;

protected:
    char32_t DecodeUTF8(const unsigned char* bytes, int available, int& length) override {
        const char32_t codePoint = InputFile::DecodeUTF8(bytes, available, length);
        return codePoint == U'x' ? U'y' : codePoint;
    }
    char16_t DecodeUCS2(const unsigned char* bytes, int available) override {
        const char16_t unit = InputFile::DecodeUCS2(bytes, available);
        return unit == u'x' ? u'y' : unit;
    }
};

TEST_F(InputFileTest, WideLinesAreDecodedByTheDecodersOfADerivedClass) {
    for (const std::string& bytes : {"\xEF\xBB\xBFx\nax"s, "\xFF\xFEx\0\n\0a\0x\0"s}) {
        WriteFile("f", bytes);
        EXPECT_EQ(ReadLines(SwappingInput(u"f")), (Lines{u"y", u"ay"})) << testing::PrintToString(bytes);
    }
}

TEST_F(InputFileTest, RawModeKeepsEveryByteAndTheDataFolderWins) {
    WriteFile(DataDir() / "f", "\xEF\xBB\xBFx\r\nyz!");
    WriteFile("f", "installed");
    InputFile file(u"f");
    file.SetMode(OpenMode::Raw);
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(file.GetFileSize(), 9);
    EXPECT_EQ(file.GetDataSize(), 6);
    EXPECT_EQ(file.GetData()[0], 'x');

    std::string line;
    char byte = 0;
    char* rest = nullptr;
    EXPECT_TRUE(file.ReadLine(line));
    EXPECT_EQ(file.Read(&byte, 1), 1);
    ASSERT_EQ(file.LoadData(rest), 2);
    EXPECT_EQ(line + byte + std::string(std::unique_ptr<char[]>(rest).get(), 2), "x\ryz!");
    EXPECT_EQ(file.Read(&byte, 1), 0);
}

TEST_F(InputFileTest, Ucs2RefusesNarrowReadsButNotLoadData) {
    WriteFile("f", "\xFF\xFEx\0\r\0y\0"s);
    InputFile file(u"f");
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(std::u16string(file.GetWData(), file.GetWDataSize()), u"xy");

    std::string line;
    char byte = 0;
    char* data = nullptr;
    EXPECT_FALSE(file.ReadLine(line));
    EXPECT_EQ(file.Read(&byte, 1), 0);
    ASSERT_EQ(file.LoadData(data), 4);
    EXPECT_EQ(std::string(std::unique_ptr<char[]>(data).get(), 4), "x\0y\0"s);
}

TEST_F(InputFileTest, AMissingOrHugeFileLeavesItEmpty) {
    WriteFile("huge", "");
    std::filesystem::resize_file("huge", (uint64_t{1} << 32) + 5);
    for (const char16_t* name : {u"missing", u"huge"}) {
        InputFile file(name);
        std::u16string line;
        char* data = nullptr;
        EXPECT_FALSE(file.Open() || file.IsOpened() || file.ReadLine(line) || file.GetData());
        EXPECT_EQ(file.LoadData(data), 0);
    }
}

TEST_F(OutputFileTest, WritesEachEncodingPlainOrScrambledAndReadsItBack) {
    const struct {
        Encoding encoding;
        std::string bytes;
        std::u16string firstLine;
    } cases[] = {
        {Encoding::Ansi, "\xE9\x3D\x01\r\nn\xE9", u"é=\x01"},
        {Encoding::Ucs2, "\xFF\xFE\xE9\0\x3D\xD8\x01\xDE\r\0\n\0n\0\xE9\0"s, u"é\U0001F601"},
        {Encoding::Utf8, "\xEF\xBB\xBF\xC3\xA9\xF0\x9F\x98\x81\r\nn\xC3\xA9", u"é\U0001F601"},
    };
    for (auto [encoding, bytes, firstLine] : cases) {
        for (const Encryption encryption : {Encryption::Plain, Encryption::Scrambled}) {
            OutputFile file(u"sub/f", encryption, encoding);
            ASSERT_TRUE(file.OpenW());
            EXPECT_TRUE(file.WriteLine(u"é\U0001F601"));
            file.Flush();
            EXPECT_TRUE(file.WriteLine("n\xE9", false));
            file.Close();

            if (encryption == Encryption::Scrambled) Kv::Scramble(bytes);
            EXPECT_EQ(ReadFile(DataDir() / "sub/f"), bytes);
            EXPECT_EQ(ReadLines(InputFile(u"sub/f", encryption)), (Lines{firstLine, u"né"}));
        }
    }
}

TEST_F(OutputFileTest, TheMarkIsWrittenExactlyWhenTheFileIsEmpty) {
    WriteFile("f", "\xEF\xBB\xBFold");
    OutputFile file(u"f");
    file.SetEncoding(Encoding::Utf8);
    EXPECT_TRUE(file.OpenA() && file.WriteLine(u"+", false));
    file.Close();
    EXPECT_EQ(ReadFile(DataDir() / "f"), "\xEF\xBB\xBFold+");

    file.SetEncoding(Encoding::Ucs2);
    file.SetEncryption(Encryption::Scrambled);
    EXPECT_TRUE(file.OpenW() && file.WriteLine(u"new", false));
    file.Close();
    EXPECT_EQ(ReadFile(DataDir() / "f"), "\xEF\xBB\xBFnew");
    EXPECT_FALSE(file.WriteLine(u"closed"));
}

TEST_F(OutputFileTest, NarrowTextWithFewerCharactersThanBytesIsRefused) {
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    OutputFile file(u"f", Encryption::Plain, Encoding::Ucs2);
    ASSERT_TRUE(file.OpenW());
    EXPECT_EQ(file.Write("a\xC3\xA9", 3), 0);
    file.Close();
    EXPECT_EQ(ReadFile(DataDir() / "f"), "");
}

TEST_F(TextFileUnicodeTest, WritesAndReadsBothEncodings) {
    TextFileUnicode file(u"notes/f");
    EXPECT_TRUE(std::filesystem::exists(DataDir() / "existcheck"));
    EXPECT_EQ(file.Unicode(), TextFileUnicode::kUtf16);

    const std::pair<int, std::string> cases[] = {
        {TextFileUnicode::kNarrow, "\xE9\r\n\r\n"},
        {TextFileUnicode::kUtf16, "\xFF\xFE\xE9\0\r\0\n\0\r\0\n\0"s},
    };
    for (const auto& [encoding, bytes] : cases) {
        EXPECT_TRUE(file.OpenOut(encoding) && file.WriteLine(u"é") && file.WriteLine(u"") && file.Close());
        EXPECT_EQ(ReadFile(DataDir() / "notes/f"), bytes);

        // A last line without its line feed; in UTF-16 the odd byte is dropped.
        WriteFile(DataDir() / "notes/f", bytes + (encoding == TextFileUnicode::kNarrow ? "z" : "z\0?"s));
        ASSERT_TRUE(file.OpenIn());
        Lines lines;
        for (std::u16string line; file.GetLine(line);) lines.push_back(line);
        EXPECT_EQ(lines, (Lines{u"é", u"", u"z"}));
        EXPECT_EQ(file.Unicode(), encoding);
        EXPECT_FALSE(file.WriteLine(u"reading"));
        file.Close();
    }
}

TEST_F(TextFileUnicodeTest, FailuresAreReportedAndChangeNothing) {
    OpenLog(false);
    std::filesystem::create_directory(DataDir() / "existcheck");
    TextFileUnicode file(u"f");
    EXPECT_EQ(file.Unicode(), TextFileUnicode::kNarrow);
    EXPECT_FALSE(file.OpenIn(true));
    EXPECT_EQ(ReadLog(), "");

    EXPECT_FALSE(file.OpenIn(false));
    ASSERT_TRUE(file.OpenOut(TextFileUnicode::kNarrow));
    EXPECT_FALSE(file.OpenOut(TextFileUnicode::kUtf16));
    EXPECT_FALSE(file.OpenIn(false));
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("OpenIn failed - fopen returned NULL.*OpenOut failed - already open"
                                                  ".*OpenIn failed - already open"));
    // Only the failures of OpenIn name their place.
    EXPECT_THAT(ReadLog(), testing::AllOf(testing::HasSubstr("***Error***      OpenIn failed - already open"),
                                          testing::Not(testing::HasSubstr("***Error***      OpenOut"))));
    EXPECT_TRUE(file.WriteLine(u"a"));
    EXPECT_EQ(ReadFile(DataDir() / "f"), "a\r\n");

    {
        const Kv::Test::FileSizeLimit limit(3);
        EXPECT_FALSE(file.WriteLine(u"b"));
    }

    for (const auto& place : {GameDir(), DataDir()}) std::filesystem::create_directories(place / "folder");
    TextFileUnicode folder(u"folder");
    EXPECT_FALSE(folder.OpenIn(false) || folder.OpenOut(TextFileUnicode::kNarrow));
    EXPECT_THAT(ReadLog(), testing::ContainsRegex("\\(folder:.*OpenIn failed - fopen returned NULL"));
}

TEST_F(TextFileUnicodeTest, ReadsTheDataFolderCopyBeforeTheInstalledFile) {
    WriteFile("f", "installed");
    TextFileUnicode file(u"f");
    const auto firstLine = [&] {
        std::u16string line;
        EXPECT_TRUE(file.OpenIn() && file.GetLine(line) && file.Close());
        return line;
    };
    EXPECT_EQ(firstLine(), u"installed");
    WriteFile(DataDir() / "f", "copy");
    EXPECT_EQ(firstLine(), u"copy");
}

}  // namespace

namespace {

TEST_F(TextFileUnicodeTest, AFailedOpenNamesTheFileAsWrittenAndThePathTried) {
    std::filesystem::create_directories(DataDir() / "locked");
    WriteFile("locked", "installed");
    WriteFile("present", "text");
    const std::pair<std::u16string, std::filesystem::path> cases[] = {
        {u"notes/missing", GameDir() / "notes/missing"},
        {u"locked", DataDir() / "locked"},
    };
    for (const bool useDebugVar : {false, true}) {
        OpenLog(useDebugVar);
        for (const auto& [name, tried] : cases) {
            EXPECT_FALSE(TextFileUnicode(name).OpenIn(false));
            EXPECT_THAT(ReadLog(), testing::HasSubstr("OpenIn failed - fopen returned NULL - " + Kv::ToUtf8(name) +
                                                      " (tried " + tried.string() + ")\r\n"));
        }
        Debug::CloseDebugFile();
    }

    OpenLog(true);
    EXPECT_TRUE(TextFileUnicode(u"present").OpenIn(false));
    EXPECT_THAT(ReadLog(), testing::Not(testing::HasSubstr("tried")));
}

}  // namespace
