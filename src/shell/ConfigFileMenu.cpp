#include "shell/ConfigFileMenu.h"

#include <algorithm>
#include <mutex>

#include "app/Korvane.h"
#include "cast/CastMemberButton.h"
#include "shell/ShellIds.h"

namespace {

constexpr Color kBlack(0, 0, 0);

// The loading thread writes it.
std::mutex separatorMutex;
std::u16string numSeparator = u",";

}  // namespace

ConfigFileMenu::ConfigFileMenu(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFile(path, theme, pause) {
    _typeLabel = u"ConfigFileMenu";

    ReadBackground(theme);
    ReadWelcome();
    multilineSplit = Value(u"multiline", u"split", 0).ToInt();
    multilineEnd = Value(u"multiline", u"end", u"").Text();
    ReadNews();
    ReadUpdate();

    playerButtonData = ReadButton(u"playerbutton", ButtonKind::Required);
    optionsButtonData = ReadButton(u"optionsbutton", ButtonKind::Required);
    rulesButtonData = ReadButton(u"rulesbutton", ButtonKind::Required);
    quitButtonData = ReadButton(u"quitbutton", ButtonKind::Required);
    numStartButtons = std::min<int>(RequiredInt(u"background", u"numstartbuttons"), ShellButtonId::LastStart);
    for (int n = 1; n <= numStartButtons; ++n) {
        startButtonData.push_back(ReadButton(Kv::Format(u"startbutton%d", n), ButtonKind::Start));
    }

    numAnimations = RequiredInt(u"animations", u"num");
    for (int n = 1; n <= numAnimations; ++n) animationData.push_back(ReadAnimation(n));

    promo = Value(u"promolink", u"url", u"0").Text();
    {
        const std::lock_guard lock(separatorMutex);
        numSeparator = Value(u"unicode", u"numseparator", u",").Text();
    }
    ReadRatingTitles();
}

ConfigFileMenu::~ConfigFileMenu() {
    animationData.clear();
    startButtonData.clear();
    delete background.Get();
    for (auto* button : {&updateButtonData, &playerButtonData, &optionsButtonData, &rulesButtonData, &quitButtonData}) {
        button->reset();
    }
    SafeFontDelete(welcomeFont);
    SafeFontDelete(newsFont);
}

std::u16string ConfigFileMenu::GetNumSeparator() {
    const std::lock_guard lock(separatorMutex);
    return numSeparator;
}

int ConfigFileMenu::RequiredInt(const std::u16string& section, const std::u16string& key) const {
    return Value(section, key, kNoDefault).ToInt();
}

void ConfigFileMenu::ReadBackground(const ConfigFile* theme) {
    const std::u16string section = u"background";
    const auto keyOfTheme = [&](const char16_t* name, const std::u16string& fallback) {
        return theme ? theme->Value(u"theme", name, fallback).Text() : fallback;
    };

    background = SmartNewImage(section, u"imgname", keyOfTheme(u"background", u"img"));
    const std::u16string musicKey = keyOfTheme(u"music", u"music");
    music = Value(section, musicKey, u"").Text();
    musicOrigin = Where(section, musicKey);
    fadeTime = RequiredInt(section, u"fadetime");
    volumeSound = Value(section, u"volumesound", kNoDefault).Text();
    volumeSoundOrigin = Where(section, u"volumesound");
    dropShadowDefault = ValueAsPoint(section, u"dropshadowdefault", {7, 7});
}

void ConfigFileMenu::ReadWelcome() {
    const std::u16string section = u"welcome";
    welcomePos = ValueAsPoint(section, u"pos", {});
    welcomeWidth = RequiredInt(section, u"width");
    welcomeJustify = RequiredInt(section, u"justify");
    welcomeColor = ValueAsColor(section, u"col", kBlack);
    welcomeShadowColor = ValueAsColor(section, u"shadowcol", kBlack);
    welcomeShadow = ValueAsPoint(section, u"shadow", {});
    welcomeFont = GetFont(section);
    welcomePriority = RequiredInt(section, u"pri");
    welcomePlacement = Value(section, u"placement", 0).ToInt();
}

void ConfigFileMenu::ReadNews() {
    const std::u16string section = u"news";
    newsFont = GetFont(section);
    if (!newsFont) return;

    newsPos = ValueAsPoint(section, u"pos", {});
    newsWidth = RequiredInt(section, u"width");
    newsJustify = RequiredInt(section, u"justify");
    newsColor = ValueAsColor(section, u"col", kBlack);
    newsShadowColor = ValueAsColor(section, u"shadowcol", kBlack);
    newsShadow = ValueAsPoint(section, u"shadow", {});
    newsPriority = RequiredInt(section, u"pri");
    newsLineLength = RequiredInt(section, u"linelength");
}

void ConfigFileMenu::ReadUpdate() {
    const std::u16string section = u"update";
    const auto text = [&](const char16_t* key, const char16_t* fallback) {
        return Value(section, key, fallback).Text();
    };

    updateButtonData = ReadButton(section, ButtonKind::Optional);
    updateAvailableText = text(u"updateavailable", u"Update Available!");
    newerVersionText = text(u"newerversion", u"A newer version of the game is available.");
    newerVersionRequiredText = text(u"newerversionrequired", u"The latest version of the game is required.");
    downloadNowText = text(u"downloadnow", u"Would you like to download it now?");
    specialNewsText = text(u"news", u"Special News!");
    clickYesText = text(u"clickyes", u"Click Yes to check it out now!");
}

std::unique_ptr<MenuButtonData> ConfigFileMenu::ReadButton(const std::u16string& section, ButtonKind kind) {
    const auto number = [&](const char16_t* key, int fallback) {
        return kind == ButtonKind::Required ? RequiredInt(section, key) : Value(section, key, fallback).ToInt();
    };
    auto button = std::make_unique<MenuButtonData>();
    const auto readImage = [&] {
        const bool perPixel = Value(section, u"imgperpixel", 0).ToBool();
        button->image.reset(SmartNewImage(section, u"imgname", u"img", perPixel, CastMemberButton::kLooks));
    };

    // A start button reads its image after its place, priority and opacity; the other buttons before them.
    if (kind != ButtonKind::Start) readImage();
    button->pos = ValueAsPoint(section, u"pos", {});
    button->shadow = ValueAsPoint(section, u"shadow", {});
    button->priority = number(u"pri", 1);
    button->alpha = number(u"alpha", CastMember::kOpaque);
    if (kind == ButtonKind::Start) readImage();
    button->perPixelAccuracy = Value(section, u"imgperpixelaccuracy", 1).ToBool();
    return button;
}

std::unique_ptr<MenuAnimData> ConfigFileMenu::ReadAnimation(int number) {
    const std::u16string section = u"animations";
    const auto key = [&](const char16_t* name) { return Kv::Format(u"anim%d%s", number, name); };

    auto animation = std::make_unique<MenuAnimData>();
    animation->config = Value(section, key(u"config"), kNoDefault).Text();
    animation->configOrigin = Where(section, key(u"config"));
    animation->frames = RequiredInt(section, key(u"frames"));
    animation->pos = ValueAsPoint(section, key(u"pos"), {});
    animation->shadow = ValueAsPoint(section, key(u"shadow"), {});
    animation->priority = RequiredInt(section, key(u"pri"));
    animation->loops = RequiredInt(section, key(u"loops"));
    animation->speed = RequiredInt(section, key(u"speed"));
    animation->beginDelay = RequiredInt(section, key(u"begindelay"));
    animation->loopDelay = RequiredInt(section, key(u"loopdelay"));
    animation->transparency = Value(section, key(u"transparency"), kNoDefault).ToBool();
    animation->alpha = RequiredInt(section, key(u"alpha"));
    animation->image.reset(SmartNewImage(section, key(u"imgname"), key(u"img"), false, animation->frames));
    return animation;
}

void ConfigFileMenu::ReadRatingTitles() const {
    constexpr int kNoRating = -1;
    const std::u16string section = u"ratingTitles";

    Korvane* app = Korvane::GetApp();
    if (!app) return;

    for (int i = 0;; ++i) {
        const std::u16string title = Value(section, Kv::Format(u"title%d", i), u"").Text();
        if (title.empty()) return;

        const KvPoint range = ValueAsPoint(section, Kv::Format(u"titlerange%d", i), {kNoRating, kNoRating});
        if (range.x != kNoRating && range.y != kNoRating) app->AddPlayerTitle(title, range);
    }
}
