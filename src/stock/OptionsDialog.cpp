/*
 * Builds the options screen from a layout in its constructor, then turns the reports of sliders
 * and check boxes into changes of the settings object and the application. A report that counts
 * also sets `changed`, and OK flushes the settings only if that is set, while Esc puts the saved
 * box states back. Previews depend on which item is pressed, so the code that ends them has to set
 * that item itself. Mail runs through the dialog's states: sending keeps the outcome of the
 * request, and a timed state reads it until a confirmation can open or the attempt is given up.
 */
#include "stock/OptionsDialog.h"

#include <utility>

#include "app/AnimationManager.h"
#include "app/ConfigFileGame.h"
#include "app/Korvane.h"
#include "audio/Channel.h"
#include "audio/Music.h"
#include "dialogs/DialogItem.h"
#include "dialogs/DialogItemList.h"
#include "foundation/Section.h"
#include "foundation/StringUtils.h"
#include "shell/AppScript.h"
#include "shell/WebUpdater.h"
#include "stock/ConfigFileHighDetailDialog.h"
#include "stock/ConfigFileTellAFriendDialog.h"
#include "stock/HighDetailDialog.h"
#include "stock/LayoutReads.h"
#include "stock/LoadControl.h"
#include "stock/OnTop.h"
#include "stock/TellAFriendDialog.h"

namespace {

constexpr double kFullSlider = 100;
constexpr double kFullVolume = 128;

constexpr int kForEver = -1;
constexpr int kMusicFadeInMs = 500;
constexpr int kMusicFadeOutMs = 1000;
constexpr int kSoundRepeats = 99;

constexpr int kConfirmationDelayMs = 800;
constexpr int kMailPollMs = 50;

constexpr char16_t kFullScreen[] = u"fullscreen";
constexpr char16_t kSoundsSlider[] = u"soundsslider";
constexpr char16_t kReflectReality[] = u"reflectreality";

// The constants are doubles, so the fraction survives until `ToInt`: a volume of 64 gives 64 * 100
// / 128 = 50.
int ToSliderValue(int volume) {
    return Kv::ToInt(volume * kFullSlider / kFullVolume);
}

// The way back: 50 gives 64. The slider has fewer whole steps than the volume, so a volume need
// not survive a trip through both unchanged.
int ToVolume(int sliderValue) {
    return Kv::ToInt(sliderValue * kFullVolume / kFullSlider);
}

/// These switches are on for exactly 1.
bool IsOne(const MultiType& value) {
    return value.ToDouble() == 1;
}

}  // namespace

OptionsDialog::OptionsDialog(Korvane* app, AppScript* script, ConfigFileGame* settings, ConfigFile* layout,
                             ConfigFileHighDetailDialog* highDetailLayout,
                             ConfigFileTellAFriendDialog* tellAFriendLayout, Cast* cast, int id,
                             DialogAttributes* attributes, DialogListener* listener)
    : StockDialog(layout, cast, id, attributes, listener),
      application(app),
      shellScript(script),
      gameConfig(settings),
      config(layout),
      highDetailConfig(highDetailLayout),
      tellAFriendConfig(tellAFriendLayout) {
    Kv::LayoutReads::OwnFile(*this);
    SetName(u"OptionsDialog");
    // Has to come before the adding below: it reads the two switches that are tested there, and
    // loads the controls that `AddTo` then puts into the dialog.
    LoadButtonsAndBoxes();

    okButton.AddTo(this, kOkId, kConfirm);
    AddSliders();
    AddLabels();
    if (useHighDetail) AddHighDetailItems();
    if (useTellAFriend) tellAFriendButton.AddTo(this, kTellAFriendId, kStaysOpen);
    AddFullScreenBox();
}

// Building

void OptionsDialog::LoadButtonsAndBoxes() {
    // The dialog reads it as it adds the box, which is judged with what the box reads of its section.
    Kv::Section(*config, kFullScreen).Knows(kReflectReality);
    Kv::LoadControl(*this, fullScreenBox, config, kFullScreen);
    Kv::LoadControl(*this, okButton, config, u"okbutton");

    const Kv::Section use(*config, u"use");
    // The sections that a switch leaves out count as read.
    useTellAFriend = use.RequiredInt(u"tellafriend");
    if (useTellAFriend) {
        Kv::LoadControl(*this, tellAFriendButton, config, u"tellafriendbutton");
    } else {
        Kv::Section(*config, u"tellafriendbutton").Skip();
    }

    useHighDetail = use.RequiredInt(u"highdetail");
    if (useHighDetail) {
        Kv::LoadControl(*this, highDetailBox, config, u"highdetail");
        Kv::LoadControl(*this, moreInfoButton, config, u"moreinfo");
    } else {
        for (const char16_t* section : {u"highdetail", u"moreinfo"}) Kv::Section(*config, section).Skip();
    }
}

