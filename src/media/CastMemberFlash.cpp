// The movie's window, playback, calls and input. Whatever reaches the movie may come back as a command, whose handler
// may delete the member.

#include "media/CastMemberFlash.h"

#include <utility>

#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "foundation/Section.h"
#include "foundation/Utf.h"
#include "graphics/Canvas.h"
#include "graphics/Image.h"
#include "media/FlashPlayerControl.h"
#include "media/FlashPlayerLibrary.h"
#include "media/MovieCalls.h"
#include "media/MovieWindow.h"
#include "media/VirtualKeys.h"

namespace {

constexpr int kHighDetailFrequency = 1;
constexpr int kLowDetailFrequency = 3;
constexpr uint32_t kFirstVersionWithAlpha = 9;

constexpr uint32_t kKeyPressed = 0x00000001;
constexpr uint32_t kKeyReleased = 0x80000001;
constexpr uint16_t kAsciiEnd = 128;

/// The display has no say, since SDL blends per pixel on any.
bool UsesPerPixelAlpha() {
    // The major version is in the top byte: 0x09000000 gives 9. This is only the default; a
    // `useflashalpha` in the game's settings overrules it either way, and anything but 1 turns it
    // off.
    const bool supported = Kv::FlashPlayerLibrary::Get().getVersion() >> 24 >= kFirstVersionWithAlpha;
    const Korvane* app = Korvane::GetApp();
    return app ? Kv::Section(*app->GetGameSettings(), u"game").Int(u"useflashalpha", supported ? 1 : 0) == 1
               : supported;
}

intptr_t KeyDetails(int code, uint32_t transition) {
    // Unsigned until the end, so the top bit of a release is no sign. Code 0x41 gives 0x00410001
    // when pressed and 0x80410001 when released.
    return static_cast<uint32_t>(code) << 16 | transition;
}

std::u16string Widen(const char* text) {
    // A null text from the component is read as an empty one.
    return Kv::FromLatin1(text ? text : "");
}

template <typename Record>
const Record& RecordOf(const KvNotification* notification) {
    // The notification is the head of a larger record, and its `code` tells which. Asking for
    // another type than the code stands for would read foreign memory.
    return *reinterpret_cast<const Record*>(notification);
}

}  // namespace

// The window object exists from here on, open or not, so the other methods use `_window` without a
// null test.
CastMemberFlash::CastMemberFlash(Cast* cast, int x, int y, int w, int h, int priority, SDL_PixelFormat* format)
    : _window(std::make_unique<Kv::MovieWindow>()) {
    SetName(u"CastMemberFlash");
    CastMember::SetCast(cast);
    Init(x, y, w, h, priority, format);
}

CastMemberFlash::CastMemberFlash(Cast* cast, const std::u16string& movie, int x, int y, int w, int h, int priority,
                                 SDL_PixelFormat* format)
    : CastMemberFlash(cast, x, y, w, h, priority, format) {
    // The movie may already call back during this. A derived class is not built yet, so its
    // overrides of the handlers are not reached.
    FlashLoadMovie(movie);
}

CastMemberFlash::~CastMemberFlash() {
    // First, so that whatever closing the window sets off already finds the weak references to
    // this member empty.
    ExpireWeakReferences();
    FlashFree();
}

void CastMemberFlash::FlashFree() {
    _window->Close();
}

Kv::Movie CastMemberFlash::LoadedMovie() const {
    // An empty `Movie` makes the playback methods do nothing and their queries fall back to -1 or
    // false.
    return _movieLoaded ? _window->GetMovie() : Kv::Movie();
}

