// The input is the bytes of a text, for each decoder and each reader of text files.

#include "FuzzTarget.h"
#include "foundation/InputFile.h"
#include "foundation/LineCipher.h"
#include "foundation/OutputFile.h"
#include "foundation/StringUtils.h"
#include "foundation/TextFileUnicode.h"
#include "foundation/Utf.h"

namespace Kv::Test {
namespace {

// Most calls here only have to return without crashing or hanging; `Require` marks the results
// that are promised.
class EncodingsTarget : public Fixture {
public:
    void Run(const std::string& input) {
        Convert(input);

        WriteFile(kFuzzedPath, input);
        for (const Encryption encryption : {Encryption::Plain, Encryption::Scrambled}) {
            for (const OpenMode mode : {OpenMode::Text, OpenMode::Raw}) ReadLines(encryption, mode);
        }
        TextFileUnicode file(kFuzzedFile);
        Require(file.OpenIn(), "any bytes open as text");
        // The loop ends only when the reader reports the end of the file, so one that never did
        // would hang here.
        for (std::u16string line; file.GetLine(line);) continue;

        for (const Encoding encoding : {Encoding::Ansi, Encoding::Ucs2, Encoding::Utf8}) {
            OutputFile output(u"written.txt", Encryption::Plain, encoding);
            Require(output.OpenW() && output.WriteLine(FromUtf8(input)), "any text can be written");
            output.WriteLine(input);
        }
    }

private:
    static void Convert(const std::string& bytes) {
        const std::u16string text = FromUtf8(bytes);
        // The comparison starts from the decoded text, since malformed bytes need not come back: a
        // lone FF is read as U+00FF, which UTF-8 writes as C3 BF.
        Require(FromUtf8(ToUtf8(text)) == text, "UTF-8 reads back");
        // Latin-1 gives each byte a unit of its own, so here the bytes themselves must return.
        Require(ToLatin1(FromLatin1(bytes)) == bytes, "Latin-1 reads back");

        // The cipher takes the line's number, and both directions must be given the same one. The
        // input's length serves, so it varies between inputs.
        const int lineNumber = static_cast<int>(bytes.size());
        Require(DecipherLine(EncipherLine(text, lineNumber), lineNumber) == text, "an enciphered line reads back");
        // Deciphers text that was never enciphered. What comes out does not matter.
        DecipherLine(text, lineNumber);

        StringUtils::URLEncode(text);
        StringUtils::URLDecode(bytes);
        Debug::WS2S(text);
        Debug::S2WS(bytes);
    }

    static void ReadLines(Encryption encryption, OpenMode mode) {
        // Two readers, because the first loop uses up its file: one yields wide lines, the other
        // narrow ones.
        InputFile wide(kFuzzedFile, encryption, mode), narrow(kFuzzedFile, encryption, mode);
        Require(wide.Open() && narrow.Open(), "any bytes open");
        for (std::u16string line; wide.ReadLine(line);) continue;
        for (std::string line; narrow.ReadLine(line);) continue;
    }
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::EncodingsTarget>(data, size);
}
