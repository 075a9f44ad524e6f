#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Api.h"
#include "foundation/Color.h"
#include "foundation/ConfigFile.h"
#include "foundation/KvPoint.h"
#include "foundation/Origin.h"
#include "foundation/Weak.h"
#include "graphics/Image.h"

/// One button of the menu.
struct KORVANE_API MenuButtonData {
    std::unique_ptr<Image> image;  ///< The four looks in a row, or null.
    KvPoint pos;
    KvPoint shadow;
    int priority = 0;
    int alpha = 0;
    bool perPixelAccuracy = false;
};

/// One animation of the menu. Its image has `frames` columns, and the menu does not apply its alpha.
struct KORVANE_API MenuAnimData : MenuButtonData {
    std::u16string config;    ///< A file in the animation language; when empty, the image loops.
    Kv::Origin configOrigin;  ///< Where `config` is named, for the log.
    int frames = 0;
    int loops = 0;  ///< 0 or less loops for ever.
    int speed = 0;
    int beginDelay = 0;
    int loopDelay = 0;
    bool transparency = false;
};

/// `cfg/menu.cfg`: the look of the main menu. It owns the images and fonts that it names.
///
/// The game may read keys of its own from the sections that the shell reads. With "usedebugvar", the keys of those
/// sections that nothing has read are named in the log when this object dies.
class KORVANE_API ConfigFileMenu : public ConfigFile {
public:
    /// `theme` answers for the keys that the file lacks, and its section [theme] names the keys of [background] that
    /// hold the picture and the music. `pause` is that of `ConfigFile`. Appends the file's rating titles to the
    /// application's.
    ConfigFileMenu(const std::u16string& path, ConfigFile* theme, bool pause);
    ~ConfigFileMenu() override;

    void SetNews(const std::u16string& text) { news = text; }
    void SetPromo(const std::u16string& reply) { promo = reply; }

    /// The thousands separator of the menu file that was read last, for the game's own numbers.
    static std::u16string GetNumSeparator();

    // [background]
    Kv::Weak<Image> background;  ///< Null also once a cast has deleted it.
    int fadeTime = 0;            ///< In ms.
    std::u16string music;
    Kv::Origin musicOrigin;      ///< Where `music` is named, for the log.
    std::u16string volumeSound;  ///< The sample of the options' sound slider.
    Kv::Origin volumeSoundOrigin;
    KvPoint dropShadowDefault;  ///< For the game.

    // [welcome]: the player's name and rating
    KvPoint welcomePos;
    int welcomeWidth = 0;
    int welcomeJustify = 0;
    Color welcomeColor;
    Color welcomeShadowColor;
    KvPoint welcomeShadow;
    int welcomePriority = 0;
    Font* welcomeFont = nullptr;
    int welcomePlacement = 0;  ///< For the game.

    // [multiline]: see `AppScript::GetMultilineSplit`
    int multilineSplit = 0;
    std::u16string multilineEnd;

    // [news]. Without a font the other keys are not read, and no news is shown.
    KvPoint newsPos;
    int newsWidth = 0;
    int newsJustify = 0;
    Color newsColor;
    Color newsShadowColor;
    KvPoint newsShadow;
    int newsPriority = 0;
    Font* newsFont = nullptr;
    int newsLineLength = 0;  ///< In pixels.

    // [update]. The shell shows the two texts about a newer version; the others are for the game.
    std::unique_ptr<MenuButtonData> updateButtonData;
    std::u16string updateAvailableText;
    std::u16string newerVersionText;
    std::u16string newerVersionRequiredText;
    std::u16string downloadNowText;
    std::u16string specialNewsText;
    std::u16string clickYesText;

    std::unique_ptr<MenuButtonData> playerButtonData;
    std::unique_ptr<MenuButtonData> optionsButtonData;
    std::unique_ptr<MenuButtonData> rulesButtonData;
    std::unique_ptr<MenuButtonData> quitButtonData;

    int numAnimations = 0;
    std::vector<std::unique_ptr<MenuAnimData>> animationData;
    int numStartButtons = 0;  ///< At most 10.
    std::vector<std::unique_ptr<MenuButtonData>> startButtonData;

    std::u16string promo;  ///< The last promotion or optional update, as the server sent it.
    std::u16string news;

private:
    void ReadBackground(ConfigFile* theme);
    void ReadWelcome();
    void ReadNews();
    void ReadUpdate();
    /// Priority and opacity default to 1 and opaque, except for `Required`.
    enum class ButtonKind { Optional, Required, Start };

    std::unique_ptr<MenuButtonData> ReadButton(const std::u16string& section, ButtonKind kind);
    std::unique_ptr<MenuAnimData> ReadAnimation(int number);
    void ReadRatingTitles();
};
