#include "cast/CastMemberButtonText.h"

#include "foundation/ConfigFile.h"
#include "foundation/Misses.h"
#include "foundation/Numbers.h"
#include "graphics/ImageResource.h"
#include "graphics/TextSurface.h"

CastMemberButtonText::CastMemberButtonText(Cast* cast, ConfigFile* config, const std::u16string& section)
    : _config(config), _section(section) {
    CastMember::SetCast(cast);
    if (!config) return;

    _id = config->Value(section, u"id", 0.0).ToInt();
    CastMemberButtonText::SetText(config->Value(section, u"text", u"").Text());

    const KvPoint position = config->ValueAsPoint(section, u"pos", KvPoint());
    CastMember::Move(position.x, position.y, true);
    CastMember::SetPriority(config->Value(section, u"priority", 0.0).ToInt(), false);
}

void CastMemberButtonText::SetText(const std::u16string& text) {
    if (!_config) return;
    _text = text;

    ImageResource* sheet = nullptr;
    {
        const Kv::NamedAt named(_config->Where(_section, u"img"));
        sheet = new ImageResource(_config->Value(_section, u"img", u"").Text(), kLooks, 1, nullptr, true, false);
    }
    const std::u16string fontName = _config->Value(_section, u"registeredfont", u"").Text();
    if (!fontName.empty() && !ConfigFile::GetRegisteredFont(fontName)) {
        Kv::ReportUnknown(*this, u"font name", fontName, _config->Where(_section, u"registeredfont"));
    }
    Font* font = _text.empty() ? nullptr : ConfigFile::GetRegisteredFont(fontName);
    if (font && sheet->IsValid()) {
        for (int frame = 0; frame < kLooks; ++frame) WriteOnFrame(*sheet, frame, font);
        // Frames that were pre-cut on loading lack the text.
        sheet->InitResource(kLooks, 1);
    }

    SetImageResource(sheet, Normal, 0, false);
    HoldOwnSheet(sheet);
    ShowRestingLook();
}

void CastMemberButtonText::WriteOnFrame(ImageResource& sheet, int frame, Font* font) const {
    const auto key = [frame](const std::u16string& name) { return name + Kv::IntToText(frame); };
    const auto write = [&](const KvPoint& center, const char16_t* colorKey, const Color& defaultColor,
                           const char16_t* alphaKey) {
        const Color color = _config->ValueAsColor(_section, key(colorKey), defaultColor);
        TextSurface line(_text, font, color, _config->Value(_section, key(alphaKey), kOpaque).ToInt(), 0);
        const KvPoint corner = center - KvPoint(line.GetW(), line.GetH()) / 2;
        line.Blit(&sheet, corner.x, corner.y);
    };

    const KvPoint center = KvPoint(frame * sheet.GetMyW() + sheet.GetMyW() / 2, sheet.GetMyH() / 2) +
                           _config->ValueAsPoint(_section, key(u"textoffset"), KvPoint());
    const KvPoint shadowOffset = _config->ValueAsPoint(_section, key(u"shadowoffset"), KvPoint());

    if (shadowOffset != KvPoint()) write(center + shadowOffset, u"shadowcol", Color(0, 0, 0, 255), u"shadowalpha");
    write(center, u"textcol", Color(255, 255, 255, 255), u"textalpha");
}
