#pragma once

#include <string>

namespace Kv::Test {

/// The sections that the tell-a-friend and the login layout share, ending inside [text]. `font` is a section's font
/// keys, and `info` are further keys for [info]. The button [send] has the id 1 and leaves the dialog open.
inline std::string FormSections(const std::string& font, const std::string& info = {}) {
    const std::string label = "width=100\ncol=255,255,255\n" + font;
    const std::string input = "dim=200,20\ncol=0,0,0\nbackcol=255,255,255\n" + font;
    return "[send]\ntype=button\nimg=art/button.png\nid=1\nexitcode=0\nenter=1\npin=9\n"
           "[bodytext]\npos=20,10\ndim=300,20\njustify=3\nshadowdepth=1\ncol=255,255,0\n" +
           font + "[textinput]\npos=130,40\nlimit=12\n" + input + "[textinput2]\npos=130,70\nlimit=20\n" + input +
           "[info]\npos=20,40\n" + label + info + "[info2]\npos=20,70\njustify=2\n" + label + "[info3]\npos=220,100\n" +
           label + "[text]\ntitle=Title\nnotvalid=Not valid\n";
}

}  // namespace Kv::Test
