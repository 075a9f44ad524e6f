// The members of the menu screen.

#include <algorithm>

#include "app/Korvane.h"
#include "cast/CastMemberButton.h"
#include "cast/CastMemberText.h"
#include "cast/Loaders.h"
#include "dialogs/controls/ControlButton.h"
#include "foundation/Misses.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "shell/AppScript.h"
#include "shell/ConfigFileMenu.h"
#include "shell/ConfigFileVendor.h"

namespace {

// Builds the members of the menu screen from the data in menuConfig. CreateMenuObjects runs the
// steps once the menu's resources are there: buttons, player texts, animations and extra controls.
// The helpers before it each turn one record of the configuration into one cast member, and some
// return null when the configuration leaves the member out. ShowNews stands apart from this and
// can be called repeatedly, because it first deletes the lines of its last call.
constexpr int kShadowAlpha = 64;
constexpr int kLinkPriority = 1;
// The default position of a link whose key is absent from the menu file. NewLinkButton tests x
// alone, so x = -1 means no button whatever y is.
constexpr int kNoPosition = -1;

void AddShadow(CastMember& member, const KvPoint& offset) {
    member.SetDropShadow(offset.x, offset.y, Color(0, 0, 0), kShadowAlpha);
}

// The image is passed as a plain pointer and stays owned by data.
CastMemberButton* NewButton(Cast& cast, ButtonListener* listener, const MenuButtonData& data, int id,
                            const std::u16string& name) {
    auto* button = new CastMemberButton(&cast, data.image.get(), id, data.pos.x, data.pos.y, data.priority);
    AddShadow(*button, data.shadow);
    button->SetButtonListener(listener);
    button->SetAlpha(data.alpha);
    button->UseTransparency(true);
    button->UsePerPixelAccuracy(data.perPixelAccuracy);
    button->SetName(name);
    return button;
}

/// Null when the menu has no place for the link.
CastMemberButton* NewLinkButton(Cast& cast, ButtonListener* listener, ConfigFileMenu& menu,
                                const ConfigFileVendor::Link& link, int id, const std::u16string& name) {
    // The vendor's link names a section and a key, and the menu file holds the position under
    // them. The result is kept in the link itself, although the link is passed as const.
    link.pos = Kv::Section(menu, link.section).Point(link.posKey, {kNoPosition, kNoPosition});
    if (link.pos.x == kNoPosition) return nullptr;

    auto* button = new CastMemberButton(&cast, link.image, id, link.pos.x, link.pos.y, kLinkPriority);
    // A link without an address is still shown, but as a disabled button that has no listener.
    if (link.url.empty()) {
        button->SetEnabled(false);
    } else {
        button->SetButtonListener(listener);
    }
    // perPixel and perPixelAccuracy are separate fields: the first only decides about the shadow,
    // the second is handed to the button.
    if (!link.perPixel) AddShadow(*button, link.shadow);
    button->UseTransparency(link.useColorKey);
    button->UsePerPixelAccuracy(link.perPixelAccuracy);
    button->SetName(name);
    return button;
}

CastMemberImage* NewScriptedAnimation(const MenuAnimData& data, int startNumber) {
    CastMemberImage* animation = Kv::LoadAnimatedMember({data.config, data.configOrigin});
    animation->StartAnimation(startNumber, false);
    // A position of 0, 0 skips the move. One coordinate other than zero is enough for it, so 0, 40
    // moves the animation.
    if (data.pos.x != 0 || data.pos.y != 0) animation->Move(data.pos.x, data.pos.y, true);
    return animation;
}

CastMemberImage* NewLoopingAnimation(Cast& cast, const MenuAnimData& data) {
    auto* animation = new CastMemberImage(&cast, data.image.get(), data.pos.x, data.pos.y, data.priority, false);
    AddShadow(*animation, data.shadow);
    if (data.transparency) animation->UseTransparency(true);
    // A count of 3 is passed on as 3, while 0 or a negative count becomes kForever.
    animation->Loop(data.speed, data.loops > 0 ? data.loops : CastMemberImage::kForever, data.beginDelay,
                    data.loopDelay);
    return animation;
}

}  // namespace

void AppScript::CreateMenuObjects() {
    // quitButton marks that the buttons exist, so a second call creates nothing. MenuIsLoading is
    // asked before menuConfig is looked at, because a loading thread may still be setting that
    // pointer.
    if (quitButton || MenuIsLoading() || !menuConfig) return;

    CreateMenuButtons();
    if (playersConfig) {
        // Must come before the texts, because CreatePlayerTexts puts the store's current player on
        // the label.
        ForgetMissingPlayer();
        CreatePlayerTexts();
    }
    CreateMenuAnimations(0);
    CreateExtras();
    menuObjectsCreated = true;
}

