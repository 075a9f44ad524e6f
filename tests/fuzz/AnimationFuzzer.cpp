// The input is an animation file. A sprite plays it from "Init", and one that can also show text from "Init1".

#include "SceneTarget.h"
#include "cast/Cast.h"
#include "cast/CastMemberTextImage.h"

namespace Kv::Test {
namespace {

class AnimationTarget : public SceneTarget {
public:
    void Run(const std::string& input) {
        WriteFile(kFuzzedPath, input);
        ConfigFile config(kFuzzedFile);

        // A sprite may delete itself when it is done.
        const Weak<CastMemberImage> sprites[] = {new CastMemberImage(u"", &config, nullptr, nullptr),
                                                 new CastMemberTextImage(u"", &config, nullptr, nullptr)};
        for (const int start : {0, 1}) sprites[start]->StartAnimation(start, false);

        for (const uint32_t ms : {1, 10, 10, 20, 20, 50, 50, 100, 100, 500, 1000, 5000}) {
            Frame(ms);
            for (CastMemberImage* sprite : sprites) {
                if (sprite) sprite->OnPixel(kProbe, kProbe);
            }
        }
        for (CastMemberImage* sprite : sprites) Stage().SafeDelete(sprite);
        Frame();
    }

private:
    static constexpr int kProbe = 25;
};

}  // namespace
}  // namespace Kv::Test

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return Kv::Test::Fuzz<Kv::Test::AnimationTarget>(data, size);
}
