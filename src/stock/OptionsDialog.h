#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "dialogs/DialogHandle.h"
#include "dialogs/controls/ControlButton.h"
#include "dialogs/controls/ControlCheckBox.h"
#include "dialogs/controls/ControlLabel.h"
#include "dialogs/controls/ControlSlider.h"
#include "foundation/Api.h"
#include "stock/StockDialog.h"

class AppScript;
class Channel;
class ConfigFileGame;
class ConfigFileHighDetailDialog;
class ConfigFileTellAFriendDialog;
class Korvane;
enum class WebUpdaterOutcome;

/// The options screen, from cfg/doptions.cfg: full screen, high detail, the two volumes, and telling a friend.
///
/// Volumes and detail take effect at once. OK writes game.cfg and switches the screen mode. Esc takes back the two
/// check boxes, but not the volumes.
class KORVANE_API OptionsDialog : public Kv::StockDialog {
public:
    static constexpr int kOkId = 1;
    /// An item of the layout with this id shows the product's version.
    static constexpr int kVersionId = 20;
    static constexpr int kSoundsId = 50;
    static constexpr int kMusicId = 51;
    static constexpr int kHighDetailId = 52;
    static constexpr int kFullScreenId = 53;
    static constexpr int kMoreInfoId = 54;
    static constexpr int kTellAFriendId = 55;
    /// Waits for the mail request, and then opens the confirmation if the server was reached.
    static constexpr int kConfirmMailState = 100;

    /// Nothing that is passed is owned, and all of it must outlive the dialog. The dialogs that the two other layouts
    /// describe belong to `script`. Lay this one out with `Init(layout, u"dialog")`.
    OptionsDialog(Korvane* app, AppScript* script, ConfigFileGame* settings, ConfigFile* layout,
                  ConfigFileHighDetailDialog* highDetailLayout, ConfigFileTellAFriendDialog* tellAFriendLayout,
                  Cast* cast, int id, DialogAttributes* attributes, DialogListener* listener);

    void Init(ConfigFile* cfg, const std::u16string& section) override;
    void DoState(int state) override;
    bool EscKeyPressed() override;

    /// A slider that is held plays the menu's sound, or the menu's music if no music is playing.
    void SliderStart() override;
    void SliderStop() override;

    using DialogListener::DialogItemSet;
    void DialogItemSet(int dialogId, int itemId, int value, bool state) override;
    /// Also hears the dialogs that this one has opened.
    void DialogButtonClicked(int dialogId, int itemId, int button) override;

protected:
    Korvane* application;
    AppScript* shellScript;
    ConfigFileGame* gameConfig;
    ConfigFile* config;
    ConfigFileHighDetailDialog* highDetailConfig;
    ConfigFileTellAFriendDialog* tellAFriendConfig;

    ControlCheckBox fullScreenBox;
    ControlCheckBox highDetailBox;
    ControlButton moreInfoButton;
    ControlButton tellAFriendButton;
    ControlButton okButton;
    ControlSlider musicSlider;
    ControlSlider soundsSlider;
    ControlLabel optionsLabel;
    ControlLabel musicLabel;
    ControlLabel soundsLabel;

    int useHighDetail = 0;
    int useTellAFriend = 0;
    bool soundControlsMusic = false;  ///< The sound slider sets both volumes, and plays no preview.

    bool changed = false;  ///< Since the dialog opened, or since the last Esc.
    /// What the check boxes showed before their first change.
    std::optional<bool> savedFullScreen;
    std::optional<bool> savedHighDetail;

    bool musicPreview = false;
    Channel* previewChannel = nullptr;

    Kv::DialogHandle<CastMemberDialogResizable> confirmationDialog;

private:
    void LoadButtonsAndBoxes();
    void AddSliders();
    void AddVolumeSlider(ControlSlider& slider, const std::u16string& section, int id, int volume);
    void AddLabels();
    void AddHighDetailItems();
    void AddFullScreenBox();

    void ApplyHighDetail(bool high);
    void ApplySoundsVolume(int volume);
    void ApplyMusicVolume(int volume);
    void Save();
    void Restore();

    bool IsPressed(const ControlSlider& slider) const;
    void StartMusicPreview();
    void StartSoundPreview();
    void EndPreviews();

    void OpenHighDetailNotice();
    void OpenTellAFriend();
    void SendMail();
    void ConfirmMail();

    bool _escaping = false;
    std::shared_ptr<const std::atomic<WebUpdaterOutcome>> _mailOutcome;
};
