#pragma once

/// What the two optional components must export. This header is C as well as C++, and is all that a component needs:
/// it does not link against the library.
///
/// A component is a shared object in the game's folder. It counts as present only when it exports every entry point
/// that is not marked as optional, including those that the library never calls. Texts end in a zero.

#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>

#define KV_COMPONENT_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Hidden windows

/// 0 is no window. A handle is never used twice.
typedef uintptr_t KvWindow;
typedef intptr_t (*KvWindowProc)(KvWindow window, uint32_t message, uintptr_t first, intptr_t second);

enum {
    /// `second` points to a `KvWindowCreation`. A negative answer refuses the window.
    KV_WM_CREATE = 0x0001,
    /// The last message. It may arrive while the window is calling its listener.
    KV_WM_DESTROY = 0x0002,
    KV_WM_PAINT = 0x000F,
    KV_WM_SETCURSOR = 0x0020,

    /// `first` is a virtual-key code, and so are bits 16 to 23 of `second`.
    KV_WM_KEYDOWN = 0x0100,
    KV_WM_KEYUP = 0x0101,
    /// `first` is an ASCII character.
    KV_WM_CHAR = 0x0102,

    /// `first` holds `KV_MK_` bits, and `second` a packed point.
    KV_WM_MOUSEMOVE = 0x0200,
    KV_WM_LBUTTONDOWN = 0x0201,
    KV_WM_LBUTTONUP = 0x0202,
    KV_WM_RBUTTONDOWN = 0x0204,
    KV_WM_RBUTTONUP = 0x0205,
    KV_WM_MBUTTONDOWN = 0x0207,
    KV_WM_MBUTTONUP = 0x0208,
    KV_WM_MOUSELAST = 0x0209,
    /// The window has lost the mouse capture to the window `second`, which may be 0.
    KV_WM_CAPTURECHANGED = 0x0215
};

enum { KV_MK_LBUTTON = 0x01, KV_MK_RBUTTON = 0x02, KV_MK_MBUTTON = 0x10 };

typedef struct KvPosition {
    int32_t x, y;
} KvPosition;

/// x in the low 16 bits, y in the 16 above them.
static inline intptr_t KvPackPoint(int32_t x, int32_t y) {
    return (intptr_t)((uint32_t)(uint16_t)y << 16 | (uint16_t)x);
}

static inline KvPosition KvUnpackPoint(intptr_t packed) {
    const KvPosition point = {(int16_t)packed, (int16_t)(packed >> 16)};
    return point;
}

/// What a component may ask of the library. Points are the desktop's.
typedef struct KvHostServices {
    /// The only one that any thread may call. The message arrives on the main thread, in the next pass of its loop.
    int32_t (*PostMessage)(KvWindow window, uint32_t message, uintptr_t first, intptr_t second);
    KvWindow (*WindowFromPoint)(KvPosition point);
    /// 0 hides the system's cursor, and any other value shows it. Returns the previous value.
    uintptr_t (*SetCursor)(uintptr_t cursor);
    int32_t (*SetCursorPos)(int32_t x, int32_t y);
    /// Returns the window that held the capture.
    KvWindow (*SetCapture)(KvWindow window);
} KvHostServices;

typedef struct KvWindowCreation {
    KvWindow parent;
    int32_t x, y, width, height;
    /// Valid for as long as the component is loaded.
    const KvHostServices* host;
} KvWindowCreation;

// The Flash player: FlashPlayerControl.so
//
// Each window is used by one thread, but windows that render images are made on loading threads. Listeners must be
// called on the main thread. A frame is 32-bit pixels, 0xAARRGGBB, bottom row first, without padding.

/// Negative for a failure.
typedef int32_t KvResult;

/// What `second` points to in the messages below. Yes is -1 and no is 0, in the low 16 bits of `value`.
typedef struct KvMovieRecord {
    intptr_t value;
    /// A failure, until the player fills it in.
    KvResult result;
} KvMovieRecord;

/// The messages of a movie window. Those that begin with `FPCM_` appear in the log, under these names, when they fail.
enum {
    /// Gives a `KvBitmap*` of the current frame.
    KV_MOVIE_GET_BITMAP = 0x1404,
    /// For these three, `second` points to a `KvResult` alone.
    KV_MOVIE_STEP_BACK = 0x1505,
    KV_MOVIE_STEP_FORWARD = 0x1506,
    KV_MOVIE_REWIND = 0x1507,
    FPCM_GOTOFRAME = 0x1509,
    KV_MOVIE_GET_FRAME = 0x150A,
    KV_MOVIE_GET_PLAYING = 0x150B,
    KV_MOVIE_GET_FRAME_COUNT = 0x1530,
    /// One of the `KV_DETAIL_` values.
    KV_MOVIE_SET_DETAIL = 0x1533,
    /// 0xRRGGBB.
    KV_MOVIE_SET_BACKGROUND = 0x1539,
    KV_MOVIE_GET_BACKGROUND = 0x153A,
    KV_MOVIE_SET_LOOPING = 0x153B,
    KV_MOVIE_GET_LOOPING = 0x153C,
    /// Loads the movie at this absolute path, a `const char*`.
    KV_MOVIE_LOAD = 0x153D,
    /// "Transparent" or "Window".
    FPCM_PUT_WMODE = 0x1543,
    /// name=value pairs joined by "&": a `const char*`, and for the second a `const char16_t*`.
    FPCM_PUT_FLASHVARS = 0x1569,
    KV_MOVIE_SET_WIDE_VARIABLES = 0x156A,
    /// "always".
    FPCM_PUT_ALLOWSCRIPTACCESS = 0x156D
};

