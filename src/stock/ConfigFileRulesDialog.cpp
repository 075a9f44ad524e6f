#include "stock/ConfigFileRulesDialog.h"

#include "foundation/Format.h"
#include "stock/LayoutReads.h"

ConfigFileRulesDialog::ConfigFileRulesDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileRulesDialog", path, theme, pause) {
    pages = Kv::LayoutReads::Open(*this, u"background").RequiredInt(u"pages");
    ReadPicture();

    ReadControl(doneButton, u"donebutton");
    ReadControl(nextButton, u"nextbutton");
    ReadControl(prevButton, u"prevbutton");

    ReadTitleStyle();
    ReadRuleStyle();
    ReadPages();
}

void ConfigFileRulesDialog::ReadPicture() {
    const Kv::Section picture = Kv::LayoutReads::Open(*this, u"background");
    rulesPerPixel = picture.Flag(u"rulesperpixel");
    rulesImage = Kv::LayoutReads::ReadImage(*this, picture, u"rulesimgname", u"rulesimgs", rulesPerPixel);
    rulesImagePos = picture.Point(u"rulesimgspos");
}

void ConfigFileRulesDialog::ReadTitleStyle() {
    const Kv::Section title = Kv::LayoutReads::Open(*this, u"title");
    Kv::LayoutReads::ReadFont(*this, title, titleFont);
    titleColor = title.Rgb(u"col", Color::Black());
    titlePos = title.Point(u"pos");
    titleWidth = title.RequiredInt(u"width");
    titleJustify = title.Int(u"justify", titleJustify);
    titleShadowColor = title.Rgb(u"textshadowcol", Color::Black());
    titleShadowDepth = title.Int(u"textshadowdepth", titleShadowDepth);
}

void ConfigFileRulesDialog::ReadRuleStyle() {
    const Kv::Section rule = Kv::LayoutReads::Open(*this, u"text");
    Kv::LayoutReads::ReadFont(*this, rule, ruleFont);
    ruleColor = rule.Rgb(u"col", Color::Black());
    rulePos = rule.Point(u"pos");
    ruleSize = rule.Size(u"dim");
    ruleJustify = rule.Int(u"justify", ruleJustify);
    ruleShadowColor = rule.Rgb(u"textshadowcol", Color::Black());
    ruleShadowDepth = rule.Int(u"textshadowdepth", ruleShadowDepth);
}

void ConfigFileRulesDialog::ReadPages() {
    for (int index = 0; index < pages; ++index) {
        const Kv::Section page = Kv::LayoutReads::Open(*this, Kv::Format(u"page%d", index + 1));
        pageTitles.push_back(page.Required(u"title").Text());
        pageRules.push_back(page.Required(u"rule").Text());
    }
}