void OptionsDialog::AddSliders() {
    AddVolumeSlider(soundsSlider, kSoundsSlider, kSoundsId, gameConfig->soundsVol);
    AddVolumeSlider(musicSlider, u"musicslider", kMusicId, gameConfig->musicVol);
}

/// Leaves out a slider whose section names no image for its left end.
void OptionsDialog::AddVolumeSlider(ControlSlider& slider, const std::u16string& section, int id, int volume) {
    const Kv::Section keys(*config, section);
    // Without a sounds slider `soundControlsMusic` stays false, because it is read after this
    // return.
    if (keys.Text(u"leftimagename").empty() && keys.Text(u"leftimage").empty()) return;

    // Before the slider reads its own keys, so that they are judged together.
    if (section == kSoundsSlider) soundControlsMusic = IsOne(keys.Value(u"soundcontrolsmusic", 0.0));
    // The stored volume is converted for the slider: 96 puts it at 75.
    if (Kv::LoadControl(*this, slider, config, section)) slider.AddTo(this, id, ToSliderValue(volume));
}

void OptionsDialog::AddLabels() {
    // The pairs hold references, so the loop works on the members themselves and not on copies.
    const std::pair<ControlLabel&, const char16_t*> labels[] = {
        {optionsLabel, u"optionslabel"},
        {musicLabel, u"musiclabel"},
        {soundsLabel, u"soundslabel"},
    };
    for (const auto& [label, section] : labels) {
        // A label that does not load is passed over, and the rest are still tried.
        if (!Kv::LoadControl(*this, label, config, section)) continue;
        label.AddTo(this);
        label.combine = true;
    }
}

void OptionsDialog::AddHighDetailItems() {
    highDetailBox.AddTo(this, kHighDetailId, gameConfig->highDetail, true);
    // The switch alone is enough for the box, but the button needs an image as well.
    if (moreInfoButton.image) moreInfoButton.AddTo(this, kMoreInfoId, kStaysOpen);
}

void OptionsDialog::AddFullScreenBox() {
    const AnimationManager* screen = application->GetAnimationManager();
    const Kv::Section keys(*config, kFullScreen);
    const bool reflectsReality = IsOne(keys.Value(kReflectReality, 1));
    // The box shows the real screen mode if the layout asks for it and there is an animation
    // manager, and the stored setting otherwise.
    const bool ticked = reflectsReality && screen ? screen->IsFullScreen() : gameConfig->fullScreen;
    fullScreenBox.AddTo(this, kFullScreenId, ticked, IsOne(keys.Value(u"immediateaction", 1)));
}

void OptionsDialog::Init(ConfigFile* cfg, const std::u16string& section) {
    StockDialog::Init(cfg, section);
    // Looked up after the base class has laid out the section, since the item comes from there. A
    // layout may do without it.
    if (DialogItem* version = GetItemByID(kVersionId)) version->SetText(u"ver " + GetProductVersion());
}

// Settings

void OptionsDialog::DialogItemSet(int /*dialogId*/, int itemId, int value, bool state) {
    // Ticked boxes report while they are being added, too.
    const bool hasBeenShown = _shown || _detaching;
    // Dropping these reports keeps `changed` false and the saved values empty until the user has
    // really changed something.
    if (!hasBeenShown || _escaping) return;

    switch (itemId) {
        case kFullScreenId:
            // Leaves before anything is saved or set, so without an animation manager the report
            // has no effect on the settings.
            if (!GetAnimationManager()) return;
            // The box reports its new state, so the opposite is what it showed before. Only the
            // first change is kept: unticking a ticked box saves true, and ticking it again leaves
            // that true.
            if (!savedFullScreen) savedFullScreen = !state;
            gameConfig->SetFullScreen(state, false);
            PlaySelectSound();
            break;
        case kHighDetailId:
            if (!savedHighDetail) savedHighDetail = !state;
            ApplyHighDetail(state);
            PlaySelectSound();
            break;
        case kSoundsId:
            ApplySoundsVolume(ToVolume(value));
            // One report sets both volumes here, so a slider at 75 gives 96 to the sounds and to
            // the music.
            if (soundControlsMusic) ApplyMusicVolume(ToVolume(value));
            break;
        case kMusicId: ApplyMusicVolume(ToVolume(value)); break;
        // Returns instead of breaking, so that other items do not mark the settings as changed.
        default: return;
    }
    changed = true;
}