enum { KV_DETAIL_LOW = 0, KV_DETAIL_HIGH = 1, KV_DETAIL_STILL = 3 };

typedef struct KvBitmap {
    int32_t width, height;
    /// Null when they cannot be read.
    const void* bits;
    /// Called once, when the library is done with the bitmap.
    void (*release)(struct KvBitmap* bitmap);
} KvBitmap;

/// The first field of every notification. `code` tells which of the records below it begins.
typedef struct KvNotification {
    KvWindow from;
    uintptr_t id;
    uint32_t code;
} KvNotification;

enum { KV_NOTIFY_COMMAND = 4862, KV_NOTIFY_REDRAW = 5110, KV_NOTIFY_FRAME = 5111, KV_NOTIFY_CALL = 5115 };

typedef struct KvCommandNotification {
    KvNotification header;
    const char* command;
    const char* arguments;
} KvCommandNotification;

/// An area of the movie has changed.
typedef struct KvRedrawNotification {
    KvNotification header;
    int32_t left, top, right, bottom;
} KvRedrawNotification;

/// The answer to `KV_WM_PAINT`: a frame of the window's size, which stays readable until the window's next message.
typedef struct KvFrameNotification {
    KvNotification header;
    const void* bits;
} KvFrameNotification;

/// The movie calls the game. The answer comes through `FPCSetReturnValueA` before the listener returns.
typedef struct KvCallNotification {
    KvNotification header;
    const char* request;
} KvCallNotification;

typedef void (*KvMovieListener)(KvWindow window, intptr_t value, const KvNotification* notification);

/// A counted UTF-16 text that one side makes and the other may free.
typedef struct KvString {
    size_t length;
    char16_t* text;
} KvString;

/// Null when there is no memory.
static inline KvString* KvStringNew(const char16_t* text, size_t length) {
    KvString* string = (KvString*)calloc(1, sizeof(KvString) + (length + 1) * sizeof(char16_t));
    if (!string) return string;

    string->length = length;
    string->text = (char16_t*)(string + 1);
    memcpy(string->text, text, length * sizeof(char16_t));
    return string;
}

static inline void KvStringFree(KvString* string) {
    free(string);
}

typedef void (*KvFunction)(void);

/// These two start the player, and return the procedure of its windows; null on failure. The first is given the bytes
/// of the game's "flash9b.ocx" or "flash8.ocx", for the length of the call. The second uses the system's player.
KV_COMPONENT_EXPORT KvWindowProc RegisterFlashWindowClassEx(const void* data, size_t size);
KV_COMPONENT_EXPORT KvWindowProc RegisterFlashWindowClass(void);
/// Whether the system has a player.
KV_COMPONENT_EXPORT int32_t FPCIsFlashInstalled(void);
/// Four parts of a byte each, the major version at the top.
KV_COMPONENT_EXPORT uint32_t GetUsingFlashVersion(void);
/// Called when the windows have been destroyed, before the component is unloaded.
KV_COMPONENT_EXPORT void UnregisterFlashWindowClass(void);
KV_COMPONENT_EXPORT int32_t FPCSetEventListener(KvWindow window, KvMovieListener listener, intptr_t value);
KV_COMPONENT_EXPORT KvResult FPC_Play(KvWindow window);
KV_COMPONENT_EXPORT KvResult FPC_Stop(KvWindow window);
KV_COMPONENT_EXPORT KvResult FPC_PutAudioVolume(int32_t volume);
KV_COMPONENT_EXPORT int32_t FPC_GetAudioVolume(void);
/// Calls a function of the movie. After a success the library frees `*reply`, which may stay null.
KV_COMPONENT_EXPORT KvResult FPCCallFunctionBSTR(KvWindow window, const KvString* request, KvString** reply);
KV_COMPONENT_EXPORT KvResult FPCCallFunctionW(KvWindow window, const char16_t* request, char16_t* reply, size_t* size);
/// Both optional.
KV_COMPONENT_EXPORT KvResult FPCSetReturnValueA(KvWindow window, const char* text);
KV_COMPONENT_EXPORT KvResult FPCSetReturnValueW(KvWindow window, const char16_t* text);
/// From now on the player is to call `replacement`, which has the same type, in place of the host service `name`. It
/// stores the function that it has called so far in `*previous`, and answers non-zero. `module` is "user32.dll".
KV_COMPONENT_EXPORT int32_t FPC_Internal_HookFunc(const char* module, const char* name, KvFunction* previous,
                                                  KvFunction replacement);

