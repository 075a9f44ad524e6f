#include "stock/ConfigFileRulesDialog.h"

#include "foundation/Format.h"
#include "stock/StockLayout.h"

namespace {

constexpr std::u16string_view kPictureKeys[] = {u"pages",     u"rulesperpixel", u"rulesimgname",
                                                u"rulesimgs", u"rulesimgspos",  u"transparent"};
constexpr std::u16string_view kTitleKeys[] = {u"col",     u"pos",           u"width",
                                              u"justify", u"textshadowcol", u"textshadowdepth"};
constexpr std::u16string_view kRuleKeys[] = {u"col", u"pos", u"dim", u"justify", u"textshadowcol", u"textshadowdepth"};
constexpr std::u16string_view kPageKeys[] = {u"title", u"rule"};

}  // namespace

ConfigFileRulesDialog::ConfigFileRulesDialog(const std::u16string& path, ConfigFile* theme, bool pause)
    : StockLayout(u"ConfigFileRulesDialog", path, theme, pause) {
    pages = ReadRequired(u"background", u"pages").ToInt();
    ReadPicture();

    ReadControl(doneButton, u"donebutton");
    ReadControl(nextButton, u"nextbutton");
    ReadControl(prevButton, u"prevbutton");

    ReadTitleStyle();
    ReadRuleStyle();
    ReadPages();

    ReportUnknownKeys(u"background", {kPictureKeys});
    ReportUnknownKeys(u"title", {kTitleKeys, ConfigFile::kFontKeys});
    ReportUnknownKeys(u"text", {kRuleKeys, ConfigFile::kFontKeys});
    for (int index = 0; index < pages; ++index) ReportUnknownKeys(Kv::Format(u"page%d", index + 1), {kPageKeys});
}

void ConfigFileRulesDialog::ReadPicture() {
    const std::u16string section = u"background";
    rulesPerPixel = Value(section, u"rulesperpixel", 0.0).ToBool();
    rulesImage = KeepImage(SmartNewImage(section, u"rulesimgname", u"rulesimgs", rulesPerPixel));
    rulesImagePos = ValueAsPoint(section, u"rulesimgspos", KvPoint(0, 0));
}

void ConfigFileRulesDialog::ReadTitleStyle() {
    const std::u16string section = u"title";
    titleFont = ReadFont(section);
    titleColor = ReadColor(section, u"col");
    titlePos = ReadPos(section);
    titleWidth = ReadRequired(section, u"width").ToInt();
    titleJustify = Value(section, u"justify", titleJustify).ToInt();
    titleShadowColor = ReadColor(section, u"textshadowcol");
    titleShadowDepth = Value(section, u"textshadowdepth", titleShadowDepth).ToInt();
}

void ConfigFileRulesDialog::ReadRuleStyle() {
    const std::u16string section = u"text";
    ruleFont = ReadFont(section);
    ruleColor = ReadColor(section, u"col");
    rulePos = ReadPos(section);
    ruleSize = ReadSize(section);
    ruleJustify = Value(section, u"justify", ruleJustify).ToInt();
    ruleShadowColor = ReadColor(section, u"textshadowcol");
    ruleShadowDepth = Value(section, u"textshadowdepth", ruleShadowDepth).ToInt();
}

void ConfigFileRulesDialog::ReadPages() {
    for (int index = 0; index < pages; ++index) {
        const std::u16string section = Kv::Format(u"page%d", index + 1);
        pageTitles.push_back(ReadRequired(section, u"title").Text());
        pageRules.push_back(ReadRequired(section, u"rule").Text());
    }
}