void CastMemberFlash::Init(int x, int y, int w, int h, int priority, SDL_PixelFormat* format) {
    _updateFrequency = Korvane::InHighDetail() ? kHighDetailFrequency : kLowDetailFrequency;
    _updateCountdown = 0;

    auto* canvas = new Canvas(w, h, format);
    canvas->SetName(u"imgCanvas");
    auto* image = new Image(canvas, Kv::Rectangle(0, 0, w, h));
    image->ForceCanvasDelete();
    // The image is made here and has no other owner, so the sprite has to adopt it. The setting is
    // switched on for this one call and then put back, which leaves later images to the rule that
    // held before.
    const bool adopts = std::exchange(_adoptImages, true);
    SetImage(image);
    _adoptImages = adopts;

    Move(x, y, true);
    // A null format, the screen's, counts as one without alpha.
    _canvasHasAlpha = format == Canvas::kPerPixelFormat || (format && format->Amask != 0);
    SetPriority(priority, false);
    // Without a player the member ends here as a complete sprite with a blank canvas.
    if (!IsFlashPlayerControlLoaded()) return;

    _perPixelAlpha = UsesPerPixelAlpha();
    if (!_window->Open(x, y, w, h)) return;
    FlashBackGroundColor(Color::Black());
    // The component keeps `this` as a plain number and cannot notice its deletion, so the window
    // must be closed before the member goes; the destructor does that.
    SetFlashWindowListener(_window->GetMovie().Handle(), FlashEventListener, reinterpret_cast<intptr_t>(this));
}

void CastMemberFlash::FlashEventListener(KvWindow window, intptr_t value, const KvNotification* notification) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr): the component hands our pointer back as an integer.
    auto* member = reinterpret_cast<CastMemberFlash*>(value);
    // A notification from a window that is already gone is dropped before `member` is used, since
    // the member may be gone too.
    if (!member || !notification || !Kv::Movie(window).Exists()) return;

    switch (notification->code) {
        case KV_NOTIFY_REDRAW: {
            // The component gives edges, the sprite wants a size: left 10 and right 50 make a
            // width of 40. The subtraction wraps, so odd edges cause no signed overflow.
            const auto& area = RecordOf<KvRedrawNotification>(notification);
            return member->AddUpdateRect({area.left, area.top, Kv::WrappingSubtract(area.right, area.left),
                                          Kv::WrappingSubtract(area.bottom, area.top)});
        }
        case KV_NOTIFY_FRAME:
            return member->CopyUpdatedRectsFromUpsideDownDIB(RecordOf<KvFrameNotification>(notification).bits);
        case KV_NOTIFY_COMMAND: {
            const auto& command = RecordOf<KvCommandNotification>(notification);
            // Both texts are copies, and nothing follows the call, as the handler may delete the
            // member.
            return member->OnFlashFSCommand(Widen(command.command), Widen(command.arguments));
        }
        case KV_NOTIFY_CALL: {
            const std::u16string request = Widen(RecordOf<KvCallNotification>(notification).request);
            // The reply is kept in a local, because the handler may have deleted the member. From
            // here on only `window` is used, and only if it still exists.
            const std::string reply = Kv::ToLatin1(member->OnFlashExternalInterfaceCall(request));
            if (Kv::Movie(window).Exists()) Kv::FlashPlayerLibrary::Get().setReturnValue(window, reply.c_str());
            return;
        }
        default: return;
    }
}

// Loading and playing

void CastMemberFlash::FlashLoadMovie(const std::u16string& movie) {
    FlashLoadMovieEx(movie, nullptr, u"variables");
}