// The ad server: EbAdServingT25.so
//
// The library calls it on the main thread. Where a question is answered with a number, 1 is yes.

typedef struct KvAdServing KvAdServing;
typedef struct KvAdGameState KvAdGameState;
typedef struct KvAd KvAd;

enum { KV_AD_PROPERTY_FULL_SCREEN = 2, KV_AD_PROPERTY_SECOND_FRAME = 4 };

enum {
    KV_AD_STATUS_CLICKABLE = 2,
    /// Either of these two has the picture fetched.
    KV_AD_STATUS_NEW_PICTURE = 5,
    KV_AD_STATUS_PICTURE_CHANGED = 6,
    /// The value holds the `KV_AD_PROPERTY_` bits that apply now.
    KV_AD_STATUS_PROPERTIES = 7
};

/// May be called on any thread, until `ReleaseEbAd` or `TerminateEbAdServing` returns.
typedef void (*KvAdStatusCallback)(uint32_t status, uint32_t value, void* context);

KV_COMPONENT_EXPORT KvAdServing* CreateEbAdServing(void);
KV_COMPONENT_EXPORT int32_t InitEbAdServing(KvAdServing* serving, const char* configScript);
/// The last call before the component is unloaded. It ends the placements that are left.
KV_COMPONENT_EXPORT void TerminateEbAdServing(KvAdServing* serving);
KV_COMPONENT_EXPORT void DeleteEbAdServing(KvAdServing* serving);
KV_COMPONENT_EXPORT void EbSetWrapperAdapter(KvAdServing* serving, void* adapter);
/// `kind` runs from 1 to 4.
KV_COMPONENT_EXPORT KvAdGameState* CreateGameState(KvAdServing* serving, int32_t kind);
/// Null on failure. `flag` is the game's, 1 or 0.
KV_COMPONENT_EXPORT KvAd* CreatePlacement(KvAdServing* serving, const char* script, int32_t width, int32_t height,
                                          int32_t flag, KvAdStatusCallback callback, void* context,
                                          KvAdGameState* state);
KV_COMPONENT_EXPORT void ReleaseEbAd(KvAd* ad);
KV_COMPONENT_EXPORT void PlayEbAd(KvAd* ad);
KV_COMPONENT_EXPORT void StopEbAd(KvAd* ad);
KV_COMPONENT_EXPORT void PauseEbAd(KvAd* ad);
/// Gives the picture, or null: blue, green and red bytes, in the size given to `CreatePlacement`, bottom row first,
/// without padding. It stays readable until the next call for this ad. `*value` is not used.
KV_COMPONENT_EXPORT void UpdateEbAd(KvAd* ad, const void** picture, uint32_t* value);
KV_COMPONENT_EXPORT int32_t GetEbAdIsMute(KvAd* ad);
KV_COMPONENT_EXPORT void SetEbAdIsMute(KvAd* ad, int32_t mute);
KV_COMPONENT_EXPORT int32_t GetEbAdWidth(KvAd* ad);
KV_COMPONENT_EXPORT int32_t GetEbAdHeight(KvAd* ad);
KV_COMPONENT_EXPORT int32_t GetEbAdIsLooping(KvAd* ad);
KV_COMPONENT_EXPORT int32_t GetEbAdIsRunning(KvAd* ad);
KV_COMPONENT_EXPORT int32_t CanEbAdClick(KvAd* ad);
KV_COMPONENT_EXPORT void OnEbAdClick(KvAd* ad);
KV_COMPONENT_EXPORT void SetEbAdDimensions(KvAd* ad, int32_t width, int32_t height);
KV_COMPONENT_EXPORT uint32_t GetEbAdProperties(KvAd* ad);
/// Non-zero when the ad has that `KV_AD_PROPERTY_`.
KV_COMPONENT_EXPORT int32_t CheckEbAdPropSupport(KvAd* ad, uint32_t property);

/// All five optional.
KV_COMPONENT_EXPORT int32_t GetGameState(KvAdGameState* state);
KV_COMPONENT_EXPORT void SetCustomGameState(KvAdGameState* state, const char* name, const char* value);
KV_COMPONENT_EXPORT const char* GetCustomGameState(KvAdGameState* state, const char* name);
KV_COMPONENT_EXPORT void RemoveCustomGameState(KvAdGameState* state, const char* name);
KV_COMPONENT_EXPORT void ClearCustomGameStates(KvAdGameState* state);

#ifdef __cplusplus
}
#endif
