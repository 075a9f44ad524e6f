#pragma once

#include "FuzzTarget.h"
#include "foundation/ConfigFile.h"
#include "support/Scene.h"
#include "support/Screen.h"
#include "support/Sounds.h"

namespace Kv::Test {

/// A small running game with the pictures, the sounds and the font that the seeds name.
class SceneTarget : public SceneFixture {
protected:
    void SetUp() override {
        ConfigFile::TurnEncryption(false);
        ProvideFont();
        Picture sheet = SolidPicture(48, 12, 'R');
        sheet[0] = sheet[6] = std::string(24, '.') + std::string(24, 'G');
        WritePng("sheet.png", sheet);
        WritePng("keyed.png", sheet, PngKind::Rgb);
        WriteWav("pop.wav", 10);
        WriteOgg("tone1.ogg");
        WriteFile("cfg/images.cfg", "[images]\nsheet=sheet.png,4,2,perpixel\nkeyed=keyed.png,4,1\nlost=lost.png\n");
        WriteFile("cfg/globals.cfg", "[Defines]\nSpeed=30\n");
        Start({.width = 320, .height = 240});
    }
};

}  // namespace Kv::Test