// Used for a click and for the restoring, so that the application and the settings get the same
// value both times.
void OptionsDialog::ApplyHighDetail(bool high) {
    application->SetHighDetail(high);
    gameConfig->SetHighDetail(high, false);
}

void OptionsDialog::ApplySoundsVolume(int volume) {
    gameConfig->SetSoundsVolume(volume, false);
    application->SetVolumeSounds(volume);
}

void OptionsDialog::ApplyMusicVolume(int volume) {
    gameConfig->SetMusicVolume(volume, false);
    application->SetVolumeMusic(volume);
}

void OptionsDialog::Save() {
    // Reading the flag clears it, so a second OK with no change in between does nothing.
    if (!std::exchange(changed, false)) return;

    gameConfig->Flush();
    // Runs after any change, even one of a volume alone, and passes on whatever mode the settings
    // hold.
    shellScript->SetFullScreen(gameConfig->fullScreen);
}

/// The boxes follow, because the dialog stays open when its layout has no Esc item.
void OptionsDialog::Restore() {
    changed = false;
    // Tests whether a value was saved, not whether it is true, so a saved false is restored too.
    // Taking it empties the optional, and the next change saves afresh.
    if (const std::optional<bool> full = std::exchange(savedFullScreen, std::nullopt)) {
        gameConfig->SetFullScreen(*full, false);
        // Should this report a change, `DialogItemSet` ignores it, because `_escaping` is set for
        // as long as this method runs.
        SetCheckBox(kFullScreenId, *full);
    }
    if (const std::optional<bool> high = std::exchange(savedHighDetail, std::nullopt)) {
        ApplyHighDetail(*high);
        SetCheckBox(kHighDetailId, *high);
    }
}

bool OptionsDialog::EscKeyPressed() {
    const Kv::Weak<OptionsDialog> self = this;

    // An Esc item that confirms reports the boxes, which would undo the restoring.
    _escaping = true;
    Restore();
    // Either step may delete the dialog, so `self` is tested between them and again before the
    // flag is cleared. If the dialog went during the restoring, the result is false.
    const bool closed = self && StockDialog::EscKeyPressed();
    if (self) _escaping = false;
    return closed;
}

void OptionsDialog::DialogButtonClicked(int dialogId, int itemId, int /*button*/) {
    PlaySelectSound();
    // Done for every click, also one from a dialog on top, so that no preview outlasts it.
    EndPreviews();

    // The sender is checked first, because an item id means something only within its own dialog.
    if (dialogId == GetID()) {
        switch (itemId) {
            case kOkId: return Save();
            case kMoreInfoId: return OpenHighDetailNotice();
            case kTellAFriendId: return OpenTellAFriend();
            default: return;
        }
    }
    if (dialogId == ShellDialogId::TellAFriend && itemId == kConfirm) SendMail();
}

// Previews

void OptionsDialog::SliderStart() {
    // Both sliders share these callbacks, and the pressed item tells which of them is meant.
    if (IsPressed(musicSlider)) {
        StartMusicPreview();
    } else if (IsPressed(soundsSlider)) {
        StartSoundPreview();
    }
}

void OptionsDialog::SliderStop() {
    if (IsPressed(musicSlider)) {
        // Fades out only what a preview has started. Music that was playing already left
        // `musicPreview` false and goes on.
        if (std::exchange(musicPreview, false)) Music::FadeOut(kMusicFadeOutMs);
    } else if (IsPressed(soundsSlider)) {
        // The pointer is cleared as it is taken, so a second stop cannot hit the channel after
        // something else has begun to play on it.
        if (Channel* channel = std::exchange(previewChannel, nullptr)) channel->Stop();
    }
}

bool OptionsDialog::IsPressed(const ControlSlider& slider) const {
    // The first test is needed when nothing is pressed: a slider without an item would otherwise
    // match null against null.
    return slider.GetItem() && slider.GetItem() == GetPressedItem();
}

