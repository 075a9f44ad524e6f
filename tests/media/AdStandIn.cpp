// An ad server whose ads are known colours, and which writes down what it is sent. It has none of the optional entry
// points.

#include <list>

#include "media/StandIns.h"

struct KvAdServing {};

struct KvAdGameState {
    int kind;
};

struct KvAd {
    int width, height;
    std::vector<uint8_t> picture;
};

namespace {

Kv::Test::AdStandIn state;
KvAdServing theServing;
KvAdGameState gameState;
// A list, because callers hold plain pointers to the ads: adding or removing one leaves the others
// where they are.
std::list<KvAd> ads;

}  // namespace

extern "C" KV_COMPONENT_EXPORT void* StandInState() {
    return &state;
}

KvAdServing* CreateEbAdServing() {
    return &theServing;
}

int32_t InitEbAdServing(KvAdServing* serving, const char* configScript) {
    state.Note("init", serving == &theServing, configScript);
    return 0;
}

void TerminateEbAdServing(KvAdServing* serving) {
    state.Note("terminate", serving == &theServing);
    // Ends the life of all ads, so pointers from CreatePlacement dangle from here on.
    ads.clear();
}

void DeleteEbAdServing(KvAdServing*) {
    state.Note("delete");
}

void EbSetWrapperAdapter(KvAdServing*, void* adapter) {
    state.Note("adapter", static_cast<const char*>(adapter));
}

KvAdGameState* CreateGameState(KvAdServing*, int32_t kind) {
    gameState.kind = kind;
    return &gameState;
}

KvAd* CreatePlacement(KvAdServing*, const char* script, int32_t width, int32_t height, int32_t flag,
                      KvAdStatusCallback callback, void* context, KvAdGameState* game) {
    state.Note("place", script, width, height, flag, "kind", game->kind);
    // One callback is kept, that of the latest placement, even if the placement itself is then
    // refused.
    state.callback = callback;
    state.context = context;
    return state.makesPlacements ? &ads.emplace_back(KvAd{width, height, {}}) : nullptr;
}

void ReleaseEbAd(KvAd* ad) {
    // Noted first, since the ad is gone after the removal. It is found by its address, as two ads
    // may have equal sizes.
    state.Note("release", ad->width);
    ads.remove_if([ad](const KvAd& other) { return &other == ad; });
}

void PlayEbAd(KvAd*) {
    state.Note("play");
}

void StopEbAd(KvAd*) {
    state.Note("stop");
}

void PauseEbAd(KvAd*) {
    state.Note("pause");
}

// Pictures have three bytes a pixel, lowest colour byte first, no padding between rows, and run
// from the bottom row up. For an ad of 31 by 25, pixel 0 is (0, 24) and pixel 31 is (0, 23). The
// buffer is replaced at each call, so a delivered pointer holds until the next update or the ad's
// release.
void UpdateEbAd(KvAd* ad, const void** picture, uint32_t* value) {
    state.Note("update");
    ad->picture = std::vector<uint8_t>(static_cast<size_t>(ad->width) * ad->height * 3);
    for (int i = 0; i < ad->width * ad->height; ++i) {
        const uint32_t color = Kv::Test::StandInColor(state.frame, i % ad->width, ad->height - 1 - i / ad->width);
        for (int byte = 0; byte < 3; ++byte) ad->picture[i * 3 + byte] = static_cast<uint8_t>(color >> 8 * byte);
    }
    *picture = state.deliversPictures ? ad->picture.data() : nullptr;
    *value = 0;
}

int32_t GetEbAdIsMute(KvAd*) {
    state.Note("mute?");
    return state.answer;
}

void SetEbAdIsMute(KvAd*, int32_t mute) {
    state.Note("mute", mute);
}

int32_t GetEbAdWidth(KvAd* ad) {
    return ad->width;
}

int32_t GetEbAdHeight(KvAd* ad) {
    return ad->height;
}

int32_t GetEbAdIsLooping(KvAd*) {
    state.Note("looping?");
    return state.answer;
}

int32_t GetEbAdIsRunning(KvAd*) {
    state.Note("running?");
    return state.answer;
}

int32_t CanEbAdClick(KvAd*) {
    state.Note("clickable?");
    return state.answer;
}

void OnEbAdClick(KvAd*) {
    state.Note("click");
}

void SetEbAdDimensions(KvAd*, int32_t, int32_t) {
    state.Note("resize");
}

uint32_t GetEbAdProperties(KvAd*) {
    return state.properties;
}

// Returns the matching bits themselves, not 1: properties 6 asked for 4 give 4.
int32_t CheckEbAdPropSupport(KvAd*, uint32_t property) {
    return static_cast<int32_t>(state.properties & property);
}
