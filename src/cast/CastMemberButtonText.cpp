/*
 * Builds a button from a config section and writes its text into the pixels of the sheet. The
 * constructor reads the fixed settings once, while `SetText` goes back to the config whenever the
 * text changes. It loads a fresh sheet, has `WriteOnFrame` draw on the four frames, and then swaps
 * image and sheet.
 */
#include "cast/CastMemberButtonText.h"

#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "foundation/Section.h"
#include "graphics/ImageResource.h"
#include "graphics/Loaders.h"
#include "graphics/TextSurface.h"

CastMemberButtonText::CastMemberButtonText(Cast* cast, ConfigFile* config, const std::u16string& section)
    : _config(config), _section(section) {
    CastMember::SetCast(cast);
    // Without a config the button is on its cast but has no image, ID or position from here.
    if (!config) return;

    const Kv::Section own(*config, section);
    _id = own.Int(u"id", 0);
    CastMemberButtonText::SetText(own.Text(u"text"));

    const KvPoint position = own.Point(u"pos");
    CastMember::Move(position.x, position.y, true);
    CastMember::SetPriority(own.Int(u"priority", 0), false);
}

void CastMemberButtonText::SetText(const std::u16string& text) {
    // The weak pointer is null once the config is gone; `_text` then keeps its old value too.
    if (!_config) return;
    _text = text;

    const Kv::Section own(*_config, _section);
    ImageResource* sheet = Kv::LoadSheet(own.Name(u"img"), kLooks, 1, nullptr, true, false).release();
    const Kv::Named fontName = own.Name(u"registeredfont");
    if (!fontName.text.empty() && !ConfigFile::GetRegisteredFont(fontName.text)) {
        Kv::ReportUnknown(*this, u"font name", fontName.text, fontName.origin);
    }
    // An empty text leaves the font null, so the frames are shown as loaded.
    Font* font = _text.empty() ? nullptr : ConfigFile::GetRegisteredFont(fontName.text);
    if (font && sheet->IsValid()) {
        for (int frame = 0; frame < kLooks; ++frame) WriteOnFrame(*sheet, frame, font);
        // Frames that were pre-cut on loading lack the text.
        sheet->InitResource(kLooks, 1);
    }

    // The new image replaces the old one before `HoldOwnSheet` may delete the old sheet, which the
    // old image still refers to. The last call restores the disabled look, since the new image
    // starts at the normal frame.
    SetImageResource(sheet, Normal, 0, false);
    HoldOwnSheet(sheet);
    ShowRestingLook();
}

void CastMemberButtonText::WriteOnFrame(ImageResource& sheet, int frame, Font* font) const {
    const Kv::Section own(*_config, _section);
    const auto key = [frame](const std::u16string& name) { return name + Kv::IntToText(frame); };
    const auto write = [&](const KvPoint& center, const char16_t* colorKey, const Color& defaultColor,
                           const char16_t* alphaKey) {
        const Color color = own.Rgb(key(colorKey), defaultColor);
        TextSurface line(_text, font, color, own.Int(key(alphaKey), kOpaque), 0);
        const KvPoint corner = center - KvPoint(line.GetW(), line.GetH()) / 2;
        line.Blit(&sheet, corner.x, corner.y);
    };

    // For frames of 100 by 40, frame 2 has its centre at (2 * 100 + 50, 20) = (250, 20), before
    // "textoffset2" is added. A line of 60 by 20 is then drawn from (220, 10).
    const KvPoint center =
        KvPoint(frame * sheet.GetMyW() + sheet.GetMyW() / 2, sheet.GetMyH() / 2) + own.Point(key(u"textoffset"));
    const KvPoint shadowOffset = own.Point(key(u"shadowoffset"));

    // The shadow is drawn first so that the text covers it. Its offset counts from the moved
    // centre, and a zero offset means no shadow.
    if (shadowOffset != KvPoint()) write(center + shadowOffset, u"shadowcol", Color(0, 0, 0, 255), u"shadowalpha");
    write(center, u"textcol", Color(255, 255, 255, 255), u"textalpha");
}