void OptionsDialog::StartMusicPreview() {
    if (Music::IsPlaying() || !shellScript->menuMusic) return;

    musicPreview = true;
    Music::FadeIn(shellScript->menuMusic.get(), kMusicFadeInMs, kForEver);
}

void OptionsDialog::StartSoundPreview() {
    // A preview that still holds a channel is kept, since overwriting the pointer would leave
    // nothing to stop it with.
    if (soundControlsMusic || !shellScript->menuVolumeSound || previewChannel) return;

    // Stopping the dummy, which stands in when no channel is free, would silence them all.
    Channel* channel = Channel::GetChannel(Channel::kAny);
    if (!channel || channel->GetChannelNum() == Channel::kAny) return;

    previewChannel = channel;
    previewChannel->Play(shellScript->menuVolumeSound.get(), kSoundRepeats);
}

// `SliderStop` acts on the pressed slider alone, so each slider is made the pressed item in turn,
// and the real one is put back at the end. A slider without an item sets null, which `IsPressed`
// rejects.
void OptionsDialog::EndPreviews() {
    const Kv::Weak<DialogItem> pressed = _items->roles.pressed;
    for (const ControlSlider* slider : {&soundsSlider, &musicSlider}) {
        _items->roles.pressed = slider->GetItem();
        SliderStop();
    }
    _items->roles.pressed = pressed;
}

// The dialogs on top

void OptionsDialog::OpenHighDetailNotice() {
    if (!highDetailConfig) return;

    auto& notice =
        shellScript->highDetailDialog.Emplace(highDetailConfig, GetCast(), ShellDialogId::HighDetail, nullptr, this);
    Kv::OpenOnTop(notice, highDetailConfig);
}

void OptionsDialog::OpenTellAFriend() {
    if (!tellAFriendConfig) return;

    auto& form = shellScript->tellAFriendDialog.Emplace(tellAFriendConfig, GetCast(), ShellDialogId::TellAFriend, this);
    Kv::OpenOnTop(form, tellAFriendConfig);
}

void OptionsDialog::SendMail() {
    const auto& form = shellScript->tellAFriendDialog;
    if (!form || !form->CheckEMail()) return;

    const std::u16string from = StringUtils::URLEncode(form->GetFrom());
    const std::u16string to = StringUtils::URLEncode(form->GetTo());
    // A request that is still running does not hold this one up: it is traced, and a new updater
    // is created all the same.
    if (WebUpdater* previous = application->GetWebUpdater(); previous && previous->IsRunning()) {
        DebugTrace(0, u"Send E-Mail Failed! %s %s", from, to);
    }
    application->CreateNewWebUpdater(WebUpdaterMode::Mail, from, to);

    const WebUpdater* request = application->GetWebUpdater();
    // Sharing the outcome keeps it readable even after the application has moved on to another
    // updater. Null, for no updater or one in another mode, counts as not connected later.
    _mailOutcome = request && request->requestMode == WebUpdaterMode::Mail ? request->GetOutcome() : nullptr;
    ChangeState(kConfirmMailState, kConfirmationDelayMs);
    // `form` refers to the handle and not to the dialog, so this test notices if the form has gone
    // in the meantime.
    if (form) form->DetachDialog();
}

void OptionsDialog::DoState(int state) {
    StockDialog::DoState(state);
    if (state == kConfirmMailState) ConfirmMail();
}

void OptionsDialog::ConfirmMail() {
    using Outcome = WebUpdater::Outcome;

    // With no outcome to read, the dialog goes back to idle and opens no confirmation.
    const Outcome outcome = _mailOutcome ? _mailOutcome->load() : Outcome::NotConnected;
    if (outcome == Outcome::NotConnected) return ChangeState(kIdleState);
    // The cast has room for one dialog on top.
    if (outcome == Outcome::Pending || GetCast()->TopDialogUp()) return SameState(kMailPollMs);

    _mailOutcome.reset();
    // Leaves the waiting state before the confirmation opens, so that it cannot come round and
    // open a second one.
    ChangeState(kIdleState);
    auto& confirmation =
        confirmationDialog.Emplace(tellAFriendConfig, GetCast(), ShellDialogId::MailConfirmation, nullptr, this);
    // Shares the layout file of the form but uses another section, which is why `OpenOnTop`, with
    // its fixed "dialog", does not fit here.
    confirmation.Init(tellAFriendConfig, u"confirmation");
    Kv::ShowOnTop(confirmation);
}
