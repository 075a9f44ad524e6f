// A Flash player whose movies are known colours, and which writes down what it is sent. It has the numbers of the
// messages by heart, as a player that was built earlier would.

#include <cstdio>
#include <string_view>

#include "media/StandIns.h"

using Kv::Test::StandInMovie;

namespace {

Kv::Test::FlashStandIn state;

struct Bitmap : KvBitmap {
    std::vector<uint32_t> pixels;
};

/// What a message's number points at.
template <typename T>
T* Pointee(intptr_t number) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the window messages carry their pointers as numbers.
    return reinterpret_cast<T*>(number);
}

std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

std::vector<uint32_t> Render(int frame, int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int i = 0; i < width * height; ++i) {
        pixels[i] = state.alpha << 24 | Kv::Test::StandInColor(frame, i % width, height - 1 - i / width);
    }
    return pixels;
}

KvBitmap* NewBitmap(const StandInMovie& movie) {
    auto* bitmap = new Bitmap;
    bitmap->width = movie.creation.width + state.bitmapGrowth;
    bitmap->height = movie.creation.height + state.bitmapGrowth;
    bitmap->pixels = Render(movie.frame, bitmap->width, bitmap->height);
    bitmap->bits = state.deliversFrames ? bitmap->pixels.data() : nullptr;
    bitmap->release = [](KvBitmap* released) {
        --state.liveBitmaps;
        delete static_cast<Bitmap*>(released);
    };
    ++state.liveBitmaps;
    return bitmap;
}

void Paint(StandInMovie& movie) {
    state.Note("paint");
    movie.painted = std::vector<uint32_t>();
    if (!state.deliversFrames) return;

    movie.painted = Render(movie.frame, movie.creation.width, movie.creation.height);
    movie.Notify<KvFrameNotification>(5111, movie.painted.data());
}

intptr_t Answer(StandInMovie& movie, uint32_t message, intptr_t value) {
    const auto* text = Pointee<const char>(value);
    switch (message) {
        case 0x1404: state.Note("bitmap"); return reinterpret_cast<intptr_t>(NewBitmap(movie));
        case 0x150A: return movie.frame;
        case 0x150B: return movie.playing ? 0xFFFF : 0;
        case 0x1530: return state.totalFrames;
        case 0x153A: return movie.background;
        case 0x153C: return movie.loop;
        case 0x1509: state.Note("goto", movie.frame = static_cast<int>(value)); break;
        case 0x1533: state.Note("quality", value); break;
        case 0x1539: state.Note("background", movie.background = value); break;
        case 0x153B: state.Note("loop", movie.loop = value); break;
        case 0x153D: state.Note("movie", text); break;
        case 0x1543: state.Note("mode", text); break;
        case 0x1569: state.Note("variables", text); break;
        case 0x156A: state.Note("wide variables", Narrow(Pointee<const char16_t>(value))); break;
        case 0x156D: state.Note("scripts", text); break;
        default: state.Note("unknown", message);
    }
    return value;
}

void NoteInput(uint32_t message, uintptr_t first, intptr_t second) {
    char line[64];
    std::snprintf(line, sizeof line, "%03X %d (%d,%d)", message, static_cast<int>(first), static_cast<int16_t>(second),
                  static_cast<int16_t>(second >> 16));
    state.Note(line);
}

void Handle(StandInMovie& movie, uint32_t message, uintptr_t first, intptr_t second) {
    if (message == 0x000F) return Paint(movie);
    if (message < 0x1000) return NoteInput(message, first, second);

    if (message >= 0x1505 && message <= 0x1507) {
        movie.frame = message == 0x1507 ? 0 : movie.frame + (message == 0x1506 ? 1 : -1);
        *Pointee<KvResult>(second) = 0;
        return;
    }
    auto& record = *Pointee<KvMovieRecord>(second);
    record.value = Answer(movie, message, record.value);
    record.result = state.failingMessages.contains(message) ? -1 : 0;
}

intptr_t Create(KvWindow window, const KvWindowCreation& creation) {
    if (!state.makesWindows) return -1;

    state.Note("create", creation.x, creation.y, creation.width, creation.height);
    state.movies[window] = {window, creation};
    if (!state.host.PostMessage) state.host = *creation.host;
    return 0;
}

intptr_t Procedure(KvWindow window, uint32_t message, uintptr_t first, intptr_t second) {
    if (message == KV_WM_CREATE) return Create(window, *Pointee<const KvWindowCreation>(second));

    if (message == KV_WM_DESTROY) {
        state.Note("destroy");
        state.movies.erase(window);
        return 0;
    }
    Handle(state.movies.at(window), message, first, second);
    if (state.afterMessage) state.afterMessage(message);
    return 0;
}

KvResult SetPlaying(KvWindow window, bool playing) {
    state.Note(playing ? "play" : "stop");
    state.movies.at(window).playing = playing;
    return 0;
}

template <typename Function>
void Hook(Function& service, KvFunction* previous, KvFunction replacement) {
    *previous = reinterpret_cast<KvFunction>(std::exchange(service, reinterpret_cast<Function>(replacement)));
}

}  // namespace

extern "C" KV_COMPONENT_EXPORT void* StandInState() {
    return &state;
}

KvWindowProc RegisterFlashWindowClassEx(const void* data, size_t size) {
    state.Note("register", std::string(static_cast<const char*>(data), size));
    return state.starts ? Procedure : nullptr;
}

KvWindowProc RegisterFlashWindowClass() {
    state.Note("register");
    return state.starts ? Procedure : nullptr;
}

int32_t FPCIsFlashInstalled() {
    return state.installed;
}

uint32_t GetUsingFlashVersion() {
    return state.version;
}

void UnregisterFlashWindowClass() {
    state.Note("unregister");
}

int32_t FPCSetEventListener(KvWindow window, KvMovieListener listener, intptr_t value) {
    state.movies.at(window).listener = listener;
    state.movies.at(window).value = value;
    return 1;
}

KvResult FPC_Play(KvWindow window) {
    return SetPlaying(window, true);
}

KvResult FPC_Stop(KvWindow window) {
    return SetPlaying(window, false);
}

KvResult FPC_PutAudioVolume(int32_t volume) {
    state.Note("volume", volume);
    return 0;
}

int32_t FPC_GetAudioVolume() {
    return 0;
}

KvResult FPCCallFunctionBSTR(KvWindow, const KvString* request, KvString** reply) {
    state.Note("call", Narrow({request->text, request->length}));
    if (!state.answersCalls) return -1;

    const std::u16string_view text = u"<string>\u20AC</string>";
    *reply = KvStringNew(text.data(), text.size());
    return 0;
}

KvResult FPCCallFunctionW(KvWindow, const char16_t*, char16_t*, size_t*) {
    return -1;
}

KvResult FPCSetReturnValueA(KvWindow, const char* text) {
    state.Note("answer", text);
    return 0;
}

KvResult FPCSetReturnValueW(KvWindow, const char16_t*) {
    return -1;
}

int32_t FPC_Internal_HookFunc(const char* module, const char* name, KvFunction* previous, KvFunction replacement) {
    state.Note("hook", module, name);
    const std::string_view service = name;
    if (service == "WindowFromPoint") Hook(state.host.WindowFromPoint, previous, replacement);
    if (service == "SetCursor") Hook(state.host.SetCursor, previous, replacement);
    if (service == "SetCursorPos") Hook(state.host.SetCursorPos, previous, replacement);
    if (service == "SetCapture") Hook(state.host.SetCapture, previous, replacement);
    return 1;
}
