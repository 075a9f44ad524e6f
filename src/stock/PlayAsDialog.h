#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/controls/ControlSlider.h"
#include "foundation/Api.h"
#include "stock/StockDialog.h"

class AppScript;
class ConfigFilePlayAsDialog;
class ConfigFilePlayers;
class Korvane;

/// Lets the user choose, add and delete players. It hands the chosen one to `AppScript::PlayAsDialogClosed`, and then
/// presses the start button that was waiting for a player, if there is one. With no players it asks for a name by
/// itself.
///
/// The enter-name and delete-name dialogs that it opens belong to the script.
class KORVANE_API PlayAsDialog : public Kv::StockDialog {
public:
    /// The ids of the items, besides `kConfirm` and `kCancel`.
    static constexpr int kUpId = 3;
    static constexpr int kDownId = 4;
    static constexpr int kListId = 5;
    static constexpr int kSliderId = 50;
    static constexpr int kAddId = 51;
    static constexpr int kDeleteId = 100;

    /// `id` must be `ShellDialogId::PlayAs`. The store, the layout, the script and the application must outlive the
    /// dialog.
    PlayAsDialog(ConfigFilePlayers* store, ConfigFilePlayAsDialog* layout, AppScript* script, Cast* cast, int id,
                 DialogAttributes* attributes, Korvane* app, DialogListener* listener);

    /// Called after a deletion. While the menu's label shows a text, or when one row is left, it clears the rating of a
    /// deleted current player and calls `ScriptDeletedPlayer`.
    virtual void DeletedPlayer(const std::u16string& name);
    virtual bool PlayerIsSelected() { return true; }
    // NOLINTNEXTLINE(performance-unnecessary-value-param): a virtual that games override.
    virtual void ScriptDeletedPlayer(std::u16string /*name*/) {}
    /// Applies to the names that are entered from now on.
    virtual void SetUppercaseOnly(bool on) { uppercaseOnly = on; }
    /// The rows of the list, including the one that adds a player.
    virtual std::vector<std::u16string> GetNameList() { return _listBoxEntries; }

    /// Hears this dialog and the two that it opens.
    void DialogButtonClicked(int dialogId, int itemId, int button) override;
    void DialogItemSet(int dialogId, int itemId, int value, bool on) override;
    using DialogListener::DialogItemSet;

    /// Stores the selected player's location and rating as the current ones. Without a player it asks for a name.
    bool ValidateCloseDialog(int itemId) override;
    bool ArrowKeyPressed(int key) override;
    bool DelKeyPressed() override;
    void Animate(uint32_t now) override;

protected:
    AppScript* shellScript;
    ConfigFilePlayers* playerStore;
    Korvane* application;
    ConfigFilePlayAsDialog* dialogConfig;

    Kv::Weak<DialogItem> deleteButton;
    int deleteRow = 0;  ///< The row that the delete-name dialog asks about.
    int lastClickedRow = -1;
    uint32_t lastClickTime = 0;
    ControlSlider listSlider;
    Kv::Weak<DialogItem> addButton;
    bool autoPromptDone = false;
    bool closeAfterAdd = true;  ///< A new player goes straight into the game that is waiting.
    bool hasAddButton = false;  ///< Otherwise row 0 adds a player.
    bool uppercaseOnly = false;

private:
    void AddButtons();
    void AddList();
    void AddScrollControls();

    int RowCount() const { return static_cast<int>(_listBoxEntries.size()); }
    int FirstPlayerRow() const { return hasAddButton ? 0 : 1; }
    int SelectedRow() const;
    bool OnPlayerRow() const;
    int HiddenRows() const;
    void SelectRow(int row);
    void ScrollTo(int row);
    void AllowDelete(bool allow);

    void OwnButtonClicked(int itemId, int button);
    void RowChosen();
    void AcceptPlayer(int button);

    void AskForName();
    void NameEntryClosed(int itemId);
    void AddPlayer(const std::u16string& name, const std::u16string& location);
    void StartWaitingGame();

    void AskToDelete();
    void DeleteConfirmedPlayer();
    bool LabelHasText() const;
    void ShowWelcome();

    Kv::Weak<DialogItem> _list;
    /// Those added here and not yet accepted. They start afresh, even where a deleted namesake left a rating.
    std::vector<std::u16string> _newPlayers;
};
