#pragma once

#include <atomic>
#include <string>

#include "foundation/Api.h"
#include "foundation/Thread.h"

class Korvane;

/// The job of a `LoadingThread`, and what `GetReturnValue` gives afterwards. Any other kind does nothing and gives 0.
struct KORVANE_API LoadingKind {
    enum : int {
        MenuResources = 1,  ///< `Korvane::LoadMenuResources`, and its result.
        GameResources = 2,  ///< `Korvane::LoadGameResources`, and its result.
        ImageSets = 3,      ///< One or two sets of the image registry; 1, or 0 when loading threw.
        FirstOther = 100,   ///< This kind and all above: `Korvane::LoadOtherResources`, and its result.
    };
};

/// Runs one loading job beside the main loop. `IsRunning` turns false when the result is ready.
class KORVANE_API LoadingThread : public Thread {
public:
    /// `kind` is a `LoadingKind`; the set names serve `ImageSets` only, and the second may be empty. Without
    /// `startNow` the job waits for `StartLoading`.
    LoadingThread(Korvane* parent, int kind, bool startNow, const std::u16string& setName1 = {},
                  const std::u16string& setName2 = {});
    /// Waits for a job that was started; one that was not never runs.
    ~LoadingThread() override;

    virtual void StartLoading() { started = true; }
    virtual bool WasStarted() { return started; }

    int OnExecute() override;

protected:
    int kind;
    std::u16string setName1;
    std::u16string setName2;
    std::atomic<bool> started;

private:
    int RunJob();
    int LoadImageSets();
};