void AppScript::CreateMenuButtons() {
    ConfigFileMenu& menu = *menuConfig;

    // The shorter of the two lists sets the limit. With three records and five slots, three
    // buttons are made and the other slots stay as they are; records beyond the last slot are
    // ignored.
    for (int i = 0; i < std::min(std::ssize(menu.startButtonData), std::ssize(startButtons)); ++i) {
        // The identifier is FirstStart plus the index, so the third record gets FirstStart + 2 and
        // the name "startButton 2".
        startButtons[i] = NewButton(menuCast, this, *menu.startButtonData[i], ShellButtonId::FirstStart + i,
                                    Kv::Format(u"startButton %d", i));
    }
    rulesButton = NewButton(menuCast, this, *menu.rulesButtonData, ShellButtonId::Rules, u"RulesButton");
    optionsButton = NewButton(menuCast, this, *menu.optionsButtonData, ShellButtonId::Options, u"OptionsButton");
    quitButton = NewButton(menuCast, this, *menu.quitButtonData, ShellButtonId::Quit, u"QuitButton");

    // Either link button can be null afterwards. vendorConfig is used without a test and must have
    // been set before.
    hostLinkButton =
        NewLinkButton(menuCast, this, menu, vendorConfig->HostLink(), ShellButtonId::HostLink, u"host button");
    distLinkButton =
        NewLinkButton(menuCast, this, menu, vendorConfig->DistLink(), ShellButtonId::DistLink, u"dist button");

    // Created hidden. ShowServerReply shows it for an optional update kept from before, and
    // DeclineUpdate shows it when an offer is turned down.
    updateButton = NewButton(menuCast, this, *menu.updateButtonData, ShellButtonId::Update, u"UpdateButton");
    updateButton->Hide();
    playerButton = NewButton(menuCast, this, *menu.playerButtonData, ShellButtonId::PlayAs, u"PlayerButton");
}

// Null without a welcome font.
CastMemberText* AppScript::NewPlayerText(Cast* cast, const KvPoint& pos, int priority, const std::u16string& name) {
    // Callers must have made sure that menuConfig is set, and must expect a null result.
    const ConfigFileMenu& menu = *menuConfig;
    if (!menu.welcomeFont) return nullptr;

    auto* text = new CastMemberText(cast, u"", menu.welcomeFont, menu.welcomeColor, menu.welcomeColor,
                                    menu.welcomeShadowColor, menu.welcomeWidth, pos.x, pos.y, priority);
    text->Justify(menu.welcomeJustify, true);
    AddShadow(*text, menu.welcomeShadow);
    text->SetName(name);
    return text;
}

// Adds to menuAnimations and removes nothing, so a second call adds a second set. The start number
// reaches only the animations that have a config of their own; the looping ones take their timing
// from the data.
void AppScript::CreateMenuAnimations(int startNumber) {
    if (MenuIsLoading() || !menuConfig) return;

    int number = 0;
    for (const std::unique_ptr<MenuAnimData>& data : menuConfig->animationData) {
        CastMemberImage* animation =
            data->config.empty() ? NewLoopingAnimation(menuCast, *data) : NewScriptedAnimation(*data, startNumber);
        // Both kinds share one count, which follows the order of the file and starts at 0 in each
        // call.
        animation->SetName(Kv::Format(u"anAnimation %d", number++));
        menuAnimations.emplace_back(animation);
    }
}

void AppScript::CreateExtras() {
    const Kv::Section extras(*menuConfig, u"extras");
    // The value of each key names another section, and that section describes one control. A
    // section from which no control can be made is skipped.
    for (const std::u16string& key : menuConfig->GetKeysInSection(extras.Name())) {
        const std::u16string section = extras.Text(key, u"_end_");
        Control* control = Control::CreateControlFromConfig(menuConfig.get(), section);
        if (!control) continue;

        // Every control is kept, whatever its kind, but only a ControlButton also gets a member on
        // the menu. That member is given the image pointer of the control.
        menuExtraControls.emplace_back(control);
        control->Load(menuConfig.get(), section);
        const auto* source = dynamic_cast<const ControlButton*>(control);
        if (!source) continue;

        // Extra buttons have no priority of their own and share that of the rules button.
        auto* button = new CastMemberButton(&menuCast, source->image, source->id, source->position.x,
                                            source->position.y, menuConfig->rulesButtonData->priority);
        button->SetButtonListener(this);
        button->UseTransparency(true);
        button->SetName(u"menu extra button");
        menuExtraButtons.emplace_back(button);
    }
}

void AppScript::ShowNews() {
    // The old lines go before any of the tests below, so they also vanish when there is no news
    // left to show. The exchange empties the list first, and it holds no deleted line at any time.
    for (CastMemberText* line : std::exchange(_newsLines, {})) menuCast.SafeDelete(line);
    if (MenuIsLoading() || !menuConfig || menuConfig->news.empty() || !menuConfig->newsFont) return;

    const ConfigFileMenu& menu = *menuConfig;
    std::vector<std::u16string> lines;
    StringUtils::WordWrap(menu.news, lines, menu.newsLineLength, menu.newsFont);

    int y = menu.newsPos.y;
    for (const std::u16string& text : lines) {
        auto* line = new CastMemberText(currentCast, text, menu.newsFont, menu.newsColor, menu.newsColor,
                                        menu.newsShadowColor, menu.newsWidth, menu.newsPos.x, y, menu.newsPriority);
        line->Justify(menu.newsJustify, true);
        AddShadow(*line, menu.newsShadow);
        // The size is read before the line is added, so the names count from 0.
        line->SetName(Kv::Format(u"newsCastMember %d", _newsLines.size()));
        _newsLines.emplace_back(line);
        y += line->GetH();
    }
}
