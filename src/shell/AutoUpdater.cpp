#include "shell/AutoUpdater.h"

#include <vector>

#include "foundation/FileIo.h"
#include "foundation/Utf.h"
#include "platform/Launch.h"

namespace {

std::vector<std::string> SplitParameters(const std::string& parameters) {
    std::vector<std::string> arguments;
    bool inArgument = false;
    bool quoted = false;
    for (const char character : parameters) {
        if (!quoted && (character == ' ' || character == '\t')) {
            inArgument = false;
            continue;
        }
        if (!inArgument) arguments.emplace_back();
        inArgument = true;

        if (character == '"') {
            quoted = !quoted;
        } else {
            arguments.back() += character;
        }
    }
    return arguments;
}

bool Start(const char16_t* program, const std::u16string& parameters) {
    return Kv::Platform::StartProgram(Kv::NativePath(program), SplitParameters(Kv::ToLatin1(parameters)));
}

}  // namespace

bool AutoUpdater::HandleUpdate(const std::u16string& parameters) {
    return Start(kServiceProgram, parameters);
}

bool AutoUpdater::HandleUpdateNew(const std::u16string& parameters) {
    return Start(kUpdaterProgram, parameters);
}