void CastMemberFlash::FlashLoadMovieEx(const std::u16string& movie, ConfigFile* cfg, const std::u16string& section) {
    // Held in a local, so that the calls below need no member once a command has deleted it.
    const Kv::Movie player = _window->GetMovie();
    if (!player.Exists()) return;

    // Becomes null when the member is deleted. It is tested before each use of the member that
    // follows a call to the player.
    const Kv::Weak<CastMember> self = this;
    const char* mode = _canvasHasAlpha ? "Transparent" : "Window";
    _moviePath = Kv::FromUtf8(Kv::Movie::PathOf(movie));

    // Before the load, so that the movie finds its variables when it starts.
    SetFlashVariablesFromCfgSection(cfg, section);
    if (!player.Put(FPCM_PUT_ALLOWSCRIPTACCESS, "always") && self) DebugOut(u"FPCM_PUT_ALLOWSCRIPTACCESS - failed?");
    if (!player.Put(FPCM_PUT_WMODE, mode) && self) DebugOut(u"FPCM_PUT_WMODE - failed?");
    player.Load(movie);
    player.Stop();
    if (!self) return;

    // Set before `Play`, so that a command sent by the first frames finds the playback methods
    // working. It does not depend on the success of the load. The calls after it use only
    // `player`, and so survive a deletion.
    _movieLoaded = true;
    player.UseGameDetail();
    player.Play();
    player.SetLooping(false);
}

void CastMemberFlash::SetFlashVariablesFromCfgSection(ConfigFile* cfg, const std::u16string& section) {
    if (cfg) SendFlashVariables(Kv::FlashVariablesOf(*cfg, section));
}

void CastMemberFlash::SendFlashVariables(const std::u16string& text) {
    if (_window->GetMovie().Put(KV_MOVIE_SET_WIDE_VARIABLES, text.c_str())) {
        DebugUnnamed(1, u"Parameters to the CastMemberFlash sent successfully - %s", text);
    } else {
        DebugUnnamed(1, u"Failed to send parameters to the CastMemberFlash - %s", text);
    }
}

void CastMemberFlash::FlashPlay() {
    LoadedMovie().Play();
}

void CastMemberFlash::FlashStop() {
    LoadedMovie().Stop();
}

bool CastMemberFlash::FlashIsPlaying() {
    return LoadedMovie().Ask(KV_MOVIE_GET_PLAYING);
}

void CastMemberFlash::FlashGoForward() {
    LoadedMovie().Command(KV_MOVIE_STEP_FORWARD);
}

void CastMemberFlash::FlashGoBackward() {
    LoadedMovie().Command(KV_MOVIE_STEP_BACK);
}

void CastMemberFlash::FlashRewind() {
    LoadedMovie().Command(KV_MOVIE_REWIND);
}

void CastMemberFlash::FlashGotoFrame(int frame) {
    // Like the other playback methods, this goes through `LoadedMovie`, and so is ignored before a
    // movie is loaded.
    LoadedMovie().Put(FPCM_GOTOFRAME, frame);
}

int CastMemberFlash::FlashCurrentFrame() {
    return LoadedMovie().Get(KV_MOVIE_GET_FRAME).value_or(-1);
}

int CastMemberFlash::FlashTotalFrames() {
    return LoadedMovie().Get(KV_MOVIE_GET_FRAME_COUNT).value_or(-1);
}

void CastMemberFlash::FlashLoop(bool loop) {
    LoadedMovie().SetLooping(loop);
}

bool CastMemberFlash::FlashLoop() {
    return LoadedMovie().Ask(KV_MOVIE_GET_LOOPING);
}

void CastMemberFlash::FlashBackGroundColor(const Color& color) {
    // Goes to the window directly, not through `LoadedMovie`, since `Init` sets the colour before
    // there is a movie. Red 255, green 128 and blue 0 are packed as 0xFF8000.
    _window->GetMovie().Put(KV_MOVIE_SET_BACKGROUND, color.r << 16 | color.g << 8 | color.b);
}

Color CastMemberFlash::FlashBackGroundColor() {
    // Without an answer the colour is 0, which is opaque black.
    const int rgb = _window->GetMovie().Get(KV_MOVIE_GET_BACKGROUND).value_or(0);
    return Color(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, kOpaque);
}

// Calls

std::u16string CastMemberFlash::FlashCallFunction(const std::u16string& name, const std::u16string& a,
                                                  const std::u16string& b) {
    // If only one is empty, both are sent, so the other keeps its position: an empty `a` and "x"
    // arrive as two arguments.
    return a.empty() && b.empty() ? FlashCallFunctionEx(name, 0) : FlashCallFunctionEx(name, 2, a, b);
}

