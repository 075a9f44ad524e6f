#pragma once

#include <memory>

#include "foundation/Section.h"

class Music;
class Sound;

// The library's loaders of sounds and music whose files a configuration names. Each is handed the name with where it
// was named, and logs a file that does not load as the public class does, with that origin. Any thread may call them.

namespace Kv {

/// The sound of `Sound::LoadSound(file.text, deferLoad)`.
std::unique_ptr<Sound> LoadSound(const Named& file, bool deferLoad);

/// The music of `Music::LoadMusic(file.text)`.
std::unique_ptr<Music> LoadMusic(const Named& file);

}  // namespace Kv
