#pragma once

#include <string>

#include "cast/CastMemberButton.h"
#include "foundation/Api.h"

/// A button described by a section of a config, with a text written on each of its four frames.
///
/// The keys are "id", "text", "pos", "priority", "img" and "registeredfont", and for each frame n from 0 to 3
/// "textcol<n>", "textoffset<n>", "textalpha<n>", "shadowcol<n>", "shadowoffset<n>" and "shadowalpha<n>".
class KORVANE_API CastMemberButtonText : public CastMemberButton {
public:
    /// `config` is not owned. Once it is gone, `SetText` changes nothing.
    CastMemberButtonText(Cast* cast, ConfigFile* config, const std::u16string& section);

    ClassMemberType GetClassMemberType() const override { return Kv::MemberType::ButtonText; }

    /// Loads the sheet afresh and centres `text` on each frame.
    virtual void SetText(const std::u16string& text);

protected:
    std::u16string _text;
    Kv::Weak<ConfigFile> _config;
    std::u16string _section;

private:
    void WriteOnFrame(ImageResource& sheet, int frame, Font* font) const;
};