std::u16string CastMemberFlash::CallMovie(std::u16string_view name, int count,
                                          std::initializer_list<std::u16string_view> texts) {
    // The call and its reply live in this local, so the reply can still be returned when the
    // function called has made a command delete the member.
    Kv::MovieCall call(name, count, texts);
    const Kv::Weak<CastMember> self = this;
    const Kv::MovieCall::Outcome outcome = call.Send(LoadedMovie().Handle());

    if (outcome == Kv::MovieCall::Outcome::NoMemory) {
        DebugVar2(1, u"SysAllocString - failed?");
        DebugVar2(2, u"\t%S", call.request);
    } else if (outcome == Kv::MovieCall::Outcome::Refused && self) {
        DebugVar2(1, u"FlashCallFunction - failed?");
    }
    return call.reply;
}

// Input

bool CastMemberFlash::Forward(uint32_t message, uintptr_t first, intptr_t second) {
    // Taken before the message is sent; afterwards there would be no way to tell whether `this`
    // still exists.
    const Kv::Weak<CastMember> self = this;
    _window->GetMovie().Send(message, first, second);
    return self != nullptr;
}

bool CastMemberFlash::MouseDown(int x, int y, int button) {
    // A press that reaches the window by itself is not forwarded, or the movie would hear it
    // twice. If the movie's answer has deleted the member, the event counts as handled and the
    // base class is not called.
    const bool alive = GetsPressesDirectly(x, y) || Forward(KV_WM_LBUTTONDOWN, KV_MK_LBUTTON, KvPackPoint(x, y));
    return !alive || CastMember::MouseDown(x, y, button);
}

bool CastMemberFlash::MouseUp(int x, int y, int button) {
    const bool alive = GetsPressesDirectly(x, y) || Forward(KV_WM_LBUTTONUP, 0, KvPackPoint(x, y));
    return !alive || CastMember::MouseUp(x, y, button);
}

bool CastMemberFlash::MouseMove(int x, int y, bool inside) {
    // Moves are forwarded even where `GetsPressesDirectly` is true; that exception is for presses
    // and releases.
    return !Forward(KV_WM_MOUSEMOVE, 0, KvPackPoint(x, y)) || CastMember::MouseMove(x, y, inside);
}

bool CastMemberFlash::MouseDrag(int x, int y) {
    // To the movie, a drag is a move with the left button held.
    return !Forward(KV_WM_MOUSEMOVE, KV_MK_LBUTTON, KvPackPoint(x, y)) || CastMember::MouseDrag(x, y);
}

bool CastMemberFlash::KeyDown(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    const int code = Kv::VirtualKeyOf(key);
    // Keys without a virtual code send no key message, but may still type a character below. Each
    // message can delete the member, so each is checked before going on.
    if (code != 0 && !Forward(KV_WM_KEYDOWN, code, KeyDetails(code, kKeyPressed))) return true;

    // A window gets the key first and then its character as a message of its own. Only ASCII is
    // passed on: "a" (97) is sent, "é" (233) is not.
    const bool typesCharacter = key != SDLK_LCTRL && mod != KMOD_LCTRL && ch != 0 && ch < kAsciiEnd;
    if (typesCharacter && !Forward(KV_WM_CHAR, ch, 0)) return true;
    return CastMember::KeyDown(key, mod, ch, alphaNumeric);
}

bool CastMemberFlash::KeyUp(SDLKey key, SDLMod mod, uint16_t ch, bool alphaNumeric) {
    const int code = Kv::VirtualKeyOf(key);
    // A release sends no character; the press has already done so.
    if (code != 0 && !Forward(KV_WM_KEYUP, code, KeyDetails(code, kKeyReleased))) return true;
    return CastMember::KeyUp(key, mod, ch, alphaNumeric);
}
