#include "media/MovieCalls.h"

#include <memory>

#include "foundation/ConfigFile.h"
#include "foundation/Debug.h"
#include "foundation/Section.h"
#include "media/FlashPlayerLibrary.h"
#include "media/MovieWindow.h"

namespace Kv {
namespace {

struct StringDeleter {
    void operator()(KvString* string) const { KvStringFree(string); }
};
using StringPtr = std::unique_ptr<KvString, StringDeleter>;

std::u16string EscapeXml(std::u16string_view text) {
    std::u16string escaped;
    for (const char16_t unit : text) {
        switch (unit) {
            case u'&': escaped += u"&amp;"; break;
            case u'<': escaped += u"&lt;"; break;
            case u'>': escaped += u"&gt;"; break;
            case u'"': escaped += u"&quot;"; break;
            default: escaped += unit;
        }
    }
    return escaped;
}

}  // namespace

MovieCall::MovieCall(std::u16string_view name, int count, MovieArguments arguments)
    : request(u"<invoke name=\"" + EscapeXml(name) + u"\" returntype=\"xml\">") {
    if (count != 0) {
        request += u"<arguments>";
        for (int i = 0; i < count && i < std::ssize(arguments); ++i) {
            request += u"<string>" + EscapeXml(arguments.begin()[i]) + u"</string>";
        }
        request += u"</arguments>";
    }
    request += u"</invoke>";
}

MovieCall::Outcome MovieCall::Send(KvWindow window) {
    if (!Movie(window).Exists()) return Outcome::NoWindow;

    const StringPtr question(KvStringNew(request.data(), request.size()));
    if (!question) return Outcome::NoMemory;

    KvString* answer = nullptr;
    if (FlashPlayerLibrary::Get().callFunction(window, question.get(), &answer) < 0) return Outcome::Refused;

    if (const StringPtr owned{answer}) reply.assign(owned->text, owned->length);
    return Outcome::Answered;
}

std::u16string CallBareMovie(KvWindow window, MovieCall call) {
    const MovieCall::Outcome outcome = call.Send(window);
    if (outcome == MovieCall::Outcome::NoMemory || outcome == MovieCall::Outcome::Refused) {
        // One object for both lines, so that the request follows its failure.
        const Debug log;
        log.DebugVar2(2, outcome == MovieCall::Outcome::Refused ? u"_FlashCallFunctionEx_ - failed?"
                                                                : u"SysAllocString - failed?");
        log.DebugVar2(2, u"%s", call.request);
    }
    return call.reply;
}

std::u16string FlashVariablesOf(ConfigFile& config, const std::u16string& section) {
    const Section variables(config, section);
    std::u16string text;
    for (const std::u16string& key : config.GetKeysInSection(section)) {
        text += key + u"=" + variables.Required(key).Text() + u"&";
    }
    return text;
}

}  // namespace Kv
