#include "shell/ConfigFileMenu.h"

#include <algorithm>
#include <mutex>

#include "app/Korvane.h"
#include "cast/CastMemberButton.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "shell/ShellIds.h"

namespace {

constexpr Color kBlack(0, 0, 0);

/// The fields of a text of the menu that [welcome] and [news] describe alike.
struct TextLook {
    KvPoint& pos;
    int& width;
    int& justify;
    Color& color;
    Color& shadowColor;
    KvPoint& shadow;
};

void ReadTextLook(const Kv::Section& section, const TextLook& look) {
    look.pos = section.Point(u"pos");
    look.width = section.RequiredInt(u"width");
    look.justify = section.RequiredInt(u"justify");
    look.color = section.Rgb(u"col", kBlack);
    look.shadowColor = section.Rgb(u"shadowcol", kBlack);
    look.shadow = section.Point(u"shadow");
}

// The loading thread writes it.
std::mutex separatorMutex;
std::u16string numSeparator = u",";

}  // namespace

ConfigFileMenu::ConfigFileMenu(const std::u16string& path, ConfigFile* theme, bool pause)
    : ConfigFile(path, theme, pause) {
    _typeLabel = u"ConfigFileMenu";

    // The game may read keys of its own from the sections that the menu reads, so they are judged when it is gone.
    ReadBackground(theme);
    ReadWelcome();
    const Kv::Section multiline(*this, u"multiline");
    multilineSplit = multiline.Int(u"split", 0);
    multilineEnd = multiline.Text(u"end");
    Kv::ReportUnreadKeysWhenGone(*this, multiline);
    ReadNews();
    ReadUpdate();

    playerButtonData = ReadButton(u"playerbutton", ButtonKind::Required);
    optionsButtonData = ReadButton(u"optionsbutton", ButtonKind::Required);
    rulesButtonData = ReadButton(u"rulesbutton", ButtonKind::Required);
    quitButtonData = ReadButton(u"quitbutton", ButtonKind::Required);
    numStartButtons =
        std::min<int>(Kv::Section(*this, u"background").RequiredInt(u"numstartbuttons"), ShellButtonId::LastStart);
    for (int n = 1; n <= numStartButtons; ++n) {
        startButtonData.push_back(ReadButton(Kv::Format(u"startbutton%d", n), ButtonKind::Start));
    }

    const Kv::Section animations(*this, u"animations");
    numAnimations = animations.RequiredInt(u"num");
    for (int n = 1; n <= numAnimations; ++n) animationData.push_back(ReadAnimation(n));
    Kv::ReportUnreadKeysWhenGone(*this, animations);

    const Kv::Section promoLink(*this, u"promolink");
    promo = promoLink.Text(u"url", u"0");
    Kv::ReportUnreadKeysWhenGone(*this, promoLink);
    {
        const Kv::Section unicode(*this, u"unicode");
        const std::lock_guard lock(separatorMutex);
        numSeparator = unicode.Text(u"numseparator", u",");
        Kv::ReportUnreadKeysWhenGone(*this, unicode);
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

void ConfigFileMenu::ReadBackground(ConfigFile* theme) {
    const Kv::Section section(*this, u"background");
    const auto keyOfTheme = [&](const char16_t* name, const std::u16string& fallback) {
        return theme ? Kv::Section(*theme, u"theme").Text(name, fallback) : fallback;
    };

    background = SmartNewImage(section.Name(), u"imgname", keyOfTheme(u"background", u"img"));
    const std::u16string musicKey = keyOfTheme(u"music", u"music");
    const Kv::Named musicFile = section.Name(musicKey);
    music = musicFile.text;
    musicOrigin = musicFile.origin;
    fadeTime = section.RequiredInt(u"fadetime");
    const Kv::Named volumeSoundFile = section.Name(u"volumesound", kNoDefault);
    volumeSound = volumeSoundFile.text;
    volumeSoundOrigin = volumeSoundFile.origin;
    dropShadowDefault = section.Point(u"dropshadowdefault", {7, 7});
    Kv::ReportUnreadKeysWhenGone(*this, section);
}

void ConfigFileMenu::ReadWelcome() {
    const Kv::Section welcome(*this, u"welcome");
    ReadTextLook(welcome, {welcomePos, welcomeWidth, welcomeJustify, welcomeColor, welcomeShadowColor, welcomeShadow});
    welcomeFont = GetFont(welcome.Name());
    welcomePriority = welcome.RequiredInt(u"pri");
    welcomePlacement = welcome.Int(u"placement", 0);
    Kv::ReportUnreadKeysWhenGone(*this, welcome);
}

void ConfigFileMenu::ReadNews() {
    const Kv::Section news(*this, u"news");
    // Without a font, the keys that it leaves unread are named too.
    Kv::ReportUnreadKeysWhenGone(*this, news);
    newsFont = GetFont(news.Name());
    if (!newsFont) return;

    ReadTextLook(news, {newsPos, newsWidth, newsJustify, newsColor, newsShadowColor, newsShadow});
    newsPriority = news.RequiredInt(u"pri");
    newsLineLength = news.RequiredInt(u"linelength");
}

void ConfigFileMenu::ReadUpdate() {
    const Kv::Section update(*this, u"update");

    updateButtonData = ReadButton(update.Name(), ButtonKind::Optional);
    updateAvailableText = update.Text(u"updateavailable", u"Update Available!");
    newerVersionText = update.Text(u"newerversion", u"A newer version of the game is available.");
    newerVersionRequiredText = update.Text(u"newerversionrequired", u"The latest version of the game is required.");
    downloadNowText = update.Text(u"downloadnow", u"Would you like to download it now?");
    specialNewsText = update.Text(u"news", u"Special News!");
    clickYesText = update.Text(u"clickyes", u"Click Yes to check it out now!");
}

std::unique_ptr<MenuButtonData> ConfigFileMenu::ReadButton(const std::u16string& section, ButtonKind kind) {
    const Kv::Section keys(*this, section);
    const auto number = [&](const char16_t* key, int fallback) {
        return kind == ButtonKind::Required ? keys.RequiredInt(key) : keys.Int(key, fallback);
    };
    auto button = std::make_unique<MenuButtonData>();
    const auto readImage = [&] {
        const bool perPixel = keys.Flag(u"imgperpixel");
        button->image.reset(SmartNewImage(section, u"imgname", u"img", perPixel, CastMemberButton::kLooks));
    };

    // A start button reads its image after its place, priority and opacity; the other buttons before them.
    if (kind != ButtonKind::Start) readImage();
    button->pos = keys.Point(u"pos");
    button->shadow = keys.Point(u"shadow");
    button->priority = number(u"pri", 1);
    button->alpha = number(u"alpha", CastMember::kOpaque);
    if (kind == ButtonKind::Start) readImage();
    button->perPixelAccuracy = keys.Flag(u"imgperpixelaccuracy", true);
    // The offer dialog reads the rest of the update's section, and has it judged.
    if (kind != ButtonKind::Optional) Kv::ReportUnreadKeysWhenGone(*this, keys);
    return button;
}

std::unique_ptr<MenuAnimData> ConfigFileMenu::ReadAnimation(int number) {
    const Kv::Section animations(*this, u"animations");
    const auto key = [&](const char16_t* name) { return Kv::Format(u"anim%d%s", number, name); };

    auto animation = std::make_unique<MenuAnimData>();
    const Kv::Named config = animations.Name(key(u"config"), kNoDefault);
    animation->config = config.text;
    animation->configOrigin = config.origin;
    animation->frames = animations.Required(key(u"frames")).ToInt();
    animation->pos = animations.Point(key(u"pos"));
    animation->shadow = animations.Point(key(u"shadow"));
    animation->priority = animations.Required(key(u"pri")).ToInt();
    animation->loops = animations.Required(key(u"loops")).ToInt();
    animation->speed = animations.Required(key(u"speed")).ToInt();
    animation->beginDelay = animations.Required(key(u"begindelay")).ToInt();
    animation->loopDelay = animations.Required(key(u"loopdelay")).ToInt();
    animation->transparency = animations.Required(key(u"transparency")).ToBool();
    animation->alpha = animations.Required(key(u"alpha")).ToInt();
    animation->image.reset(SmartNewImage(animations.Name(), key(u"imgname"), key(u"img"), false, animation->frames));
    return animation;
}

void ConfigFileMenu::ReadRatingTitles() {
    constexpr int kNoRating = -1;
    const Kv::Section titles(*this, u"ratingTitles");

    Korvane* app = Korvane::GetApp();
    if (!app) return;

    for (int i = 0;; ++i) {
        const std::u16string title = titles.Text(Kv::Format(u"title%d", i));
        if (title.empty()) return;

        const KvPoint range = titles.Point(Kv::Format(u"titlerange%d", i), {kNoRating, kNoRating});
        if (range.x != kNoRating && range.y != kNoRating) app->AddPlayerTitle(title, range);
    }
}
