/*
 * Carries out one loading job on a thread that starts with the object but may sit idle first. The
 * thread polls until `started` is set or it is told to stop, then `kind` selects either the
 * parent's loaders or the image sets named in the constructor. The job's result is stored before
 * the running flag drops.
 */
#include "app/LoadingThread.h"

#include <SDL.h>

#include "app/Korvane.h"
#include "foundation/Guard.h"
#include "graphics/ImageResources.h"

namespace {

constexpr Uint32 kPollMs = 20;

}  // namespace

LoadingThread::LoadingThread(Korvane* parent, int kind, bool startNow, const std::u16string& setName1,
                             const std::u16string& setName2)
    : Thread(parent), kind(kind), started(startNow) {
    SetName(u"LoadingThread");
    if (kind == LoadingKind::ImageSets) {
        this->setName1 = setName1;
        this->setName2 = setName2;
    }
    Thread::Start();
}

LoadingThread::~LoadingThread() {
    // Must happen here: the names and `started`, which the thread reads, are destroyed before the
    // base class's destructor runs.
    StopAndJoin();
}

int LoadingThread::OnExecute() {
    // A real sleep: this thread's waiting must not move a clock that is being stepped.
    while (!started && _running) SDL_Delay(kPollMs);

    const int result = started ? RunJob() : 0;
    _returnValue = result;
    _running = false;
    return result;
}

int LoadingThread::RunJob() {
    if (kind == LoadingKind::ImageSets) return LoadImageSets();

    auto* app = dynamic_cast<Korvane*>(GetParent());
    if (!app) return 0;
    if (kind == LoadingKind::MenuResources) return app->LoadMenuResources(true);
    if (kind == LoadingKind::GameResources) return app->LoadGameResources(true);
    return kind >= LoadingKind::FirstOther ? app->LoadOtherResources(kind, true) : 0;
}

int LoadingThread::LoadImageSets() {
    const auto load = [this] {
        ImageResources::Load(setName1);
        if (!setName2.empty()) ImageResources::Load(setName2);
    };
    return Kv::Guard(load, [] {}) ? 1 : 0;
}
